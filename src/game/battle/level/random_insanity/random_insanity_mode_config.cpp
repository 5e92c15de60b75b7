/*
 * Registers the random insanity settings with the engine's schema and answers the lookups that
 * need more than a plain getter. The lookups are const and leave the configuration as it is. Those
 * by side and by battle result throw GameModeException for input they have no answer to, while a
 * missing supply-box configuration counts as a normal, empty case.
 */
#include "game/battle/level/random_insanity/random_insanity_mode_config.h"

#include <algorithm>

#include "engine/core/enum.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "game/battle/level/level_configs.h"
#include "game/battle/objects/bonus_box/bonus_box_data.h"

namespace game::level {

// Each string is the key of the member next to it, so the pair has to change together. Both
// indices count, since endIndex is included: 0 and 4 span five positions.
void RandomInsanityWeaponSlotData::Describe(engine::Schema<RandomInsanityWeaponSlotData>& schema) {
    schema.Field("startIndex", &RandomInsanityWeaponSlotData::startIndex)
        .Field("endIndex", &RandomInsanityWeaponSlotData::endIndex)
        .Field("iterations", &RandomInsanityWeaponSlotData::iterations)
        .Field("includeBoxWeapons", &RandomInsanityWeaponSlotData::includeBoxWeapons)
        .Field("filterOutStraightWeapons", &RandomInsanityWeaponSlotData::filterOutStraightWeapons);
}

void TankPositionByTeam::Describe(engine::Schema<TankPositionByTeam>& schema) {
    schema.Field("team", &TankPositionByTeam::team)
        .Field("spawnPosition", &TankPositionByTeam::spawnPosition);
}

void RandomInsanityModeConfig::Describe(engine::Schema<RandomInsanityModeConfig>& schema) {
    using C = RandomInsanityModeConfig;
    schema.Field("referenceTankWeaponCount", &C::referenceTankWeaponCount)
        .Field("weaponSlotsData", &C::weaponSlotsData)
        .Field("bonusBoxGeneralConfig", &C::bonusBoxGeneralConfig)
        .Field("boxWeaponsAppearProbabilities", &C::boxWeaponsAppearProbabilities)
        .Field("straightWeaponsAppearProbabilities", &C::straightWeaponsAppearProbabilities)
        .Field("unlockMedalsCount", &C::unlockMedalsCount)
        .Field("playerTankId", &C::playerTankId)
        .Field("aiTankId", &C::aiTankId)
        .Field("defaultTankLevel", &C::defaultTankLevel)
        .Field("defaultTankPromotion", &C::defaultTankPromotion)
        .Field("tankPositionsByTeam", &C::tankPositionsByTeam)
        .Field("aiRankRange", &C::aiRankRange)
        .Field("winSoftCurrencyBonus", &C::winSoftCurrencyBonus)
        .Field("loseSoftCurrencyBonus", &C::loseSoftCurrencyBonus)
        .Field("aiDifficultyRange", &C::aiDifficultyRange)
        .Field("winAiDifficultyImpact", &C::winAiDifficultyImpact)
        .Field("loseAiDifficultyImpact", &C::loseAiDifficultyImpact)
        .Field("loseStreakForResetDifficulty", &C::loseStreakForResetDifficulty);
}

const std::vector<std::string>& RandomInsanityModeConfig::BoxWeapons() const {
    // The method returns a reference, so the empty list has to outlive the call; a static one
    // does, where a local one would leave the caller with a dangling reference.
    static const std::vector<std::string> none;
    return bonusBoxGeneralConfig ? bonusBoxGeneralConfig->weaponBoxes : none;
}

std::map<TeamType, float> RandomInsanityModeConfig::TankPositionsByTeam() const {
    std::map<TeamType, float> positions;
    for (const TankPositionByTeam& entry : tankPositionsByTeam) {
        // emplace() leaves an existing entry alone and reports false, so a repeated side throws
        // instead of silently losing a position. A side that is not listed just has no entry in
        // the result.
        if (!positions.emplace(entry.team, entry.spawnPosition).second) {
            throw GameModeException(GameMode::RandomInsanity,
                                    "Repeated team in tank positions: " + engine::EnumName(entry.team));
        }
    }
    return positions;
}

RandomInsanityAiDifficultyParameters RandomInsanityModeConfig::AiDifficultyParameters() const {
    // Designated initializers must follow the order in which the struct declares its members.
    return {
        .playerTankId = playerTankId,
        .aiDifficultyRange = aiDifficultyRange,
        .winAiDifficultyImpact = winAiDifficultyImpact,
        .loseAiDifficultyImpact = loseAiDifficultyImpact,
        .loseStreakForResetDifficulty = loseStreakForResetDifficulty,
    };
}

const std::string& RandomInsanityModeConfig::GetTankId(TeamType team) const {
    switch (team) {
        case TeamType::Right:
            return aiTankId;
        case TeamType::Left:
            return playerTankId;
        default:
            throw GameModeException(GameMode::RandomInsanity,
                                    engine::Format("Wrong acting team : {0}", engine::EnumName(team)));
    }
}

int RandomInsanityModeConfig::TryGetSoftCurrencyBonus(LevelResultType levelResult, int currentRank) const {
    const std::vector<int>* bonuses = nullptr;
    switch (levelResult) {
        case LevelResultType::Success:
            bonuses = &winSoftCurrencyBonus;
            break;
        case LevelResultType::Fail:
        // A draw pays from the same list as a defeat.
        case LevelResultType::Draw:
            bonuses = &loseSoftCurrencyBonus;
            break;
        // Leaving returns before the lists are looked at, so it gives 0 even when they are empty.
        case LevelResultType::Exit:
            return 0;
        default:
            throw GameModeException(
                GameMode::RandomInsanity,
                engine::Format("Unexpected level result passed: {0}", engine::EnumName(levelResult)));
    }
    // Has to come before the clamp: with no elements the upper bound would be -1, below the lower
    // bound 0, which std::clamp does not allow.
    if (bonuses->empty()) {
        throw GameModeException(GameMode::RandomInsanity, "Soft currency bonus list is empty");
    }
    // With three bonuses the indices run from 0 to 2, so rank 1 takes the second, rank 7 the last
    // and rank -1 the first.
    return (*bonuses)[std::clamp(currentRank, 0, static_cast<int>(bonuses->size()) - 1)];
}

}  // namespace game::level
