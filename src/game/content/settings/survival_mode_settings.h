#pragma once

#include <boost/describe/enum.hpp>
#include <vector>

#include "engine/core/event.h"
#include "game/content/settings/settings_container.h"

// The settings record and event hub of a survival mode: timed availability windows, a price to unlock,
// repairs, difficulties whose rewards grow with a streak, and a list of rewards to claim. The game has no
// survival mode to play, so no settings document of the game carries this record.
namespace game::content {

enum class SurvivalModeDifficulty { None, Easy, Medium, Hard };
BOOST_DESCRIBE_ENUM(SurvivalModeDifficulty, None, Easy, Medium, Hard)

// One difficulty: its count of ships, and how its reward grows with a win streak.
class ExternalSurvivalModeDifficultyConfig {
public:
    static constexpr int DefaultTanksCount = 2;
    static constexpr int DefaultMaxStreak = 5;
    static constexpr float DefaultRewardPercent = 0;
    static constexpr float DefaultWinStreakMultiplier = 0.2F;  // Already a fraction.
    static constexpr float HundredPercent = 100;

    static void Describe(engine::Schema<ExternalSurvivalModeDifficultyConfig>& schema);

    int TanksCount() const { return tanksCount.value_or(DefaultTanksCount); }
    int MaxStreak() const { return maxStreak.value_or(DefaultMaxStreak); }
    // Fractions of the reward.
    float BaseRewardPercent() const {
        return baseRewardPercent ? *baseRewardPercent / HundredPercent : DefaultRewardPercent;
    }
    float WinStreakMultiplier() const {
        return winStreakPercent ? *winStreakPercent / HundredPercent : DefaultWinStreakMultiplier;
    }
    int WinReward() const { return RequiredMember(winReward, "WinReward", ClassName); }
    int LooseReward() const { return RequiredMember(looseReward, "LooseReward", ClassName); }
    int DestroyedVehicleReward() const {
        return RequiredMember(destroyedVehicleReward, "DestroyedVehicleReward", ClassName);
    }

private:
    static constexpr auto ClassName = "ExternalSurvivalModeDifficultyConfig";

    std::optional<int> tanksCount;
    std::optional<int> maxStreak;
    std::optional<float> baseRewardPercent;
    std::optional<float> winStreakPercent;
    std::optional<int> winReward;
    std::optional<int> looseReward;
    std::optional<int> destroyedVehicleReward;
};

// A reward to claim, and its price.
class ExternalSurvivalModeRewardConfig {
public:
    static void Describe(engine::Schema<ExternalSurvivalModeRewardConfig>& schema);

    int Price() const { return RequiredMember(price, "Price", ClassName); }
    const std::string& Key() const { return RequiredMember(key, "Key", ClassName); }  // The reward's id.
    int Count() const { return RequiredMember(count, "Count", ClassName); }

private:
    static constexpr auto ClassName = "ExternalSurvivalModeRewardConfig";

    std::optional<int> price;
    std::optional<std::string> key;
    std::optional<int> count;
};

// The whole record: the windows in hours of the day, the prices, the rewards and the difficulties.
class SurvivalModeSettingsContainer : public BaseExternalSettingsContainer {
public:
    static constexpr int DefaultStartHour = 12;
    static constexpr int DefaultCooldownHours = 4;
    static constexpr int DefaultDuration = 24;
    static constexpr int DefaultAvailableRepairsCount = 1;
    static constexpr int DefaultUnlockPrice = 5;
    static constexpr int DefaultRepairPrice = 5;
    static constexpr int DefaultRepairValue = 100;

    static void Describe(engine::Schema<SurvivalModeSettingsContainer>& schema);

    int StartHour() const { return startHour; }
    int CooldownHours() const { return cooldownHours; }
    int HoursDuration() const { return hoursDuration; }
    int AvailableRepairsCount() const { return availableRepairsCount; }
    int UnlockPrice() const { return unlockPrice; }
    int RepairPrice() const { return repairPrice; }
    int RepairValue() const { return repairValue; }

    int RewardsCount() const { return static_cast<int>(Rewards().size()); }
    const ExternalSurvivalModeRewardConfig& GetRewardConfig(int index) const;
    // Easy is the first.
    const ExternalSurvivalModeDifficultyConfig& GetDifficultyConfig(SurvivalModeDifficulty difficulty) const;

private:
    static constexpr auto ClassName = "SurvivalModeSettingsContainer";

    const std::vector<ExternalSurvivalModeRewardConfig>& Rewards() const {
        return RequiredMember(rewards, "Rewards", ClassName);
    }

    int startHour = DefaultStartHour;
    int cooldownHours = DefaultCooldownHours;
    int hoursDuration = DefaultDuration;
    int availableRepairsCount = DefaultAvailableRepairsCount;
    int unlockPrice = DefaultUnlockPrice;
    int repairPrice = DefaultRepairPrice;
    int repairValue = DefaultRepairValue;
    std::optional<std::vector<ExternalSurvivalModeRewardConfig>> rewards;
    std::optional<std::vector<ExternalSurvivalModeDifficultyConfig>> difficulties;
};

// What a survival battle tells its screens.
class SurvivalModeEvents {
public:
    engine::Event<SurvivalModeDifficulty> OnBattleStatsChanged;
    engine::Event<int> OnRewardClaimed;  // The reward's index.

    void SendBattleStatsChanged(SurvivalModeDifficulty difficulty) const {
        OnBattleStatsChanged.Raise(difficulty);
    }
    void SendRewardClaimed(int rewardIndex) const { OnRewardClaimed.Raise(rewardIndex); }
};

}  // namespace game::content
