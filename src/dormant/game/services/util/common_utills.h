#pragma once

#include <fmt/format.h>
#include <algorithm>
#include <compare>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/core/task.h"

namespace engine {
class Camera;
class RigidBody;
class SceneObject;
}  // namespace engine

// The game's helpers that nothing in it calls yet: geometry, timing and small collection and comparison
// operations beside those of game/services/util.
namespace game::services {

namespace CommonUtills {

// The indices of the convex hull of the points, counter-clockwise from the leftmost one (the first of those
// on a tie). Points on an edge of the hull stay in it. Throws std::out_of_range for fewer than two points.
std::vector<int> GrahamIndexes(const std::vector<engine::Vec2>& points);
// By the even-odd rule, over the x and y of the vertices in order; false for no vertices.
bool IsPointInPolygon(const std::vector<engine::Vec3>& dots, engine::Vec3 dot);
// Each coordinate between the smaller and the larger of the corners' on its axis.
engine::Vec3 Clamp(engine::Vec3 v, engine::Vec3 min, engine::Vec3 max);
// Whether two lines, each a point and a direction, meet; skew or parallel ones leave (0, 0, 0).
bool LineLineIntersection(engine::Vec3& intersection, engine::Vec3 linePoint1, engine::Vec3 lineVec1,
                          engine::Vec3 linePoint2, engine::Vec3 lineVec2);
// Where the point falls along the line: 0 at `from`, 1 at `to`, not clamped.
float ClosestToLine(engine::Vec3 point, engine::Vec3 from, engine::Vec3 to);
// By the trapezoid rule over `steps` equal intervals; `steps` must be at least 1.
float IntegrateCurve(const engine::Curve& curve, float startTime, float endTime, int steps);
// The world point under a screen position, at the object's depth, through the main camera if none is given.
engine::Vec3 WorldTouchPositionOnObject(engine::Vec2 screenPosition, const engine::SceneObject& obj,
                                        const engine::Camera* camera = nullptr);

// Sorts `lenght` elements from `fromIndex` on in place, not stably; the rest stay where they are.
template <class T, class Comparer>
void SortArray(std::vector<T>& array, int fromIndex, int lenght, Comparer comperer) {
    std::vector<T> range(array.begin() + fromIndex, array.begin() + fromIndex + lenght);
    std::ranges::sort(range, [&](const T& left, const T& right) { return comperer(left, right) < 0; });
    std::ranges::move(range, array.begin() + fromIndex);
}

// Waits for the end of the step in which it is called, then calls back. The caller runs or awaits the task.
engine::Task<> CallInEndOfFrame(engine::Action<> callback);
// Moves a body as a dynamic one, whatever it is, and leaves it as kinematic as it was.
void PositionizeRigidbody(engine::RigidBody* body, engine::Vec2 position);

}  // namespace CommonUtills

// Over anything that has <=>.
namespace ComparableExtensions {
template <class T>
bool IsLess(const T& left, const T& right) {
    return std::compare_weak_order_fallback(left, right) < 0;
}
template <class T>
bool IsGreater(const T& left, const T& right) {
    return std::compare_weak_order_fallback(left, right) > 0;
}
template <class T>
bool IsLEqual(const T& left, const T& right) {
    return std::compare_weak_order_fallback(left, right) <= 0;
}
template <class T>
bool IsGEqual(const T& left, const T& right) {
    return std::compare_weak_order_fallback(left, right) >= 0;
}
template <class T>
bool IsEqual(const T& left, const T& right) {
    return std::compare_weak_order_fallback(left, right) == 0;
}
}  // namespace ComparableExtensions

namespace CollectionExtensions {

// The elements' text forms, joined.
template <class Collection>
std::string PrintCollection(const Collection& collection, std::string_view separator) {
    std::string text;
    bool first = true;
    for (const auto& element : collection) {
        text += first ? "" : separator;
        text += fmt::format("{}", element);
        first = false;
    }
    return text;
}

// For a collection that may be absent.
template <class Collection>
bool IsNullOrEmpty(const Collection* collection) {
    return !collection || std::empty(*collection);
}

template <class Collection>
bool IsEmpty(const Collection& collection) {
    return std::empty(collection);
}

template <class Sequence>
bool IsCorrectIndex(const Sequence* sequence, int index) {
    return sequence && index >= 0 && index < static_cast<int>(std::size(*sequence));
}

}  // namespace CollectionExtensions

namespace MathUtils {
// The lower bound is tried first, so bounds the wrong way round give the lower one.
constexpr double Clamp(double value, double minValue, double maxValue) {
    return value < minValue ? minValue : value > maxValue ? maxValue : value;
}
}  // namespace MathUtils

namespace TransformExtensions {
// Both return `to` and `object`.
engine::SceneObject& CopyLocalValuesFrom(engine::SceneObject& to, const engine::SceneObject& from);
engine::SceneObject& ResetValues(engine::SceneObject& object);
}  // namespace TransformExtensions

}  // namespace game::services
