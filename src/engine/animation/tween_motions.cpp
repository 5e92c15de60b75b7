/*
 * Builds ready-made motions out of TweenProgress, by pairing a callback that reads the start value
 * when the tween begins with one that writes the value for each progress. Motions towards a value
 * go through TweenTo, while turns by an amount, hops and shakes call TweenProgress themselves. The
 * callbacks hold the SceneObject by reference, so it is also made the tween's target, which ends
 * the tween when the object is destroyed.
 */
#include <utility>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// The corners of a shake's zigzag, which starts and ends at rest.
std::vector<Vec2> PlanShake(const Shake& shake) {
    // At least two swings, so that a corner lies between the two resting ends. A vibrato of 10
    // over 1 second gives 10 swings and 11 corners.
    const int swings = std::max(2, TruncateToInt(static_cast<float>(shake.vibrato) * shake.duration));
    std::vector<Vec2> corners(swings + 1, Vec2(0));
    float heading = CosmeticRandom().Range(0.0f, 360.0f);
    for (int i = 1; i < swings; ++i) {
        // With fadeOut and 10 swings, the reaches run from 1 at the first corner down to 0.2 at
        // corner 9.
        const float reach = shake.fadeOut ? 1 - static_cast<float>(i - 1) / static_cast<float>(swings) : 1;
        corners[i] = DirectionOf(heading) * shake.strength * reach;
        heading += 180 + CosmeticRandom().Range(-shake.randomness, shake.randomness);
    }
    return corners;
}

Vec2 PointAlong(const std::vector<Vec2>& corners, float progress) {
    const float place = Clamp01(progress) * static_cast<float>(corners.size() - 1);
    // The cap keeps index + 1 inside the list at progress 1. With 11 corners, 0.25 is place 2.5,
    // halfway from corner 2 to corner 3.
    const std::size_t index = std::min(static_cast<std::size_t>(place), corners.size() - 2);
    return Lerp(corners[index], corners[index + 1], place - static_cast<float>(index));
}

}  // namespace

template <class V>
Tween TweenTo(const Owner* owner, Function<V()> get, Action<V> set, V to, float duration) {
    // Shared because begin writes it and apply reads it, in two separate callbacks.
    auto from = std::make_shared<V>();
    return TweenProgress(
        owner, duration,
        [from, set = std::move(set), to](float progress) {
            set(progress == 1 ? to : LerpUnclamped(*from, to, progress));
        },
        [from, get = std::move(get)] { *from = get(); });
}

// The template's body is in this file alone, so a value type needs a line here before other files
// can link against it.
template Tween TweenTo(const Owner*, Function<float()>, Action<float>, float, float);
template Tween TweenTo(const Owner*, Function<Vec2()>, Action<Vec2>, Vec2, float);
template Tween TweenTo(const Owner*, Function<Vec3()>, Action<Vec3>, Vec3, float);
template Tween TweenTo(const Owner*, Function<Color()>, Action<Color>, Color, float);

Tween TweenMove(const Owner* owner, SceneObject& object, Vec2 worldPosition, float duration) {
    return TweenTo<Vec2>(
               owner, [&object] { return object.Position2(); },
               [&object](Vec2 value) { object.SetPosition(value); }, worldPosition, duration)
        .SetTarget(&object);
}

Tween TweenLocalMove(const Owner* owner, SceneObject& object, Vec2 position, float duration) {
    return TweenTo<Vec2>(
               owner, [&object] { return Vec2(object.LocalPosition()); },
               [&object](Vec2 value) { object.SetLocalPosition(value); }, position, duration)
        .SetTarget(&object);
}

Tween TweenScale(const Owner* owner, SceneObject& object, Vec2 scale, float duration) {
    return TweenProperty(owner, object, &SceneObject::LocalScale, &SceneObject::SetLocalScale, scale,
                         duration);
}

Tween TweenScaleY(const Owner* owner, SceneObject& object, float scaleY, float duration) {
    return TweenTo<float>(
               owner, [&object] { return object.LocalScale().y; },
               [&object](float value) { object.SetLocalScale({object.LocalScale().x, value}); }, scaleY,
               duration)
        .SetTarget(&object);
}

Tween TweenRotate(const Owner* owner, SceneObject& object, float degrees, float duration) {
    // The start is restated as an angle near the target: from 350 to 10 it becomes -10, and the
    // tween turns 20 degrees instead of 340.
    return TweenTo<float>(
               owner, [&object, degrees] { return degrees + DeltaAngle(degrees, object.Rotation()); },
               [&object](float value) { object.SetRotation(value); }, degrees, duration)
        .SetTarget(&object);
}

Tween TweenRotateBy(const Owner* owner, SceneObject& object, float degrees, float duration) {
    auto from = std::make_shared<float>();
    return TweenProgress(
               owner, duration,
               [&object, from, degrees](float progress) {
                   object.SetLocalRotation(*from + degrees * progress);
               },
               [&object, from] { *from = object.LocalRotation(); })
        .SetTarget(&object);
}

Tween TweenLocalJump(const Owner* owner, SceneObject& object, Vec2 position, float height, float duration) {
    auto from = std::make_shared<Vec2>();
    auto hop = [&object, from, position, height](float t) {
        // The parabola adds nothing at either end and peaks at the full height halfway, as 4 * 0.5
        // * 0.5 is 1.
        object.SetLocalPosition(*from * (1 - t) + position * t + Vec2(0, 4 * height * t * (1 - t)));
    };
    return TweenProgress(owner, duration, hop, [&object, from] { *from = Vec2(object.LocalPosition()); })
        .SetEase(Ease::Linear)
        .SetTarget(&object);
}

Tween TweenShake(const Owner* owner, SceneObject& object, const Shake& shake) {
    auto moveBy = [&object](Vec2 step) { object.SetLocalPosition(Vec2(object.LocalPosition()) + step); };
    return TweenShake(owner, moveBy, shake).SetTarget(&object);
}

Tween TweenShake(const Owner* owner, Action<Vec2> moveBy, const Shake& shake) {
    // Turns an offset from rest into the step from the previous offset: after (1, 0), an offset of
    // (3, 0) moves by (2, 0). The steps add up to the latest offset, and so to nothing at the last
    // corner.
    const Action<Vec2> strayTo = [moveBy = std::move(moveBy), current = Vec2(0)](Vec2 offset) mutable {
        moveBy(offset - std::exchange(current, offset));
    };
    return TweenProgress(owner, shake.duration,
                         [strayTo, corners = PlanShake(shake)](float t) { strayTo(PointAlong(corners, t)); })
        .SetEase(Ease::Linear)
        .OnKill([strayTo] { strayTo(Vec2(0)); });
}

}  // namespace engine
