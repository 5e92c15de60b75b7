/*
 * Runs the main menu screen: it gathers the services and callbacks the screen needs, shows it, and
 * then offers the ships that have become unlockable. Buttons that lead to another screen first
 * hide this one and run the flow's callback when the hide is done, while the settings button, the
 * charges store and the ads popup leave it in place. Play is the one button with a condition, as
 * it needs a charge. Ship rewards come one at a time, each closed popup granting its ship and then
 * looking for the next.
 */
#include "game/flow/menus/main_screen_state.h"

#include <memory>

#include "framework/services.h"
#include "game/ads/ad_placement_type.h"
#include "game/ads/ads_popup_service.h"
#include "game/analytics/analytics_ids.h"
#include "game/analytics/custom_analytics_service.h"
#include "game/analytics/data_object.h"
#include "game/battle/level/game_mode_services.h"
#include "game/content/settings/tank_economy_settings.h"
#include "game/media/localization_service.h"
#include "game/media/music_manager.h"
#include "game/meta/charges_service.h"
#include "game/meta/garage/equipment_service.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/progression/progression_service.h"
#include "game/meta/rewards/chest_service.h"
#include "game/meta/rewards/content_items.h"
#include "game/meta/rewards/content_service.h"
#include "game/meta/rewards/reward.h"
#include "game/meta/store/store_service.h"
#include "game/services/cached_services.h"
#include "game/services/fades/cross_fade_service.h"
#include "game/services/ui/ui_manager.h"
#include "game/services/updater_service.h"
#include "gui/helpers/gui_helper.h"
#include "gui/helpers/reward_popup_helper.h"
#include "gui/menus/main_screen.h"
#include "gui/menus/main_screen_settings.h"
#include "gui/popups/ads_popup.h"
#include "gui/popups/charges_store_popup.h"

namespace game::flow {

namespace CachedServices = services::CachedServices;

void MainScreenState::OnEnter() {
    SequencerState::OnEnter();
    ShowMainScreen();
}

void MainScreenState::ShowMainScreen() {
    auto settings = std::make_shared<gui::menus::MainScreenSettings>();
    settings->onSettingsClicked = [this] { OnSettingsClicked(); };
    // Play goes through the charge check instead of straight to the flow's callback.
    settings->onPlayClicked = [this](GameMode mode) { HandlePlayClicked(mode); };
    settings->onTankSelectionClicked = [this] { CloseMainScreen(OnTankSelectionClicked); };
    // The id arrives by reference but is captured by value, because the inner callback runs only
    // after the screen has been hidden.
    settings->onTankCustomizeClicked = [this](const std::string& tankId) {
        CloseMainScreen([this, tankId] { OnTankCustomizeClicked(tankId); });
    };
    settings->onProgressionRewardClicked = [this] { CloseMainScreen(OnProgressionClicked); };
    settings->onStoreClicked = [this] { CloseMainScreen(OnStoreClicked); };
    settings->onChargesStoreClicked = [this] { ShowChargesStore(); };
    settings->onAdsButtonClicked = [] { ShowAdsPopup(); };
    settings->tanksService = CachedServices::Tanks();
    settings->equipmentService = CachedServices::EquipmentService();
    settings->localizationService = CachedServices::Localization();
    settings->chestService = CachedServices::ChestService();
    meta::IPlayerPrefsService& prefs = *CachedServices::PlayerPrefs();
    // These are plain pointers into the player's preferences, so the preferences must outlive the
    // screen.
    settings->softCurrency = &prefs.SoftCurrency();
    settings->hardCurrency = &prefs.HardCurrency();
    settings->tankSelectionScreenPrefs = &prefs.TankSelectionScreen();
    settings->progressionService = CachedServices::ProgressionService();
    settings->progressionRewardsService = CachedServices::ProgressionRewardsService();
    settings->contentService = CachedServices::Content();
    settings->adsPopupService = CachedServices::AdsPopupService();
    settings->updaterService = CachedServices::Updater();
    settings->chargesService = CachedServices::ChargesService();
    // The road's prizes are collected only through this panel.
    settings->shouldShowProgressionPanel = true;
    meta::IStoreService& store = *CachedServices::StoreService();
    // The three store flags are read once, here, and stay as they are until the screen is shown
    // again.
    settings->isStoreAvailable = store.IsStoreAvailable();
    settings->hasAnyNewStoreItems = store.HasAnyNewItems();
    settings->hasAnyFreeStoreItems = store.HasAnyFreeItems();
    // Unlike the store flags this is a function, so the screen gets the current answer each time
    // it asks.
    settings->isRandomInsanityModeAvailable = [] {
        return CachedServices::RandomInsanityModeService()->IsAvailable();
    };
    CachedServices::UiManager()->Show<gui::menus::MainScreen>(MainScreenAlias, settings);
    if (const auto music = CachedServices::MusicManager()) {
        music->ChangeMusicTrack("main_menu");
        music->SwitchToNormalVersion();
    }
    // The fade is lifted only after the show has been requested, so that the player does not see
    // the scene without its menu. The ship popups come last, over the menu.
    CachedServices::CrossFade()->FadeOut();
    OnMainScreenShown();
    GrantUnlockableTanks();
}

// One popup a ship: each closed popup grants its ship, which may in turn let the next one qualify.
void MainScreenState::GrantUnlockableTanks() {
    const auto tanks = CachedServices::Tanks();
    // The list is asked for afresh on each round and only its first ship is used. With two ships
    // ready, the first popup grants one, the second round finds the other, and the third gets an
    // empty list and stops.
    const std::vector<std::string> ready = tanks->GetUnlockedTank();
    if (ready.empty()) {
        return;
    }
    // Copied, because the popup's callback needs the id long after this call has returned.
    const std::string unlockId = tanks->GetUnlockConfig(ready.front()).UnlockTankId();
    std::shared_ptr<meta::Reward> reward = CachedServices::Content()->GenerateReward(unlockId, 1);
    gui::helpers::RewardPopupHelper::ShowRankReward(
        reward, 1,
        {this, [this, reward, unlockId] {
             // The grant waits for the popup to close and comes before the next round, which would
             // otherwise find the same ship ready again.
             reward->ApplyPrizes(analytics::EventSourceTypes::Progression);
             // The event needs the ship's id and not the unlock item's, so it is sent only when
             // the content item is a ship unlock.
             if (const auto unlock =
                     CachedServices::Content()->TryGetContentItem<meta::TankUnlockItem>(unlockId)) {
                 analytics::DataObject data;
                 data.Add("tank_id", unlock->TankId());
                 analytics::SendAnalyticsEvent("progression_tank_get", data);
             }
             // Starts the next round from the top, so a ship that qualified through this grant is
             // found too.
             GrantUnlockableTanks();
         }});
}

// The callback is handed to the hide and not run here, so whatever it opens does not overlap this
// screen.
void MainScreenState::CloseMainScreen(engine::Action<> callback) {
    CachedServices::UiManager()->Hide(MainScreenAlias, {}, std::move(callback));
}

// The charge itself is taken by the battle's result.
void MainScreenState::HandlePlayClicked(GameMode gameMode) {
    // Without a charge the main screen stays up under the store, and the player has to press play
    // again after getting one.
    if (!CachedServices::ChargesService()->HasCharges()) {
        ShowChargesStore();
        return;
    }
    // The mode is captured by value, since the battle starts only after the hide.
    CloseMainScreen([this, gameMode] { OnPlayClicked(gameMode); });
}

void MainScreenState::ShowChargesStore() {
    gui::helpers::GuiHelper::ShowChargesStore();
}

void MainScreenState::HideAdsPopup() {
    CachedServices::UiManager()->Hide(AdsPopupAlias);
}

// The prizes are applied right after the popup is requested, without waiting for it to close. The
// ship rewards above do wait, as their next round depends on the grant.
void MainScreenState::ApplyReward(const std::shared_ptr<meta::Reward>& reward) {
    gui::helpers::RewardPopupHelper::ShowPopupForSingleReward(reward, {});
    reward->ApplyPrizes(analytics::EventSourceTypes::Ads);
}

// Static, and its callbacks capture nothing, so the popup can be shown without a main screen state
// and does not depend on one staying alive.
void MainScreenState::ShowAdsPopup() {
    auto settings = std::make_shared<gui::popups::AdsPopupSettings>();
    settings->targetService = CachedServices::AdsPopupService();
    settings->updaterService = CachedServices::Updater();
    settings->advertisingManager = framework::Services::AdvertisingManager();
    settings->onCloseRequested = &HideAdsPopup;
    settings->onRewardRequested = &ApplyReward;
    settings->onNoInternetConnection = &gui::helpers::GuiHelper::ShowNoInternetPopup;
    // A reference into the settings, so the assignment fills the popup's own button.
    gui::menus::RewardedVideoButtonSettings& skip = settings->skipTimerButtonSettings;
    skip = gui::helpers::GuiHelper::GetRewardedVideoButtonSettings(
        game::ads::AdPlacementType::AdsPopupSkipTimer, [] {
            const auto service = CachedServices::AdsPopupService();
            // Runs as the video button's reward: the rewards are refreshed at once, then the
            // button is marked as used.
            service->RefreshRewardsForced();
            service->MarkSkipTimerButtonUsed();
        });
    CachedServices::UiManager()->Show<gui::popups::AdsPopup>(AdsPopupAlias, settings);
}

// When a button has already hidden the screen, the hide here has nothing left to do; it matters
// when the state is left by another way. The callback is empty, so the base's exit does not wait
// for the hide.
void MainScreenState::OnExit() {
    tutorialSettings.reset();
    CloseMainScreen({});
    SequencerState::OnExit();
}

}  // namespace game::flow
