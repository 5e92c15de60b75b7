/*
 * Moves values over time, runs delayed calls and chains both into sequences. One TweenSystem holds
 * the states and, once per tween phase, adds the clock's delta to the elapsed time of each
 * top-level state and passes the sum to Seek, which waits out the delay, closes the loops that
 * have passed and lets Show apply the rest. A sequence is a state with steps: Show seeks them with
 * its own loop time, and the system drops them from its list. Tween handles share the state, and
 * their setters change it only while it runs.
 */
#include "engine/animation/tween.h"

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/engine.h"

namespace engine {
namespace detail {

// A tween, a delayed call or a sequence. It only ever moves forward. Every callback may kill or complete it,
// so its status is asked again after each.
struct TweenState {
    enum class Status { Running, Finished, Killed };

    struct Step {
        double start;
        std::shared_ptr<TweenState> tween;
    };

    struct Callbacks {
        Action<> begin;
        Action<float> apply;
        Action<> onLoop;
        Action<> onComplete;
        Action<> onKill;
    };

    bool IsRunning() const { return status == Status::Running; }
    bool HasLiveTarget() const { return target == Lifetime() || target.IsAlive(); }
    bool IsOrphaned() const { return !owner || !HasLiveTarget(); }
    // An unset key matches nothing; without that test it would equal the unset id or target of
    // unrelated tweens.
    bool Answers(TweenKey key) const {
        return IsRunning() && key.lifetime != Lifetime() && (id == key.lifetime || target == key.lifetime);
    }
    double TotalSeconds() const { return delay + duration * loops; }

    void Seek(double time);
    void Show(double loopTime);
    void EndLoop();
    void Rewind();
    void Kill();
    void Complete();
    void Call(const Action<>& callback) const;

    Ref<const Owner> owner;
    Lifetime id;
    Lifetime target;
    double delay = 0;
    double duration = 0;  // Of one loop.
    double elapsed = 0;   // Delay included. A sequence keeps the time for its steps.
    int loops = 1;
    int loopsDone = 0;
    LoopMode loopMode = LoopMode::Restart;
    Ease ease = DefaultEase;
    Curve curve;  // With keys, it replaces the ease.
    Status status = Status::Running;
    bool realTime = false;
    bool started = false;
    bool nested = false;
    bool isSequence = false;
    Callbacks callbacks;
    std::optional<TaskSource<>> completion;
    std::vector<Step> steps;  // In order of start.
    double lastAppended = 0;
};

}  // namespace detail

namespace {

using detail::TweenState;

// Keeps a sum of steps from missing the end by a rounding error.
constexpr double Tolerance = 1e-6;
// Seeking here runs through the remaining loops, since infinity lies beyond every loop's end and
// stays infinite when a delay or a start is subtracted.
constexpr double TheEnd = std::numeric_limits<double>::infinity();

class TweenSystem final : public Owner {
public:
    TweenSystem() { Engine::Current().On(Phase::Tweens).Add(this, &TweenSystem::Advance); }

    ~TweenSystem() override {
        for (const auto& tween : std::exchange(tweens, {})) {
            Release(*tween);
        }
    }

    std::shared_ptr<TweenState> Create(const Owner* owner, float duration) {
        if (!owner) {
            throw std::invalid_argument("A tween needs an owner.");
        }
        auto tween = std::make_shared<TweenState>();
        tween->owner = owner;
        tween->duration = std::max(0.0f, duration);
        tweens.push_back(tween);
        return tween;
    }

    // The copied pointers let callers run callbacks that start or end tweens without disturbing
    // the list they walk. Steps of a sequence are left out, as the sequence controls them.
    std::vector<std::shared_ptr<TweenState>> Find(TweenKey key) const {
        std::vector<std::shared_ptr<TweenState>> found;
        for (const auto& tween : tweens) {
            if (tween && !tween->nested && tween->Answers(key)) {
                found.push_back(tween);
            }
        }
        return found;
    }

    int RunningCount() const {
        return static_cast<int>(std::ranges::count_if(
            tweens, [](const auto& tween) { return tween && !tween->nested && tween->IsRunning(); }));
    }

private:
    // Tweens that a callback makes wait for the next step.
    void Advance() {
        const Clock& clock = Time();
        // The count is taken first and the slots are read by index, because a callback may add
        // tweens and reallocate the vector.
        for (std::size_t i = 0, count = tweens.size(); i < count; ++i) {
            TweenState& tween = *tweens[i];
            if (!tween.nested) {
                tween.elapsed += tween.realTime ? clock.RealDelta() : clock.Delta();
                tween.Seek(tween.elapsed);
            }
            if (tween.nested) {
                // The sequence holds it now, so it goes without a Release, which would strip its
                // callbacks.
                tweens[i] = nullptr;
            } else if (!tween.IsRunning()) {
                Release(*std::exchange(tweens[i], nullptr));
            }
        }
        std::erase(tweens, nullptr);
    }

    // A callback may hold a handle on its own tween, which would otherwise keep both for ever.
    static void Release(TweenState& tween) {
        if (tween.IsRunning()) {
            tween.status = TweenState::Status::Killed;
        }
        tween.callbacks = {};
        for (const TweenState::Step& step : std::exchange(tween.steps, {})) {
            Release(*step.tween);
        }
    }

    std::vector<std::shared_ptr<TweenState>> tweens;  // Oldest first; null only during Advance.
};

std::vector<std::shared_ptr<TweenState>> FindTweens(TweenKey key) {
    const TweenSystem* system = FindGlobal<TweenSystem>();
    return system ? system->Find(key) : std::vector<std::shared_ptr<TweenState>>();
}

template <class Change>
Tween Configure(const std::shared_ptr<TweenState>& state, Change change) {
    // A null or ended tween ignores the change, yet a handle comes back, so calls can still be
    // chained.
    if (state && state->IsRunning()) {
        change(*state);
    }
    return Tween(state);
}

void AddStep(TweenState& sequence, const std::shared_ptr<TweenState>& tween) {
    if (tween->loops == Tween::Endless || tween->nested || tween->started) {
        throw std::invalid_argument("A sequence takes only new tweens that end.");
    }
    tween->nested = true;
    // Appending 1 s, joining 2 s and appending 0.5 s gives starts of 0, 0 and 2 and a duration of
    // 2.5. The step's total is read once, here, so its delay and loops must be set before it is
    // added.
    sequence.steps.push_back({sequence.lastAppended, tween});
    sequence.duration = std::max(sequence.duration, sequence.lastAppended + tween->TotalSeconds());
}

}  // namespace

// Takes an absolute time with the delay included: for a top-level tween its elapsed time, for a
// step the time since its start in the sequence.
void TweenState::Seek(double time) {
    if (IsOrphaned()) {
        Kill();
    }
    time -= delay;
    if (!IsRunning() || time < -Tolerance) {
        return;
    }
    try {
        // Rewind does not reset this, so begin runs at most once in a tween's life.
        if (!std::exchange(started, true)) {
            callbacks.begin();
        }
        // One long frame may close several loops: with 3 loops of 1 s, a time of 2.3 shows the end
        // of two and then 0.3 of the third. Once the last loop is closed the tween no longer runs,
        // and the Show after this loop does nothing.
        while (IsRunning() && time + Tolerance >= duration * (loopsDone + 1)) {
            Show(TheEnd);
            EndLoop();
            if (loops == Tween::Endless && duration == 0) {
                return;  // Once a step, rather than for ever within one.
            }
        }
        Show(time - duration * loopsDone);
    } catch (...) {
        ReportUnhandled(owner, std::current_exception());
        Kill();
    }
}

void TweenState::Show(double loopTime) {
    if (IsOrphaned()) {
        Kill();
    }
    // By index, since a callback may append steps meanwhile, and with the status asked each time,
    // since it may end the sequence.
    for (std::size_t i = 0; i < steps.size() && IsRunning(); ++i) {
        steps[i].tween->Seek(loopTime - steps[i].start);
    }
    if (!IsRunning() || !callbacks.apply) {
        return;
    }
    // The comparison also catches a duration of 0 before the division. A time that the tolerance
    // let in just below 0 clamps to 0.
    float fraction = loopTime >= duration ? 1 : Clamp01(static_cast<float>(loopTime / duration));
    // Turned round before easing: a quarter into the second loop, 0.25 becomes 0.75.
    if (loopMode == LoopMode::PingPong && loopsDone % 2 == 1) {
        fraction = 1 - fraction;
    }
    const float progress = curve.keys.empty() ? Eased(ease, fraction) : curve.Evaluate(fraction);
    callbacks.apply(loopMode == LoopMode::Accumulate ? progress + static_cast<float>(loopsDone) : progress);
}

void TweenState::EndLoop() {
    if (!IsRunning()) {
        return;
    }
    if (++loopsDone != loops) {
        // Finished steps ignore a Seek, so they are made ready for the next loop; a killed one
        // stays dead.
        for (const Step& step : steps) {
            step.tween->Rewind();
        }
        return Call(callbacks.onLoop);
    }
    // Set before the callbacks, so that a Kill from one of them does nothing. onLoop runs for the
    // last loop too, which DelayedCall relies on.
    status = Status::Finished;
    Call(callbacks.onLoop);
    Call(callbacks.onComplete);
    if (completion) {
        completion->SetResult();
    }
}

// The start values that it has read are kept, so every loop of a sequence looks the same.
void TweenState::Rewind() {
    if (status == Status::Finished) {
        status = Status::Running;
        loopsDone = 0;
        for (const Step& step : steps) {
            step.tween->Rewind();
        }
    }
}

void TweenState::Kill() {
    if (!IsRunning()) {
        return;
    }
    // Set first, so that a Kill from onKill returns at once and the sequence accepts no more steps
    // meanwhile.
    status = Status::Killed;
    for (const Step& step : steps) {
        step.tween->Kill();
    }
    if (HasLiveTarget()) {
        Call(callbacks.onKill);
    }
    if (completion) {
        completion->SetCancelled();
    }
}

void TweenState::Complete() {
    if (loops == Tween::Endless) {
        Kill();
    } else {
        // Skips what is left of the delay too: begin runs if it has not yet, then the remaining
        // loops with their callbacks, then onComplete.
        Seek(TheEnd);
    }
}

void TweenState::Call(const Action<>& callback) const {
    if (owner) {
        Guarded(owner, callback);
    }
}

Tween::Tween(std::shared_ptr<TweenState> shared) : state(std::move(shared)) {}
Tween::Tween(const Tween&) = default;
Tween& Tween::operator=(const Tween&) = default;
Tween::~Tween() = default;

Tween Tween::SetEase(Ease ease) const {
    return Configure(state, [&](TweenState& tween) {
        tween.ease = ease;
        // A curve with keys would win over the new ease.
        tween.curve = {};
    });
}

Tween Tween::SetEase(const Curve& curve) const {
    return Configure(state, [&](TweenState& tween) { tween.curve = curve; });
}

Tween Tween::SetDelay(float seconds) const {
    return Configure(state, [&](TweenState& tween) { tween.delay = std::max(0.0f, seconds); });
}

Tween Tween::SetLoops(int count, LoopMode mode) const {
    return Configure(state, [&](TweenState& tween) {
        if (tween.isSequence && mode != LoopMode::Restart) {
            throw std::invalid_argument("A sequence can only loop by restarting.");
        }
        tween.loops = count < 0 ? Endless : std::max(count, 1);
        tween.loopMode = mode;
    });
}

Tween Tween::SetRealTime(bool realTime) const {
    return Configure(state, [&](TweenState& tween) { tween.realTime = realTime; });
}

Tween Tween::SetId(TweenKey id) const {
    return Configure(state, [&](TweenState& tween) { tween.id = id.lifetime; });
}

Tween Tween::SetTarget(TweenKey target) const {
    return Configure(state, [&](TweenState& tween) { tween.target = target.lifetime; });
}

Tween Tween::OnLoop(Action<> callback) const {
    return Configure(state, [&](TweenState& tween) { tween.callbacks.onLoop = callback; });
}

Tween Tween::OnComplete(Action<> callback) const {
    return Configure(state, [&](TweenState& tween) { tween.callbacks.onComplete = callback; });
}

Tween Tween::OnKill(Action<> callback) const {
    return Configure(state, [&](TweenState& tween) {
        // Adds to the earlier callback, where OnLoop and OnComplete replace it.
        tween.callbacks.onKill = [earlier = tween.callbacks.onKill, callback] {
            earlier();
            callback();
        };
    });
}

bool Tween::IsActive() const {
    return state && state->IsRunning() && !state->IsOrphaned();
}

// A callback may destroy this handle; the system holds the tween itself until its next phase.
void Tween::Kill() const {
    if (state) {
        state->Kill();
    }
}

void Tween::Complete() const {
    if (state) {
        state->Complete();
    }
}

Task<> Tween::Completion() const {
    if (!state || state->status == TweenState::Status::Finished) {
        return {};
    }
    if (!state->completion) {
        state->completion.emplace();
    }
    // A source made after the kill has missed its cancellation, and its task would wait for ever.
    if (!state->IsRunning()) {
        state->completion->SetCancelled();
    }
    return state->completion->GetTask();
}

Sequence::Sequence(const Owner* owner) : Tween(Global<TweenSystem>().Create(owner, 0)) {
    state->isSequence = true;
}

Sequence Sequence::Append(const Tween& tween) const {
    return AppendInterval(0).Join(tween);
}

Sequence Sequence::AppendInterval(float seconds) const {
    if (IsActive()) {
        // From a duration of 2, an interval of 0.5 puts the joining point at 2 and the end at 2.5:
        // a Join then runs alongside the interval, an Append after it.
        state->lastAppended = state->duration;
        state->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence Sequence::AppendCallback(Action<> callback) const {
    // The test comes first, or an ended sequence would leave the new call running on its own in
    // the system.
    return IsActive() ? Append(DelayedCall(state->owner.Get(), 0, std::move(callback))) : *this;
}

Sequence Sequence::Join(const Tween& tween) const {
    if (IsActive() && tween.IsActive()) {
        AddStep(*state, tween.state);
    }
    return *this;
}

Tween DelayedCall(const Owner* owner, float delay, Action<> callback) {
    // The delay is the duration of one loop, so SetLoops repeats it: 2 s with 3 loops calls back
    // at 2, 4 and 6 s.
    return Tween(Global<TweenSystem>().Create(owner, delay)).OnLoop(std::move(callback));
}

int RunningTweenCount() {
    const TweenSystem* system = FindGlobal<TweenSystem>();
    return system ? system->RunningCount() : 0;
}

void KillTweens(TweenKey idOrTarget) {
    for (const auto& tween : FindTweens(idOrTarget)) {
        tween->Kill();
    }
}

void CompleteTweens(TweenKey idOrTarget) {
    for (const auto& tween : FindTweens(idOrTarget)) {
        tween->Complete();
    }
}

bool IsTweening(TweenKey idOrTarget) {
    // A tween whose owner or target has died keeps its running status until its next Seek, so it
    // is sorted out here.
    return std::ranges::any_of(FindTweens(idOrTarget),
                               [](const auto& tween) { return !tween->IsOrphaned(); });
}

Tween TweenProgress(const Owner* owner, float duration, Action<float> apply, Action<> begin) {
    auto tween = Global<TweenSystem>().Create(owner, duration);
    tween->callbacks.apply = std::move(apply);
    tween->callbacks.begin = std::move(begin);
    return Tween(std::move(tween));
}

}  // namespace engine
