#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/schema_fwd.h"
#include "game/enums.h"
#include "game/services/util/min_max.h"

namespace game::level {

// clang-format off
struct GameModeException : std::runtime_error { GameModeException(GameMode targetMode, const std::string& message); };
// clang-format on

// The common mode's settings: when it opens and what its battles pay.
struct CommonModeConfig {
    static void Describe(engine::Schema<CommonModeConfig>& schema);

    // The coins that a battle with that result earns, drawn anew each time.
    int TryGetSoftCurrencyBonus(LevelResultType levelResult) const;

    int unlockMedalsCount = 100;  // A negative count switches the mode off.
    // A draw pays as a loss does. The maxima are never reached.
    int winSoftCurrencyBonusMin = 0;
    int winSoftCurrencyBonusMax = 0;
    int loseSoftCurrencyBonusMin = 0;
    int loseSoftCurrencyBonusMax = 0;
};

// The coins of a common battle by result, and the artifacts that would add to them: a record placed on the
// common level. Nothing reads it; the common mode's config pays the battles.
struct CommonLevelConfig {
    static void Describe(engine::Schema<CommonLevelConfig>& schema);

    int successResultSoftCurrencyBonus = 0;
    int failResultSoftCurrencyBonus = 0;
    int drawResultSoftCurrencyBonus = 0;
    int exitResultSoftCurrencyBonus = 0;
    std::vector<std::string> currencyApplicableArtifactsIds;
};

// One battle of the level sequence.
struct LevelConfig {
    static void Describe(engine::Schema<LevelConfig>& schema);

    int levelNumber = 0;
    // Authored, but nothing reads them.
    float leftTankPosition = 0;
    float rightTankPosition = 0;
};

// The tutorial's levels come once, and then the others go round.
struct LevelSequenceConfig {
    static void Describe(engine::Schema<LevelSequenceConfig>& schema);

    const LevelConfig& GetCurrentLevelConfig(int playedBattlesCount) const;

    std::vector<LevelConfig> tutorialLevelConfigs;
    std::vector<LevelConfig> levelConfigs;
};

// One vehicle a survival wave may bring, by its weight among the others.
struct VehiclePoolConfig {
    static void Describe(engine::Schema<VehiclePoolConfig>& schema);

    std::string horizontalGroupId;  // Groups the entries where they are authored.
    std::string id;
    float probability = 0;  // A weight, not a share.
};

// A wave of the survival mode, which no battle starts.
struct WaveConfig {
    using RarityOf = engine::Function<TankRarity(const std::string&)>;

    static void Describe(engine::Schema<WaveConfig>& schema);

    // The wave's vehicles, rarest last. The pool leaves out `excludeIds`, which is then replaced by the
    // wave's own choice, so that the next wave avoids it. By default rarities come from the tanks service.
    std::vector<std::string> GetRarityOrderedTankIds(std::vector<std::string>& excludeIds,
                                                     const RarityOf& rarityOf = {}) const;
    // Never almost a full wave of one vehicle, nor a second epic or legendary one.
    std::string GetTankId(std::vector<VehiclePoolConfig> pool, const std::vector<std::string>& chosen,
                          const RarityOf& rarityOf) const;
    std::vector<std::string> GetCustomVehicleIds() const;
    std::string GetCustomVehicleId() const;
    // Throws std::invalid_argument for an empty pool or weights that sum to nothing.
    static std::string GetRandomWeightedId(const std::vector<VehiclePoolConfig>& pool);

    VehicleType vehicleType = VehicleType::None;
    int enemiesCount = 0;
    float powerReductionFactor = 0;
    services::MinMaxInt aiDifficultyRange;
    std::vector<VehiclePoolConfig> enemiesPool;
};

}  // namespace game::level
