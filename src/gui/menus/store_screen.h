#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/enums.h"
#include "game/media/sound_config.h"
#include "game/services/ui/ui_item.h"
#include "gui/menus/rewarded_video_button.h"
#include "gui/menus/store_card.h"
#include "gui/menus/store_types.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollView;
class Text;
}  // namespace engine

namespace game::content {
class BaseStoreSettings;
class IExternalGameSettingsService;
}  // namespace game::content

namespace game::media {
class ILocalizationService;
}

namespace game::meta {
class IChargesService;
class IContentService;
class ICurrencyPrefs;
class IStoreService;
class StorePrefs;
}  // namespace game::meta

namespace gui::widgets {
class ImageFillProgressBar;
}

namespace gui::menus {

class CurrenciesPresenter;

// What the store reads and how it reports. The store state fills it.
struct StoreScreenSettings : game::services::IUiItemSettings {
    engine::Action<> onShow;
    engine::Action<> onHidden;
    engine::Action<> onSettingsClicked;
    engine::Action<> onExitClicked;
    engine::Action<> onChargesStoreClicked;
    game::meta::ICurrencyPrefs* softCurrency = nullptr;  // The player prefs service owns both.
    game::meta::ICurrencyPrefs* hardCurrency = nullptr;
    game::meta::StorePrefs* storePrefs = nullptr;
    engine::Ref<game::media::ILocalizationService> localizationService;
    engine::Ref<game::meta::IChargesService> chargesService;
    engine::Ref<game::meta::IStoreService> storeService;
    engine::Ref<game::meta::IContentService> contentService;
    engine::Ref<framework::IAdvertisingManager> advertisingManager;
    engine::Ref<game::content::IExternalGameSettingsService>
        externalGameSettingsService;  // The daily period.
    engine::Action<> onNoInternetConnection;
    engine::Action<> onNoAdAvaliable;

    engine::Ref<game::services::IUpdaterService> updaterService;
    engine::Ref<game::meta::IAdViewsChestService> adViewsChestService;  // The reward shop's chest.

    // What every card's video button asks for; each card listens to its own button for the reward.
    RewardedVideoButtonSettings GetRewardedVideoButtonSettings() const;
    // What every card shares; built on the first read and kept as long as these settings.
    const BaseCardSettings& CardSettings() const;

    // The entries of a tab as its store module offers them now.
    std::vector<const game::content::BaseStoreSettings*> GetStoreItems(StoreTabType type) const;
    bool ContainsNewItems(StoreTabType type) const;
    bool ContainsFreeItems(StoreTabType type) const;

private:
    mutable std::optional<BaseCardSettings> cardSettings;
};

// One group of entries, with its name over them.
class StoreTab final : public engine::Component {
public:
    static constexpr auto TimerViewPattern = "hh\\:mm\\:ss";

    engine::Event<> OnFreeItemPurchased;
    engine::Event<game::StorePaymentType> OnPurchaseFailed;
    engine::Event<const std::string&> OnPurchasingStarted;
    engine::Event<const std::string&> OnPurchasingFinished;

    static void Describe(engine::Schema<StoreTab>& schema);

    void Initialize(const StoreScreenSettings& settings, StoreTabType type, const std::string& name);
    void OnShow();
    void OnHidden();
    StoreTabType TabType() const { return tabType; }
    const std::string& TabName() const { return tabName; }
    const std::vector<engine::Ref<BaseStoreCard>>& CreatedCards() const { return createdCards; }
    bool HasNewItems() const;
    bool HasFreeItems() const;
    // Marks every entry of the tab as seen, so that no badge calls it new again.
    void SetViewed();
    // The end of the daily deals' period; only for that tab.
    engine::DateTime TimerExpiredDate() const { return timerExpiredDate; }

protected:
    void Update(float deltaTime) override;

private:
    void HandleCardClicked(BaseStoreCard& card);
    void Purchase(BaseStoreCard& card);
    void HandleItemPurchased(BaseStoreCard& card);
    void ConfigureTimer();
    std::unique_ptr<IStoreCardStateSettings> CreateStateSettings(
        const game::content::BaseStoreSettings& entry, const CardVisualSettings& look) const;

    engine::Ref<engine::Text> tabNameLabel;
    engine::Ref<engine::Text> timerLabel;  // Shown by the daily deals alone.
    engine::Ref<engine::SceneObject> cardsRoot;
    engine::Asset<CardVisualSettingsContainer> visualSettingsContainer;  // The cards' looks, by store id.
    std::vector<engine::Ref<BaseStoreCard>> createdCards;
    const StoreScreenSettings* settings = nullptr;
    StoreTabType tabType = StoreTabType::None;
    std::string tabName;
    engine::DateTime timerExpiredDate;
    bool isShown = false;
};

struct StoreTabTemplateByType {
    static void Describe(engine::Schema<StoreTabTemplateByType>& schema);

    StoreTabType storeTabType = StoreTabType::None;
    engine::Template<StoreTab> tabTemplate;
    std::string localizeKey;
};

// A tab's button in the bar along the bottom; a tap scrolls to the tab.
class NavigationButton final : public engine::Component {
public:
    static void Describe(engine::Schema<NavigationButton>& schema);

    void Initialize(StoreTab& tab);
    void SetSelected(bool value);
    void OnShow();
    void OnHidden();
    engine::Button& GetButton() const { return *button; }
    StoreTab* Tab() const { return storeTab.Get(); }

private:
    engine::Ref<engine::Button> button;
    std::vector<engine::Ref<engine::Text>> buttonNameLabels;
    engine::Ref<engine::SceneObject> selectedMark;
    engine::Ref<engine::SceneObject> notificationNew;
    engine::Ref<engine::SceneObject> notificationFree;
    engine::Ref<StoreTab> storeTab;
};

// "Store_Screen": every store entry as a card, grouped into tabs side by side in one sideways strip, with a
// button per tab, the balances, and a short word when the player cannot pay.
class StoreScreen final : public game::services::UiItem<StoreScreenSettings> {
public:
    static void Describe(engine::Schema<StoreScreen>& schema);

    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<StoreScreenSettings>& settings) override;
    const std::vector<engine::Ref<StoreTab>>& CreatedTabs() const { return createdTabs; }
    void ScrollTo(StoreTab& tab);

protected:
    void OnShow() override;
    void OnHidden() override;
    void Update(float deltaTime) override;

private:
    void HandlePurchaseFailed(game::StorePaymentType type);
    void ShowStatus(const std::string& localizationKey);
    void SelectButton(StoreTab& tab);

    engine::Ref<engine::Button> exitButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<CurrenciesPresenter> currencyPresenter;
    std::vector<StoreTabTemplateByType> storeTabTemplates;
    engine::Ref<engine::ScrollView> tabsScroll;
    engine::Ref<engine::SceneObject> buttonsRoot;
    engine::Template<NavigationButton> navigationButtonTemplate;
    engine::Ref<engine::SceneObject> touchBlocker;
    engine::Ref<engine::Text> statusLabel;
    std::string notEnoughCoinsKey = "Menus/Not_Enough_Coins";
    std::string notEnoughGemsKey = "Menus/Not_Enough_Gems";
    float statusSeconds = 1.6f;

    std::vector<engine::Ref<StoreTab>> createdTabs;
    std::vector<engine::Ref<NavigationButton>> createdButtons;
    std::vector<std::string> runningPurchases;  // Store ids; touches are blocked while any runs.
    float statusTimeLeft = 0;
    // Where the strip was last seen: a strip dragged by hand selects the button of the tab that comes in
    // view, one scrolled to a tab keeps the pressed button.
    std::optional<float> trackedScrollX;
};

}  // namespace gui::menus
