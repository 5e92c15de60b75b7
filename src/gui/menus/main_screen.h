#pragma once

#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/media/sound_config.h"
#include "game/services/ui/ui_item.h"
#include "gui/menus/main_screen_settings.h"

namespace engine {
class Button;
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace gui::widgets {
class ImageFillProgressBar;
}

namespace gui::menus {

class ContentItemView;
class HangarCaptainLoader;
class HangarTankLoader;

// A balance of coins or gems, with a plus when the store can sell more.
class CurrencyPresenter final : public engine::Component,
                                public game::services::IUiShowable,
                                public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<CurrencyPresenter>& schema);

    void Initialize(game::meta::CurrencyPrefs& prefs, bool storeAvailable);
    void Refresh();
    void OnShow() override;
    void OnHidden() override;

private:
    engine::Ref<engine::Image> plusImage;
    engine::Ref<engine::Text> currencyText;
    game::meta::CurrencyPrefs* currencyPrefs = nullptr;  // Outlives every screen.
    bool isStoreAvailable = false;
};

// The play charges: how many, or infinity, and the time to the next one ("MAX" when full).
class ChargesPresenter final : public engine::Component {
public:
    static void Describe(engine::Schema<ChargesPresenter>& schema);

    void Initialize(game::meta::IChargesService& service, bool storeAvailable);
    void OnShow();
    void OnHidden();
    std::string GetFormattedTimer(engine::TimeSpan remainingTime) const;

protected:
    // The timer runs on the frame, paused or not: the updater sends no one-second calls.
    void Update(float deltaTime) override;

private:
    void RefreshAll();
    void RefreshCounter();
    void RefreshTimer();
    void RefreshInfiniteMode();

    engine::Ref<engine::Text> counterLabel;
    engine::Ref<engine::Graphic> infinityImage;  // A picture or a glyph.
    engine::Ref<engine::Graphic> plusImage;
    engine::Ref<engine::Text> timerLabel;
    std::string timerFormat = "mm\\:ss";
    std::string maxChargesText = "MAX";
    engine::Ref<game::meta::IChargesService> chargesService;
    bool isStoreAvailable = false;
    bool isShown = false;
};

// The coins, gems and charges at the top of the menus, with the ways into the store and the charges store.
class CurrenciesPresenter final : public engine::Component,
                                  public game::services::IUiShowable,
                                  public game::services::IUiHiddenable {
public:
    engine::Event<> OnStoreRequested;
    engine::Event<> OnChargesStoreRequested;

    static void Describe(engine::Schema<CurrenciesPresenter>& schema);

    void Initialize(game::meta::CurrencyPrefs& softCurrency, game::meta::CurrencyPrefs& hardCurrency,
                    game::meta::IChargesService& service, bool isStoreButtonAvailable);
    bool IsStoreAvailable() const { return isStoreAvailable; }
    void OnShow() override;
    void OnHidden() override;

private:
    void RefreshButtons();

    engine::Ref<CurrencyPresenter> softCurrencyPresenter;
    engine::Ref<CurrencyPresenter> hardCurrencyPresenter;
    engine::Ref<ChargesPresenter> chargesPresenter;
    engine::Ref<engine::Button> storeButton;
    engine::Ref<engine::Button> chargesShopButton;
    engine::Ref<game::meta::IChargesService> chargesService;
    bool isStoreAvailable = false;
};

// The road at a glance on the main screen: the rank, the medals toward the next level, and a collect button
// while a prize waits.
class ProgressionPanel final : public engine::Component,
                               public game::services::IUiShowable,
                               public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<ProgressionPanel>& schema);

    // The content service names the next prize and the one waiting; without it they are not drawn.
    void Initialize(engine::Action<> onRewardClicked, game::meta::IProgressionService& progression,
                    game::meta::IProgressionRewardsService& rewards,
                    engine::Ref<game::meta::IContentService> content = {});
    void OnShow() override;
    void OnHidden() override;
    void UpdatePanel();

private:
    engine::Ref<widgets::ImageFillProgressBar> medalsCountProgressBar;
    std::vector<engine::Ref<engine::Text>> medalsCountTexts;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<engine::SceneObject> collectContainer;
    engine::Ref<engine::Image> rankIcon;
    engine::Ref<engine::Text> rankName;
    engine::Ref<ContentItemView> nextRewardView;
    engine::Ref<ContentItemView> uncollectedRewardView;
    engine::Ref<game::meta::IContentService> contentService;
    engine::Ref<game::meta::IProgressionService> progressionService;
    engine::Ref<game::meta::IProgressionRewardsService> progressionRewardsService;
    engine::Action<> onProgressionRewardClickedCallback;
    // Chinks when a panel comes to show more medals than the last one did: those won in a battle. The harbour
    // is made anew after each battle, so the count shown is kept for the running engine, not by the panel.
    engine::Asset<game::media::SoundConfig> medalsSound;
};

// "Main_Screen": the hub between battles. It shows the balances, the current ship in the hangar and the
// ways to play, pick a ship, customize it, shop and change settings; it only reports, through its settings.
class MainScreen final : public game::services::UiItem<MainScreenSettings> {
public:
    static void Describe(engine::Schema<MainScreen>& schema);

    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<MainScreenSettings>& settings) override;
    void Deinitialize() override;
    // Does nothing: the screen shows one play button, for the common mode.
    void SwitchGameModeButtons() {}

protected:
    void OnShow() override;
    void OnShown() override;
    void OnHidden() override;

private:
    void HandleStoreRequest();

    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> shipSelectionButton;
    engine::Ref<engine::Button> storeButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<engine::Button> customizeButton;
    engine::Ref<HangarTankLoader> hangarTankLoader;
    engine::Ref<HangarCaptainLoader> hangarCaptainLoader;
    engine::Ref<CurrenciesPresenter> currenciesPresenter;
    engine::Ref<ProgressionPanel> progressionPanel;
};

}  // namespace gui::menus
