#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/physics/outline.h"

namespace engine {

// Where a moving shape first touches another.
struct Sweep {
    float distance = 0;
    Vec2 point{};
    Vec2 normal{};  // Points out of the shape that was hit.
};

// A solid piece of the plane in world space, and the exact tests between two of them. It is either
// convex (a point, circle or box, which allocate nothing) or an area with any number of outlines.
class Shape {
public:
    Shape() = default;  // Empty: touches nothing.

    static Shape Circle(Vec2 centre, float radius);
    static Shape Box(Vec2 centre, Vec2 size, float angleDegrees);
    static Shape Quad(const std::array<Vec2, 4>& corners);
    static Shape Area(Outlines area);

    bool IsEmpty() const { return extent.IsEmpty(); }
    const Extent& GetExtent() const { return extent; }

    // A point inside is its own closest point, and so is any point for an empty shape.
    Vec2 ClosestPoint(Vec2 point) const;
    bool Overlaps(const Shape& other) const;

    // Moves this convex shape along a unit direction. One that starts overlapping hits at distance
    // 0 with the normal against the motion; otherwise the hit leaves a hair's gap, so that a shape
    // placed there is free to move away.
    std::optional<Sweep> SweepAgainst(const Shape& target, Vec2 direction, float distance) const;
    // Whether `SweepAgainst` finds anything, without working out where.
    bool SweepHits(const Shape& target, Vec2 direction, float distance) const;

    // A convex hull of up to four corners, fattened by a radius.
    struct Convex {
        std::array<Vec2, 4> corners{};
        int count = 0;
        float radius = 0;

        Extent GetExtent() const;
    };

    bool IsConvex() const { return convex.count > 0; }
    const Convex& Hull() const { return convex; }
    const Outlines& Rings() const { return area; }

private:
    // Consecutive edges of one ring under one box, so that a test skips most of a long outline.
    struct EdgeRun {
        Extent extent;
        uint32_t ring = 0;
        uint32_t first = 0;
        uint32_t count = 0;
    };

    static Shape Of(const Convex& convex);
    bool Encloses(Vec2 point) const;
    bool EnclosesPartOf(const Shape& other) const;

    // Calls `visit` with the convex hull or with each edge near `region` until it answers true.
    template <typename Visit>
    bool AnyPiece(const Extent& region, Visit visit) const;

    Convex convex;
    Outlines area;
    std::vector<EdgeRun> runs;
    Extent extent;
};

}  // namespace engine
