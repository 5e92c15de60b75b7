#include "game/battle/level/level_configs.h"

#include <stdexcept>

#include "engine/core/enum.h"
#include "engine/core/random.h"
#include "engine/scene/schema.h"

namespace game::level {

GameModeException::GameModeException(GameMode targetMode, const std::string& message)
    : runtime_error(engine::EnumName(targetMode) + ": " + message) {}

void CommonModeConfig::Describe(engine::Schema<CommonModeConfig>& schema) {
    schema.Field("unlockMedalsCount", &CommonModeConfig::unlockMedalsCount)
        .Field("winSoftCurrencyBonusMin", &CommonModeConfig::winSoftCurrencyBonusMin)
        .Field("winSoftCurrencyBonusMax", &CommonModeConfig::winSoftCurrencyBonusMax)
        .Field("loseSoftCurrencyBonusMin", &CommonModeConfig::loseSoftCurrencyBonusMin)
        .Field("loseSoftCurrencyBonusMax", &CommonModeConfig::loseSoftCurrencyBonusMax);
}

namespace {

// From the minimum up to, not including, the maximum; the minimum when the two meet.
int DrawBonus(int min, int max) {
    return max > min ? engine::Random().Range(min, max) : min;
}

}  // namespace

int CommonModeConfig::TryGetSoftCurrencyBonus(LevelResultType levelResult) const {
    switch (levelResult) {
        case LevelResultType::Success:
            return DrawBonus(winSoftCurrencyBonusMin, winSoftCurrencyBonusMax);
        case LevelResultType::Fail:
        case LevelResultType::Draw:
            return DrawBonus(loseSoftCurrencyBonusMin, loseSoftCurrencyBonusMax);
        case LevelResultType::Exit:
            return 0;
        default:
            throw GameModeException(GameMode::Common,
                                    "Unexpected level result passed: " + engine::EnumName(levelResult));
    }
}

void CommonLevelConfig::Describe(engine::Schema<CommonLevelConfig>& schema) {
    schema.Field("successResultSoftCurrencyBonus", &CommonLevelConfig::successResultSoftCurrencyBonus)
        .Field("failResultSoftCurrencyBonus", &CommonLevelConfig::failResultSoftCurrencyBonus)
        .Field("drawResultSoftCurrencyBonus", &CommonLevelConfig::drawResultSoftCurrencyBonus)
        .Field("exitResultSoftCurrencyBonus", &CommonLevelConfig::exitResultSoftCurrencyBonus)
        .Field("currencyApplicableArtifactsIds", &CommonLevelConfig::currencyApplicableArtifactsIds);
}

void LevelConfig::Describe(engine::Schema<LevelConfig>& schema) {
    schema.Field("levelNumber", &LevelConfig::levelNumber)
        .Field("leftTankPosition", &LevelConfig::leftTankPosition)
        .Field("rightTankPosition", &LevelConfig::rightTankPosition);
}

void LevelSequenceConfig::Describe(engine::Schema<LevelSequenceConfig>& schema) {
    schema.Field("tutorialLevelConfigs", &LevelSequenceConfig::tutorialLevelConfigs)
        .Field("levelConfigs", &LevelSequenceConfig::levelConfigs);
}

const LevelConfig& LevelSequenceConfig::GetCurrentLevelConfig(int playedBattlesCount) const {
    const int tutorials = static_cast<int>(tutorialLevelConfigs.size());
    if (playedBattlesCount < tutorials) {
        return tutorialLevelConfigs[playedBattlesCount];
    }
    if (levelConfigs.empty()) {
        throw std::out_of_range("The level sequence lists no levels");
    }
    return levelConfigs[(playedBattlesCount - tutorials) % static_cast<int>(levelConfigs.size())];
}

}  // namespace game::level
