#include "engine/physics/outline.h"

#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <clipper.hpp>
#include <cmath>
#include <deque>
#include <glm/common.hpp>
#include <memory>
#include <stdexcept>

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

Extent Extent::Swept(Vec2 motion) const {
    return {glm::min(min, min + motion), glm::max(max, max + motion)};
}

namespace outlines {
namespace {

constexpr double GridPerUnit = 1000;  // The clipper works on whole numbers.
constexpr float MaxChordError = 0.02f;
constexpr float MinRingArea = 0.3f;
constexpr float MinRingThickness = 0.2f;

ClipperLib::Paths ToGrid(const Outlines& area) {
    ClipperLib::Paths paths(area.size());
    for (size_t i = 0; i < area.size(); ++i) {
        paths[i].reserve(area[i].size());
        for (const Vec2& point : area[i]) {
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
    const float area = std::abs(SignedArea(ring));
    return area < MinRingArea || 2 * area < MinRingThickness * Perimeter(ring);
}

// What the tessellator's callbacks write to. It keeps pointers to the corners, hence the deque.
struct Tessellation {
    using Corner = std::array<GLdouble, 3>;

    std::deque<Corner> corners;
    std::vector<Vec2> triangles;
    bool failed = false;

    static void OnVertex(void* corner, void* self) {
        const Corner& at = *static_cast<Corner*>(corner);
        static_cast<Tessellation*>(self)->triangles.emplace_back(at[0], at[1]);
    }
    static void OnCrossing(const GLdouble* at, void**, GLfloat*, void** corner, void* self) {
        *corner = &static_cast<Tessellation*>(self)->corners.emplace_back(Corner{at[0], at[1], 0});
    }
    static void OnError(GLenum, void* self) { static_cast<Tessellation*>(self)->failed = true; }

    // Listening for edge flags is what makes it send plain triangles in place of fans and strips.
    static void OnEdgeFlag(GLboolean) {}
};

}  // namespace

float SignedArea(const Outline& ring) {
    float twice = 0;
    for (size_t i = 2; i < ring.size(); ++i) {
        const Vec2 a = ring[i - 1] - ring[0];
        const Vec2 b = ring[i] - ring[0];
        twice += a.x * b.y - a.y * b.x;
    }
    return twice / 2;
}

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
    const float sides = Pi * std::sqrt(std::max(radius, 0.f) / (2 * MaxChordError));
    const int count = static_cast<int>(std::clamp(sides, 12.f, 128.f));
    Outline ring(count);
    for (int i = 0; i < count; ++i) {
        const float angle = 2 * Pi * static_cast<float>(i) / static_cast<float>(count);
        ring[i] = centre + radius * Vec2(std::cos(angle), std::sin(angle));
    }
    return ring;
}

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
    return Combine(ClipperLib::ctIntersection, area, other);
}

Outlines Unite(const Outlines& overlapping) {
    return Combine(ClipperLib::ctUnion, overlapping, {});
}

Outlines Normalize(const Outlines& rings) {
    return Combine(ClipperLib::ctUnion, rings, {}, ClipperLib::pftEvenOdd);
}

Outlines Inflate(const Outlines& area, float distance) {
    ClipperLib::ClipperOffset offset;
    offset.ArcTolerance = MaxChordError / 2 * GridPerUnit;
    offset.AddPaths(ToGrid(area), ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths result;
    offset.Execute(result, distance * GridPerUnit);
    return FromGrid(result);
}

Outlines Clean(const Outlines& area, float tolerance) {
    ClipperLib::Paths paths = ToGrid(area);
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
            const int pieces =
                std::max(1, static_cast<int>(std::ceil(glm::distance(ring[i], next) / maxEdgeLength)));
            for (int piece = 0; piece < pieces; ++piece) {
                const float share = static_cast<float>(piece) / static_cast<float>(pieces);
                result[r].push_back(ring[i] + (next - ring[i]) * share);
            }
        }
    }
    return result;
}

std::vector<Vec2> Triangulate(const Outlines& area) {
    if (area.empty()) {
        return {};
    }
    const std::unique_ptr<GLUtesselator, decltype(&gluDeleteTess)> owner(gluNewTess(), &gluDeleteTess);
    GLUtesselator* const tessellator = owner.get();
    const auto listen = [tessellator](GLenum what, auto* callback) {
        gluTessCallback(tessellator, what, reinterpret_cast<_GLUfuncptr>(callback));
    };
    listen(GLU_TESS_VERTEX_DATA, &Tessellation::OnVertex);
    listen(GLU_TESS_COMBINE_DATA, &Tessellation::OnCrossing);
    listen(GLU_TESS_ERROR_DATA, &Tessellation::OnError);
    listen(GLU_TESS_EDGE_FLAG, &Tessellation::OnEdgeFlag);
    gluTessNormal(tessellator, 0, 0, 1);

    Tessellation output;
    gluTessBeginPolygon(tessellator, &output);
    for (const Outline& ring : area) {
        gluTessBeginContour(tessellator);
        for (const Vec2& point : ring) {
            auto& corner = output.corners.emplace_back(Tessellation::Corner{point.x, point.y, 0});
            gluTessVertex(tessellator, corner.data(), &corner);
        }
        gluTessEndContour(tessellator);
    }
    gluTessEndPolygon(tessellator);
    if (output.failed) {
        throw std::runtime_error("An outline could not be triangulated.");
    }
    return std::move(output.triangles);
}

}  // namespace outlines
}  // namespace engine
