#pragma once

#include <string>
#include <vector>

#include "game/content/settings/settings_container.h"

namespace game::content {

// One level of the progression road. Its id is its index and its reward, as in "007coins".
class ExternalProgressConfig : public IdentifiedRecord {
public:
    static void Describe(engine::Schema<ExternalProgressConfig>& schema);

    // The total at which this level is completed.
    int MedalsCountForNextLevel() const {
        return RequiredMember(medals, "MedalsCountForNextLevel", ClassName);
    }
    int LevelRank() const { return RequiredMember(rank, "LevelRank", ClassName); }
    const std::string& RewardId() const { return RequiredMember(rewardId, "RewardId", ClassName); }
    int RewardCount() const { return RequiredMember(rewardCount, "RewardCount", ClassName); }

private:
    static constexpr auto ClassName = "ExternalProgressConfig";

    std::optional<int> medals;
    std::optional<int> rank;
    std::optional<std::string> rewardId;
    std::optional<int> rewardCount;
};

// The loop that follows the last level.
class ExternalEndlessConfig {
public:
    static void Describe(engine::Schema<ExternalEndlessConfig>& schema);

    int MedalsCountForReward() const { return RequiredMember(medals, "MedalsCountForReward", ClassName); }
    int MaxCounter() const { return RequiredMember(maxCounter, "MaxCounter", ClassName); }
    const std::string& RewardId() const { return RequiredMember(rewardId, "RewardId", ClassName); }
    int RewardCount() const { return RequiredMember(rewardCount, "RewardCount", ClassName); }
    bool IsEnabled() const { return RequiredMember(enabled, "IsEnabled", ClassName) == 1; }
    int MaxMedalsCount() const { return RequiredMember(maxMedals, "MaxMedalsCount", ClassName); }

private:
    static constexpr auto ClassName = "ExternalEndlessConfig";

    std::optional<int> medals;
    std::optional<int> maxCounter;
    std::optional<std::string> rewardId;
    std::optional<int> rewardCount;
    std::optional<int> enabled;
    std::optional<int> maxMedals;
};

// Levels count from 0.
class ProgressionSettingsContainer : public BaseExternalSettingsContainer {
public:
    static constexpr auto ConfigsJsonKey = "Configs";
    static constexpr auto EndlessConfigJsonKey = "EndlessConfig";

    static void Describe(engine::Schema<ProgressionSettingsContainer>& schema);

    int MaxLevel() const;
    // The largest rank and medals count over the levels; with no levels, the rank throws and the count is 0.
    int MaxRank() const;
    int MaxMedalsCount() const;
    const ExternalProgressConfig& GetProgressConfig(int index) const;
    const ExternalEndlessConfig& EndlessConfig() const;

private:
    const std::vector<ExternalProgressConfig>& Configs() const;
    void RequireLevels() const;

    std::optional<std::vector<ExternalProgressConfig>> configs;
    std::optional<ExternalEndlessConfig> endlessConfig;
};

}  // namespace game::content
