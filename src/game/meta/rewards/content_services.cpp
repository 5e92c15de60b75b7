/*
 * Looks up authored content items by id, turns pool ids into rewards, and finds chest data.
 * Initialization checks the item database, builds the reward pool over it and applies the default
 * pool's prizes. Pool rewards can be asked for only after that check has passed, while item
 * lookups go straight to the database. Chest lookups use a storage of their own and share no state
 * with the rewards.
 */
#include "game/meta/rewards/content_services.h"

#include <algorithm>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/render/sprite.h"
#include "engine/scene/schema.h"
#include "framework/services.h"
#include "game/analytics/analytics_ids.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/meta/progression/progression_service.h"
#include "game/meta/rewards/ads_reward_pools.h"
#include "game/meta/rewards/content_item.h"
#include "game/services/cached_services.h"

namespace game::meta {

namespace CachedServices = services::CachedServices;

void ItemById::Describe(engine::Schema<ItemById>& schema) {
    schema.Field("id", &ItemById::id).Field("item", &ItemById::item);
}

void ContentDatabase::Describe(engine::Schema<ContentDatabase>& schema) {
    schema.Field("itemsList", &ContentDatabase::itemsList);
}

// One entry with an empty id or no item makes the whole database invalid, and so does an empty
// list. Duplicate ids pass; Get then returns the first of them.
bool ContentDatabase::IsValid() const {
    return !itemsList.empty() && std::ranges::all_of(itemsList, [](const ItemById& entry) {
        return !entry.id.empty() && entry.item;
    });
}

std::shared_ptr<IContentItem> ContentDatabase::Get(const std::string& id) const {
    for (const ItemById& entry : itemsList) {
        if (entry.id == id) {
            // An id that is listed without an item throws just like an unknown id, so a caller
            // never receives null from here.
            if (!entry.item) {
                throw ContentException("Content item not found (id: " + id + ").");
            }
            return entry.item;
        }
    }
    throw ContentException("Missing item with id " + id);
}

// The list is built on the first call and then reused, so entries changed after that call do not
// show in it. Entries without an item are copied as null.
const std::vector<std::shared_ptr<IContentItem>>& ContentDatabase::AllItems() const {
    if (!cachedItems) {
        cachedItems.emplace();
        for (const ItemById& entry : itemsList) {
            cachedItems->push_back(entry.item);
        }
    }
    return *cachedItems;
}

void ContentService::Describe(engine::Schema<ContentService>& schema) {
    schema.Field("contentDatabase", &ContentService::contentDatabase)
        .Field("useDevSettings", &ContentService::useDevSettings);
}

void ContentService::InitializeService(framework::IServiceContainer& /*container*/, OnComplete onComplete,
                                       OnError onError) {
    // A failure is reported twice, first through onError and then by the exception, and onComplete
    // is not called.
    if (!contentDatabase || !contentDatabase->IsValid()) {
        onError(*this, framework::InitializationStatus::Failed);
        throw ContentServiceException("Content database is invalid.");
    }
    rewardPool = std::make_unique<RewardPool>(*contentDatabase, CachedServices::PlayerPrefs()->RewardPool(),
                                              useDevSettings);
    const auto tanks = CachedServices::Tanks();
    // The default pool is applied at each initialization, straight from the new pool, with no
    // check here for an earlier run.
    rewardPool->GetPoolReward(RewardPool::DefaultContentPool, tanks->GetAllUnlockedWeaponsIds())
        ->ApplyPrizes(analytics::EventSourceTypes::None);
    // Comes after the prizes, so that the validation sees whatever they have changed. Completion
    // is reported last, when the pool is ready for use.
    tanks->ValidateUnlockedTanksEquipment();
    onComplete();
}

// The pool is null until InitializeService gets past its database check. Going through here turns
// a request made too early into an exception instead of a null dereference.
RewardPool& ContentService::Pool() {
    if (!rewardPool) {
        throw ContentServiceException("The content service has not started");
    }
    return *rewardPool;
}

std::shared_ptr<Reward> ContentService::GetPoolReward(const std::string& poolId) {
    // The weapon ids are fetched anew for each request, so the pool gets the current ones.
    return GetPoolReward(poolId, CachedServices::Tanks()->GetAllUnlockedWeaponsIds());
}

std::shared_ptr<Reward> ContentService::GetPoolReward(const std::string& poolId,
                                                      const std::vector<std::string>& unlockWeaponIds) {
    return Pool().GetPoolReward(poolId, unlockWeaponIds);
}

std::shared_ptr<Reward> ContentService::GenerateReward(const std::string& contentItemId, int count) {
    auto reward = std::make_shared<Reward>();
    // An unknown id throws here, before anything is returned, and the count is passed on as given.
    reward->AddItem(GetContentItem(contentItemId), count);
    reward->SortItems();
    return reward;
}

std::shared_ptr<IContentItem> ContentService::GetContentItem(const std::string& contentItemId) const {
    return contentDatabase->Get(contentItemId);
}

// Takes the first match in authored order. Entries without an item are skipped before the
// predicate, which can therefore take a reference. No match gives null, whereas GetContentItem
// throws.
std::shared_ptr<IContentItem> ContentService::FindContentItem(
    const engine::Function<bool(const IContentItem&)>& predicate) const {
    const auto& entries = contentDatabase->Entries();
    const auto entry = std::ranges::find_if(
        entries, [&](const ItemById& candidate) { return candidate.item && predicate(*candidate.item); });
    return entry == entries.end() ? nullptr : entry->item;
}

// Really applies the prizes to the player, unlike TestPoolRewards, which only counts the items of
// the rewards it gets.
void ContentService::ApplyTestPool(const std::string& poolId) {
    const auto reward = GetPoolReward(poolId);
    reward->SortItems();
    reward->ApplyPrizes(analytics::EventSourceTypes::None);
}

void ContentService::Test_Reward_CommonDrop() {
    ApplyTestPool(RewardIds::CommonDrop);
}

void ContentService::Test_Reward_KingDrop() {
    ApplyTestPool(RewardIds::KingDrop);
}

// Sorts the attempts by whether the reward holds several items, one or none. The summary puts none
// before one: 10 attempts with 6 of several, 3 of one and 1 of none log 6/1/3 and 60/10/30.
void ContentService::TestPoolRewards(const std::string& poolId, int attemptsCount, int rank) {
    int more = 0;
    int none = 0;
    int one = 0;
    for (int attempt = 0; attempt < attemptsCount; ++attempt) {
        const int count = GetPoolReward(poolId)->ItemsCount();
        if (count > 1) {
            ++more;
        } else if (count == 1) {
            ++one;
        } else {
            ++none;
        }
        engine::LogInfo(engine::Format("REWARD POOL TEST. {0}. Pool: {1}, Rank: {2}, Reward items count: {3}",
                                       attempt, poolId, rank, count));
    }
    // Starting from 100.0 keeps the fraction: 1 of 8 gives 12.5, where integers would give 12.
    // Zero attempts give 0 instead of a division by zero.
    const auto percent = [attemptsCount](int count) {
        return attemptsCount > 0 ? 100.0 * count / attemptsCount : 0.0;
    };
    engine::LogInfo(
        engine::Format("REWARD POOL TEST. Total. Pool: {0}, Rank: {1}, More/Less/Equal: {2}/{3}/{4}, "
                       "Percentage: {5}/{6}/{7}",
                       poolId, rank, more, none, one, percent(more), percent(none), percent(one)));
}

// The top rank is included, so 3 pools with a highest rank of 10 and 100 attempts make 3 * 11 *
// 100 = 3300 rewards, each with a log line.
void ContentService::TestRvSlots(int attemptsCountForEachPool) {
    const int maxRank = CachedServices::ProgressionService()->MaxRank();
    for (const std::string& poolId :
         framework::Services::GetRequiredService<IAdsRewardPools>()->RewardPools()) {
        for (int rank = 0; rank <= maxRank; ++rank) {
            TestPoolRewards(poolId, attemptsCountForEachPool, rank);
        }
    }
}

void ChestData::Describe(engine::Schema<ChestData>& schema) {
    schema.Field("id", &ChestData::id)
        .Field("chestUIOpenAnimationAsset", &ChestData::chestUIOpenAnimationAsset)
        .Field("chestUiIconAsset", &ChestData::chestUiIconAsset);
}

void ChestStorage::Describe(engine::Schema<ChestStorage>& schema) {
    schema.Field("chestsData", &ChestStorage::chestsData);
}

void ChestButtonData::Describe(engine::Schema<ChestButtonData>& schema) {
    schema.Field("id", &ChestButtonData::id)
        .Field("chestUiButtonAsset", &ChestButtonData::chestUiButtonAsset);
}

void ChestAssets::Describe(engine::Schema<ChestAssets>& schema) {
    schema.Field("uiIcon", &ChestAssets::uiIcon);
}

void ChestService::Describe(engine::Schema<ChestService>& schema) {
    schema.Field("chestStorage", &ChestService::chestStorage);
}

// The reference points into the storage's own list and holds only while that list is unchanged. An
// unknown id throws std::runtime_error, so a handler for ContentServiceException alone may not be
// enough.
const ChestData& ChestService::GetData(const std::string& chestId) const {
    const auto& chestsData = chestStorage.chestsData;
    const auto data = std::ranges::find(chestsData, chestId, &ChestData::id);
    if (data == chestsData.end()) {
        throw std::runtime_error("Chest data not found (id: " + chestId + ")");
    }
    return *data;
}

// Returns copies in authored order, with duplicates kept.
std::vector<std::string> ChestService::AllChestIds() const {
    std::vector<std::string> ids;
    std::ranges::transform(chestStorage.chestsData, std::back_inserter(ids), &ChestData::id);
    return ids;
}

}  // namespace game::meta
