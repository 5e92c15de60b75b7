/*
 * Runs the menu screens for ship selection, upgrades, the store and progression, and the step that
 * hands out queued ships. The screen states share one base: an entry builds the settings and
 * passes them to ShowScreen, and an exit hides the screen and ends the state when the hide is
 * done. As a state may be entered again while its old screen is still hiding, the base counts the
 * running hides and holds the new show back until none is left. Rewards are granted when their
 * popup closes, and ship rewards form a chain in which each closed popup starts the next.
 */
#include "game/flow/menus/menu_screen_states.h"

#include <utility>

#include "framework/services.h"
#include "game/analytics/custom_analytics_service.h"
#include "game/analytics/data_object.h"
#include "game/content/assets_loader.h"
#include "game/content/settings/progression_settings.h"
#include "game/flow/flow_errors.h"
#include "game/media/music_manager.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/prefs/garage_prefs.h"
#include "game/meta/progression/progression_service.h"
#include "game/meta/rewards/content_items.h"
#include "game/meta/rewards/content_service.h"
#include "game/meta/rewards/reward.h"
#include "game/meta/store/store_service.h"
#include "game/services/cached_services.h"
#include "game/services/fades/cross_fade_service.h"
#include "game/services/ui/ui_manager.h"
#include "gui/helpers/gui_helper.h"
#include "gui/helpers/reward_popup_helper.h"
#include "gui/menus/progression_screen.h"
#include "gui/menus/ship_selection_screen.h"
#include "gui/menus/store_screen.h"
#include "gui/menus/upgrade/upgrade_screen.h"

namespace game::flow {

namespace CachedServices = services::CachedServices;

// Returns an action and does not switch by itself. The music manager is looked up when the action
// runs, and nothing happens if there is none then.
engine::Action<> MenuScreenState::SwitchToRadioMusic() {
    return [] {
        if (const auto music = CachedServices::MusicManager()) {
            music->SwitchToRadioVersion();
        }
    };
}

// The counterpart for a screen's onHidden, which undoes the switch made by onShow.
engine::Action<> MenuScreenState::SwitchToNormalMusic() {
    return [] {
        if (const auto music = CachedServices::MusicManager()) {
            music->SwitchToNormalVersion();
        }
    };
}

template <class Screen>
void MenuScreenState::ShowScreen(std::shared_ptr<typename Screen::Settings> settings) {
    // The settings move into the action, so they stay alive for as long as the show is held back.
    engine::Action<> show = [this, settings = std::move(settings)] {
        CachedServices::UiManager()->Show<Screen>(screenAlias, settings);
    };
    // All screens of one state share an alias, so a show made during a hide could be undone by
    // that hide. It is kept for OnExit's callback, and a later one replaces it.
    if (hidesUnderWay > 0) {
        pendingShow = std::move(show);
        return;
    }
    show();
}

void MenuScreenState::OnExit() {
    // A show still waiting belongs to the entry that is now ending, so it must not appear
    // afterwards.
    pendingShow = {};
    // A count and not a flag, because exits can overlap. Leave, enter, leave and enter again
    // quickly, and two hides are running with one show waiting: the first to finish brings the
    // count to 1 and shows nothing, the second brings it to 0 and runs the show.
    ++hidesUnderWay;
    CachedServices::UiManager()->Hide(screenAlias, {}, {this, [this] {
                                                            // Lowered before the base's exit, so that an entry
                                                            // made during that call no longer counts this hide
                                                            // as running.
                                                            --hidesUnderWay;
                                                            SequencerState::OnExit();
                                                            if (hidesUnderWay == 0 && pendingShow) {
                                                                // The member is emptied before the action runs, so
                                                                // the same show cannot run twice and one stored
                                                                // meanwhile is not wiped.
                                                                std::exchange(pendingShow, {})();
                                                            }
                                                        }});
}

// Picking a ship only reports its id and leaves the state open; the exit button is what closes it.
void TankSelectionState::OnEnter() {
    MenuScreenState::OnEnter();
    auto settings = std::make_shared<gui::menus::ShipSelectionScreenSettings>();
    settings->onSettingsClicked = [this] { OnSettingsClicked(); };
    settings->onExitClicked = {this, [this] { CloseState(); }};
    settings->onSelected = [this](const std::string& tankId) {
        // This callback is optional, so a flow that does not care about the choice may leave it
        // unset.
        if (OnSelected) {
            OnSelected(tankId);
        }
    };
    settings->onShow = SwitchToRadioMusic();
    settings->onHidden = SwitchToNormalMusic();
    settings->excludeDebugTank = false;
    settings->tanksService = CachedServices::Tanks();
    settings->tanksUpgradeService = CachedServices::TanksUpgrade();
    settings->localizationService = CachedServices::Localization();
    settings->playerPrefsService = CachedServices::PlayerPrefs();
    settings->assetsLoader = CachedServices::AssetsLoader();
    // The settings get their own copy of the pointer, so the member can be cleared on exit while
    // the screen is still hiding.
    settings->tutorialSettings = tutorialSettings;
    ShowScreen<gui::menus::ShipSelectionScreen>(std::move(settings));
}

void TankSelectionState::OnExit() {
    // Cleared before the hide starts, so a quick new entry does not pick up the old tutorial.
    tutorialSettings = nullptr;
    MenuScreenState::OnExit();
}

// NotValidatedTankId has to be set before the state is entered, as the screen is given that ship
// below. The choice becomes the player's current ship only through SelectTank.
void UpgradeState::OnEnter() {
    MenuScreenState::OnEnter();
    auto settings = std::make_shared<gui::menus::UpgradeScreenSettings>();
    settings->onShow = SwitchToRadioMusic();
    settings->onHidden = SwitchToNormalMusic();
    settings->onCloseRequested = [this] { OnCloseRequested(); };
    settings->onSelected = {this, [this] { SelectTank(); }};
    settings->onSettingsRequested = [] { gui::helpers::GuiHelper::ShowMainSettingsPopup(); };
    settings->onStoreRequested = [this] { OnShopRequested(); };
    settings->isStoreAvailable = CachedServices::StoreService()->IsStoreAvailable();
    meta::IPlayerPrefsService& prefs = *CachedServices::PlayerPrefs();
    settings->softCurrency = &prefs.SoftCurrency();
    settings->hardCurrency = &prefs.HardCurrency();
    settings->chargesService = CachedServices::ChargesService();
    // References into the one settings object: the ship and equipment parts are filled in place,
    // and partly with the same services, so both see the same upgrades.
    gui::menus::UpgradeShipSettings& ship = settings->shipSettings;
    ship.tanksService = CachedServices::Tanks();
    ship.tanksUpgradeService = CachedServices::TanksUpgrade();
    ship.weaponsService = CachedServices::Weapons();
    ship.powerService = CachedServices::PowerService();
    ship.localizationService = CachedServices::Localization();
    ship.equipmentService = CachedServices::EquipmentService();
    ship.particleSystemsManager = CachedServices::ParticleSystemsManager();
    gui::menus::UpgradeEquipmentSettings& equipment = settings->equipmentSettings;
    equipment.tanksService = CachedServices::Tanks();
    equipment.weaponsService = CachedServices::Weapons();
    equipment.weaponsUpgradeService = CachedServices::WeaponsUpgrade();
    equipment.equipmentService = CachedServices::EquipmentService();
    equipment.artifactsService = CachedServices::ArtifactsService();
    equipment.localizationService = CachedServices::Localization();
    // Hands over the ship being looked at, which need not be the player's current one.
    settings->SetShipId(NotValidatedTankId);
    settings->tutorialSettings = tutorialSettings;
    ShowScreen<gui::menus::UpgradeScreen>(std::move(settings));
}

void UpgradeState::OnExit() {
    tutorialSettings = nullptr;
    MenuScreenState::OnExit();
}

void UpgradeState::SelectTank() {
    // Checked before anything is written, so a missing id leaves the current ship as it was and
    // the state open.
    if (NotValidatedTankId.empty()) {
        throw UpgradeStateException("Tank id not set");
    }
    // The ship is stored before the state closes, so that whatever follows already finds it as the
    // current one.
    CachedServices::Tanks()->SetCurrentPlayerVehicleId(NotValidatedTankId);
    CloseState();
}

void StoreState::OnEnter() {
    MenuScreenState::OnEnter();
    auto settings = std::make_shared<gui::menus::StoreScreenSettings>();
    settings->onShow = SwitchToRadioMusic();
    settings->onHidden = SwitchToNormalMusic();
    settings->onSettingsClicked = [this] { OnSettingsClicked(); };
    // The state does not close itself here; the flow's callback decides where the player goes.
    settings->onExitClicked = [this] { OnCloseRequested(); };
    meta::IPlayerPrefsService& prefs = *CachedServices::PlayerPrefs();
    // The currencies and the store's preferences are passed as plain pointers, so they must
    // outlive the screen.
    settings->softCurrency = &prefs.SoftCurrency();
    settings->hardCurrency = &prefs.HardCurrency();
    settings->storePrefs = &prefs.Store();
    settings->localizationService = CachedServices::Localization();
    settings->chargesService = CachedServices::ChargesService();
    settings->storeService = CachedServices::StoreService();
    settings->contentService = CachedServices::Content();
    settings->externalGameSettingsService = CachedServices::ExternalGameSettingsService();
    settings->updaterService = CachedServices::Updater();
    settings->adViewsChestService = CachedServices::AdViewsChestService();
    // With its settings, so that its buttons close it.
    settings->onNoInternetConnection = &gui::helpers::GuiHelper::ShowNoInternetPopup;
    // Without them the store's video cards could never show a video.
    settings->advertisingManager = framework::Services::AdvertisingManager();
    settings->onNoAdAvaliable = &gui::helpers::GuiHelper::ShowNoAdsPopup;
    ShowScreen<gui::menus::StoreScreen>(std::move(settings));
}

void StoreState::OnExit() {
    tutorialSettings = nullptr;
    MenuScreenState::OnExit();
}

namespace {

// Serves as the filter for the uncollected levels, so that only ship rewards are handed out
// without a click.
bool IsTankUnlock(const std::string& rewardId) {
    return CachedServices::Content()->TryGetContentItem<meta::TankUnlockItem>(rewardId) != nullptr;
}

// Granted ships are counted apart from other prizes of the road.
void SendTankGetEvent(const std::string& rewardId) {
    const auto unlock = CachedServices::Content()->TryGetContentItem<meta::TankUnlockItem>(rewardId);
    // Callers pass any reward's id; one that is not a ship unlock ends here without an event.
    if (!unlock) {
        return;
    }
    analytics::DataObject data;
    data.Add("tank_id", unlock->TankId());
    analytics::SendAnalyticsEvent("progression_tank_get", data);
}

}  // namespace

void ProgressionState::OnEnter() {
    MenuScreenState::OnEnter();
    auto settings = std::make_shared<gui::menus::ProgressionScreenSettings>();
    settings->onSettingsClicked = [this] { OnSettingsClicked(); };
    settings->onExitClicked = {this, [this] { CloseState(); }};
    settings->onShow = SwitchToRadioMusic();
    settings->onHidden = SwitchToNormalMusic();
    settings->progressionService = CachedServices::ProgressionService();
    settings->progressionRewardsService = CachedServices::ProgressionRewardsService();
    settings->contentService = CachedServices::Content();
    settings->localizationService = CachedServices::Localization();
    settings->updaterService = CachedServices::Updater();
    settings->tutorialSettings = tutorialSettings;
    // A level picked on the screen has no completion, so it ends with its own popup. The chain of
    // ship rewards passes one to go on to the next level.
    settings->prizeCallbackSettings.onRewardCollected = {
        this, [this](int level) { CollectLevelReward(level, {}); }};
    settings->prizeCallbackSettings.onEndlessRewardCollected = {this, [this] { CollectEndlessReward(); }};
    ShowScreen<gui::menus::ProgressionScreen>(std::move(settings));
    // Ship rewards are not left for the player to click: each uncollected one gets its popup as
    // soon as the state is entered.
    CollectTankUnlockRewards();
}

void ProgressionState::CollectLevelReward(int level, engine::Action<> completion) {
    const auto& config = CachedServices::ProgressionService()->GetProgressConfig(level);
    // Copied out of the config, because the popup's callback uses it after this call has returned.
    const std::string rewardId = config.RewardId();
    auto reward = CachedServices::Content()->GenerateReward(rewardId, config.RewardCount());
    // Reported before the popup is requested, while the matching wait trigger below follows once
    // the popup has closed.
    if (level == 0) {
        ReportTutorialTrigger(game::tutorials::UiTutorialElementAliases::ProgressionScreenFirstReward);
    }
    // Nothing is granted or marked until the popup closes, so a reward whose popup was never
    // closed remains uncollected.
    gui::helpers::RewardPopupHelper::ShowRankReward(
        reward, config.LevelRank(),
        {this, [this, reward, level, rewardId, completion = std::move(completion)] {
             reward->ApplyPrizes(EventSource);
             // Must come before the completion: the chain asks again for uncollected levels, and
             // this one would be offered a second time.
             CachedServices::ProgressionRewardsService()->CollectReward(level);
             SendTankGetEvent(rewardId);
             // Levels 0 and 1 both report the end of the wait, though only level 0 reports the
             // first reward above.
             if (level == 0 || level == 1) {
                 ReportTutorialTrigger(
                     game::tutorials::UiTutorialElementAliases::ProgressionScreenWaitReward);
             }
             // Last of all, as it may open the next popup and the work for this level has to be
             // finished by then.
             if (completion) {
                 completion();
             }
         }});
}

void ProgressionState::ReportTutorialTrigger(const char* alias) const {
    // Outside a tutorial the settings are null, and a tutorial may also come without a controller;
    // either way the trigger is dropped.
    if (tutorialSettings && tutorialSettings->tutorialController) {
        tutorialSettings->tutorialController->ReportTrigger(alias);
    }
}

// Works like a level's reward but takes no level, has no tutorial triggers and starts no chain.
void ProgressionState::CollectEndlessReward() {
    const auto& config = CachedServices::ProgressionService()->GetEndlessConfig();
    const std::string rewardId = config.RewardId();
    auto reward = CachedServices::Content()->GenerateReward(rewardId, config.RewardCount());
    gui::helpers::RewardPopupHelper::ShowPopupForSingleReward(
        reward, {this, [reward, rewardId] {
                     reward->ApplyPrizes(EventSource);
                     CachedServices::ProgressionRewardsService()->CollectEndlessReward();
                     SendTankGetEvent(rewardId);
                 }});
    // Sent when the popup is requested, while the prizes, the collection and any ship event wait
    // for it to close.
    analytics::SendAnalyticsEvent("progression_loop_reward_get", {});
}

void ProgressionState::CollectTankUnlockRewards() {
    // The list is read again on each round. With ship rewards waiting at levels 3 and 7, the first
    // round takes 3, its completion finds 7, and the round after that gets an empty list and ends
    // the chain.
    const auto levels = CachedServices::ProgressionRewardsService()->GetUncollectedRewardLevels(IsTankUnlock);
    if (!levels.empty()) {
        CollectLevelReward(levels.front(), {this, [this] { CollectTankUnlockRewards(); }});
    }
}

bool TryUnlockTankState::HasQueuedTank() {
    // Only looks at the queue and removes nothing, so it can be asked before entering the state
    // without changing what the state will find.
    return CachedServices::PlayerPrefs()->Tank().TryGetNextQueuedUnlockedTank().has_value();
}

void TryUnlockTankState::OnEnter() {
    SequencerState::OnEnter();
    OnMainScreenShown();
    CachedServices::CrossFade()->FadeOut();
    // With an empty queue this closes the state at once, without a popup.
    UnlockNextTank();
}

void TryUnlockTankState::UnlockNextTank() {
    meta::TankPrefs& tankPrefs = CachedServices::PlayerPrefs()->Tank();
    const std::optional<std::string> tankId = tankPrefs.TryGetNextQueuedUnlockedTank();
    // The only way out of the state: it closes when the queue has no ship left, after one popup
    // for each ship that was in it.
    if (!tankId) {
        CloseState();
        return;
    }
    // The queue holds ship ids while rewards are made of content items, so the unlock item that
    // names this ship is searched for. Items of other kinds give a null cast and are passed over.
    const auto item = CachedServices::Content()->FindContentItem([&](const meta::IContentItem& candidate) {
        const auto* unlock = meta::AsKind<meta::TankUnlockItem>(candidate);
        return unlock && unlock->TankId() == *tankId;
    });
    auto reward = std::make_shared<meta::Reward>();
    reward->AddItem(item, 1);
    // The cards are counted now: granting the unlock may change what the ship would need.
    const int cards = CachedServices::TanksUpgrade()->GetCardsCountToUnlock(*tankId);
    // The id and the card count are captured by value, as the optional they come from is gone when
    // the popup closes.
    gui::helpers::RewardPopupHelper::ShowPopupForSingleReward(
        reward, {this, [this, reward, id = *tankId, cards] {
                     // The cards are taken first, using the count made before the popup, and then
                     // the ship is granted.
                     CachedServices::TanksUpgrade()->ReduceTankCards(id, cards, EventSource);
                     reward->ApplyPrizes(EventSource);
                     // Removed only after the grant, so a ship whose popup was never closed stays
                     // queued. It must also come before the next call, which would otherwise get
                     // the same ship again.
                     CachedServices::PlayerPrefs()->Tank().UnqueueUnlockedTank(id);
                     UnlockNextTank();
                 }});
}

}  // namespace game::flow
