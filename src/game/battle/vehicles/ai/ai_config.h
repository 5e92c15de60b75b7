#pragma once

#include <stdexcept>
#include <vector>

#include "engine/core/schema_fwd.h"
#include "game/enums.h"
#include "game/services/util/min_max.h"

namespace game::vehicles {

// clang-format off
struct AiTankException : std::runtime_error { using runtime_error::runtime_error; };
struct AiConfigException : std::runtime_error { using runtime_error::runtime_error; };
struct AiAimConfigException : std::runtime_error { using runtime_error::runtime_error; };
struct AiMoveConfigException : std::runtime_error { using runtime_error::runtime_error; };
struct AiWeaponChooserException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// How well the computer plays at one difficulty. Angles are degrees and distances world units.
struct AiConfig {
    int aiDifficulty = 1;

    float angleSpread = 5;         // The most by which the final aim is off,
    float angleSpreadExclude = 1;  // and the least.
    float strengthSpread = 0.07f;  // A share of the strength.
    float spreadReductionAfterMiss = 0.7f;
    float pointSelectionAccuracy = 1;  // Any point whose weight is within this of the best may be chosen.

    // Both repeat over the slots.
    std::vector<float> boxSlotsWeights{2};
    std::vector<float> weaponSlotsWeights{1, 1, 1, 1, 2};

    float stepLength = 2;  // Between the points that it weighs.
    float minBoundWorldDistance = 10;
    float minTankWorldDistance = 20;  // Closer than this counts as near the enemy.
    std::vector<AffectType> ignoredAffectTypes{AffectType::ColdZone, AffectType::FrostExplosion};
    std::vector<float> weightModifiersHealth{4, 3, 2, 1};  // Its fear of mines, from nearly sunk to whole.
    int damagedTankIndent = 2;                             // In points.
    MoveType moveType = MoveType::None;

    float pointAimWeight = 4;
    float mineWeight = -1;
    float affectWeight = -1;   // The planner maps neither zones nor supply boxes,
    float bonusBoxWeight = 1;  // so these two sway nothing.
    float damagedTankWeight = -1;
    float distancePriorityWeight = 1;
    float nearEnemyPositionWeight = -10;

    static void Describe(engine::Schema<AiConfig>& schema);

    // With the developer overrides as they stand now.
    AiConfig Overridden() const;
    // Throws AiConfigException for values that the planner cannot work with.
    void Validate() const;
};

// Every difficulty's config, in content.
struct AiConfigs {
    std::vector<AiConfig> aiConfigs;

    static void Describe(engine::Schema<AiConfigs>& schema);

    // Throws AiConfigException.
    const AiConfig& GetConfig(int aiDifficulty) const;
};

// The show that the computer makes of aiming. Times are seconds.
struct AiAimConfig {
    // How the computer aims a shot whose flight is at least this long, in world units.
    struct AimConfig {
        float minTrajectoryLength = 0;
        services::MinMaxInt aimAttempts;
        services::MinMaxFloat aimingTimePerAttempt;
        services::MinMaxFloat delayAfterAttempt;
        float angleSpread = 0;  // Of the sweeps, not of the shot.
        float angleSpreadExclude = 0;

        static void Describe(engine::Schema<AimConfig>& schema);
    };

    float aimStartDelay = 0.7f;
    float aimFinishDelay = 0.5f;
    float aimFinalCorrectionDuration = 0.3f;
    float maxAimAngleChangeInOneMove = 35;  // Degrees.
    std::vector<AimConfig> aimConfigs;

    static void Describe(engine::Schema<AiAimConfig>& schema);

    // The one with the greatest minimum that is not above the length. Throws AiAimConfigException.
    const AimConfig& GetAimConfig(float trajectoryLength) const;
};

// The pace of the computer's sailing. Times are seconds.
struct AiMoveConfig {
    // A pause on the way, where the computer may aim once.
    struct StopPoint {
        services::MinMaxFloat moveFractionsToStop;  // Of the planned distance.
        bool shouldAim = false;

        static void Describe(engine::Schema<StopPoint>& schema);
    };

    // The stops of a move of at least this share of the distance that the fuel allows.
    struct MoveConfig {
        float minMoveDistanceFraction = 0;
        std::vector<StopPoint> stopPoints;

        static void Describe(engine::Schema<MoveConfig>& schema);
    };

    float startDelay = 0.5f;
    float pointStopDelay = 0.4f;
    float moveDistanceThreshold = 1.2f;  // This close counts as arrived.
    std::vector<MoveConfig> moveConfigs;

    static void Describe(engine::Schema<AiMoveConfig>& schema);

    // Any of those whose minimum is not above the fraction. Throws AiMoveConfigException.
    const MoveConfig& GetMoveConfig(float moveDistanceFraction) const;
};

}  // namespace game::vehicles
