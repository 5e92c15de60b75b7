#pragma once

#include <memory>
#include <stdexcept>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "framework/startup/initializable_service.h"
#include "game/meta/meta_errors.h"
#include "game/meta/rewards/chest_service.h"
#include "game/meta/rewards/content_database.h"
#include "game/meta/rewards/content_service.h"
#include "game/meta/rewards/reward_pool.h"

namespace game::meta {

// The content database and reward pools as the start-up queue builds them; the service container owns it.
class ContentService final : public engine::Component,
                             public IContentService,
                             public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<IContentService> InitQueue{3000};

    static void Describe(engine::Schema<ContentService>& schema);

    // Grants the pool "DefaultContent", then the default equipment of unlocked ships.
    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

    std::shared_ptr<Reward> GetPoolReward(const std::string& poolId) override;
    std::shared_ptr<Reward> GetPoolReward(const std::string& poolId,
                                          const std::vector<std::string>& unlockWeaponIds) override;
    std::shared_ptr<Reward> GenerateReward(const std::string& contentItemId, int count) override;
    std::shared_ptr<IContentItem> GetContentItem(const std::string& contentItemId) const override;
    std::shared_ptr<IContentItem> FindContentItem(
        const engine::Function<bool(const IContentItem&)>& predicate) const override;

    const ContentDatabase& Database() const { return *contentDatabase; }

    // Developer diagnostics that the game itself never calls. They generate real rewards, so the pools'
    // persisted state moves on as with any draw; what they find goes to the log, which is off by default.
    // Grant a draw of the pool "CommonDrop" or "KingDrop".
    void Test_Reward_CommonDrop();
    void Test_Reward_KingDrop();
    // Draws the pool `attemptsCount` times and logs how many draws had several, one and no entries; `rank`
    // is only written in the log.
    void TestPoolRewards(const std::string& poolId, int attemptsCount, int rank);
    // Runs the test above for each pool of the rewarded-ads popup at every rank of the road.
    void TestRvSlots(int attemptsCountForEachPool);

private:
    RewardPool& Pool();
    void ApplyTestPool(const std::string& poolId);

    engine::Asset<ContentDatabase> contentDatabase;
    bool useDevSettings = false;
    std::unique_ptr<RewardPool> rewardPool;
};

// The chests' looks, by chest id, from the service's template; the service container owns it.
class ChestService final : public engine::Component, public IChestService {
public:
    static constexpr framework::InitQueueService<IChestService> InitQueue{3001};

    static void Describe(engine::Schema<ChestService>& schema);

    const ChestData& GetData(const std::string& chestId) const override;
    std::vector<std::string> AllChestIds() const;

private:
    ChestStorage chestStorage;
};

}  // namespace game::meta
