#pragma once

#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// A closed ring of points; the last joins the first and is not repeated.
using Outline = std::vector<Vec2>;

// A solid area. Outer rings run counter-clockwise and holes clockwise, so the solid always lies to
// the left of an edge.
using Outlines = std::vector<Outline>;

// An upright box around 2D points. It starts out holding nothing and overlapping nothing.
struct Extent {
    Vec2 min{1e30f};
    Vec2 max{-1e30f};

    static Extent Of(std::span<const Vec2> points);
    static Extent Of(const Outlines& area);

    bool IsEmpty() const { return min.x > max.x; }
    void Include(Vec2 point);
    Extent Grown(float margin) const { return {min - margin, max + margin}; }
    // All that it covers while moving by that much.
    Extent Swept(Vec2 motion) const;
    bool Overlaps(const Extent& other) const {
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
    }
};

namespace outlines {

// Positive for a counter-clockwise ring.
float SignedArea(const Outline& ring);
float Area(const Outlines& area);
float Perimeter(const Outline& ring);

// A counter-clockwise ring whose chords stray at most a few hundredths of a unit from the circle.
Outline Circle(Vec2 centre, float radius);

// Rounds every corner by cutting it; each pass doubles the number of points.
Outline Smooth(Outline ring, int passes);

// Keeps the winding rule under a placement that mirrors.
Outlines Transform(Outlines area, const Affine& placement);

// Boolean operations, exact to a thousandth of a unit. Their results keep the winding rule above.
Outlines Subtract(const Outlines& area, const Outlines& cutter);
Outlines Intersect(const Outlines& area, const Outlines& other);
Outlines Unite(const Outlines& overlapping);

// Gives hand-made rings the winding rule, whichever way they ran: a ring inside another is a hole.
Outlines Normalize(const Outlines& rings);

// Grows the area by `distance` with round corners, or shrinks it when that is negative.
Outlines Inflate(const Outlines& area, float distance);

// Removes points closer than `tolerance` to their neighbours or to the line between them, then
// rings that are too small or too thin to be worth keeping.
Outlines Clean(const Outlines& area, float tolerance);

// Splits edges evenly until none is longer than `maxEdgeLength`.
Outlines Subdivide(const Outlines& area, float maxEdgeLength);

// Three corners for each triangle.
std::vector<Vec2> Triangulate(const Outlines& area);

// Turns the diagonal shared by two triangles of `corners` (three for each) wherever the other diagonal
// makes the pair fatter (the far corner of one inside the circle through the other's corners), until
// none is left to turn. The triangles still cover the same area once each, with the same outer edges and
// corners; each is left turning counter-clockwise. A software rasteriser shades each block of pixels
// again for every triangle that touches it, and slivers from a sweep touch many.
void Fatten(std::vector<Vec2>& corners);

}  // namespace outlines
}  // namespace engine
