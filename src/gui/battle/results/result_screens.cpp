/*
 * Runs the win, loss and draw screens shown after a battle, along with the background and grave
 * picture loaders. Each screen binds its scene fields through the schema, then hands the records
 * worked out by the content object to the panels and icon loaders. On show it subscribes to the
 * buttons and the stats panel, plays its sounds, and waits for the opening animation before the
 * progress bars fill. Hiding undoes those subscriptions, so showing and hiding have to come in
 * pairs. The win screen adds a tutorial controller on top of this flow.
 */
#include "gui/battle/results/result_screens.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/vehicles/data/tank_assets.h"
#include "game/media/sound_players.h"
#include "game/meta/charges_service.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"
#include "game/tutorials/tutorial_service.h"
#include "game/tutorials/ui_tutorials.h"

namespace gui::battle::results {

namespace CachedServices = game::services::CachedServices;
using game::services::ObjectCreator;

void ResultScreenOpenedDispatcher::Describe(engine::Schema<ResultScreenOpenedDispatcher>& schema) {
    schema.Field("exitNormalizedTime", &ResultScreenOpenedDispatcher::exitNormalizedTime);
}

// Raises on each update from the threshold onwards, not just once, so a listener that wants a
// single call has to remove itself. With a threshold of 0.9, an update at 0.85 does nothing, while
// those at 0.9 and 0.95 both raise.
void ResultScreenOpenedDispatcher::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& state) {
    if (state.normalizedTime >= exitNormalizedTime) {
        OnOpened.Raise();
    }
}

void UiBackgroundLoader::Describe(engine::Schema<UiBackgroundLoader>& schema) {
    schema.Field("colorSchemeLoader", &UiBackgroundLoader::colorSchemeLoader)
        .Field("backgroundRoot", &UiBackgroundLoader::backgroundRoot);
}

// Needs an OnHidden between two calls: a background left over from an earlier call makes it throw
// instead of stacking a second one under the root.
void UiBackgroundLoader::Initialize(const UiBackgroundLoaderSettings& settings) {
    uiBackgroundLoaderSettings = settings;
    if (settings.colorSchemeTitlesStorage) {
        colorSchemeLoader->Initialize(*settings.colorSchemeTitlesStorage);
    }
    colorSchemeLoader->LoadById(settings.currentColorSchemeId);
    if (createdBackground) {
        throw ResultScreenException("Background is already created");
    }
    // The scheme is read straight after LoadById, so it has to be loaded by the time that call
    // returns; a missing scheme or one without a background template throws.
    const auto& scheme = colorSchemeLoader->CurrentColorScheme();
    if (!scheme || !scheme->uiBackgroundTemplate) {
        throw ResultScreenException("Color scheme was nor loaded");
    }
    createdBackground = ObjectCreator::CreateObject(scheme->uiBackgroundTemplate, backgroundRoot.Get());
}

// Valid only after a successful Initialize, since hiding with no background created throws.
// Clearing the pointer at the end is what allows the next Initialize to pass its check.
void UiBackgroundLoader::OnHidden() {
    colorSchemeLoader->Unload();
    if (!createdBackground) {
        throw ResultScreenException("Background was not created");
    }
    ObjectCreator::DestroyObject(*createdBackground);
    uiBackgroundLoaderSettings.reset();
    createdBackground = nullptr;
}

void UiTankGraveIconLoader::Describe(engine::Schema<UiTankGraveIconLoader>& schema) {
    schema.Field("graveIcon", &UiTankGraveIconLoader::graveIcon);
}

void UiTankGraveIconLoader::Initialize(const UiTankGraveIconLoaderSettings& settings) {
    uiTankGraveIconLoaderSettings = settings;
    // An unset callback yields an empty link, so it ends in the same exception as a callback that
    // finds no record.
    tankGraveAssetsLink =
        settings.getTankGraveAssetLink ? settings.getTankGraveAssetLink() : game::services::AssetLink();
    if (!tankGraveAssetsLink) {
        throw ResultScreenException("Assets link is null");
    }
    if (loadedSprite) {
        throw ResultScreenException("Sprite is already loaded");
    }
    loadedSprite = tankGraveAssetsLink.GetAsset<game::vehicles::VehicleGraveAssets>()->tankGraveIcon;
    graveIcon->SetSprite(loadedSprite);
}

// Dropping the sprite lets the loader be initialized again; while it is held, Initialize throws.
void UiTankGraveIconLoader::OnHidden() {
    tankGraveAssetsLink = {};
    loadedSprite = {};
    uiTankGraveIconLoaderSettings.reset();
}

// The screens name their scene fields differently but share the same four base members, so the
// names come in as parameters and the panel code stays common.
template <class Screen>
void BaseResultScreen::DescribePanels(engine::Schema<Screen>& schema, const char* winSide,
                                      const char* failedSide, const char* winIcon, const char* failedIcon) {
    schema.Field(winSide, &BaseResultScreen::winSideProgressPanel)
        .Field(failedSide, &BaseResultScreen::failedSideProgressPanel)
        .Field(winIcon, &BaseResultScreen::winSideIconLoader)
        .Field(failedIcon, &BaseResultScreen::failedSideIconLoader);
}

void BaseResultScreen::Describe(engine::Schema<BaseResultScreen>& schema) {
    schema.Base<game::services::UiBaseItem>()
        .Field("nextButton", &BaseResultScreen::nextButton)
        .Field("mainMenuButton", &BaseResultScreen::mainMenuButton)
        .Field("resultStatsPanel", &BaseResultScreen::resultStatsPanel);
}

// A null announceSound leaves that player unbound, and OnShow then skips it.
template <class Screen>
void BaseResultScreen::DescribeSounds(engine::Schema<Screen>& schema, const char* showSound,
                                      const char* announceSound) {
    schema.Field(showSound, &BaseResultScreen::showSoundPlayer);
    if (announceSound) {
        schema.Field(announceSound, &BaseResultScreen::announceSoundPlayer);
    }
}

// The side panels and icon loaders are optional and skipped when the scene leaves them unbound;
// the stats panel is required and used without a check.
void BaseResultScreen::InitializePanels() {
    if (winSideIconLoader) {
        winSideIconLoader->Initialize(content->WinSideIconLoaderSettings());
    }
    if (failedSideIconLoader) {
        failedSideIconLoader->Initialize(content->FailedSideIconLoaderSettings());
    }
    if (winSideProgressPanel) {
        winSideProgressPanel->Initialize(content->WinSideProgressPanelSettings());
    }
    if (failedSideProgressPanel) {
        failedSideProgressPanel->Initialize(content->FailedSideProgressPanelSettings());
    }
    resultStatsPanel->Initialize(content->GetResultStatsPanelSettings());
}

// A missing charges service counts as having no charges, which leaves the next battle button
// disabled.
bool BaseResultScreen::CanStartNextBattle() const {
    const auto charges = CachedServices::ChargesService();
    return charges && charges->HasCharges();
}

void BaseResultScreen::OnShow() {
    UiBaseItem::OnShow();
    nextButton->SetInteractable(CanStartNextBattle());
    resultStatsPanel->OnGetReward.Add(this, &BaseResultScreen::HandleGetReward);
    nextButton->OnClick.Add(this, &BaseResultScreen::HandleNextClicked);
    mainMenuButton->OnClick.Add(this, &BaseResultScreen::HandleMainMenuClicked);
    if (showSoundPlayer) {
        showSoundPlayer->PlaySound();
    }
    if (announceSoundPlayer) {
        announceSoundPlayer->PlaySound();
    }
    ShowTutorial();
    if (auto* animator = Object().GetComponent<engine::Animator>()) {
        openedDispatcher = animator->GetBehaviour<ResultScreenOpenedDispatcher>();
    }
    // Without an animator or this behaviour on it nothing would ever signal the opening, so the
    // bars are filled at once.
    if (openedDispatcher) {
        openedDispatcher->OnOpened.Add(this, &BaseResultScreen::HandleOpened);
    } else {
        HandleOpened();
    }
}

// The panels fill their bars once the screen has mostly opened.
void BaseResultScreen::HandleOpened() {
    // Detached before anything else because the dispatcher keeps raising; otherwise the panels
    // would be configured again on every later update.
    if (openedDispatcher) {
        openedDispatcher->OnOpened.Remove(this, &BaseResultScreen::HandleOpened);
    }
    if (winSideProgressPanel) {
        winSideProgressPanel->Configure();
    }
    if (failedSideProgressPanel) {
        failedSideProgressPanel->Configure();
    }
}

// Doubling the reward replaces the player's panel record in the content, so the panel is given
// that record afresh.
void BaseResultScreen::HandleGetReward() {
    RefreshPlayerPanel();
}

// The player is the left team, which is the winning side after a win and the first side after a
// draw, so both cases refresh this panel.
void BaseResultScreen::RefreshPlayerPanel() {
    if (winSideProgressPanel) {
        winSideProgressPanel->Refresh(content->WinSideProgressPanelSettings());
    }
}

void BaseResultScreen::RefreshFailedSidePanel() {
    if (failedSideProgressPanel) {
        failedSideProgressPanel->Refresh(content->FailedSideProgressPanelSettings());
    }
}

// After a loss the right team is the winner, so the player's panel is the failed side one.
void FailResultScreen::RefreshPlayerPanel() {
    RefreshFailedSidePanel();
}

void BaseResultScreen::OnHidden() {
    nextButton->OnClick.Remove(this, &BaseResultScreen::HandleNextClicked);
    mainMenuButton->OnClick.Remove(this, &BaseResultScreen::HandleMainMenuClicked);
    resultStatsPanel->OnGetReward.Remove(this, &BaseResultScreen::HandleGetReward);
    // Also covers a screen hidden before its animation reached the threshold, when HandleOpened is
    // still subscribed.
    if (openedDispatcher) {
        openedDispatcher->OnOpened.Remove(this, &BaseResultScreen::HandleOpened);
        openedDispatcher = nullptr;
    }
    UiBaseItem::OnHidden();
}

void BaseResultScreen::HandleNextClicked() {
    if (const auto& callback = ResultSettings().onNextBattle) {
        callback();
    }
}

void BaseResultScreen::HandleMainMenuClicked() {
    if (const auto& callback = ResultSettings().onClose) {
        callback();
    }
}

void WinResultScreen::Describe(engine::Schema<WinResultScreen>& schema) {
    schema.Base<BaseResultScreen>();
    DescribePanels(schema, "winTankProgressPanel", "failedTankProgressPanel", "winShipIconLoader",
                   "failedShipIconLoader");
    DescribeSounds(schema, "winSoundPlayer", "winAnnounceSoundPlayer");
}

void WinResultScreen::Initialize(const std::string& itemAlias,
                                 const std::shared_ptr<WinResultScreenSettings>& settings) {
    // Created ahead of the base initialization and used without null checks by the show, chest and
    // main menu handlers, so it has to live until OnHidden. Null settings are passed on as null
    // tutorial settings.
    tutorialController = game::tutorials::UiTutorialControllerInitializer::Initialize(
        settings ? settings->tutorialSettings : nullptr);
    ResultScreen::Initialize(itemAlias, settings);
}

void WinResultScreen::ShowTutorial() {
    StatsPanel().OnChestOpened.Add(this, &WinResultScreen::HandleChestOpened);
    tutorialController->OnShow();
}

void WinResultScreen::OnHidden() {
    StatsPanel().OnChestOpened.Remove(this, &WinResultScreen::HandleChestOpened);
    tutorialController.reset();
    BaseResultScreen::OnHidden();
}

void WinResultScreen::HandleChestOpened() {
    tutorialController->ReportTrigger(game::tutorials::UiTutorialElementAliases::WinResultScreenChestButton);
}

void WinResultScreen::HandleMainMenuClicked() {
    // Reported before the base handler runs onClose: if that callback hides the screen, OnHidden
    // resets the controller and it could no longer be used here.
    tutorialController->ReportTrigger(
        game::tutorials::UiTutorialElementAliases::WinResultScreenMainMenuButton);
    BaseResultScreen::HandleMainMenuClicked();
}

// Charges alone are not enough after a win: with charges left but the tutorial unfinished, or no
// tutorial service, the button stays disabled and the main menu is the way on.
bool WinResultScreen::CanStartNextBattle() const {
    const auto tutorial = CachedServices::TutorialService();
    return BaseResultScreen::CanStartNextBattle() && tutorial && tutorial->IsTutorialTotalCompleted();
}

void WinResultScreen::OnShown() {
    BaseResultScreen::OnShown();
    if (const auto& callback = ItemSettings().onResultAnimationCompleted) {
        callback();
    }
}

void FailResultScreen::Describe(engine::Schema<FailResultScreen>& schema) {
    schema.Base<BaseResultScreen>();
    DescribePanels(schema, "winTankProgressPanel", "failedTankProgressPanel", "winShipIconLoader",
                   "failedShipIconLoader");
    DescribeSounds(schema, "failSoundPlayer", "failAnnounceSoundPlayer");
}

// The left side is bound to the win side members and the right to the failed side ones, matching
// the order in which the content returns a draw's two sides. There is no announcement sound.
void DrawResultScreen::Describe(engine::Schema<DrawResultScreen>& schema) {
    schema.Base<BaseResultScreen>();
    DescribePanels(schema, "leftShipProgressPanel", "rightShipProgressPanel", "leftShipIconLoader",
                   "rightShipIconLoader");
    DescribeSounds(schema, "onShowSoundPlayer", nullptr);
}

}  // namespace gui::battle::results
