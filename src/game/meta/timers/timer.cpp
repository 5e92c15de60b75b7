/*
 * Keeps countdowns as stored start and finish times and works out the time left from the clock on
 * each call, so nothing has to tick. Starting and moving a timer save its record, and stopping
 * deletes it. The updatable kind checks itself on each update and stops once its time is up.
 */
#include "game/meta/timers/timer.h"

#include "engine/core/clock.h"
#include "engine/core/describe.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/services/cached_services.h"

namespace game::meta {
namespace {

TimerPrefs& Prefs() {
    return services::CachedServices::PlayerPrefs()->Timer();
}

engine::DateTime Now() {
    return engine::Time().Now();
}

}  // namespace

void TimerData::Describe(engine::Schema<TimerData>& schema) {
    schema.Field("startTime", &TimerData::startTime)
        .Field("finishTime", &TimerData::finishTime)
        .Field("isStarted", &TimerData::isStarted)
        .Field("isInfinite", &TimerData::isInfinite);
}

Timer::Timer(std::string_view id) : id("timer_" + std::string(id)) {
    // The record is filed under the prefixed id, so "chest" is looked up as "timer_chest".
    data = Prefs().TryGetTimerById(this->id);
    if (data && IsTimeExpired()) {
        Clear();  // It ran out while the game was closed: no OnEnded.
    }
}

bool Timer::IsTimeExpired() const {
    if (!data || data->isInfinite) {
        return false;
    }
    return RemainingTime() == engine::TimeSpan::Zero() && data->isStarted;
}

engine::TimeSpan Timer::RemainingTime() const {
    if (!data) {
        return engine::TimeSpan::Zero();
    }
    if (data->isInfinite) {
        return engine::TimeSpan::MaxValue();
    }
    // A finish time already past would give a negative span, so the result is held at zero, which
    // IsTimeExpired relies on.
    const engine::TimeSpan left = data->finishTime - Now();
    return left > engine::TimeSpan::Zero() ? left : engine::TimeSpan::Zero();
}

engine::TimeSpan Timer::FullRemainingTime() const {
    return data ? data->finishTime - data->startTime : engine::TimeSpan::Zero();
}

float Timer::RemainingTimePercentage() const {
    const double full = FullRemainingTime().TotalSeconds();
    // With 15 seconds left of 60 this gives 0.25. The check avoids dividing by a zero length.
    return full <= 0 ? 0.0f : static_cast<float>(RemainingTime().TotalSeconds() / full);
}

void Timer::Start(engine::DateTime finishTime, bool isInfinite) {
    if (data) {
        throw services::TimerException("Timer has already started. Try stop then start again.");
    }
    data = TimerData{Now(), finishTime, true, isInfinite};
    Prefs().SaveTimer(id, *data);
}

void Timer::StartFor(engine::TimeSpan unit, int count) {
    // A negative count becomes zero length plus the infinite flag. A count of 0 is finite and
    // expires at once.
    Start(Now() + unit * static_cast<double>(std::max(count, 0)), count < 0);
}

void Timer::CompleteForced(double futureOffset) {
    if (!data) {
        return;
    }
    // The start time stays, so the full length changes too. OnEnded is not raised here.
    data->finishTime = Now() + engine::TimeSpan::FromSeconds(futureOffset);
    Prefs().SaveTimer(id, *data);
}

void Timer::Stop() {
    // Cleared before the event, so a listener can start the timer again without a TimerException.
    Clear();
    OnEnded.Raise();
}

void Timer::Clear() {
    data.reset();
    Prefs().ClearTimer(id);
}

UpdatableTimer::UpdatableTimer(std::string_view id) : Timer(id) {
    services::CachedServices::Updater()->Register(this);
}

void UpdatableTimer::CustomUpdate(float /*deltaTime*/) {
    if (IsValid() && IsTimeExpired()) {
        Stop();
    }
}

}  // namespace game::meta
