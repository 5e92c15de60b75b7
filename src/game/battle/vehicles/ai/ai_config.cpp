/*
 * Looks up, checks and overrides the values that tune the computer's play. GetConfig wants an
 * exact difficulty and validates the entry it finds, whereas GetAimConfig and GetMoveConfig treat
 * each entry's minimum as a threshold. The three lookups throw when nothing fits, and they return
 * references into the config's own lists, so a caller must not keep one beyond a change to the
 * list or the end of the config.
 */
#include "game/battle/vehicles/ai/ai_config.h"

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "game/overrides/override_dev_content_properties.h"

namespace game::vehicles {

// Names every field of AiConfig, so a new field needs its entry here too.
void AiConfig::Describe(engine::Schema<AiConfig>& schema) {
    schema.Field("aiDifficulty", &AiConfig::aiDifficulty)
        .Field("angleSpread", &AiConfig::angleSpread)
        .Field("angleSpreadExclude", &AiConfig::angleSpreadExclude)
        .Field("strengthSpread", &AiConfig::strengthSpread)
        .Field("spreadReductionAfterMiss", &AiConfig::spreadReductionAfterMiss)
        .Field("pointSelectionAccuracy", &AiConfig::pointSelectionAccuracy)
        .Field("boxSlotsWeights", &AiConfig::boxSlotsWeights)
        .Field("weaponSlotsWeights", &AiConfig::weaponSlotsWeights)
        .Field("stepLength", &AiConfig::stepLength)
        .Field("minBoundWorldDistance", &AiConfig::minBoundWorldDistance)
        .Field("minTankWorldDistance", &AiConfig::minTankWorldDistance)
        .Field("ignoredAffectTypes", &AiConfig::ignoredAffectTypes)
        .Field("weightModifiersHealth", &AiConfig::weightModifiersHealth)
        .Field("damagedTankIndent", &AiConfig::damagedTankIndent)
        .Field("moveType", &AiConfig::moveType)
        .Field("pointAimWeight", &AiConfig::pointAimWeight)
        .Field("mineWeight", &AiConfig::mineWeight)
        .Field("affectWeight", &AiConfig::affectWeight)
        .Field("bonusBoxWeight", &AiConfig::bonusBoxWeight)
        .Field("damagedTankWeight", &AiConfig::damagedTankWeight)
        .Field("distancePriorityWeight", &AiConfig::distancePriorityWeight)
        .Field("nearEnemyPositionWeight", &AiConfig::nearEnemyPositionWeight);
}

// Works on a copy, so the config from content stays unchanged. An override that is unset keeps the
// content's value, and one set to 0 does replace it: a step length of 2 stays 2 without an
// override and becomes 3 with an override of 3. Fields not assigned below, such as
// weaponSlotsWeights and weightModifiersHealth, come through as they were.
AiConfig AiConfig::Overridden() const {
    const overrides::OverrideDevContentProperties& o = overrides::DevOverrides();
    AiConfig result = *this;
    result.angleSpread = o.aiAngleSpread.value_or(angleSpread);
    result.angleSpreadExclude = o.aiAngleSpreadExclude.value_or(angleSpreadExclude);
    result.strengthSpread = o.aiStrengthSpread.value_or(strengthSpread);
    result.pointSelectionAccuracy = o.aiPointSelectionAccuracy.value_or(pointSelectionAccuracy);
    // One number replaces the whole list: weights of {2, 3} with an override of 5 become {5}. As
    // the list repeats over the slots, that one weight then serves every box slot.
    if (o.aiWeaponBoxWeight) {
        result.boxSlotsWeights = {*o.aiWeaponBoxWeight};
    }
    result.stepLength = o.aiStepLength.value_or(stepLength);
    result.minTankWorldDistance = o.aiMinTankWorldDistance.value_or(minTankWorldDistance);
    result.moveType = o.moveType.value_or(moveType);
    result.pointAimWeight = o.aiPointAimWeight.value_or(pointAimWeight);
    result.mineWeight = o.aiMineWeight.value_or(mineWeight);
    result.affectWeight = o.aiAffectWeight.value_or(affectWeight);
    result.bonusBoxWeight = o.aiBonusBoxWeight.value_or(bonusBoxWeight);
    result.damagedTankWeight = o.aiDamagedTankWeight.value_or(damagedTankWeight);
    result.distancePriorityWeight = o.aiDistancePriorityWeight.value_or(distancePriorityWeight);
    result.nearEnemyPositionWeight = o.aiNearEnemyDistanceWeight.value_or(nearEnemyPositionWeight);
    return result;
}

// Stops at the first problem, so a config with both reports only its step length.
void AiConfig::Validate() const {
    if (stepLength <= 0) {
        throw AiConfigException(
            engine::Format("AiConfig for {0} level has a step length of {1}.", aiDifficulty, stepLength));
    }
    // The weights are picked by the vehicle's health, and an empty list would have none to give.
    if (weightModifiersHealth.empty()) {
        throw AiConfigException(
            engine::Format("AiConfig for {0} level has no health weights.", aiDifficulty));
    }
}

void AiConfigs::Describe(engine::Schema<AiConfigs>& schema) {
    schema.Field("aiConfigs", &AiConfigs::aiConfigs);
}

// There is no fallback to a neighbouring difficulty: with entries for 1, 2 and 3, asking for 4
// throws. If two entries share a difficulty, the first listed wins.
const AiConfig& AiConfigs::GetConfig(int aiDifficulty) const {
    for (const AiConfig& config : aiConfigs) {
        if (config.aiDifficulty == aiDifficulty) {
            // Only the requested entry is checked, so a bad entry for another difficulty shows up
            // when that one is asked for.
            config.Validate();
            return config;
        }
    }
    throw AiConfigException(engine::Format("AiConfig for {0} level is missing.", aiDifficulty));
}

void AiAimConfig::AimConfig::Describe(engine::Schema<AimConfig>& schema) {
    schema.Field("minTrajectoryLength", &AimConfig::minTrajectoryLength)
        .Field("aimAttempts", &AimConfig::aimAttempts)
        .Field("aimingTimePerAttempt", &AimConfig::aimingTimePerAttempt)
        .Field("delayAfterAttempt", &AimConfig::delayAfterAttempt)
        .Field("angleSpread", &AimConfig::angleSpread)
        .Field("angleSpreadExclude", &AimConfig::angleSpreadExclude);
}

void AiAimConfig::Describe(engine::Schema<AiAimConfig>& schema) {
    schema.Field("aimStartDelay", &AiAimConfig::aimStartDelay)
        .Field("aimFinishDelay", &AiAimConfig::aimFinishDelay)
        .Field("aimFinalCorrectionDuration", &AiAimConfig::aimFinalCorrectionDuration)
        .Field("maxAimAngleChangeInOneMove", &AiAimConfig::maxAimAngleChangeInOneMove)
        .Field("aimConfigs", &AiAimConfig::aimConfigs);
}

// One pass finds the entry, so the list need not be sorted. With minimums of 0, 20 and 50, a
// length of 35 takes the entry for 20 and a length of exactly 50 the one for 50.
const AiAimConfig::AimConfig& AiAimConfig::GetAimConfig(float trajectoryLength) const {
    const AimConfig* best = nullptr;
    for (const AimConfig& config : aimConfigs) {
        // The largest minimum not above the length; of equal ones, the first listed.
        if (config.minTrajectoryLength <= trajectoryLength &&
            (!best || config.minTrajectoryLength > best->minTrajectoryLength)) {
            best = &config;
        }
    }
    // Reached when the list is empty or every minimum is above the length. An entry with a minimum
    // of 0 covers all lengths from 0 up.
    if (!best) {
        throw AiAimConfigException(
            engine::Format("Aim Config for trajectory length ({0:F2}) not found", trajectoryLength));
    }
    return *best;
}

void AiMoveConfig::StopPoint::Describe(engine::Schema<StopPoint>& schema) {
    schema.Field("moveFractionsToStop", &StopPoint::moveFractionsToStop)
        .Field("shouldAim", &StopPoint::shouldAim);
}

void AiMoveConfig::MoveConfig::Describe(engine::Schema<MoveConfig>& schema) {
    schema.Field("minMoveDistanceFraction", &MoveConfig::minMoveDistanceFraction)
        .Field("stopPoints", &MoveConfig::stopPoints);
}

void AiMoveConfig::Describe(engine::Schema<AiMoveConfig>& schema) {
    schema.Field("startDelay", &AiMoveConfig::startDelay)
        .Field("pointStopDelay", &AiMoveConfig::pointStopDelay)
        .Field("moveDistanceThreshold", &AiMoveConfig::moveDistanceThreshold)
        .Field("moveConfigs", &AiMoveConfig::moveConfigs);
}

// Unlike GetAimConfig, this does not favour the greatest minimum: with minimums of 0, 0.5 and 0.8,
// a fraction of 0.6 may give either of the first two. Two calls with the same fraction can differ,
// so a caller should ask once per move and keep the answer.
const AiMoveConfig::MoveConfig& AiMoveConfig::GetMoveConfig(float moveDistanceFraction) const {
    // Holds pointers to the entries of moveConfigs, not copies, so the reference returned outlives
    // this local list.
    std::vector<const MoveConfig*> fitting;
    for (const MoveConfig& config : moveConfigs) {
        if (config.minMoveDistanceFraction <= moveDistanceFraction) {
            fitting.push_back(&config);
        }
    }
    // Must come before the draw, which needs at least one entry to index.
    if (fitting.empty()) {
        throw AiMoveConfigException(
            engine::Format("Move Config for distance fraction ({0:F2}) not found", moveDistanceFraction));
    }
    // Relies on Range leaving out its upper bound: two fitting entries give index 0 or 1.
    return *fitting[engine::Random().Range(0, static_cast<int>(fitting.size()))];
}

}  // namespace game::vehicles
