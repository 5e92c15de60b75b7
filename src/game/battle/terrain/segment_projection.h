#pragma once

#include "engine/core/math.h"

namespace game::terrain {

// A place on a polyline: between two of its points, `share` of the way. The share is never negative but
// may be above 1.
struct SegmentPlace {
    int from = 0;
    int to = 0;
    float share = 0;
};

// The foot of the perpendicular from `position` on the endless line through `linePoint`; `lineDirection` is
// of unit length.
inline engine::Vec2 NearestPointOnLine(engine::Vec2 linePoint, engine::Vec2 lineDirection,
                                       engine::Vec2 position) {
    return linePoint + lineDirection * engine::Dot(position - linePoint, lineDirection);
}

// Where a position falls on the endless line through two points. Two equal points take it themselves.
struct SegmentProjection {
    float share = 0;  // How far from the first point, either way, in lengths of the segment.
    float sqrDistance = 0;

    SegmentProjection(engine::Vec2 position, engine::Vec2 from, engine::Vec2 to) {
        const engine::Vec2 direction = engine::Normalized(to - from);
        const float along = engine::Dot(position - from, direction);
        share = along == 0 ? 0 : std::abs(along) / engine::Distance(from, to);
        sqrDistance = engine::SqrLength(position - NearestPointOnLine(from, direction, position));
    }
};

// Of the two segments that meet at `nearest`, the one whose line passes closer; the later on a tie.
template <class Points>
SegmentPlace PlaceAround(const Points& points, int previous, int nearest, int next, engine::Vec2 position) {
    const SegmentProjection before(position, points[previous].position, points[nearest].position);
    const SegmentProjection after(position, points[nearest].position, points[next].position);
    return before.sqrDistance < after.sqrDistance ? SegmentPlace{previous, nearest, before.share}
                                                  : SegmentPlace{nearest, next, after.share};
}

}  // namespace game::terrain
