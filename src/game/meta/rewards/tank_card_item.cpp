#include "game/meta/rewards/content_items.h"

#include <deque>

#include "engine/core/global.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "game/analytics/analytics_ids.h"
#include "game/media/sound_config.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/rewards/content_service.h"
#include "game/meta/rewards/pending_reward.h"
#include "game/meta/rewards/reward.h"
#include "game/meta/rewards/reward_popups.h"
#include "game/services/cached_services.h"

// Kept apart from the other items because granting enough cards shows the unlock through the game flow.
namespace game::meta {

namespace CachedServices = services::CachedServices;

namespace {

// One prize can bring several ships to their price, but the unlock popup shows one ship at a time: the others
// wait, owed, until the popup before them is collected.
struct UnlockQueue {
    std::weak_ptr<PendingReward> shown;
    std::deque<std::weak_ptr<PendingReward>> waiting;
};

UnlockQueue& Unlocks() {
    return engine::Global<UnlockQueue>();
}

void PresentNextUnlock();

void PresentUnlock(const std::shared_ptr<PendingReward>& pending) {
    RewardPopups().ShowPopupForSingleReward(pending->GetReward(), [pending] {
        pending->Complete();
        PresentNextUnlock();
    });
    Unlocks().shown = pending;
}

// An unlock that a quit has granted already is not shown.
void PresentNextUnlock() {
    auto& waiting = Unlocks().waiting;
    while (!waiting.empty()) {
        const auto next = waiting.front().lock();
        waiting.pop_front();
        if (next && !next->IsCompleted()) {
            PresentUnlock(next);
            return;
        }
    }
}

void QueueUnlock(const std::shared_ptr<PendingReward>& pending) {
    if (const auto shown = Unlocks().shown.lock(); shown && !shown->IsCompleted()) {
        Unlocks().waiting.push_back(pending);
    } else {
        PresentUnlock(pending);
    }
}

}  // namespace

void TankCardItem::Describe(engine::Schema<TankCardItem>& schema) {
    schema.Field("tankId", &TankCardItem::tankId)
        .Field("tankUnlockItemId", &TankCardItem::tankUnlockItemId)
        .Field("soundConfig", &TankCardItem::soundConfig);
}

bool TankCardItem::IsAvailable() const {
    return CachedServices::TanksUpgrade()->CanBeUnlockedWithCards(tankId);
}

int TankCardItem::CurrentCardsCount() const {
    return CachedServices::TanksUpgrade()->GetTankCardsCount(tankId);
}

int TankCardItem::CardsCountToUnlock() const {
    return CachedServices::TanksUpgrade()->GetCardsCountToUnlock(tankId);
}

void TankCardItem::ApplyPrize(int count, analytics::EventSourceTypes eventSource) {
    if (tankId.empty()) {
        throw ContentException(engine::Format("Tank Id not set for {0}", Name()));
    }
    CachedServices::TanksUpgrade()->AddTankCards(tankId, count, eventSource);
    TryUnlock(eventSource);
}

void TankCardItem::TryUnlock(analytics::EventSourceTypes eventSource) {
    const auto upgrades = CachedServices::TanksUpgrade();
    if (!upgrades->CanBeUnlockedWithCards(tankId) || CurrentCardsCount() < CardsCountToUnlock()) {
        return;
    }
    if (const auto pending = pendingUnlock.lock(); pending && !pending->IsCompleted()) {
        return;
    }
    if (tankUnlockItemId.empty()) {
        throw ContentException(engine::Format("Tank Unlock Item Id not set for {0}", Name()));
    }
    const auto unlockItem = CachedServices::Content()->GetContentItem(tankUnlockItemId);
    if (!AsKind<TankUnlockItem>(*unlockItem)) {
        throw ContentException("Passed content item id " + tankUnlockItemId +
                               " is not TankUnlockItem: " + unlockItem->Name());
    }
    auto reward = std::make_shared<Reward>();
    reward->AddItem(unlockItem, 1);
    reward->SortItems();
    upgrades->ReduceTankCards(tankId, CurrentCardsCount(), eventSource);
    // The cards are gone now: the unlock is owed even if the game quits before the popup closes.
    const auto pending = PendingReward::Hold(reward, eventSource);
    pendingUnlock = pending;
    QueueUnlock(pending);
}

}  // namespace game::meta
