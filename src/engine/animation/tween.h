#pragma once

#include <memory>

#include "engine/animation/ease.h"
#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/core/task.h"

// Values that change over time, and calls that wait:
//
//     TweenScale(this, icon, {1, 1}, 0.2f).SetEase(Ease::OutBack).SetId(this).OnComplete({this,
//     &Card::Settle}); DelayedCall(this, 1.5f, {this, &Mine::Explode}).SetId(this); KillTweens(this);
//
// The first argument is always the owner: when it, or the tween's target, is destroyed the tween ends
// silently. Being disabled or pooled ends nothing, and neither does KillTweens(owner) unless the owner is
// also the id. Durations are seconds of game time, unless SetRealTime says otherwise.
namespace engine {

class SceneObject;
struct Curve;

namespace detail {
struct TweenState;
}

// An id or a target: any Owner, or an interface that one implements.
struct TweenKey {
    template <class T>
    TweenKey(const T* owner) : lifetime(LifetimeOf(owner)) {}
    template <class T>
    TweenKey(const Ref<T>& owner) : lifetime(owner.GetLifetime()) {}

    Lifetime lifetime;
};

enum class LoopMode {
    Restart,
    PingPong,    // Every other loop runs backwards. Not for sequences.
    Accumulate,  // Each loop goes on from where the last one ended. Not for sequences.
};

// A handle on one tween. Dropping it leaves the tween running; an empty or finished one does nothing. A tween
// first moves in the next tween phase, never inside the call that made it, and reads its start value then.
class Tween {
public:
    static constexpr int Endless = -1;

    explicit Tween(std::shared_ptr<detail::TweenState> shared = nullptr);
    Tween(const Tween&);
    Tween& operator=(const Tween&);
    ~Tween();

    // Set these straight after making the tween, before it joins a sequence.
    Tween SetEase(Ease ease) const;
    Tween SetEase(const Curve& curve) const;
    Tween SetDelay(float seconds) const;
    Tween SetLoops(int count, LoopMode mode = LoopMode::Restart) const;
    Tween SetRealTime(bool realTime = true) const;
    Tween SetId(TweenKey id) const;
    Tween SetTarget(TweenKey target) const;
    // At the end of every loop, the last included.
    Tween OnLoop(Action<> callback) const;
    Tween OnComplete(Action<> callback) const;
    // When it is stopped short of its end, while its target still lives.
    Tween OnKill(Action<> callback) const;

    bool IsActive() const;
    // Both are safe inside any callback. Kill leaves the value where it is. Complete jumps to the end and
    // runs the remaining callbacks inside the call; an endless tween has no end and is killed instead.
    void Kill() const;
    void Complete() const;

    // Succeeds when the tween completes and is cancelled when it is killed.
    Task<> Completion() const;
    Task<> operator co_await() const { return Completion(); }

protected:
    std::shared_ptr<detail::TweenState> state;

    friend class Sequence;
};

// Tweens laid out on one timeline. Those it takes in follow its clock, and only the sequence's own id and
// target count for KillTweens. Its duration is that of its contents.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(const Owner* owner);

    // After everything so far.
    Sequence Append(const Tween& tween) const;
    Sequence AppendInterval(float seconds) const;
    Sequence AppendCallback(Action<> callback) const;
    // Starting together with whatever was last appended.
    Sequence Join(const Tween& tween) const;
};

// With SetLoops, the callback runs at the end of every loop.
Tween DelayedCall(const Owner* owner, float delay, Action<> callback);

// For every tween that has this as its id or its target.
void KillTweens(TweenKey idOrTarget);
void CompleteTweens(TweenKey idOrTarget);
bool IsTweening(TweenKey idOrTarget);
// Of every owner; a sequence counts once. For tests and tools that look for leftovers.
int RunningTweenCount();

// The tween under all the others: `begin` runs once at the start, then `apply` with the eased progress.
Tween TweenProgress(const Owner* owner, float duration, Action<float> apply, Action<> begin = {});

// Of float, Vec2, Vec3 or Color.
template <class V, class Setter>
Tween TweenValue(const Owner* owner, V from, std::type_identity_t<V> to, float duration, Setter set) {
    return TweenProgress(owner, duration, [from, to, set = Action<V>(set)](float progress) {
        set(progress == 1 ? to : LerpUnclamped(from, to, progress));
    });
}

// From whatever the getter gives when the tween starts.
template <class V>
Tween TweenTo(const Owner* owner, Function<V()> get, Action<V> set, V to, float duration);

// TweenProperty(this, rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, to, 0.3f)
template <class T, class V, class Class, class Parameter>
Tween TweenProperty(const Owner* owner, T& target, V (Class::*get)() const, void (Class::*set)(Parameter),
                    std::type_identity_t<V> to, float duration) {
    return TweenTo<V>(
               owner, [&target, get] { return (target.*get)(); },
               [&target, set](V value) { (target.*set)(value); }, to, duration)
        .SetTarget(&target);
}

// Of anything with Alpha and SetAlpha, or else with GetColor and SetColor.
template <class T>
Tween TweenFade(const Owner* owner, T& target, float alpha, float duration) {
    if constexpr (requires { target.SetAlpha(target.Alpha()); }) {
        return TweenProperty(owner, target, &T::Alpha, &T::SetAlpha, alpha, duration);
    } else {
        return TweenTo<float>(
                   owner, [&target] { return target.GetColor().a; },
                   [&target](float value) { target.SetColor(target.GetColor().WithAlpha(value)); }, alpha,
                   duration)
            .SetTarget(&target);
    }
}

// These have the object as their target, and keep its depth.
Tween TweenMove(const Owner* owner, SceneObject& object, Vec2 worldPosition, float duration);
Tween TweenLocalMove(const Owner* owner, SceneObject& object, Vec2 position, float duration);
Tween TweenScale(const Owner* owner, SceneObject& object, Vec2 scale, float duration);
Tween TweenScaleY(const Owner* owner, SceneObject& object, float scaleY, float duration);
// To a world angle, the short way round.
Tween TweenRotate(const Owner* owner, SceneObject& object, float degrees, float duration);
// By any number of degrees.
Tween TweenRotateBy(const Owner* owner, SceneObject& object, float degrees, float duration);
// One hop that lands on a local position.
Tween TweenLocalJump(const Owner* owner, SceneObject& object, Vec2 position, float height, float duration);

struct Shake {
    float duration = 1;
    Vec2 strength{1};       // The farthest it strays along each axis.
    int vibrato = 10;       // Swings a second.
    float randomness = 90;  // Degrees by which a swing may miss the opposite of the one before.
    bool fadeOut = true;
};

// A shake only adds to a position, so several can run at once, and it takes back what it added even when
// killed.
Tween TweenShake(const Owner* owner, SceneObject& object, const Shake& shake);
Tween TweenShake(const Owner* owner, Action<Vec2> moveBy, const Shake& shake);

}  // namespace engine
