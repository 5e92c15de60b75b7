#pragma once

#include "engine/core/event.h"
#include "game/battle/arena/updater_registration.h"
#include "game/enums.h"
#include "game/services/updater_service.h"
#include "game/services/util/loggers.h"

namespace game::level {

class Team;

// The fuel that a team's vehicles share. Only the acting one burns it, by sailing.
class TeamFuelController final : public engine::Owner, public services::IUpdatable {
public:
    // Shares of the capacity.
    static constexpr float NewTurnFuelIncrease = 0.25f;
    static constexpr float EnemyDamagedFuelIncrease = 0.01f;
    static constexpr float PlayerDamagedFuelIncrease = 0.03f;

    engine::Event<> OnFuelRefreshRequested;  // After every change of the amount.
    engine::Event<> OnFuelRanOut;

    // Starts empty. The reduction is fuel per second of sailing.
    void Initialize(float fuelReduction, float fuelAmount);
    void Deinitialize();
    void CustomUpdate(float deltaTime) override;

    float CurrentFuelAmount() const { return currentFuelAmount; }
    float MaxFuelAmount() const { return maxFuelAmount; }
    bool HasAvailableFuel() const { return currentFuelAmount > 0; }
    float FuelReductionRatio() const { return fuelReductionRatio * fuelReductionMultiplier; }
    // Seconds of sailing left.
    float FuelRatioFactor() const { return currentFuelAmount / FuelReductionRatio(); }
    // The meter drains while this is set.
    bool IsReductionAvailable() const { return isReductionAvailable; }
    void SetReductionAvailable(bool value) { isReductionAvailable = value; }
    float FuelReductionMultiplier() const { return fuelReductionMultiplier; }
    void SetFuelReductionMultiplier(float value) { fuelReductionMultiplier = value; }

    void FuelIncrease(float value);
    void FuelReducing(float value);
    void ApplyReducing(float deltaTime) { FuelReducing(FuelReductionRatio() * deltaTime); }
    void ApplyNextTurnFuel() { FuelIncrease(NewTurnFuelIncrease * maxFuelAmount); }
    void ApplyEnemyDamaged() { FuelIncrease(EnemyDamagedFuelIncrease * maxFuelAmount); }
    void ApplyTeamDamaged() { FuelIncrease(PlayerDamagedFuelIncrease * maxFuelAmount); }
    void FillFullTank() { FuelIncrease(maxFuelAmount); }
    // For a vehicle that has to stop, or cannot start, for lack of fuel.
    void DispatchOnFuelRanOut() { OnFuelRanOut.Raise(); }
    // One line about the meter, under --log.
    void LogMessage(ActorType actorType) const;

private:
    float fuelReductionRatio = 0;  // Fuel a second of sailing, before the multiplier.
    float fuelReductionMultiplier = 1;
    // In the vehicle's own units of fuel: its speed's worth a second, for a kamikaze a distance.
    float currentFuelAmount = 0;
    float maxFuelAmount = 0;
    bool isReductionAvailable = false;
    arena::UpdaterRegistration registration;
    services::ColoredLogger logger{engine::Color{0, 0, 1, 1}, "Ship_Info"};
};

// A team's x-ray mode, which would double the team's damage while its fuel meter is full. Nothing in the
// game switches it on, so it stays inactive and its two events never fire; the battle's indicators listen to
// them all the same. It lives as long as its team.
class TeamXRayController final : public engine::Owner {
public:
    static constexpr float BaseXRayDamageMultiplier = 2;
    // The meter counts as full within this many units of fuel of its capacity.
    static constexpr float FullFuelTolerance = 0.01f;
    // The share of the capacity below which the mode would end.
    static constexpr float DisableFuelShare = 0.8f;

    engine::Event<> OnActivate;
    engine::Event<> OnDeactivate;

    explicit TeamXRayController(Team& team) : actingTeam(team) {}

    bool IsActive() const { return isActive; }
    bool IsFuelFull() const;
    bool IsFuelDisableLevel() const;

private:
    Team& actingTeam;  // Owns this.
    bool isActive = false;
};

}  // namespace game::level
