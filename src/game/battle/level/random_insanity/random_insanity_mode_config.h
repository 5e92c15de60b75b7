#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/schema_fwd.h"
#include "game/enums.h"
#include "game/services/util/min_max.h"

namespace game::objects {
struct BonusBoxGeneralConfig;
}

namespace game::level {

// Every drafted weapon fights at this level.
inline constexpr int RandomInsanityWeaponsLevel = 5;

// One tier of the draft: a range of positions in the ships' weapon lists, drafted for `iterations` turns of
// one cell per side.
struct RandomInsanityWeaponSlotData {
    static void Describe(engine::Schema<RandomInsanityWeaponSlotData>& schema);

    int startIndex = 0;
    int endIndex = 0;  // Included.
    int iterations = 0;
    bool includeBoxWeapons = false;
    bool filterOutStraightWeapons = false;
};

// Where one side's ship starts.
struct TankPositionByTeam {
    static void Describe(engine::Schema<TankPositionByTeam>& schema);

    TeamType team = TeamType::None;
    float spawnPosition = 0;  // Along the ground line, 0 to 1.
};

// How the opponent's AI level moves after a random insanity battle.
struct RandomInsanityAiDifficultyParameters {
    std::string playerTankId;
    services::MinMaxInt aiDifficultyRange;
    int winAiDifficultyImpact = 0;
    int loseAiDifficultyImpact = 0;
    int loseStreakForResetDifficulty = 0;
};

// Everything the random insanity mode is tuned by: the draft, both ships, the opponent's rank and AI level,
// and the coins of a battle.
struct RandomInsanityModeConfig {
    static void Describe(engine::Schema<RandomInsanityModeConfig>& schema);

    int ReferenceTankWeaponCount() const { return referenceTankWeaponCount; }
    const std::vector<RandomInsanityWeaponSlotData>& WeaponSlotsData() const { return weaponSlotsData; }
    // The weapons that the mode's supply boxes would hold; none without a supply-box configuration.
    const std::vector<std::string>& BoxWeapons() const;
    const std::vector<float>& BoxWeaponsAppearProbabilities() const { return boxWeaponsAppearProbabilities; }
    const std::vector<float>& StraightWeaponsAppearProbabilities() const {
        return straightWeaponsAppearProbabilities;
    }
    int UnlockMedalsCount() const { return unlockMedalsCount; }
    const std::string& PlayerTankId() const { return playerTankId; }
    int DefaultTankLevel() const { return defaultTankLevel; }
    int DefaultTankPromotion() const { return defaultTankPromotion; }
    const services::MinMaxInt& AiRankRange() const { return aiRankRange; }
    // Throws GameModeException ("Repeated team in tank positions: {0}") for a side listed twice.
    std::map<TeamType, float> TankPositionsByTeam() const;
    RandomInsanityAiDifficultyParameters AiDifficultyParameters() const;

    // Throws GameModeException ("Wrong acting team : {0}") for a side other than left and right.
    const std::string& GetTankId(TeamType team) const;
    // The coins of a result at the player's rank, clamped to the list; nothing for leaving the battle.
    int TryGetSoftCurrencyBonus(LevelResultType levelResult, int currentRank) const;

    int referenceTankWeaponCount = 5;
    std::vector<RandomInsanityWeaponSlotData> weaponSlotsData;
    engine::Asset<objects::BonusBoxGeneralConfig> bonusBoxGeneralConfig;
    std::vector<float> boxWeaponsAppearProbabilities;       // Percent.
    std::vector<float> straightWeaponsAppearProbabilities;  // Percent.
    int unlockMedalsCount = 600;
    std::string playerTankId = "random_insanity_player";
    std::string aiTankId = "random_insanity_ai";
    int defaultTankLevel = 1;
    int defaultTankPromotion = 0;
    std::vector<TankPositionByTeam> tankPositionsByTeam;
    services::MinMaxInt aiRankRange;
    std::vector<int> winSoftCurrencyBonus;
    std::vector<int> loseSoftCurrencyBonus;
    services::MinMaxInt aiDifficultyRange;
    int winAiDifficultyImpact = 0;
    int loseAiDifficultyImpact = 0;
    int loseStreakForResetDifficulty = 0;
};

}  // namespace game::level
