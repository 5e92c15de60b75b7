#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/schema_fwd.h"
#include "game/enums.h"

namespace game::level {

class GameModeException : public std::runtime_error {
public:
    GameModeException(GameMode targetMode, const std::string& message);
};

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

struct CommonLevelConfig {
    static void Describe(engine::Schema<CommonLevelConfig>& schema);

    int successResultSoftCurrencyBonus = 0;
    int failResultSoftCurrencyBonus = 0;
    int drawResultSoftCurrencyBonus = 0;
    int exitResultSoftCurrencyBonus = 0;
    std::vector<std::string> currencyApplicableArtifactsIds;
};

struct LevelConfig {
    static void Describe(engine::Schema<LevelConfig>& schema);

    int levelNumber = 0;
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

}  // namespace game::level
