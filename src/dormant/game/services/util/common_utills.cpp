/*
 * Computes hulls, polygon hits, line crossings and curve areas from plain values, and places,
 * copies or resets scene objects. The functions keep no state between calls and do not call one
 * another. Those that work on an object change it in place, and CallInEndOfFrame alone spans time,
 * as a coroutine that waits for an engine phase.
 */
#include "dormant/game/services/util/common_utills.h"

#include <cmath>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace game::services {

using engine::Vec2;
using engine::Vec3;

std::vector<int> CommonUtills::GrahamIndexes(const std::vector<Vec2>& points) {
    const int count = static_cast<int>(points.size());
    if (count < 2) {
        throw std::out_of_range("A hull needs at least two points.");
    }
    std::vector<int> indices(points.size());
    for (int index = 0; index < count; ++index) {
        indices[index] = index;
    }
    // Starting from the leftmost point keeps the directions to the others within half a turn,
    // which ordering them by the sign of a cross product relies on.
    int leftmost = 0;
    for (int index = 1; index < count; ++index) {
        if (points[index].x < points[leftmost].x) {
            leftmost = index;
        }
    }
    std::swap(indices[0], indices[leftmost]);
    const Vec2 origin = points[indices[0]];
    const auto cross = [](Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; };
    // Counter-clockwise around the leftmost point.
    for (int i = 1; i < count - 1; ++i) {
        for (int j = i + 1; j < count; ++j) {
            // Negative when the point of j lies clockwise of the point of i, so the swap brings it
            // forward.
            if (cross(points[indices[i]] - origin, points[indices[j]] - origin) < 0) {
                std::swap(indices[i], indices[j]);
            }
        }
    }
    std::vector<int> hull = {indices[0], indices[1]};
    for (int i = 2; i < count; ++i) {
        const Vec2 c = points[indices[i]];
        while (hull.size() >= 2) {
            const Vec2 a = points[hull[hull.size() - 2]];
            const Vec2 b = points[hull.back()];
            // For (0, 0), (4, 0), (2, 1) and (2, 4), the last point gives -6 against the two
            // before it, so (2, 1) is popped. A product of 0 is a straight line and keeps its
            // middle point.
            if (cross(b - a, c - a) >= 0) {
                break;
            }
            hull.pop_back();  // A clockwise turn.
        }
        hull.push_back(indices[i]);
    }
    return hull;
}

bool CommonUtills::IsPointInPolygon(const std::vector<Vec3>& dots, Vec3 dot) {
    bool inside = false;
    const std::size_t count = dots.size();
    // With no vertices j wraps round, but the loop ends before using it.
    for (std::size_t i = 0, j = count - 1; i < count; j = i++) {
        const Vec3 a = dots[i];
        const Vec3 b = dots[j];
        // Each edge owns its lower end but not its upper one, so a vertex level with the dot is
        // not counted twice where the outline passes through it. Horizontal edges fail the test,
        // which keeps the division below from dividing by zero.
        if (((a.y <= dot.y && dot.y < b.y) || (b.y <= dot.y && dot.y < a.y)) && b.y != a.y) {
            const float crossing = a.x + (dot.y - a.y) * (b.x - a.x) / (b.y - a.y);
            // Counts the edges to the left of the dot. In a square from (0, 0) to (2, 2), the dot
            // (1, 1) passes the left edge at 0 but not the right one at 2, so one flip leaves it
            // inside.
            if (dot.x > crossing) {
                inside = !inside;
            }
        }
    }
    return inside;
}

Vec3 CommonUtills::Clamp(Vec3 v, Vec3 min, Vec3 max) {
    return glm::clamp(v, glm::min(min, max), glm::max(min, max));
}

bool CommonUtills::LineLineIntersection(Vec3& intersection, Vec3 linePoint1, Vec3 lineVec1, Vec3 linePoint2,
                                        Vec3 lineVec2) {
    const Vec3 between = linePoint2 - linePoint1;
    const Vec3 crossVec1and2 = glm::cross(lineVec1, lineVec2);
    const Vec3 crossVec3and2 = glm::cross(between, lineVec2);
    // The directions are not normalised, so both thresholds below scale with their lengths.
    const float planarFactor = glm::dot(between, crossVec1and2);
    const float crossLengthSquared = glm::dot(crossVec1and2, crossVec1and2);
    // Only lines in one plane that are not parallel meet.
    if (std::abs(planarFactor) < 0.0001f && crossLengthSquared > 0.0001f) {
        // Measured in lengths of lineVec1 and not limited to 0..1. From (0, 0, 0) along (1, 0, 0),
        // a vertical line through (2, -1, 0) gives 2, hence (2, 0, 0).
        const float s = glm::dot(crossVec3and2, crossVec1and2) / crossLengthSquared;
        intersection = linePoint1 + lineVec1 * s;
        return true;
    }
    intersection = Vec3(0);
    return false;
}

float CommonUtills::ClosestToLine(Vec3 point, Vec3 from, Vec3 to) {
    const Vec3 line = to - from;
    // The two ends must differ, or this divides 0 by 0.
    return glm::dot(point - from, line) / glm::dot(line, line);
}

float CommonUtills::IntegrateCurve(const engine::Curve& curve, float startTime, float endTime, int steps) {
    const float step = (endTime - startTime) / static_cast<float>(steps);
    // The ends count half and the inner samples fully. For a curve equal to its time, from 0 to 2
    // in 2 steps, that is 1 + 1, times a step of 1. An endTime before startTime gives a negative
    // step and flips the sign.
    float sum = (curve.Evaluate(startTime) + curve.Evaluate(endTime)) / 2;
    for (int k = 1; k < steps; ++k) {
        sum += curve.Evaluate(startTime + static_cast<float>(k) * step);
    }
    return step * sum;
}

Vec3 CommonUtills::WorldTouchPositionOnObject(Vec2 screenPosition, const engine::SceneObject& obj,
                                              const engine::Camera* camera) {
    const engine::Ref<engine::Camera> main = camera ? engine::Ref<engine::Camera>() : engine::Camera::Main();
    const engine::Camera& eye = camera ? *camera : *main;
    // The camera looks straight along depth, so the depth changes nothing but the point's own.
    return Vec3(eye.ScreenToWorldPoint(screenPosition), obj.Position().z);
}

engine::Task<> CommonUtills::CallInEndOfFrame(engine::Action<> callback) {
    engine::Owner waiting;  // Ends the subscription with the task, however it ends.
    const engine::TaskSource<> endOfFrame;
    engine::Event<>& phase = engine::Engine::Current().On(engine::Phase::EndOfFrame);
    phase.Add(&waiting, [endOfFrame] { endOfFrame.SetResult(); });
    co_await endOfFrame.GetTask();
    // Unsubscribed before the callback, so a later raise of the phase does not complete the same
    // source again.
    phase.RemoveAll(&waiting);
    callback();
}

void CommonUtills::PositionizeRigidbody(engine::RigidBody* body, Vec2 position) {
    if (!body) {
        return;
    }
    const bool wasKinematic = body->IsKinematic();
    body->SetKinematic(false);
    body->Object().SetPosition(position);
    body->SetKinematic(wasKinematic);
}

engine::SceneObject& TransformExtensions::CopyLocalValuesFrom(engine::SceneObject& to,
                                                              const engine::SceneObject& from) {
    to.SetLocalPosition(from.LocalPosition());
    to.SetLocalRotation(from.LocalRotation());
    to.SetLocalScale(from.LocalScale());
    return to;
}

engine::SceneObject& TransformExtensions::ResetValues(engine::SceneObject& object) {
    object.SetLocalPosition(Vec3(0));
    object.SetLocalRotation(0);
    object.SetLocalScale(Vec2(1));
    return object;
}

}  // namespace game::services
