#pragma once

#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/schema_fwd.h"
#include "game/services/service_errors.h"
#include "game/services/updater_service.h"

namespace game::meta {

// The stored form of a running timer. Its times are local.
struct TimerData {
    engine::DateTime startTime;
    engine::DateTime finishTime;
    bool isStarted = false;
    bool isInfinite = false;

    static void Describe(engine::Schema<TimerData>& schema);
};

// A wall-clock countdown that goes on while the game is closed. Making one picks up the stored record of its
// id; if that has run out meanwhile, it is deleted without OnEnded. It does not stop by itself.
class Timer : public engine::Owner {
public:
    // Any negative duration starts a timer that never runs out.
    static constexpr int InfiniteDuration = std::numeric_limits<int>::min();

    engine::Event<> OnEnded;

    explicit Timer(std::string_view id);

    const std::string& Id() const { return id; }
    const std::optional<TimerData>& Data() const { return data; }
    bool IsValid() const { return data.has_value(); }  // It runs.

    // A timer that does not run is neither infinite nor expired, and has no time left.
    bool IsInfinite() const { return data && data->isInfinite; }
    bool IsTimeExpired() const;
    engine::TimeSpan RemainingTime() const;
    engine::TimeSpan FullRemainingTime() const;
    float RemainingTimePercentage() const;  // From 1 down to 0.

    // These throw TimerException while it runs.
    void Start(engine::DateTime finishTime, bool isInfinite = false);
    void StartSeconds(int seconds) { StartFor(engine::TimeSpan::FromSeconds(1), seconds); }
    void StartMinutes(int minutes) { StartFor(engine::TimeSpan::FromMinutes(1), minutes); }
    void StartHours(int hours) { StartFor(engine::TimeSpan::FromHours(1), hours); }
    void StartDays(int days) { StartFor(engine::TimeSpan::FromDays(1), days); }

    // Moves a running timer's end to that many seconds from now.
    void CompleteForced(double futureOffset = 0);
    // Raises OnEnded whether it ran or not.
    void Stop();

private:
    void StartFor(engine::TimeSpan unit, int count);
    void Clear();

    std::string id;
    std::optional<TimerData> data;
};

// A timer that stops itself, through the updater, when its time is up.
class UpdatableTimer final : public Timer, public services::IUpdatable {
public:
    explicit UpdatableTimer(std::string_view id);

    bool IsTimerWorking() const { return IsValid(); }
    void CustomUpdate(float deltaTime) override;
};

}  // namespace game::meta
