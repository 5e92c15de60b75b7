/*
 * Geometry on closed rings of points: boolean operations, offsetting, cleaning, smoothing,
 * subdividing and triangulating. The boolean, offset and cleaning steps round to a whole-number
 * grid, run Clipper and convert back, so their results lie on thousandths of a unit. Outer rings
 * run counter-clockwise and holes clockwise; `Normalize` brings rings of any winding into that
 * form and `Transform` keeps it when mirroring. `Triangulate` passes rings to GLU and returns
 * loose corners, three to a triangle, which `Fatten` can then weld, improve and write back. No
 * state is kept between calls.
 */
#include "engine/physics/outline.h"

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <clipper.hpp>
#include <cmath>
#include <cstdint>
#include <deque>
#include <glm/common.hpp>
#include <map>
#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace engine {

Extent Extent::Of(std::span<const Vec2> points) {
    Extent extent;
    for (const Vec2& point : points) {
        extent.Include(point);
    }
    return extent;
}

Extent Extent::Of(const Outlines& area) {
    Extent extent;
    for (const Outline& ring : area) {
        for (const Vec2& point : ring) {
            extent.Include(point);
        }
    }
    return extent;
}

void Extent::Include(Vec2 point) {
    min = glm::min(min, point);
    max = glm::max(max, point);
}

// The box around this one at the start and end of the motion. From (0, 0)-(1, 1) a motion of (3,
// -1) gives (0, -1)-(4, 1), which on a slanted path holds more than is really swept.
Extent Extent::Swept(Vec2 motion) const {
    return {glm::min(min, min + motion), glm::max(max, max + motion)};
}

namespace outlines {
namespace {

constexpr double GridPerUnit = 1000;  // The clipper works on whole numbers.
// The furthest, in units, that a straight side may stray from the arc it stands for.
constexpr float MaxChordError = 0.02f;
constexpr float MinRingArea = 0.3f;
constexpr float MinRingThickness = 0.2f;

ClipperLib::Paths ToGrid(const Outlines& area) {
    ClipperLib::Paths paths(area.size());
    for (size_t i = 0; i < area.size(); ++i) {
        paths[i].reserve(area[i].size());
        for (const Vec2& point : area[i]) {
            // Rounds to the nearest thousandth: 1.2346 becomes 1235 and comes back as 1.235.
            // Details finer than that are lost in every operation that passes through here.
            paths[i].emplace_back(std::llround(point.x * GridPerUnit), std::llround(point.y * GridPerUnit));
        }
    }
    return paths;
}

Outlines FromGrid(const ClipperLib::Paths& paths) {
    Outlines area(paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        area[i].reserve(paths[i].size());
        for (const ClipperLib::IntPoint& point : paths[i]) {
            area[i].emplace_back(static_cast<double>(point.X) / GridPerUnit,
                                 static_cast<double>(point.Y) / GridPerUnit);
        }
    }
    return area;
}

// Under the default non-zero fill a point is inside where the windings around it do not cancel
// out, so a hole has to run against its outer ring. The result follows the same rule: outer rings
// counter-clockwise, holes clockwise.
Outlines Combine(ClipperLib::ClipType operation, const Outlines& subject, const Outlines& clip,
                 ClipperLib::PolyFillType fill = ClipperLib::pftNonZero) {
    ClipperLib::Clipper clipper;
    clipper.AddPaths(ToGrid(subject), ClipperLib::ptSubject, true);
    clipper.AddPaths(ToGrid(clip), ClipperLib::ptClip, true);
    ClipperLib::Paths result;
    clipper.Execute(operation, result, fill, fill);
    return FromGrid(result);
}

bool IsSliver(const Outline& ring) {
    // The sign is dropped, so small or thin holes count as slivers just as pieces do.
    const float area = std::abs(SignedArea(ring));
    // For a long strip, twice the area over the perimeter is close to its width. A strip of 10 by
    // 0.1 has area 1, enough for the first test, but 2 is less than 0.2 * 20.2 = 4.04, so it is a
    // sliver; at 10 by 0.3, 6 exceeds 4.12 and it stays.
    return area < MinRingArea || 2 * area < MinRingThickness * Perimeter(ring);
}

// What the tessellator's callbacks write to. It keeps pointers to the corners, hence the deque.
struct Tessellation {
    using Corner = std::array<GLdouble, 3>;

    // Growing a deque at its end leaves the earlier elements where they are; a vector would move
    // them and leave GLU with dangling pointers.
    std::deque<Corner> corners;
    std::vector<Vec2> triangles;
    bool failed = false;

    static void OnVertex(void* corner, void* self) {
        const Corner& at = *static_cast<Corner*>(corner);
        static_cast<Tessellation*>(self)->triangles.emplace_back(at[0], at[1]);
    }
    // GLU calls this where edges cross or points coincide and needs a new corner that lives until
    // the polygon ends, so it goes in with the others.
    static void OnCrossing(const GLdouble* at, void**, GLfloat*, void** corner, void* self) {
        *corner = &static_cast<Tessellation*>(self)->corners.emplace_back(Corner{at[0], at[1], 0});
    }
    // Only takes note; `Triangulate` throws once GLU has returned, so that no exception passes
    // through its C code.
    static void OnError(GLenum, void* self) { static_cast<Tessellation*>(self)->failed = true; }

    // Listening for edge flags is what makes it send plain triangles in place of fans and strips.
    static void OnEdgeFlag(GLboolean) {}
};

}  // namespace

// Positive for a counter-clockwise ring, negative for a clockwise one, 0 for fewer than three
// points. It adds up a fan of triangles from the first point: a unit square gives 1 + 1, halved to
// 1. Measuring from that point rather than the origin keeps float precision for rings far out.
float SignedArea(const Outline& ring) {
    float twice = 0;
    for (size_t i = 2; i < ring.size(); ++i) {
        const Vec2 a = ring[i - 1] - ring[0];
        const Vec2 b = ring[i] - ring[0];
        twice += a.x * b.y - a.y * b.x;
    }
    return twice / 2;
}

// Holes run clockwise and so subtract themselves: a 4 by 4 square with a 1 by 1 hole gives 15.
float Area(const Outlines& area) {
    float total = 0;
    for (const Outline& ring : area) {
        total += SignedArea(ring);
    }
    return total;
}

float Perimeter(const Outline& ring) {
    float length = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        length += glm::distance(ring[i], ring[(i + 1) % ring.size()]);
    }
    return length;
}

Outline Circle(Vec2 centre, float radius) {
    // A side of an n-sided ring strays from the circle by about radius * Pi² / (2 * n²); this is
    // that solved for n. Radius 1 gives 15.7, cut to 15 sides, and radius 4 gives 31.
    const float sides = Pi * std::sqrt(std::max(radius, 0.f) / (2 * MaxChordError));
    // The lower bound keeps tiny circles round, the upper one keeps huge ones cheap.
    const int count = static_cast<int>(std::clamp(sides, 12.f, 128.f));
    Outline ring(count);
    for (int i = 0; i < count; ++i) {
        const float angle = 2 * Pi * static_cast<float>(i) / static_cast<float>(count);
        // Runs counter-clockwise for a positive radius, as `Destructible::Cut` wants its holes.
        ring[i] = centre + radius * Vec2(std::cos(angle), std::sin(angle));
    }
    return ring;
}

// Each pass replaces every corner by two points, a quarter and three quarters along each edge: the
// edge from (0, 0) to (4, 0) leaves (1, 0) and (3, 0). The number of points doubles each time, so
// 4 corners become 32 after 3 passes. Zero passes return the ring as it came.
Outline Smooth(Outline ring, int passes) {
    for (int pass = 0; pass < passes; ++pass) {
        Outline rounder;
        rounder.reserve(2 * ring.size());
        for (size_t i = 0; i < ring.size(); ++i) {
            const Vec2 next = ring[(i + 1) % ring.size()];
            rounder.push_back(Lerp(ring[i], next, 0.25f));
            rounder.push_back(Lerp(ring[i], next, 0.75f));
        }
        ring = std::move(rounder);
    }
    return ring;
}

Outlines Transform(Outlines area, const Affine& placement) {
    for (Outline& ring : area) {
        for (Vec2& point : ring) {
            point = placement.Point(point);
        }
        // A mirroring placement turns the winding round. Reversing the points restores it, or
        // signed areas and outward normals would flip.
        if (placement.Determinant() < 0) {
            std::ranges::reverse(ring);
        }
    }
    return area;
}

Outlines Subtract(const Outlines& area, const Outlines& cutter) {
    return Combine(ClipperLib::ctDifference, area, cutter);
}

Outlines Intersect(const Outlines& area, const Outlines& other) {
    // Areas that merely share an edge have no common inside and give an empty result.
    return Combine(ClipperLib::ctIntersection, area, other);
}

// Counter-clockwise rings that overlap or nest merge into one solid area here, whereas `Normalize`
// would leave a hole where two of them overlap.
Outlines Unite(const Outlines& overlapping) {
    return Combine(ClipperLib::ctUnion, overlapping, {});
}

Outlines Normalize(const Outlines& rings) {
    // Even-odd ignores winding: a point is inside if an odd number of rings surround it. A ring
    // within a ring becomes a hole even when both run the same way.
    return Combine(ClipperLib::ctUnion, rings, {}, ClipperLib::pftEvenOdd);
}

// A positive distance grows outer rings and shrinks holes; a negative one does the reverse.
// Corners are rounded.
Outlines Inflate(const Outlines& area, float distance) {
    ClipperLib::ClipperOffset offset;
    // In grid steps, as is the distance below: 0.02 / 2 * 1000 = 10.
    offset.ArcTolerance = MaxChordError / 2 * GridPerUnit;
    offset.AddPaths(ToGrid(area), ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths result;
    offset.Execute(result, distance * GridPerUnit);
    return FromGrid(result);
}

Outlines Clean(const Outlines& area, float tolerance) {
    ClipperLib::Paths paths = ToGrid(area);
    // Merges points that lie closer than the tolerance and drops those that nearly lie on a line.
    // A ring may collapse to nothing here, which is why the slivers are removed afterwards.
    ClipperLib::CleanPolygons(paths, tolerance * GridPerUnit);
    Outlines cleaned = FromGrid(paths);
    std::erase_if(cleaned, IsSliver);
    return cleaned;
}

Outlines Subdivide(const Outlines& area, float maxEdgeLength) {
    Outlines result(area.size());
    for (size_t r = 0; r < area.size(); ++r) {
        const Outline& ring = area[r];
        for (size_t i = 0; i < ring.size(); ++i) {
            const Vec2 next = ring[(i + 1) % ring.size()];
            // An edge of length 2 with a limit of 0.75 gives ceil(2.67) = 3 pieces. At least one
            // piece keeps the starting corner even of an edge without length.
            const int pieces =
                std::max(1, static_cast<int>(std::ceil(glm::distance(ring[i], next) / maxEdgeLength)));
            for (int piece = 0; piece < pieces; ++piece) {
                const float share = static_cast<float>(piece) / static_cast<float>(pieces);
                // Share 0 is the original corner itself. The far end is left out, since the next
                // edge begins with it.
                result[r].push_back(ring[i] + (next - ring[i]) * share);
            }
        }
    }
    return result;
}

// Returns three corners for each triangle, with shared ones repeated. By GLU's default odd winding
// rule, holes are recognised whichever way they run. Throws if GLU reports an error.
std::vector<Vec2> Triangulate(const Outlines& area) {
    if (area.empty()) {
        return {};
    }
    // Owned, so the tessellator is also deleted when the failure below throws.
    const std::unique_ptr<GLUtesselator, decltype(&gluDeleteTess)> owner(gluNewTess(), &gluDeleteTess);
    GLUtesselator* const tessellator = owner.get();
    const auto listen = [tessellator](GLenum what, auto* callback) {
        gluTessCallback(tessellator, what, reinterpret_cast<_GLUfuncptr>(callback));
    };
    listen(GLU_TESS_VERTEX_DATA, &Tessellation::OnVertex);
    listen(GLU_TESS_COMBINE_DATA, &Tessellation::OnCrossing);
    listen(GLU_TESS_ERROR_DATA, &Tessellation::OnError);
    listen(GLU_TESS_EDGE_FLAG, &Tessellation::OnEdgeFlag);
    // Fixes the plane and which way is up; otherwise GLU would work out a normal from the points.
    gluTessNormal(tessellator, 0, 0, 1);

    Tessellation output;
    gluTessBeginPolygon(tessellator, &output);
    for (const Outline& ring : area) {
        gluTessBeginContour(tessellator);
        for (const Vec2& point : ring) {
            auto& corner = output.corners.emplace_back(Tessellation::Corner{point.x, point.y, 0});
            // The corner serves twice: its numbers as the position, its address as what `OnVertex`
            // gets back. GLU may not read it until the polygon ends.
            gluTessVertex(tessellator, corner.data(), &corner);
        }
        gluTessEndContour(tessellator);
    }
    gluTessEndPolygon(tessellator);
    // Checked only after the polygon has ended, because much of the work, and its errors, comes
    // then.
    if (output.failed) {
        throw std::runtime_error("An outline could not be triangulated.");
    }
    return std::move(output.triangles);
}

namespace {

// Triangles kept by their corners' numbers, a corner met more than once being one point.
struct WeldedTriangles {
    // Each position once; the triangles hold indices into this.
    std::vector<Vec2> points;
    std::vector<std::array<std::uint32_t, 3>> triangles;
};

// Twice the signed area of the triangle of the three points: positive where they turn counter-clockwise.
double Orientation(const std::vector<Vec2>& points, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // In doubles, so that the products do not lose the sign of a very thin triangle.
    const glm::dvec2 ab = glm::dvec2(points[b]) - glm::dvec2(points[a]);
    const glm::dvec2 ac = glm::dvec2(points[c]) - glm::dvec2(points[a]);
    return ab.x * ac.y - ab.y * ac.x;
}

// From three corners for each triangle, each of which is taken counter-clockwise.
WeldedTriangles Weld(const std::vector<Vec2>& corners) {
    WeldedTriangles mesh;
    std::vector<Vec2>& points = mesh.points;
    std::map<std::pair<float, float>, std::uint32_t> known;
    // Corners at the end that do not make up a full triangle are ignored.
    for (std::size_t corner = 0; corner + 3 <= corners.size(); corner += 3) {
        std::array<std::uint32_t, 3> triangle{};
        for (std::size_t i = 0; i < 3; ++i) {
            const Vec2 point = corners[corner + i] + Vec2(0.0f);  // No negative zeros.
            // Points are the same only if their coordinates are exactly equal. A square of two
            // triangles has 6 corners but yields 4 points.
            const auto [found, isNew] = known.try_emplace({point.x, point.y}, std::uint32_t(points.size()));
            if (isNew) {
                points.push_back(point);
            }
            triangle[i] = found->second;
        }
        if (Orientation(points, triangle[0], triangle[1], triangle[2]) < 0) {
            std::swap(triangle[1], triangle[2]);
        }
        mesh.triangles.push_back(triangle);
    }
    return mesh;
}

// Turns shared diagonals, as `Fatten` says.
void TurnDiagonals(WeldedTriangles& mesh) {
    const std::vector<Vec2>& points = mesh.points;
    std::vector<std::array<std::uint32_t, 3>>& triangles = mesh.triangles;
    const auto orient = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        return Orientation(points, a, b, c);
    };
    // Each edge as it runs counter-clockwise round its triangle; the triangle across it holds it the other
    // way. One without area is left as it is, and keeps its neighbours' edges from turning.
    const auto key = [](std::uint32_t from, std::uint32_t to) { return std::uint64_t(from) << 32 | to; };
    // From a directed edge to the index of the triangle that holds it. Looking up an edge and its
    // reverse finds the two triangles on its sides.
    std::unordered_map<std::uint64_t, std::size_t> owners;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pending;
    for (std::size_t t = 0; t < triangles.size(); ++t) {
        const auto [a, b, c] = triangles[t];
        if (orient(a, b, c) <= 0) {
            continue;
        }
        for (const auto [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
            owners[key(from, to)] = t;
            pending.emplace_back(from, to);
        }
    }
    // The other corner of a triangle, counter-clockwise after the edge from `from` to `to`.
    const auto opposite = [&](std::size_t t, std::uint32_t from, std::uint32_t to) {
        const auto& triangle = triangles[t];
        for (std::size_t i = 0; i < 3; ++i) {
            if (triangle[i] == from && triangle[(i + 1) % 3] == to) {
                return triangle[(i + 2) % 3];
            }
        }
        // With this value one of the triangles tested below has no area, so the edge is passed
        // over.
        return from;
    };
    // Each turn makes the smallest angle of the pair larger, so the turns end; the bound is for rounding.
    std::size_t turnsLeft = 8 * pending.size() + 64;
    // A pair of triangles starts with 6 pending edges and may make at most 8 * 6 + 64 = 112 turns.
    // Stopping early still leaves a valid mesh, only a less even one.
    while (!pending.empty() && turnsLeft > 0) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        const auto mine = owners.find(key(a, b));
        const auto theirs = owners.find(key(b, a));
        if (mine == owners.end() || theirs == owners.end()) {
            continue;  // On the outside, or turned away since.
        }
        const std::size_t t1 = mine->second;
        const std::size_t t2 = theirs->second;
        const std::uint32_t c = opposite(t1, a, b);
        const std::uint32_t d = opposite(t2, b, a);
        // The pair's outline runs a, d, b, c; the other diagonal joins d and c, which must leave both
        // new triangles turning the same way.
        if (orient(a, d, c) <= 0 || orient(d, b, c) <= 0) {
            // The pair's outline bends inwards or runs straight at a or b, so the other diagonal
            // would leave the outline or make a triangle without area.
            continue;
        }
        // Taken from d, this is the usual in-circle determinant: positive when d lies inside the
        // circle through a, b and c. With a (-3, 0), b (3, 0), c (0, 1) and d (0, -1) it is 60 +
        // 60 - 24 = 96, so the diagonal of length 6 gives way to the one of length 2.
        const glm::dvec2 pa = glm::dvec2(points[a]) - glm::dvec2(points[d]);
        const glm::dvec2 pb = glm::dvec2(points[b]) - glm::dvec2(points[d]);
        const glm::dvec2 pc = glm::dvec2(points[c]) - glm::dvec2(points[d]);
        const double inCircle = glm::dot(pa, pa) * (pb.x * pc.y - pb.y * pc.x) -
                                glm::dot(pb, pb) * (pa.x * pc.y - pa.y * pc.x) +
                                glm::dot(pc, pc) * (pa.x * pb.y - pa.y * pb.x);
        const double scale = glm::dot(pa, pa) * glm::dot(pb, pb) + glm::dot(pc, pc) * glm::dot(pc, pc);
        // The limit grows with the size of the triangles. A square gives 0 for either diagonal,
        // and without the margin rounding could turn it back and forth.
        if (inCircle <= 1e-9 * scale) {
            continue;  // Already as fat, or a circle's worth of rounding from it.
        }
        --turnsLeft;
        triangles[t1] = {a, d, c};
        triangles[t2] = {d, b, c};
        // The old diagonal goes in both directions. The edges a-d and b-c change triangles, so
        // their entries have to be overwritten, or later lookups would find a triangle that no
        // longer holds them.
        owners.erase(key(a, b));
        owners.erase(key(b, a));
        owners[key(a, d)] = t1;
        owners[key(d, c)] = t1;
        owners[key(c, a)] = t1;
        owners[key(d, b)] = t2;
        owners[key(b, c)] = t2;
        owners[key(c, d)] = t2;
        // The four outer edges now border other triangles and may have become worth turning. One
        // direction of each is enough, as both sides are looked up; the new diagonal has just been
        // settled.
        for (const auto [from, to] : {std::pair{a, d}, std::pair{d, b}, std::pair{b, c}, std::pair{c, a}}) {
            pending.emplace_back(from, to);
        }
    }
}

}  // namespace

// Takes corners in threes, as `Triangulate` returns them, and rewrites them in place with the same
// number of triangles over the same points. An edge with a triangle on one side only is never
// turned, so the outline and its holes stay. All triangles come out counter-clockwise, or without
// area.
void Fatten(std::vector<Vec2>& corners) {
    WeldedTriangles mesh = Weld(corners);
    TurnDiagonals(mesh);
    corners.clear();
    for (const auto& triangle : mesh.triangles) {
        for (const std::uint32_t vertex : triangle) {
            // Shared corners are copied from one welded point, so they are equal to the last bit,
            // which lets a caller find them again by value.
            corners.push_back(mesh.points[vertex]);
        }
    }
}

}  // namespace outlines
}  // namespace engine
