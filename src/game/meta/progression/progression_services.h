#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "framework/startup/initializable_service.h"
#include "game/meta/progression/progression_service.h"
#include "game/services/asset_link.h"

namespace engine {
struct Sprite;
}

namespace game::meta {

class ProgressionPrefs;

// How a rank looks: its icon and the views of the road's segment, the progress panel and the label.
struct RankAssets {
    engine::Asset<engine::Sprite> icon;
    engine::Template<> progressionSegmentTemplate;
    engine::Template<> progressionPanelTemplate;
    engine::Template<> rankLabelTemplate;

    static void Describe(engine::Schema<RankAssets>& schema);
};

// One rank of the road: its badge and name.
struct RankConfig {
    int id = 0;
    engine::Asset<RankAssets> rankAssetsReference;
    std::string localizationNameKey;

    static void Describe(engine::Schema<RankConfig>& schema);
};

// The road as the start-up queue builds it from its template; the medals are in ProgressionPrefs. The
// service container owns it.
class ProgressionService final : public engine::Component,
                                 public IProgressionService,
                                 public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<IProgressionService> InitQueue{2998};

    static void Describe(engine::Schema<ProgressionService>& schema);

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

    engine::Event<>& OnUpdated() override { return onUpdated; }
    int MedalsCount() const override;
    int MaxMedalsCount() const override;
    int Level() const override;
    int MaxLevel() const override;
    int Rank() const override;
    int MaxRank() const override;
    int EndlessMedalsCount() const override;
    int EndlessLevelCounter() const override;
    int ActualMedalsCount() const override;
    int CollectedLoopRewardsCount() const override;
    const ProgressData& ActualProgressData() const override;
    const ProgressData& EndlessProgressData() const override { return *endlessData; }
    const ProgressData& GetProgressData(int level) const override;
    void AddMedals(int count) override;
    void ResetAll() override;
    int ClampEndlessLevelCounter(int endlessLevelCounter) const override;
    const content::ExternalProgressConfig& GetProgressConfig(int level) const override;
    const content::ExternalEndlessConfig& GetEndlessConfig() const override;
    const RankConfig& GetRankConfig(int rank) const override;
    void ForceUpdate() override { onUpdated.Raise(); }

    bool IsEndlessLoopActive() const { return MedalsCount() >= MaxMedalsCount(); }

private:
    ProgressionPrefs& Prefs() const;

    std::vector<RankConfig> ranksStorage;
    engine::Event<> onUpdated;
    std::vector<ProgressData> levels;
    std::optional<ProgressData> endlessData;
};

// The road's collected rewards, kept in ProgressionPrefs; the service container owns it.
class ProgressionRewardsService final : public engine::Owner,
                                        public IProgressionRewardsService,
                                        public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<IProgressionRewardsService> InitQueue{2999};

    bool IsEndlessRewardAvailable() const override;
    std::optional<int> GetLastUncollectedRewardLevel() const override;
    std::vector<int> GetUncollectedRewardLevels(
        const engine::Function<bool(const std::string&)>& predicate = {}) const override;
    bool IsRewardCollected(int level) const override;
    void CollectReward(int level) override;
    void CollectEndlessReward() override;
};

// The id under which a level's reward is recorded: the level in three digits, then the reward, "007coins".
std::string ProgressRewardId(int level, const std::string& rewardId);

}  // namespace game::meta
