/*
 * Turns a start into a later event by queuing delayed calls with the engine's tweens. Every queued
 * call carries its activator as id, so KillTweens(this) at deinitialization drops what is still
 * pending, and a callback that captured the activator does not fire into a later use. No start
 * cancels an earlier one, so calls can run side by side.
 */
#include "game/battle/weapons/activators/timer_activators.h"

#include "engine/animation/tween.h"
#include "engine/core/random.h"
#include "engine/scene/schema.h"

namespace game::weapons {

void BasicTimerActivator::Describe(engine::Schema<BasicTimerActivator>& schema) {
    schema.Field("delayTime", &BasicTimerActivator::delayTime)
        .Field("onActivated", &BasicTimerActivator::OnActivated)
        .Action("StartTimerAt", AtContact(&BasicTimerActivator::StartTimer))
        .Action("StartTimer", InPlace(&BasicTimerActivator::StartTimer));
}

// The contact is captured by value, because the caller's reference may be gone when the delay
// ends. The event therefore reports the place where the timer was started, however far the
// activator has moved since.
void BasicTimerActivator::StartTimer(const ContactData& contact) {
    engine::DelayedCall(this, delayTime, [this, contact] { OnActivated.Raise(contact); }).SetId(this);
}

void BasicTimerActivator::StartTimer() {
    engine::DelayedCall(this, delayTime, [this] { OnActivated.Raise(ContactHere()); }).SetId(this);
}

void BasicTimerActivator::OnDeinitialize() {
    engine::KillTweens(this);
}

void TimerActivator::Describe(engine::Schema<TimerActivator>& schema) {
    schema.Field("delayTime", &TimerActivator::delayTime)
        .Field("randomDelayTime", &TimerActivator::randomDelayTime)
        .Field("randomDelayTimeRange", &TimerActivator::randomDelayTimeRange)
        .Field("startTimerOnInitialization", &TimerActivator::startTimerOnInitialization)
        .Field("onActivated", &TimerActivator::OnActivated)
        .Action("StartTimer", &TimerActivator::StartTimer)
        .Action("SetDelay", &TimerActivator::SetDelay);
}

// Keeps the configured delay before SetDelay can overwrite it. With 0.7 configured, SetDelay(2)
// makes the next start wait 2 seconds, and OnDeinitialize puts 0.7 back.
void TimerActivator::OnCreated() {
    initialDelayTime = delayTime;
    initialRandomDelayTime = randomDelayTime;
}

void TimerActivator::OnInitialize() {
    if (startTimerOnInitialization) {
        StartTimer();
    }
}

void TimerActivator::OnDeinitialize() {
    engine::KillTweens(this);
    // A delay set during one use does not carry over into the next.
    delayTime = initialDelayTime;
    randomDelayTime = initialRandomDelayTime;
}

void TimerActivator::StartTimer() {
    // The delay is settled here, once for each start: a random one is drawn anew, and a later
    // SetDelay does not change a wait that has already begun.
    const float delay = randomDelayTime ? engine::Random().Range(randomDelayTimeRange.MinValue(),
                                                                 randomDelayTimeRange.MaxValue())
                                        : delayTime;
    engine::DelayedCall(this, delay, [this] { OnActivated.Raise(); }).SetId(this);
}

void TimerActivator::SetDelay(float time) {
    // StartTimer prefers the random range while this flag is set, so without clearing it the new
    // delay would be ignored.
    randomDelayTime = false;
    delayTime = time;
}

void PeriodicActivator::Describe(engine::Schema<PeriodicActivator>& schema) {
    schema.Field("repeatTime", &PeriodicActivator::repeatTime)
        .Field("startTimerOnInitialization", &PeriodicActivator::startTimerOnInitialization)
        .Field("infinite", &PeriodicActivator::infinite)
        .Field("repeatCount", &PeriodicActivator::repeatCount)
        .Field("onActivated", &PeriodicActivator::OnActivated)
        .Field("onCompleted", &PeriodicActivator::OnCompleted)
        .Action("StartTimer", &PeriodicActivator::StartTimer)
        .Action("StopTimer", &PeriodicActivator::StopTimer);
}

void PeriodicActivator::OnInitialize() {
    if (startTimerOnInitialization) {
        StartTimer();
    }
}

void PeriodicActivator::OnDeinitialize() {
    engine::KillTweens(this);
}

void PeriodicActivator::StartTimer() {
    engine::DelayedCall(this, repeatTime, [this] { OnActivated.Raise(); })
        .SetLoops(infinite ? engine::Tween::Endless : repeatCount)
        .OnComplete([this] { OnCompleted.Raise(); })
        .SetId(this);
}

void PeriodicActivator::StopTimer() {
    engine::KillTweens(this);
}

}  // namespace game::weapons
