#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/enums.h"
#include "game/services/ui/ui_item.h"
#include "game/services/updater_service.h"
#include "gui/menus/rewarded_video_button.h"
#include "gui/menus/store_tabs.h"
#include "gui/menus/store_types.h"

namespace engine {
class Animator;
class Button;
class HorizontalLayout;
class RectTransform;
class Text;
}  // namespace engine

namespace game::content {
class IExternalGameSettingsService;
}

namespace game::media {
class ILocalizationService;
}

namespace game::meta {
class IAdViewsChestService;
class IChargesService;
class IContentService;
class CurrencyPrefs;
class IStoreService;
class StorePrefs;
}  // namespace game::meta

namespace game::services {
class ScaleChildSizeFitter;
class TouchBlockerController;
}  // namespace game::services

namespace gui::menus {

class CurrenciesPresenter;
class StatusLabel;

// What the store reads and how it reports. The store state fills the fields; the screen then builds the
// records of the tabs and cards from them, once, before it reads any. The records point back into the
// settings, which therefore stay where they were made (the shared pointer's) and are never copied.
struct StoreScreenSettings {
    StoreScreenSettings() = default;
    StoreScreenSettings(const StoreScreenSettings&) = delete;
    StoreScreenSettings& operator=(const StoreScreenSettings&) = delete;

    engine::Action<> onShow;
    engine::Action<> onHidden;
    engine::Action<> onSettingsClicked;
    engine::Action<> onExitClicked;
    engine::Action<> onNoInternetConnection;
    engine::Action<> onNoAdAvaliable;
    game::meta::CurrencyPrefs* softCurrency = nullptr;  // The player prefs service owns both.
    game::meta::CurrencyPrefs* hardCurrency = nullptr;
    game::meta::StorePrefs* storePrefs = nullptr;
    engine::Ref<game::media::ILocalizationService> localizationService;
    engine::Ref<game::services::IUpdaterService> updaterService;
    engine::Ref<game::meta::IChargesService> chargesService;
    engine::Ref<game::meta::IStoreService> storeService;
    engine::Ref<game::meta::IContentService> contentService;
    engine::Ref<framework::IAdvertisingManager> advertisingManager;
    engine::Ref<game::content::IExternalGameSettingsService> externalGameSettingsService;
    engine::Ref<game::meta::IAdViewsChestService> adViewsChestService;

    // Takes the services of the fields as they are now; every function of a tab's record still asks the
    // store when it is called, so a tab sees the store of that moment. The screen's Initialize calls it.
    void BuildRecords();

    // What every card shares. The records are empty until BuildRecords.
    const BaseCardSettings& CardSettings() const { return defaultCardSettings; }
    const DefaultStoreTabSettings& SoftStoreTabSettings() const { return softStoreTabSettings; }
    const DefaultStoreTabSettings& HardStoreTabSettings() const { return hardStoreTabSettings; }
    const ChestStoreTabSettings& ChestsStoreTabSettings() const { return chestsStoreTabSettings; }
    const gui::menus::DailyStoreTabSettings& DailyStoreTabSettings() const { return dailyStoreTabSettings; }
    const OfferStoreTabSettings& OffersStoreTabSettings() const { return offersStoreTabSettings; }
    const gui::menus::RewardShopStoreTabSettings& RewardShopStoreTabSettings() const {
        return rewardShopStoreTabSettings;
    }
    // What every card's video button asks for; each card listens to its own button for the reward.
    const RewardedVideoButtonSettings& GetRewardedVideoButtonSettings() const {
        return rewardedVideoButtonSettings;
    }
    std::string GetLocalizedName(const std::string& key) const;

private:
    template <class Record>
    void Fill(Record& record, StoreTabType type);

    DefaultStoreTabSettings softStoreTabSettings;
    DefaultStoreTabSettings hardStoreTabSettings;
    ChestStoreTabSettings chestsStoreTabSettings;
    gui::menus::DailyStoreTabSettings dailyStoreTabSettings;
    OfferStoreTabSettings offersStoreTabSettings;
    gui::menus::RewardShopStoreTabSettings rewardShopStoreTabSettings;
    RewardedVideoButtonSettings rewardedVideoButtonSettings;
    BaseCardSettings defaultCardSettings;
};

// Makes the strip's tabs from the configuration, in its order, and passes on what their purchases report.
class StoreTabsController final : public engine::Component,
                                  public game::services::IUiShowable,
                                  public game::services::IUiHiddenable {
public:
    engine::Event<game::StorePaymentType> OnPurchaseFailed;
    engine::Event<const std::string&> OnPurchasingStarted;
    engine::Event<const std::string&> OnPurchasingFinished;

    static void Describe(engine::Schema<StoreTabsController>& schema);

    // Throws StoreScreenException for a configured tab without a record or whose template has no tab.
    void Initialize(const std::vector<AnyStoreTabSettings>& tabsSettings);
    void OnShow() override;
    // Destroys the tabs.
    void OnHidden() override;
    // Throws StoreScreenException before initialization and after hiding.
    const std::vector<engine::Ref<BaseStoreTab>>& CreatedTabs() const;

private:
    engine::Asset<StoreTabsConfig> tabsConfig;
    engine::Ref<engine::RectTransform> tabsRoot;
    std::optional<std::vector<engine::Ref<BaseStoreTab>>> createdTabs;
};

// Slides the strip to a tab when its button is pressed, and, while no slide runs, tells which tab has come
// into view as the player drags the strip.
class StoreScrollController final : public engine::Component,
                                    public game::services::IUiHiddenable,
                                    public game::services::IUpdatable {
public:
    static constexpr float ScrollDirectionMultiplier = -1;

    engine::Event<BaseStoreTab&> OnVisibleTabChanged;

    static void Describe(engine::Schema<StoreScrollController>& schema);

    void Initialize(engine::Ref<game::services::IUpdaterService> updater,
                    const std::vector<engine::Ref<BaseStoreTab>>& tabs);
    void ScrollTo(BaseStoreTab& tab);
    void CustomUpdate(float deltaTime) override;
    void OnHidden() override;
    BaseStoreTab* CurrentVisibleTab() const { return currentVisibleTab.Get(); }
    bool IsAvailable() const { return isAvailable; }
    BaseStoreTab* LastStoreTab() const { return createdTabs.empty() ? nullptr : createdTabs.back().Get(); }

private:
    engine::RectTransform& TabsContainerTransform() const;
    void FitEndPadding();

    engine::Ref<engine::RectTransform> visibleScrollRect;
    engine::Ref<engine::HorizontalLayout> tabsContainer;
    float scrollDuration = 0.35f;  // Seconds.
    engine::Ref<game::services::IUpdaterService> updaterService;
    std::vector<engine::Ref<BaseStoreTab>> createdTabs;
    engine::Ref<BaseStoreTab> currentVisibleTab;
    bool isAvailable = false;
};

// A tab's button in the bar along the bottom, lit while its tab is the one in view, with a badge for new or
// free entries.
class NavigationButton final : public engine::Component {
public:
    static constexpr auto SelectedParameter = "isSelected";

    engine::Event<BaseStoreTab&, NavigationButton&> OnClicked;

    static void Describe(engine::Schema<NavigationButton>& schema);

    void Initialize(BaseStoreTab& tab);
    void SetName(const std::string& text);
    // Once seen, a tab's entries are new no more.
    void SetViewed();
    void OnShow();
    void OnHidden();
    bool IsSelected() const;
    void SetSelected(bool value);
    bool IsNewNotificationEnabled() const;
    bool IsFreeNotificationEnabled() const;
    BaseStoreTab* StoreTab() const { return storeTab.Get(); }

private:
    engine::Ref<engine::Button> button;
    std::vector<engine::Ref<engine::Text>> buttonNameLabels;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::SceneObject> notificationNew;
    engine::Ref<engine::SceneObject> notificationFree;
    engine::Ref<BaseStoreTab> storeTab;
};

// Makes a button for each tab, in the tabs' order, and keeps exactly one of them selected.
class NavigationButtonController final : public engine::Component,
                                         public game::services::IUiShowable,
                                         public game::services::IUiHiddenable {
public:
    engine::Event<BaseStoreTab&> OnClicked;

    static void Describe(engine::Schema<NavigationButtonController>& schema);

    void Initialize(const std::vector<engine::Ref<BaseStoreTab>>& tabs);
    // Throws StoreScreenException for a tab without a button.
    void SetButtonSelected(BaseStoreTab& tab);
    void SwitchButton(NavigationButton& button);
    void OnShow() override;
    void OnHidden() override;
    NavigationButton* CurrentButton() const { return currentButton.Get(); }
    NavigationButton* ButtonOf(const BaseStoreTab& tab) const;

private:
    // Throws StoreScreenException without a current button.
    void SetCurrentButtonSelected(bool value);
    void HandleButtonClicked(BaseStoreTab& tab, NavigationButton& button);

    engine::Ref<engine::RectTransform> buttonsRoot;
    engine::Template<NavigationButton> navigationButtonTemplate;
    std::vector<std::pair<engine::Ref<BaseStoreTab>, engine::Ref<NavigationButton>>> createdButtonsByTab;
    engine::Ref<NavigationButton> currentButton;
};

// A button that leads to the store, with a badge when the store has new entries and another when it has free
// ones.
class StoreButtonController final : public engine::Component {
public:
    static void Describe(engine::Schema<StoreButtonController>& schema);

    // The free badge when anything is free now; otherwise the new badge when anything is new.
    void Initialize(game::meta::IStoreService& storeService);
    bool IsEnabled() const;
    // Shows or hides the whole button.
    void SetEnabled(bool value);
    engine::Button* TargetButton() const { return targetButton.Get(); }

private:
    engine::Ref<engine::Button> targetButton;
    engine::Ref<engine::SceneObject> newNotification;
    engine::Ref<engine::SceneObject> freeNotification;
};

// Says briefly why a purchase could not be made; one word at a time.
class StorePurchaseStatusController final : public engine::Component, public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<StorePurchaseStatusController>& schema);

    void Initialize(engine::Ref<game::media::ILocalizationService> localization);
    // Nothing while a status shows. Throws StoreScreenException when the key has no text.
    void ShowStatus(const std::string& localizationKey);
    void ShowCoinsNotEnoughLabel() { ShowStatus(notEnoughCoinsKey); }
    void ShowGemsNotEnoughLabel() { ShowStatus(notEnoughGemsKey); }
    void OnHidden() override;
    StatusLabel* CurrentStatusLabel() const { return currentStatusLabel.Get(); }

private:
    void DestroyLabel();

    engine::Template<StatusLabel> statusTemplate;
    engine::Ref<engine::SceneObject> labelRoot;
    std::string notEnoughCoinsKey = "Menus/Not_Enough_Coins";
    std::string notEnoughGemsKey = "Menus/Not_Enough_Gems";
    engine::Ref<game::media::ILocalizationService> localizationService;
    engine::Ref<StatusLabel> currentStatusLabel;
};

// "Store_Screen": every store entry as a card, grouped into tabs side by side in one sideways strip, with a
// button per tab, the balances, and a short word when the player cannot pay. It blocks touches while a
// purchase runs.
class StoreScreen final : public game::services::UiItem<StoreScreenSettings> {
public:
    static void Describe(engine::Schema<StoreScreen>& schema);

    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<StoreScreenSettings>& settings) override;
    const std::vector<engine::Ref<BaseStoreTab>>& CreatedTabs() const {
        return storeTabsController->CreatedTabs();
    }
    StoreScrollController& ScrollController() const { return *storeScrollController; }
    NavigationButtonController& NavigationButtons() const { return *navigationButtonController; }
    StorePurchaseStatusController& StatusController() const { return *statusController; }

protected:
    void OnShow() override;
    void OnHidden() override;

private:
    void HandlePurchaseFailed(game::StorePaymentType type);

    engine::Ref<engine::Button> exitButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<CurrenciesPresenter> currencyPresenter;
    engine::Ref<StoreTabsController> storeTabsController;
    engine::Ref<NavigationButtonController> navigationButtonController;
    engine::Ref<StoreScrollController> storeScrollController;
    engine::Ref<StorePurchaseStatusController> statusController;
    engine::Ref<game::services::ScaleChildSizeFitter> contentRootFitter;
    engine::Ref<game::services::TouchBlockerController> touchBlocker;
};

}  // namespace gui::menus
