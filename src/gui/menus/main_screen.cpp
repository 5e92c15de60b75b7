/*
 * Drives the main menu screen: it fills the currency, charge and medal displays from the services
 * in the screen's settings, shows the equipped skin's ship and captain, and passes button clicks
 * to the callbacks kept in those settings. Initialize hands the services down and draws the first
 * currency and charge values, OnShow subscribes to clicks and service events, and OnHidden removes
 * those subscriptions by owner. Initialize has to come first, because much of the later code uses
 * a service without checking it. Requests for a store travel upwards: the currency row raises its
 * own events, and the screen turns them into calls of the settings' callbacks.
 */
#include "gui/menus/main_screen.h"

#include "engine/core/global.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/util/text_extensions.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/content/settings/progression_settings.h"
#include "game/media/sound_manager.h"
#include "game/meta/charges_service.h"
#include "game/meta/equipment_data.h"
#include "game/meta/garage/equipment_service.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/prefs/garage_prefs.h"
#include "game/meta/progression/progression_service.h"
#include "game/meta/progression/progression_services.h"
#include "game/meta/rewards/content_service.h"
#include "game/services/asset_link.h"
#include "gui/menus/content_item_view.h"
#include "gui/menus/hangar.h"
#include "gui/widgets/image_fill_progress_bar.h"

namespace gui::menus {

// The returned function captures the two services rather than the settings object, and it searches
// afresh on each call, so its answer follows ships unlocked or marked after it was made.
engine::Function<bool()> MainScreenSettings::HasAnyNewTank() const {
    return [tanks = tanksService, prefs = tankSelectionScreenPrefs] {
        // With either service missing, the answer is simply that nothing is new.
        if (!tanks || !prefs) {
            return false;
        }
        for (const auto& config : tanks->GetAllUnlockedTankConfigs(false)) {
            if (prefs->IsTankMarkedAsNew(config->Id())) {
                return true;
            }
        }
        return false;
    };
}

namespace {

// The medals that the harbour's progression panel last showed; below 0 until its first update.
struct ShownMedals {
    // Starts at -1 rather than 0 because 0 is a real count: a rise from 0 to 5 should sound, while
    // a first reading of 5 should not.
    int count = -1;
};

// Switches the object that carries an optional graphic. An empty reference is skipped, so a layout
// may go without that image.
template <class G>
void SetActive(const engine::Ref<G>& image, bool value) {
    if (image) {
        image->Object().SetActive(value);
    }
}

}  // namespace

void CurrencyPresenter::Describe(engine::Schema<CurrencyPresenter>& schema) {
    schema.Field("plusImage", &CurrencyPresenter::plusImage)
        .Field("currencyText", &CurrencyPresenter::currencyText);
}

// Keeps a pointer to the prefs, which must therefore outlive the presenter's use of them. The
// amount is drawn here, since OnShow only subscribes.
void CurrencyPresenter::Initialize(game::meta::CurrencyPrefs& prefs, bool storeAvailable) {
    currencyPrefs = &prefs;
    isStoreAvailable = storeAvailable;
    Refresh();
}

// Also the handler for a changed amount. The plus image depends on the store alone, so it is set
// even before any prefs are known.
void CurrencyPresenter::Refresh() {
    if (currencyPrefs) {
        currencyText->SetText(std::to_string(currencyPrefs->CurrencyCount()));
    }
    SetActive(plusImage, isStoreAvailable);
}

void CurrencyPresenter::OnShow() {
    if (currencyPrefs) {
        currencyPrefs->OnCurrencyCountChanged().Add(this, &CurrencyPresenter::Refresh);
    }
}

void CurrencyPresenter::OnHidden() {
    if (currencyPrefs) {
        // Handlers are registered under this presenter as their owner, so they can be removed
        // without keeping a handle for each.
        currencyPrefs->OnCurrencyCountChanged().RemoveAll(this);
    }
}

void ChargesPresenter::Describe(engine::Schema<ChargesPresenter>& schema) {
    schema.Field("counterLabel", &ChargesPresenter::counterLabel)
        .Field("infinityImage", &ChargesPresenter::infinityImage)
        .Field("plusImage", &ChargesPresenter::plusImage)
        .Field("timerLabel", &ChargesPresenter::timerLabel)
        .Field("timerFormat", &ChargesPresenter::timerFormat)
        .Field("maxChargesText", &ChargesPresenter::maxChargesText);
}

void ChargesPresenter::Initialize(game::meta::IChargesService& service, bool storeAvailable) {
    chargesService = service;
    isStoreAvailable = storeAvailable;
    // Must follow the assignment of the service, which all three refreshes use unchecked.
    RefreshAll();
}

void ChargesPresenter::OnShow() {
    chargesService->OnChargesCountChanged().Add(this, &ChargesPresenter::RefreshAll);
    // The counter is left out here because infinite mode hides its label; when the mode stops,
    // RefreshAll brings the number up to date again.
    chargesService->OnInfiniteModeStarted().Add(this, [this] {
        RefreshInfiniteMode();
        RefreshTimer();
    });
    chargesService->OnInfiniteModeStopped().Add(this, &ChargesPresenter::RefreshAll);
    // Lets Update run the countdown; while the presenter is hidden, the timer text is not
    // rewritten each frame.
    isShown = true;
}

void ChargesPresenter::OnHidden() {
    isShown = false;
    if (chargesService) {
        chargesService->OnChargesCountChanged().RemoveAll(this);
        chargesService->OnInfiniteModeStarted().RemoveAll(this);
        chargesService->OnInfiniteModeStopped().RemoveAll(this);
    }
}

std::string ChargesPresenter::GetFormattedTimer(engine::TimeSpan remainingTime) const {
    return framework::ToCountdown(remainingTime, timerFormat);
}

void ChargesPresenter::RefreshAll() {
    RefreshCounter();
    RefreshTimer();
    RefreshInfiniteMode();
}

void ChargesPresenter::RefreshCounter() {
    counterLabel->SetText(std::to_string(chargesService->ChargesCount()));
}

// The infinity image and the counter exclude each other, and the plus image needs both a finite
// mode and a charge missing. So a partly filled stock shows the number and the plus, a full one
// the number alone, and infinite mode only the infinity image.
void ChargesPresenter::RefreshInfiniteMode() {
    const bool infinite = chargesService->IsInfiniteModeActive();
    SetActive(infinityImage, infinite);
    counterLabel->Object().SetActive(!infinite);
    SetActive(plusImage, !infinite && !chargesService->FullCharge());
}

// The remaining time is read differently in the two modes: infinite mode must have one, while in
// the normal mode its absence is an ordinary case.
void ChargesPresenter::RefreshTimer() {
    const std::optional<engine::TimeSpan> remaining = chargesService->RemainingTime();
    if (chargesService->IsInfiniteModeActive()) {
        // Infinite mode without an end time is a broken state of the service, so it is reported
        // instead of being shown as a full stock.
        if (!remaining) {
            throw game::meta::ChargeException("Charge failure");
        }
        timerLabel->SetText(GetFormattedTimer(*remaining));
    } else {
        // With no time running, the label shows the fixed text from the layout in place of a
        // countdown.
        timerLabel->SetText(remaining ? GetFormattedTimer(*remaining) : maxChargesText);
    }
}

void ChargesPresenter::Update(float /*deltaTime*/) {
    // When no time is running there is nothing to count, and the label keeps the text that the
    // last refresh gave it.
    if (isShown && chargesService && chargesService->RemainingTime()) {
        RefreshTimer();
    }
}

void CurrenciesPresenter::Describe(engine::Schema<CurrenciesPresenter>& schema) {
    schema.Field("softCurrencyPresenter", &CurrenciesPresenter::softCurrencyPresenter)
        .Field("hardCurrencyPresenter", &CurrenciesPresenter::hardCurrencyPresenter)
        .Field("chargesPresenter", &CurrenciesPresenter::chargesPresenter)
        .Field("storeButton", &CurrenciesPresenter::storeButton)
        .Field("chargesShopButton", &CurrenciesPresenter::chargesShopButton);
}

void CurrenciesPresenter::Initialize(game::meta::CurrencyPrefs& softCurrency,
                                     game::meta::CurrencyPrefs& hardCurrency,
                                     game::meta::IChargesService& service, bool isStoreButtonAvailable) {
    softCurrencyPresenter->Initialize(softCurrency, isStoreButtonAvailable);
    hardCurrencyPresenter->Initialize(hardCurrency, isStoreButtonAvailable);
    chargesPresenter->Initialize(service, isStoreButtonAvailable);
    isStoreAvailable = isStoreButtonAvailable;
    // Has to be set before RefreshButtons, which asks the service whether the charges are full.
    chargesService = service;
    RefreshButtons();
}

// The two buttons follow separate rules: the store button follows the store's availability, the
// charges button only whether a charge is missing.
void CurrenciesPresenter::RefreshButtons() {
    storeButton->SetInteractable(isStoreAvailable);
    chargesShopButton->SetInteractable(!chargesService->FullCharge());
}

void CurrenciesPresenter::OnShow() {
    storeButton->OnClick.Add(this, [this] {
        // The condition is tested again at the click, so the request does not depend on the
        // button's interactable state alone.
        if (isStoreAvailable) {
            OnStoreRequested.Raise();
        }
    });
    chargesShopButton->OnClick.Add(this, [this] {
        if (!chargesService->FullCharge()) {
            OnChargesStoreRequested.Raise();
        }
    });
    softCurrencyPresenter->OnShow();
    hardCurrencyPresenter->OnShow();
    chargesPresenter->OnShow();
    // This is in addition to the charges presenter's own subscription to the same event: that one
    // redraws the numbers, this one the buttons. Each is registered under its own owner and is
    // removed separately.
    chargesService->OnChargesCountChanged().Add(this, &CurrenciesPresenter::RefreshButtons);
}

void CurrenciesPresenter::OnHidden() {
    storeButton->OnClick.RemoveAll(this);
    chargesShopButton->OnClick.RemoveAll(this);
    softCurrencyPresenter->OnHidden();
    hardCurrencyPresenter->OnHidden();
    chargesPresenter->OnHidden();
    if (chargesService) {
        chargesService->OnChargesCountChanged().RemoveAll(this);
    }
}

void ProgressionPanel::Describe(engine::Schema<ProgressionPanel>& schema) {
    schema.Field("medalsCountProgressBar", &ProgressionPanel::medalsCountProgressBar)
        .Field("medalsCountTexts", &ProgressionPanel::medalsCountTexts)
        .Field("medalsSound", &ProgressionPanel::medalsSound)
        .Field("collectButton", &ProgressionPanel::collectButton)
        .Field("collectContainer", &ProgressionPanel::collectContainer)
        .Field("rankIcon", &ProgressionPanel::rankIcon)
        .Field("rankName", &ProgressionPanel::rankName)
        .Field("nextRewardView", &ProgressionPanel::nextRewardView)
        .Field("uncollectedRewardView", &ProgressionPanel::uncollectedRewardView);
}

// Only stores what it is given; the first drawing happens in OnShow. The content service may be
// empty, in which case the prize views are left alone.
void ProgressionPanel::Initialize(engine::Action<> onRewardClicked,
                                  game::meta::IProgressionService& progression,
                                  game::meta::IProgressionRewardsService& rewards,
                                  engine::Ref<game::meta::IContentService> content) {
    onProgressionRewardClickedCallback = std::move(onRewardClicked);
    contentService = content;
    progressionService = progression;
    progressionRewardsService = rewards;
}

void ProgressionPanel::OnShow() {
    // A panel that was never initialized has no service, and showing it then does nothing.
    if (!progressionService) {
        return;
    }
    collectButton->OnClick.Add(this, [this] {
        if (onProgressionRewardClickedCallback) {
            onProgressionRewardClickedCallback();
        }
    });
    progressionService->OnUpdated().Add(this, &ProgressionPanel::UpdatePanel);
    // The event reports only later updates, so the current state is drawn once by hand.
    UpdatePanel();
}

void ProgressionPanel::OnHidden() {
    collectButton->OnClick.RemoveAll(this);
    // The prize views hear the screen's hiding through the panel.
    for (const auto& view : {nextRewardView, uncollectedRewardView}) {
        if (view) {
            view->OnHidden();
        }
    }
    if (progressionService) {
        progressionService->OnUpdated().RemoveAll(this);
    }
}

// Redraws the whole panel from the services, both on showing and on each progression update. It
// compares the medals with the last shown count before storing the new one, and it touches the
// prize views last because they alone need the content service.
void ProgressionPanel::UpdatePanel() {
    const game::meta::IProgressionService& progression = *progressionService;
    const game::meta::RankConfig& rank = progression.GetRankConfig(progression.Rank());
    const int medals = progression.ActualMedalsCount();
    // The count is kept globally rather than in the panel, so a panel made later can still tell
    // that medals were gained since an earlier one was shown.
    int& shownMedalsCount = engine::Global<ShownMedals>().count;
    // Sounds only for a gain: 40 to 55 plays, while 55 to 40, an unchanged count and the very
    // first update stay silent.
    if (shownMedalsCount >= 0 && medals > shownMedalsCount && medalsSound) {
        game::media::PlayIfPresent(medalsSound);
    }
    shownMedalsCount = medals;
    const game::meta::ProgressData& progress = progression.ActualProgressData();
    const int span = progress.targetMedalsCount - progress.startMedalsCount;
    // Share of the way from the previous prize to the next. With a start of 45, a target of 70 and
    // 50 medals it is 5 / 25 = 0.2. The casts prevent an integer division, which would give 0
    // here. An empty or negative span counts as a full bar and avoids dividing by zero. The share
    // is not clamped at this point.
    const float share =
        span > 0 ? static_cast<float>(medals - progress.startMedalsCount) / static_cast<float>(span) : 1.0f;
    medalsCountProgressBar->SetCurrentValue(share);
    // The bar runs from the last prize's count to the next one's, so a count out of the next prize's
    // (50/70 over a bar a fifth full) would misread it: the texts give the medals alone, the bar how far
    // to the next prize, which is pictured at its end.
    const std::string count = std::to_string(medals);
    for (const auto& text : medalsCountTexts) {
        text->SetText(count);
    }
    if (rankIcon && rank.rankAssetsReference) {
        rankIcon->SetSprite(rank.rankAssetsReference->icon);
    }
    if (rankName) {
        rankName->SetTerm(rank.localizationNameKey);
    }
    const bool endless = progressionRewardsService->IsEndlessRewardAvailable();
    const std::optional<int> waiting = progressionRewardsService->GetLastUncollectedRewardLevel();
    // Either kind of prize opens the collect area: an endless one, or one left uncollected at an
    // earlier level.
    collectContainer->SetActive(endless || waiting.has_value());
    if (!contentService) {
        return;
    }
    if (nextRewardView) {
        nextRewardView->Initialize(*contentService);
        nextRewardView->TrySetContentItemId(progress.nextRewardId);
    }
    if (uncollectedRewardView && (endless || waiting)) {
        uncollectedRewardView->Initialize(*contentService);
        // The endless prize goes first when both are available. Otherwise the enclosing condition
        // guarantees that a level is waiting, so it may be dereferenced: for a waiting level 7,
        // the prize is the next reward in the progress data of level 7.
        uncollectedRewardView->TrySetContentItemId(endless
                                                       ? progression.GetEndlessConfig().RewardId()
                                                       : progression.GetProgressData(*waiting).nextRewardId);
    }
}

void MainScreen::Describe(engine::Schema<MainScreen>& schema) {
    schema.Base<UiBaseItem>()
        .Field("playButton", &MainScreen::playButton)
        .Field("shipSelectionButton", &MainScreen::shipSelectionButton)
        .Field("storeButton", &MainScreen::storeButton)
        .Field("settingsButton", &MainScreen::settingsButton)
        .Field("customizeButton", &MainScreen::customizeButton)
        .Field("hangarTankLoader", &MainScreen::hangarTankLoader)
        .Field("hangarCaptainLoader", &MainScreen::hangarCaptainLoader)
        .Field("currenciesPresenter", &MainScreen::currenciesPresenter)
        .Field("progressionPanel", &MainScreen::progressionPanel);
}

void MainScreen::Initialize(const std::string& itemAlias,
                            const std::shared_ptr<MainScreenSettings>& settings) {
    // Comes first, because ItemSettings is read right after it.
    UiItem::Initialize(itemAlias, settings);
    MainScreenSettings& screen = ItemSettings();
    game::meta::ITanksService& tanks = *screen.tanksService;
    const std::optional<game::meta::SkinEquipmentData> skin =
        screen.equipmentService->GetEquippedSkin(tanks.CurrentPlayerVehicleId());
    currenciesPresenter->Initialize(*screen.softCurrency, *screen.hardCurrency, *screen.chargesService,
                                    screen.isStoreAvailable);
    // Without an equipped skin neither loader is started, and the screen opens with no ship or
    // captain while the rest works as usual.
    if (skin) {
        hangarTankLoader->Initialize(tanks.GetUiSkinTemplateReference(skin->Id()));
        hangarCaptainLoader->Initialize(tanks.GetCaptainUiSkinTemplateReference(skin->Id()));
    }
    // The road's panel takes its place only when the state asks for it, so its prizes can be collected.
    const bool showProgression =
        screen.shouldShowProgressionPanel && screen.progressionService && screen.progressionRewardsService;
    // Set in both directions, so a panel left active in the layout disappears when it is not
    // wanted. It is then not initialized either, and has no services.
    progressionPanel->Object().SetActive(showProgression);
    if (showProgression) {
        progressionPanel->Initialize(screen.onProgressionRewardClicked, *screen.progressionService,
                                     *screen.progressionRewardsService, screen.contentService);
    }
}

void MainScreen::OnShow() {
    UiItem::OnShow();
    // The loader creates the ship a frame later, so the ship may not exist yet; the loader keeps
    // the wish for any ship it makes afterwards.
    hangarTankLoader->SetBackgroundSoundPlaying(true);
    storeButton->Object().SetActive(ItemSettings().isStoreAvailable);
    // The currency row's request and the screen's own store button share one handler, so both obey
    // the same check.
    currenciesPresenter->OnStoreRequested.Add(this, &MainScreen::HandleStoreRequest);
    currenciesPresenter->OnChargesStoreRequested.Add(this, [this] {
        if (ItemSettings().onChargesStoreClicked) {
            ItemSettings().onChargesStoreClicked();
        }
    });
    playButton->OnClick.Add(this, [this] {
        // The callbacks are looked up in the settings at the click, not copied here, and an unset
        // one makes the button do nothing.
        if (ItemSettings().onPlayClicked) {
            ItemSettings().onPlayClicked(game::GameMode::Common);
        }
    });
    shipSelectionButton->OnClick.Add(this, [this] {
        if (ItemSettings().onTankSelectionClicked) {
            ItemSettings().onTankSelectionClicked();
        }
    });
    storeButton->OnClick.Add(this, &MainScreen::HandleStoreRequest);
    settingsButton->OnClick.Add(this, [this] {
        if (ItemSettings().onSettingsClicked) {
            ItemSettings().onSettingsClicked();
        }
    });
    customizeButton->OnClick.Add(this, [this] {
        if (ItemSettings().onTankCustomizeClicked) {
            // The vehicle is also read at the click, so a ship chosen while the screen is open is
            // the one passed on.
            ItemSettings().onTankCustomizeClicked(ItemSettings().tanksService->CurrentPlayerVehicleId());
        }
    });
}

void MainScreen::HandleStoreRequest() {
    if (ItemSettings().isStoreAvailable && ItemSettings().onStoreClicked) {
        ItemSettings().onStoreClicked();
    }
}

void MainScreen::OnShown() {
    UiItem::OnShown();
    if (ItemSettings().onShown) {
        ItemSettings().onShown();
    }
}

void MainScreen::OnHidden() {
    currenciesPresenter->OnStoreRequested.RemoveAll(this);
    currenciesPresenter->OnChargesStoreRequested.RemoveAll(this);
    // Must name each button that OnShow subscribes to; one added there but not here would keep its
    // handler after hiding.
    for (const auto& button :
         {playButton, shipSelectionButton, storeButton, settingsButton, customizeButton}) {
        button->OnClick.RemoveAll(this);
    }
    hangarTankLoader->SetBackgroundSoundPlaying(false);
    UiItem::OnHidden();
}

void MainScreen::Deinitialize() {
    // Both loaders are released before the base class finishes. The captain loader refuses a
    // second Initialize while a captain is shown, so this has to run before the screen is
    // initialized again. It also runs when no skin was equipped and the loaders were never
    // started.
    hangarTankLoader->Deinitialize();
    hangarCaptainLoader->Deinitialize();
    UiItem::Deinitialize();
}

}  // namespace gui::menus
