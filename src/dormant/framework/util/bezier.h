#pragma once

#include <vector>

#include "engine/core/math.h"

namespace framework {

// Points on straight, quadratic and cubic Bezier curves. A curve of n points samples t = 1/n, 2/n ... 1: it
// leaves out its start and ends on its end.
namespace Bezier {

engine::Vec3 GetLinearPoint(engine::Vec3 start, engine::Vec3 end, float t);
engine::Vec3 GetQuadraticPoint(engine::Vec3 start, engine::Vec3 end, engine::Vec3 pivot, float t);
engine::Vec3 GetCubicPoint(engine::Vec3 start, engine::Vec3 end, engine::Vec3 pivot1, engine::Vec3 pivot2,
                           float t);

std::vector<engine::Vec3> GetLinearCurve(engine::Vec3 start, engine::Vec3 end, int pointsCount);
// Bends through a pivot on the perpendicular through the middle, in the x-y plane, at a height of half the
// distance times `curviness`: a positive one bends to the right of the way from start to end, a negative
// one to the left, and 0 gives the straight line.
std::vector<engine::Vec3> GetQuadraticCurve(engine::Vec3 start, engine::Vec3 end, float curviness,
                                            int pointsCount);
std::vector<engine::Vec3> GetQuadraticCurve(engine::Vec3 start, engine::Vec3 end, engine::Vec3 pivot,
                                            int pointsCount);
// Equal pivots give the quadratic curve through them.
std::vector<engine::Vec3> GetCubicCurve(engine::Vec3 start, engine::Vec3 end, engine::Vec3 pivot1,
                                        engine::Vec3 pivot2, int points);

}  // namespace Bezier
}  // namespace framework
