#include "engine/physics/shape.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <limits>

namespace engine {
namespace {

constexpr uint32_t EdgesPerRun = 16;
constexpr float TouchGap = 1e-4f;  // Anything closer overlaps.
constexpr float SweepGap = 2e-3f;  // A sweep stops between half of this and all of it short.
constexpr int MaxSweepIterations = 24;

// The closest points of two hulls, their radii left out.
struct Gap {
    float length;
    Vec2 onFirst;
    Vec2 onSecond;
};

Gap Measure(const Shape::Convex& first, Vec2 firstOffset, const Shape::Convex& second) {
    // Measuring from one of the corners keeps the precision far from the world's origin.
    const Vec2 origin = second.corners[0];
    const auto fill = [origin](const Shape::Convex& hull, Vec2 offset, std::array<b2Vec2, 4>& corners) {
        for (int i = 0; i < hull.count; ++i) {
            const Vec2 corner = hull.corners[i] + offset - origin;
            corners[i].Set(corner.x, corner.y);
        }
    };
    std::array<b2Vec2, 4> firstCorners;
    std::array<b2Vec2, 4> secondCorners;
    fill(first, firstOffset, firstCorners);
    fill(second, Vec2(0), secondCorners);

    b2DistanceInput input;
    input.proxyA.Set(firstCorners.data(), first.count, 0);
    input.proxyB.Set(secondCorners.data(), second.count, 0);
    input.transformA.SetIdentity();
    input.transformB.SetIdentity();
    input.useRadii = false;
    b2SimplexCache cache{};
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return {output.distance, origin + Vec2(output.pointA.x, output.pointA.y),
            origin + Vec2(output.pointB.x, output.pointB.y)};
}

// Advances to the line that separates the two hulls, again and again: it can never step past the
// first touch, and reaches a flat face in one go.
std::optional<Sweep> SweepHulls(const Shape::Convex& moving, const Shape::Convex& target, Vec2 direction,
                                float maxDistance) {
    constexpr float ShortestTrustedGap = 0.02f;  // The direction of a shorter one is mostly rounding.
    float travelled = 0;
    Vec2 normal = -direction;
    for (int iteration = 0; iteration < MaxSweepIterations; ++iteration) {
        const Gap gap = Measure(moving, direction * travelled, target);
        if (gap.length > (iteration == 0 ? 0 : ShortestTrustedGap)) {
            normal = glm::normalize(gap.onFirst - gap.onSecond);
        }
        const float closingRate = -glm::dot(direction, normal);
        if (!(closingRate > 0)) {
            return std::nullopt;
        }
        const float clearance = gap.length - moving.radius - target.radius;
        if (clearance <= SweepGap) {
            return Sweep{travelled, gap.onSecond + normal * target.radius, normal};
        }
        travelled += (clearance - SweepGap / 2) / closingRate;
        if (travelled > maxDistance) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

Shape::Convex PointAt(Vec2 point) {
    return {{point}, 1, 0};
}

}  // namespace

Extent Shape::Convex::GetExtent() const {
    return Extent::Of(std::span(corners.data(), static_cast<size_t>(count))).Grown(radius);
}

Shape Shape::Of(const Convex& convex) {
    Shape shape;
    const auto isFinite = [](Vec2 corner) { return std::isfinite(corner.x) && std::isfinite(corner.y); };
    if (std::ranges::all_of(convex.corners, isFinite) && std::isfinite(convex.radius)) {
        shape.convex = convex;
        shape.extent = convex.GetExtent();
    }
    return shape;
}

Shape Shape::Circle(Vec2 centre, float radius) {
    return Of({{centre}, 1, std::max(radius, 0.f)});
}

Shape Shape::Box(Vec2 centre, Vec2 size, float angleDegrees) {
    const float angle = angleDegrees * DegToRad;
    const Vec2 right = Vec2(std::cos(angle), std::sin(angle)) * (size.x / 2);
    const Vec2 up = Vec2(-std::sin(angle), std::cos(angle)) * (size.y / 2);
    return Quad({centre - right - up, centre + right - up, centre + right + up, centre - right + up});
}

Shape Shape::Quad(const std::array<Vec2, 4>& corners) {
    return Of({corners, 4, 0});
}

Shape Shape::Area(Outlines area) {
    Shape shape;
    shape.area = std::move(area);
    std::erase_if(shape.area, [](const Outline& ring) { return ring.size() < 3; });
    for (uint32_t r = 0; r < shape.area.size(); ++r) {
        const Outline& ring = shape.area[r];
        const auto size = static_cast<uint32_t>(ring.size());
        for (uint32_t first = 0; first < size; first += EdgesPerRun) {
            EdgeRun run{{}, r, first, std::min(EdgesPerRun, size - first)};
            run.extent = Extent::Of(std::span(ring).subspan(first, run.count));
            run.extent.Include(ring[(first + run.count) % size]);
            shape.runs.push_back(run);
            // The runs cover every corner, so the whole is theirs. Corner against corner, so that a run with
            // no finite corner (whose extent is empty) adds nothing, as it adds no corner.
            shape.extent.min = glm::min(shape.extent.min, run.extent.min);
            shape.extent.max = glm::max(shape.extent.max, run.extent.max);
        }
    }
    return shape;
}

template <typename Visit>
bool Shape::AnyPiece(const Extent& region, Visit visit) const {
    if (IsConvex()) {
        return extent.Overlaps(region) && visit(convex);
    }
    for (const EdgeRun& run : runs) {
        if (!run.extent.Overlaps(region)) {
            continue;
        }
        const Outline& ring = area[run.ring];
        for (uint32_t i = run.first; i < run.first + run.count; ++i) {
            const Vec2 from = ring[i];
            const Vec2 to = ring[(i + 1) % ring.size()];
            if (region.Overlaps({glm::min(from, to), glm::max(from, to)}) &&
                visit(Convex{{from, to}, 2, 0})) {
                return true;
            }
        }
    }
    return false;
}

// Only areas need this: the distance test already sees the inside of a convex hull.
bool Shape::Encloses(Vec2 point) const {
    if (IsConvex() || !extent.Overlaps({point, point})) {
        return false;
    }
    bool inside = false;
    AnyPiece({point, {point.x, extent.max.y}}, [&](const Convex& edge) {
        const Vec2 from = edge.corners[0];
        const Vec2 to = edge.corners[1];
        if ((from.x > point.x) != (to.x > point.x) &&
            from.y + (point.x - from.x) / (to.x - from.x) * (to.y - from.y) > point.y) {
            inside = !inside;
        }
        return false;
    });
    return inside;
}

bool Shape::EnclosesPartOf(const Shape& other) const {
    if (other.IsConvex()) {
        return Encloses(other.convex.corners[0]);
    }
    return std::ranges::any_of(other.area, [this](const Outline& ring) { return Encloses(ring.front()); });
}

Vec2 Shape::ClosestPoint(Vec2 point) const {
    if (Encloses(point)) {
        return point;
    }
    Vec2 closest = point;
    float shortest = std::numeric_limits<float>::infinity();
    // The outline comes no farther than its nearest corner, so the edges beyond that, with room for
    // rounding, are never measured: on a long coast most of them are.
    float reach = shortest;
    for (const Outline& ring : area) {
        for (const Vec2& corner : ring) {
            reach = std::min(reach, SqrLength(corner - point));
        }
    }
    reach = std::sqrt(reach) * (1 + 1e-4f) + 1e-3f;
    Extent worthVisiting = IsConvex() ? extent : Extent{point, point}.Grown(reach);
    AnyPiece(worthVisiting, [&](const Convex& piece) {
        const Gap gap = Measure(PointAt(point), Vec2(0), piece);
        if (gap.length < shortest) {
            shortest = gap.length;
            worthVisiting = Extent{point, point}.Grown(std::min(shortest, reach));
            const bool inside = gap.length <= piece.radius + TouchGap;
            closest = inside ? point : gap.onSecond + (point - gap.onSecond) * (piece.radius / gap.length);
        }
        return false;
    });
    return closest;
}

bool Shape::Overlaps(const Shape& other) const {
    if (!extent.Grown(TouchGap).Overlaps(other.extent)) {
        return false;
    }
    if (EnclosesPartOf(other) || other.EnclosesPartOf(*this)) {
        return true;
    }
    return AnyPiece(other.extent.Grown(TouchGap), [&](const Convex& mine) {
        return other.AnyPiece(mine.GetExtent().Grown(TouchGap), [&](const Convex& theirs) {
            return Measure(mine, Vec2(0), theirs).length <= mine.radius + theirs.radius + TouchGap;
        });
    });
}

std::optional<Sweep> Shape::SweepAgainst(const Shape& target, Vec2 direction, float distance) const {
    if (!IsConvex()) {
        return std::nullopt;
    }
    if (Overlaps(target)) {
        return Sweep{0, target.ClosestPoint((extent.min + extent.max) / 2.f), -direction};
    }
    if (!(distance > 0) || direction == Vec2(0)) {
        return std::nullopt;
    }
    std::optional<Sweep> first;
    target.AnyPiece(extent.Swept(direction * distance).Grown(SweepGap), [&](const Convex& piece) {
        const auto sweep = SweepHulls(convex, piece, direction, first ? first->distance : distance);
        if (sweep && (!first || sweep->distance < first->distance)) {
            first = sweep;
        }
        return false;
    });
    return first;
}

// The same tests in the same order as `SweepAgainst`, which has found something as soon as one piece is hit
// within the whole distance.
bool Shape::SweepHits(const Shape& target, Vec2 direction, float distance) const {
    if (!IsConvex()) {
        return false;
    }
    if (Overlaps(target)) {
        return true;
    }
    if (!(distance > 0) || direction == Vec2(0)) {
        return false;
    }
    return target.AnyPiece(extent.Swept(direction * distance).Grown(SweepGap), [&](const Convex& piece) {
        return SweepHulls(convex, piece, direction, distance).has_value();
    });
}

}  // namespace engine
