/*
 * Keeps a team's fuel between empty and its capacity, and answers the x-ray mode's questions about
 * that amount. Initialize registers the meter for updates, and each update drains it while
 * reduction is switched on. Gains and losses end in FuelIncrease and FuelReducing, which clamp the
 * amount and then raise the refresh event.
 */
#include "game/battle/level/team/team_meters.h"

#include <algorithm>
#include <cmath>

#include "engine/core/enum.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "framework/custom_debug.h"
#include "game/battle/level/team/team.h"

namespace game::level {

void TeamFuelController::Initialize(float fuelReduction, float fuelAmount) {
    fuelReductionRatio = fuelReduction;
    isReductionAvailable = false;
    maxFuelAmount = fuelAmount;
    currentFuelAmount = 0;
    fuelReductionMultiplier = 1;
    // A new wave initializes the meter again; it stays registered once, behind what registered meanwhile.
    registration.Unregister(*this);
    registration.Register(*this);
}

void TeamFuelController::Deinitialize() {
    registration.Unregister(*this);
}

void TeamFuelController::CustomUpdate(float deltaTime) {
    if (!isReductionAvailable) {
        return;
    }
    // An empty meter does not switch the reduction off, and reaching 0 does not raise
    // OnFuelRanOut; that waits for DispatchOnFuelRanOut.
    if (currentFuelAmount <= 0) {
        if (framework::CustomDebug::Enable()) {
            logger.Log(engine::Format("Current Fuel Amount: {0}, Max Fuel Amount: {1}", currentFuelAmount,
                                      maxFuelAmount));
        }
        OnFuelRefreshRequested.Raise();
    }
    ApplyReducing(deltaTime);
}

void TeamFuelController::LogMessage(ActorType actorType) const {
    if (framework::CustomDebug::Enable()) {
        logger.Log(engine::Format("Team: {0}", engine::EnumName(actorType)) +
                   engine::Format(", Current Fuel Amount: {0}, Max Fuel Amount: {1}", currentFuelAmount,
                                  maxFuelAmount));
    }
}

void TeamFuelController::FuelIncrease(float value) {
    // Whatever exceeds the capacity is lost: with 180 of 200, a new turn's 50 gives 200, not 230.
    currentFuelAmount = std::min(currentFuelAmount + value, maxFuelAmount);
    OnFuelRefreshRequested.Raise();
}

void TeamFuelController::FuelReducing(float value) {
    currentFuelAmount = std::max(currentFuelAmount - value, 0.f);
    OnFuelRefreshRequested.Raise();
}

bool TeamXRayController::IsFuelFull() const {
    const TeamFuelController& fuel = actingTeam.FuelController();
    return std::abs(fuel.CurrentFuelAmount() - fuel.MaxFuelAmount()) < FullFuelTolerance;
}

bool TeamXRayController::IsFuelDisableLevel() const {
    // With a capacity of 200 the limit is 160; exactly 160 is not yet below it.
    const TeamFuelController& fuel = actingTeam.FuelController();
    return fuel.CurrentFuelAmount() < DisableFuelShare * fuel.MaxFuelAmount();
}

}  // namespace game::level
