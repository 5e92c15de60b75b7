/*
 * Decides whether a chest can be offered and carries an opening through to its prizes. Open goes
 * straight to Collect or first through a rewarded video, Collect shows the popup, and
 * HandleCollected applies the prizes and updates the prefs. The win count and the free chest flag
 * live in the prefs, while isAlreadyOpened counts for this service alone.
 */
#include "gui/battle/results/result_screen_reward_service.h"

#include "framework/contracts/advertising.h"
#include "framework/services.h"
#include "game/ads/ad_placement_type.h"
#include "game/analytics/analytics_ids.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/meta/rewards/content_item.h"
#include "game/meta/rewards/content_service.h"
#include "game/services/cached_services.h"
#include "gui/helpers/reward_popup_helper.h"

namespace gui::battle::results {

using framework::AdActionResultType;
using framework::AdModule;
namespace CachedServices = game::services::CachedServices;

ResultScreenRewardService::ResultScreenRewardService(game::meta::ResultScreenPrefs& resultScreenPrefs,
                                                     bool hasActiveTutorial)
    : resultScreenPrefs(resultScreenPrefs),
      advertisingManager(framework::Services::AdvertisingManager()),
      hasActiveTutorial(hasActiveTutorial) {}

ResultScreenChestSettings ResultScreenRewardService::GetCurrentChestRewardSettings() {
    const auto chest =
        CachedServices::Content()->TryGetContentItem<game::meta::IChestContentItem>(ContentId());
    if (!chest) {
        throw ResultScreenException("Wrong content item id");
    }
    ResultScreenChestSettings settings;
    // Outside a tutorial 3 wins are enough and 2 are not; during one neither the count nor an
    // earlier opening matters.
    settings.chestIsAvailable = hasActiveTutorial || (resultScreenPrefs.WinCount() > 2 && !isAlreadyOpened);
    settings.freeChestIsAvailable = resultScreenPrefs.FreeChestActive();
    settings.chestId = chest->ChestId();
    settings.contentId = ContentId();
    settings.chestIconAssetLink = chest->IconAssetLink();
    return settings;
}

void ResultScreenRewardService::Open(engine::Action<> callback) {
    exitCallback = std::move(callback);
    if (resultScreenPrefs.FreeChestActive()) {
        Collect();
    } else {
        TryShowRewardedVideo();
    }
}

void ResultScreenRewardService::TryShowRewardedVideo() {
    framework::IAdvertisingManager* ads = advertisingManager.Get();
    const auto* placement = game::ads::AdPlacementType::ResultScreenChestRvButton;
    // Without a manager or an available video the request ends here, and the stored exit callback
    // is not called.
    if (!ads || !ads->IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, placement)) {
        return;
    }
    engine::Ref<ResultScreenRewardService> self = *this;
    ads->TryShowAdByModule(AdModule::RewardedVideo, placement, [self](AdActionResultType result) {
        // The result can arrive after the service is gone, so the reference is tested first.
        if (self && result == AdActionResultType::Success) {
            self->Collect();
        }
    });
}

void ResultScreenRewardService::Collect() {
    auto reward = CachedServices::Content()->GenerateReward(ContentId(), 1);
    engine::Ref<ResultScreenRewardService> self = *this;
    // The prizes wait for the popup's callback; a service gone by then applies none.
    gui::helpers::RewardPopupHelper::ShowPopupForSingleReward(reward, [self, reward] {
        if (self) {
            self->HandleCollected(reward);
        }
    });
}

void ResultScreenRewardService::HandleCollected(const std::shared_ptr<game::meta::Reward>& reward) {
    reward->ApplyPrizes(game::analytics::EventSourceTypes::Chest);
    // Runs before the prefs change, so the callback still sees the old win count and free chest
    // flag.
    if (exitCallback) {
        exitCallback();
    }
    resultScreenPrefs.SetWinCount(0);
    isAlreadyOpened = true;
    resultScreenPrefs.SetFreeChestActive(!resultScreenPrefs.FreeChestActive());
    // Raised last, so a listener that asks for the chest settings again gets the new state.
    onRewardCollected.Raise();
}

}  // namespace gui::battle::results
