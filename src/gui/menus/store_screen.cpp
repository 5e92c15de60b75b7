/*
 * Builds the store screen: tabs made from templates, a navigation button for each tab, a
 * horizontal scroll that keeps the two in step, and a label for failed payments.
 * StoreScreen::Initialize fills the tab records, creates the tabs, then hands the same tab list to
 * the buttons and to the scroll. A button click rises through the navigation controller and ends
 * in ScrollTo, while a drag that brings another tab into view comes back as OnVisibleTabChanged
 * and lights that tab's button. Purchase events rise from the tabs to the screen, which blocks
 * touches or shows a status.
 */
#include "gui/menus/store_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/store_settings.h"
#include "game/media/localization_service.h"
#include "game/meta/store/store_service.h"
#include "game/services/ui/layout_components.h"
#include "game/services/ui/touch_components.h"
#include "gui/helpers/gui_helper.h"
#include "gui/menus/main_screen.h"
#include "gui/menus/store_card.h"
#include "gui/menus/upgrade/upgrade_status.h"

namespace gui::menus {

using game::StorePaymentType;
using game::content::BaseStoreSettings;

namespace {

// Picks the store module by the entry type of a tab record. The primary template has no body, so a
// new entry type needs its own specialization before Fill can use it.
template <class T>
game::meta::IStoreModuleOf<T>& ModuleOf(game::meta::IStoreService& store, StoreTabType type);

template <>
game::meta::IStoreModuleOf<BaseStoreSettings>& ModuleOf(game::meta::IStoreService& store, StoreTabType type) {
    // The one specialization that looks at the tab type, since two modules share this entry type.
    // Every type other than Soft gets the hard module.
    return type == StoreTabType::Soft ? store.Soft() : store.Hard();
}
template <>
game::meta::IStoreModuleOf<game::content::ChestStoreSettings>& ModuleOf(game::meta::IStoreService& store,
                                                                        StoreTabType) {
    return store.Chests();
}
template <>
game::meta::IStoreModuleOf<game::content::DailyStoreSettings>& ModuleOf(game::meta::IStoreService& store,
                                                                        StoreTabType) {
    return store.DailyDeals();
}
template <>
game::meta::IStoreModuleOf<game::content::OffersStoreSettings>& ModuleOf(game::meta::IStoreService& store,
                                                                         StoreTabType) {
    return store.Offers();
}
template <>
game::meta::IStoreModuleOf<game::content::RewardShopStoreSettings>& ModuleOf(game::meta::IStoreService& store,
                                                                             StoreTabType) {
    return store.RewardShop();
}

}  // namespace

// Falls back to the key itself when there is no localization service, so a caller still has
// something to show.
std::string StoreScreenSettings::GetLocalizedName(const std::string& key) const {
    return localizationService ? localizationService->GetTextForKey(key) : key;
}

// Sets up the part that the tab records share. Entry is deduced from what getStoreItems returns,
// inside decltype, so the function is not called there and may still be empty. The callbacks ask
// the module each time they are called and keep no list of items. The name callback captures this,
// and cardSettings points into this object, so the settings must outlive the records' use of them.
template <class Record>
void StoreScreenSettings::Fill(Record& record, StoreTabType type) {
    using Entry = std::remove_cvref_t<decltype(*record.getStoreItems().front())>;
    record.tabType = type;
    record.storePrefs = storePrefs;
    record.cardSettings = &defaultCardSettings;
    record.getLocalizedName = [this](const std::string& key) { return GetLocalizedName(key); };
    engine::Ref<game::meta::IStoreService> store = storeService;
    record.getAppropriatePriceSettings = [store](const BaseStoreSettings& entry) {
        return store->GetAppropriatePriceSettings(entry);
    };
    record.getStoreItems = [store, type] { return ModuleOf<Entry>(*store, type).GetAvailableRecords(); };
    record.containsNewItems = [store, type] { return ModuleOf<Entry>(*store, type).ContainsNewStoreItems(); };
    record.containsFreeItems = [store, type] {
        return ModuleOf<Entry>(*store, type).ContainsFreeStoreItems();
    };
}

// Order matters: the video button settings are filled before they are assigned to the default card
// settings, and the services are taken from the members as they stand now, so those must be set
// before this call.
void StoreScreenSettings::BuildRecords() {
    rewardedVideoButtonSettings.placementName = "ads_popup_store_daily_offer";
    rewardedVideoButtonSettings.advertisingManager = advertisingManager;
    rewardedVideoButtonSettings.updaterService = updaterService;
    rewardedVideoButtonSettings.onNoInternetConnection = onNoInternetConnection;
    rewardedVideoButtonSettings.onNoAdAvaliable = onNoAdAvaliable;

    defaultCardSettings.storePrefs = storePrefs;
    defaultCardSettings.rewardedVideoButtonSettings = rewardedVideoButtonSettings;
    defaultCardSettings.updaterService = updaterService;
    defaultCardSettings.getLocalizedName = [this](const std::string& key) { return GetLocalizedName(key); };

    Fill(softStoreTabSettings, StoreTabType::Soft);
    Fill(hardStoreTabSettings, StoreTabType::Hard);
    Fill(chestsStoreTabSettings, StoreTabType::Chests);
    Fill(dailyStoreTabSettings, StoreTabType::DailyDeal);
    dailyStoreTabSettings.updaterService = updaterService;
    engine::Ref<game::content::IExternalGameSettingsService> external = externalGameSettingsService;
    // Captures the service reference, not this, and reads the duration anew at each call.
    dailyStoreTabSettings.getTimerDuration = [external] {
        return external->DailyDealsStoreSettingsContainer().Duration();
    };
    Fill(offersStoreTabSettings, StoreTabType::Offer);
    Fill(rewardShopStoreTabSettings, StoreTabType::RewardShop);
    rewardShopStoreTabSettings.adViewsChestService = adViewsChestService;
}

void StoreTabsController::Describe(engine::Schema<StoreTabsController>& schema) {
    schema.Field("tabsConfig", &StoreTabsController::tabsConfig)
        .Field("tabsRoot", &StoreTabsController::tabsRoot);
}

// The tabs follow the order of the config's templates, not that of the settings. With templates
// for Chests and Soft, and settings for Soft, Hard and Chests, the result is Chests, then Soft,
// and Hard gets no tab. A template whose type has no settings throws.
void StoreTabsController::Initialize(const std::vector<AnyStoreTabSettings>& tabsSettings) {
    // From here on the list exists, even if it stays empty. CreatedTabs throws only while there is
    // no list at all.
    createdTabs.emplace();
    for (const StoreTabTemplateByType& element : tabsConfig->storeTabTemplates) {
        const auto record = std::ranges::find_if(tabsSettings, [&](const AnyStoreTabSettings& settings) {
            return SharedPart(settings).tabType == element.storeTabType;
        });
        if (record == tabsSettings.end()) {
            throw StoreScreenException("There is no settings for tab");
        }
        engine::SceneObject& object = element.tabTemplate.InstantiateObject({&tabsRoot->Object()});
        object.ResetLocalPlacement();
        auto* tab = object.GetComponent<BaseStoreTab>();
        if (!tab) {
            throw StoreScreenException("Can not create tab");
        }
        tab->Initialize(*record, element.localizeKey);
        // Purchase events are raised again from this controller, so the screen subscribes in one
        // place and needs no knowledge of single tabs.
        tab->OnPurchaseFailed.Add(this, [this](StorePaymentType type) { OnPurchaseFailed.Raise(type); });
        tab->OnPurchasingStarted.Add(this, [this](const std::string& id) { OnPurchasingStarted.Raise(id); });
        tab->OnPurchasingFinished.Add(this,
                                      [this](const std::string& id) { OnPurchasingFinished.Raise(id); });
        createdTabs->emplace_back(*tab);
    }
    // Runs once all tabs are under the root, because the scroll controller, initialized next,
    // reads their widths.
    tabsRoot->RebuildLayout();
}

const std::vector<engine::Ref<BaseStoreTab>>& StoreTabsController::CreatedTabs() const {
    if (!createdTabs) {
        throw StoreScreenException("There are no created tabs");
    }
    return *createdTabs;
}

void StoreTabsController::OnShow() {
    if (!createdTabs) {
        return;
    }
    for (const auto& tab : *createdTabs) {
        tab->OnShow();
    }
}

// The handlers come off before a tab is told to hide, so nothing it raises while hiding is passed
// on. Dropping the list at the end makes CreatedTabs throw again until the next Initialize.
void StoreTabsController::OnHidden() {
    if (!createdTabs) {
        return;
    }
    for (const auto& tab : *createdTabs) {
        if (tab) {
            tab->OnPurchaseFailed.RemoveAll(this);
            tab->OnPurchasingStarted.RemoveAll(this);
            tab->OnPurchasingFinished.RemoveAll(this);
            tab->OnHidden();
            tab->Object().Destroy();
        }
    }
    createdTabs.reset();
}

void StoreScrollController::Describe(engine::Schema<StoreScrollController>& schema) {
    schema.Field("visibleScrollRect", &StoreScrollController::visibleScrollRect)
        .Field("tabsContainer", &StoreScrollController::tabsContainer)
        .Field("scrollDuration", &StoreScrollController::scrollDuration);
}

engine::RectTransform& StoreScrollController::TabsContainerTransform() const {
    return *tabsContainer->Object().GetComponent<engine::RectTransform>();
}

// Takes its own copy of the tab list and expects the tabs to be laid out, since the padding is
// computed from their widths. The first tab starts as the visible one, which matches the button
// that the navigation controller selects first. Registering comes last, so an update finds the
// state complete.
void StoreScrollController::Initialize(engine::Ref<game::services::IUpdaterService> updater,
                                       const std::vector<engine::Ref<BaseStoreTab>>& tabs) {
    updaterService = updater;
    createdTabs = tabs;
    if (!createdTabs.empty()) {
        FitEndPadding();
        currentVisibleTab = createdTabs.front();
    }
    isAvailable = true;
    updaterService->Register(this);
}

// The padding after the last tab lets it be scrolled to the left edge of the view: at least the rest of the
// view's width past it, which grows on a wide screen, where a narrow last tab would otherwise stop beside
// the one before it, which then fills more of the view.
void StoreScrollController::FitEndPadding() {
    const engine::RectTransform& container = TabsContainerTransform();
    const float scale = container.Object().LocalScale().x;
    const float lastWidth = createdTabs.back()->TabRect().Width();
    engine::Margins padding = tabsContainer->Padding();
    // Padding is in the container's own units, so the view's width is divided by the scale. With a
    // view of 1000 at scale 1, a last tab of 300, left padding 20 and spacing 10, the choices are
    // 310 and 681, and 681 wins. From the last tab's start there are then 981 units of content,
    // and the view needs 980 once the left padding is kept in front of it. Adding 1 before the
    // floor keeps the result from falling short of the exact need.
    const float needed =
        std::floor(std::max(tabsContainer->Spacing() + lastWidth,
                            visibleScrollRect->Width() / scale - lastWidth - padding.left + 1));
    // This runs on every update, so an unchanged value must return before the layout is rebuilt.
    // The exact comparison works because the floored value is whole.
    if (needed == padding.right) {
        return;
    }
    padding.right = needed;
    tabsContainer->SetPadding(padding);
    TabsContainerTransform().RebuildLayout();
}

// The tab in view is the first, from the left, that the view shows whole or that fills at least half of the
// view; when none does (two tabs cut, each filling a little less than half), the light stays. A button
// slides its tab to the view's left edge, where it shows whole or fills the view, so the lit button names the
// tab it brought however narrow that tab is, while a tab dragged a little past its start keeps the light and
// one dragged mostly out of the view hands it on. A tab switched off for want of entries takes no room and
// is never it.
void StoreScrollController::CustomUpdate(float /*deltaTime*/) {
    // False while a button's slide is running, so the tabs that pass by on the way do not take the
    // light.
    if (!isAvailable) {
        return;
    }
    // Fitted again on each update, so the padding follows a change in the width of the view or of
    // the last tab.
    if (!createdTabs.empty() && createdTabs.back()) {
        FitEndPadding();
    }
    const engine::RectTransform& container = TabsContainerTransform();
    const float scale = container.Object().LocalScale().x;
    // The container moves left as the content scrolls, so its negated position is the view's left
    // edge within the content. At x = -300 with a view of 1000, the view covers 300 to 1300.
    const float viewLeft = -container.AnchoredPosition().x;
    const float viewWidth = visibleScrollRect->Width();
    const float viewRight = viewLeft + viewWidth;
    BaseStoreTab* shown = nullptr;
    for (const auto& tab : createdTabs) {
        if (!tab || !tab->Object().IsActiveInHierarchy()) {
            continue;
        }
        const engine::RectTransform& rect = tab->TabRect();
        const float width = rect.Width() * scale;
        // The anchored position is that of the pivot, so the pivot's share of the width is taken
        // off to get the left edge. At 350 with pivot 0.5 and width 300, the tab starts at 200.
        const float left = (rect.AnchoredPosition().x - rect.Pivot().x * rect.Width()) * scale;
        const float visible = std::min(left + width, viewRight) - std::max(left, viewLeft);
        // With the view at 300 to 1300, a tab at 0 to 400 shows 100, which is neither its whole
        // width nor half the view, so it is passed over. The next one, at 400 to 1100, shows all
        // of its 700 and is taken. The one unit of slack keeps a rounding error from making a
        // whole tab count as cut.
        if (visible > 0 && (visible >= width - 1 || visible >= viewWidth / 2)) {
            shown = tab.Get();
            break;
        }
    }
    // Raised only on a change, so a still view sends no events. When no tab qualifies, the current
    // one is kept.
    if (shown && shown != currentVisibleTab.Get()) {
        currentVisibleTab = *shown;
        OnVisibleTabChanged.Raise(*shown);
    }
}

// The lit tab's button slides nothing while the tab's start is in view; once a drag has put its start out of
// the view, the button brings it back.
void StoreScrollController::ScrollTo(BaseStoreTab& tab) {
    engine::RectTransform& container = TabsContainerTransform();
    const float scale = container.Object().LocalScale().x;
    const engine::RectTransform& rect = tab.TabRect();
    // One unit of slack here too: with the view's left edge at 500, a tab that starts at 499 still
    // counts as in view.
    const bool startsInView = (rect.AnchoredPosition().x - rect.Pivot().x * rect.Width()) * scale >=
                              -container.AnchoredPosition().x - 1;
    // Content narrower than the view has nowhere to slide, so that case returns as well, before
    // any state is touched.
    if ((&tab == currentVisibleTab.Get() && startsInView) || container.Width() < visibleScrollRect->Width()) {
        return;
    }
    // A slide still running from an earlier click is stopped first, or two tweens would write the
    // same position.
    engine::KillTweens(this);
    // Set before the slide begins, so that when updates resume and find this tab in view, they
    // raise no change for a button that is already lit.
    currentVisibleTab = tab;
    isAvailable = false;
    // The left padding is taken off so the tab stops with the same gap before it as the first tab
    // has at rest. A tab at 1020 with padding 20 gives a distance of 1000 at scale 1.
    const float target = ScrollDirectionMultiplier *
                         ((tab.TabRect().AnchoredPosition().x - tabsContainer->Padding().left) * scale);
    // The tween keeps its own reference and tests it at each step, because the container may be
    // gone before the slide ends.
    engine::Ref<engine::RectTransform> moved = container;
    engine::TweenValue(this, container.AnchoredPosition().x, target, scrollDuration,
                       [moved](float x) {
                           if (moved) {
                               moved->SetX(x);
                           }
                       })
        .SetId(this)
        .OnComplete({this, [this] { isAvailable = true; }});
}

// The updater is null when Initialize has not run, hence the test. Clearing the tabs and the flag
// makes any later update return at once.
void StoreScrollController::OnHidden() {
    if (updaterService) {
        updaterService->Unregister(this);
    }
    updaterService = nullptr;
    createdTabs.clear();
    currentVisibleTab = nullptr;
    isAvailable = false;
    engine::KillTweens(this);
}

void StoreButtonController::Describe(engine::Schema<StoreButtonController>& schema) {
    schema.Field("targetButton", &StoreButtonController::targetButton)
        .Field("newNotification", &StoreButtonController::newNotification)
        .Field("freeNotification", &StoreButtonController::freeNotification);
}

// A free item takes precedence over a new one: the two marks are never lit together, and with
// neither kind both are off.
void StoreButtonController::Initialize(game::meta::IStoreService& storeService) {
    const bool hasFree = storeService.HasAnyFreeItems();
    newNotification->SetActive(storeService.HasAnyNewItems() && !hasFree);
    freeNotification->SetActive(hasFree);
}

bool StoreButtonController::IsEnabled() const {
    return Object().IsActiveSelf();
}

void StoreButtonController::SetEnabled(bool value) {
    Object().SetActive(value);
}

void NavigationButton::Describe(engine::Schema<NavigationButton>& schema) {
    schema.Field("button", &NavigationButton::button)
        .Field("buttonNameLabels", &NavigationButton::buttonNameLabels)
        .Field("animator", &NavigationButton::animator)
        .Field("notificationNew", &NavigationButton::notificationNew)
        .Field("notificationFree", &NavigationButton::notificationFree);
}

// Follows the same precedence as the store button, but for a single tab. The tab must be set here
// before OnShow, which subscribes to it.
void NavigationButton::Initialize(BaseStoreTab& tab) {
    storeTab = tab;
    const bool hasFree = tab.HasFreeItems();
    notificationNew->SetActive(tab.HasNewItems() && !hasFree);
    notificationFree->SetActive(hasFree);
    SetName(tab.TabName());
}

void NavigationButton::SetName(const std::string& text) {
    for (const auto& label : buttonNameLabels) {
        label->SetText(text);
    }
}

// The animator's parameter holds the selected state and is read back from there.
bool NavigationButton::IsSelected() const {
    return animator->GetBool(SelectedParameter);
}

void NavigationButton::SetSelected(bool value) {
    animator->SetBool(SelectedParameter, value);
}

bool NavigationButton::IsNewNotificationEnabled() const {
    return notificationNew->IsActiveSelf();
}

bool NavigationButton::IsFreeNotificationEnabled() const {
    return notificationFree->IsActiveSelf();
}

// The tab is marked as viewed only while the new mark is lit. When a free item has suppressed that
// mark, the tab is not told, even if it holds new items.
void NavigationButton::SetViewed() {
    if (notificationNew->IsActiveSelf() && storeTab) {
        storeTab->SetViewed();
        notificationNew->SetActive(false);
    }
}

// The free mark goes off at a free purchase. The new mark it suppressed is not lit in its place,
// since that choice is made in Initialize.
void NavigationButton::OnShow() {
    if (storeTab) {
        storeTab->OnFreeItemPurchased.Add(this, [this] {
            if (notificationFree->IsActiveSelf()) {
                notificationFree->SetActive(false);
            }
        });
    }
    button->OnClick.Add(this, [this] {
        if (storeTab) {
            OnClicked.Raise(*storeTab, *this);
        }
    });
}

// The tab reference is cleared last, because it is needed to take the handler off.
void NavigationButton::OnHidden() {
    if (storeTab) {
        storeTab->OnFreeItemPurchased.RemoveAll(this);
    }
    button->OnClick.RemoveAll(this);
    storeTab = nullptr;
}

void NavigationButtonController::Describe(engine::Schema<NavigationButtonController>& schema) {
    schema.Field("buttonsRoot", &NavigationButtonController::buttonsRoot)
        .Field("navigationButtonTemplate", &NavigationButtonController::navigationButtonTemplate);
}

// Creates the buttons in tab order and selects the first. Selecting also marks as viewed, so the
// first tab's new mark is cleared as soon as the screen is built.
void NavigationButtonController::Initialize(const std::vector<engine::Ref<BaseStoreTab>>& tabs) {
    createdButtonsByTab.clear();
    for (const auto& tab : tabs) {
        NavigationButton& button = navigationButtonTemplate.Instantiate(&buttonsRoot->Object());
        button.Object().ResetLocalPlacement();
        button.Initialize(*tab);
        createdButtonsByTab.emplace_back(tab, button);
    }
    if (!createdButtonsByTab.empty()) {
        currentButton = createdButtonsByTab.front().second;
        SetCurrentButtonSelected(true);
    }
}

// Matches by the tab's address and returns null for a tab that has no button, leaving it to the
// caller to decide whether that is an error.
NavigationButton* NavigationButtonController::ButtonOf(const BaseStoreTab& tab) const {
    const auto found =
        std::ranges::find_if(createdButtonsByTab, [&](const auto& pair) { return pair.first.Get() == &tab; });
    return found == createdButtonsByTab.end() ? nullptr : found->second.Get();
}

// Marks the button as viewed on deselecting as well as on selecting. The second call does nothing,
// since the new mark is off by then.
void NavigationButtonController::SetCurrentButtonSelected(bool value) {
    if (!currentButton) {
        throw StoreScreenException("Current navigation button is null");
    }
    currentButton->SetSelected(value);
    currentButton->SetViewed();
}

// The old button is deselected while it is still the current one. Switching to the button already
// selected turns it off and on again, and it ends up selected.
void NavigationButtonController::SwitchButton(NavigationButton& button) {
    SetCurrentButtonSelected(false);
    currentButton = button;
    SetCurrentButtonSelected(true);
}

// The path taken when scrolling changes the visible tab. It does not raise OnClicked, which would
// make the scroll answer its own change with a slide.
void NavigationButtonController::SetButtonSelected(BaseStoreTab& tab) {
    NavigationButton* button = ButtonOf(tab);
    if (!button) {
        throw StoreScreenException("No matching navigation buttons");
    }
    SwitchButton(*button);
}

// The path taken by a click: the button is lit first, then the tab is announced so that the screen
// can scroll to it.
void NavigationButtonController::HandleButtonClicked(BaseStoreTab& tab, NavigationButton& button) {
    SwitchButton(button);
    OnClicked.Raise(tab);
}

void NavigationButtonController::OnShow() {
    for (const auto& [tab, button] : createdButtonsByTab) {
        button->OnShow();
        button->OnClicked.Add(this, &NavigationButtonController::HandleButtonClicked);
    }
}

// Each button loses this controller's handler before it is hidden and destroyed. A button that is
// already gone is skipped.
void NavigationButtonController::OnHidden() {
    for (const auto& [tab, button] : createdButtonsByTab) {
        if (button) {
            button->OnClicked.RemoveAll(this);
            button->OnHidden();
            button->Object().Destroy();
        }
    }
    createdButtonsByTab.clear();
    currentButton = nullptr;
}

void StorePurchaseStatusController::Describe(engine::Schema<StorePurchaseStatusController>& schema) {
    schema.Field("statusTemplate", &StorePurchaseStatusController::statusTemplate)
        .Field("labelRoot", &StorePurchaseStatusController::labelRoot)
        .Field("notEnoughCoinsKey", &StorePurchaseStatusController::notEnoughCoinsKey)
        .Field("notEnoughGemsKey", &StorePurchaseStatusController::notEnoughGemsKey);
}

void StorePurchaseStatusController::Initialize(engine::Ref<game::media::ILocalizationService> localization) {
    localizationService = localization;
}

// Shows one status at a time: a failure that comes while a label is up is dropped, not queued. The
// text is checked before the label is created, so a missing translation throws without leaving an
// empty label behind.
void StorePurchaseStatusController::ShowStatus(const std::string& localizationKey) {
    if (currentStatusLabel) {
        return;
    }
    const std::string text = localizationService->GetTextForKey(localizationKey);
    if (text.empty()) {
        throw StoreScreenException("Can not get text for localization key " + localizationKey);
    }
    StatusLabel& label = statusTemplate.Instantiate(labelRoot.Get());
    label.Object().ResetLocalPlacement();
    label.Initialize(text);
    label.OnLabelHidden.Add(this, &StorePurchaseStatusController::DestroyLabel);
    currentStatusLabel = label;
}

// Called both when the label reports that it has hidden and when the screen closes. The handler
// comes off first, so hiding the label here cannot lead back into this method. Clearing the
// reference is what lets ShowStatus show the next one.
void StorePurchaseStatusController::DestroyLabel() {
    if (currentStatusLabel) {
        currentStatusLabel->OnLabelHidden.RemoveAll(this);
        currentStatusLabel->OnHidden();
        currentStatusLabel->Object().Destroy();
    }
    currentStatusLabel = nullptr;
}

void StorePurchaseStatusController::OnHidden() {
    DestroyLabel();
    localizationService = nullptr;
}

void StoreScreen::Describe(engine::Schema<StoreScreen>& schema) {
    schema.Base<UiBaseItem>()
        .Field("exitButton", &StoreScreen::exitButton)
        .Field("settingsButton", &StoreScreen::settingsButton)
        .Field("currencyPresenter", &StoreScreen::currencyPresenter)
        .Field("storeTabsController", &StoreScreen::storeTabsController)
        .Field("navigationButtonController", &StoreScreen::navigationButtonController)
        .Field("storeScrollController", &StoreScreen::storeScrollController)
        .Field("statusController", &StoreScreen::statusController)
        .Field("contentRootFitter", &StoreScreen::contentRootFitter)
        .Field("touchBlocker", &StoreScreen::touchBlocker);
}

// The records are built before the tabs that read them, and the tabs before the buttons and the
// scroll, because CreatedTabs throws until they exist.
void StoreScreen::Initialize(const std::string& itemAlias,
                             const std::shared_ptr<StoreScreenSettings>& settings) {
    UiItem::Initialize(itemAlias, settings);
    StoreScreenSettings& screen = ItemSettings();
    screen.BuildRecords();
    currencyPresenter->Initialize(*screen.softCurrency, *screen.hardCurrency, *screen.chargesService, false);
    // Passes the records by address, so they must stay in place while the tabs use them. The order
    // of this list does not set the order on the screen.
    storeTabsController->Initialize({&screen.SoftStoreTabSettings(), &screen.HardStoreTabSettings(),
                                     &screen.ChestsStoreTabSettings(), &screen.DailyStoreTabSettings(),
                                     &screen.OffersStoreTabSettings(), &screen.RewardShopStoreTabSettings()});
    navigationButtonController->Initialize(storeTabsController->CreatedTabs());
    storeScrollController->Initialize(screen.updaterService, storeTabsController->CreatedTabs());
    statusController->Initialize(screen.localizationService);
    touchBlocker->Initialize();
    // The fitter is optional, unlike the controllers above, which are used without a test.
    if (contentRootFitter) {
        contentRootFitter->FitChild();
    }
}

// The settings' onShow callback is called last, when all the handlers are in place.
void StoreScreen::OnShow() {
    UiItem::OnShow();
    exitButton->OnClick.Add(this, [this] { ItemSettings().onExitClicked(); });
    settingsButton->OnClick.Add(this, [this] { ItemSettings().onSettingsClicked(); });
    storeTabsController->OnPurchaseFailed.Add(this, &StoreScreen::HandlePurchaseFailed);
    // Blocking goes by purchase id, so a start needs a finish with the same id to release its
    // block.
    storeTabsController->OnPurchasingStarted.Add(this,
                                                 [this](const std::string& id) { touchBlocker->Block(id); });
    storeTabsController->OnPurchasingFinished.Add(
        this, [this](const std::string& id) { touchBlocker->Unblock(id); });
    navigationButtonController->OnClicked.Add(
        this, [this](BaseStoreTab& tab) { storeScrollController->ScrollTo(tab); });
    storeScrollController->OnVisibleTabChanged.Add(
        this, [this](BaseStoreTab& tab) { navigationButtonController->SetButtonSelected(tab); });
    currencyPresenter->OnChargesStoreRequested.Add(this, [] { gui::helpers::GuiHelper::ShowChargesStore(); });
    ItemSettings().onShow();
}

// Takes off each handler that OnShow added, so showing the screen again does not make one click or
// purchase event act twice.
void StoreScreen::OnHidden() {
    exitButton->OnClick.RemoveAll(this);
    settingsButton->OnClick.RemoveAll(this);
    storeTabsController->OnPurchaseFailed.RemoveAll(this);
    storeTabsController->OnPurchasingStarted.RemoveAll(this);
    storeTabsController->OnPurchasingFinished.RemoveAll(this);
    navigationButtonController->OnClicked.RemoveAll(this);
    storeScrollController->OnVisibleTabChanged.RemoveAll(this);
    currencyPresenter->OnChargesStoreRequested.RemoveAll(this);
    ItemSettings().onHidden();
    UiItem::OnHidden();
}

// Only hard and soft payments have a message for a lack of funds. Any other type that arrives here
// is treated as an error and throws.
void StoreScreen::HandlePurchaseFailed(StorePaymentType type) {
    if (type == StorePaymentType::Hard) {
        statusController->ShowGemsNotEnoughLabel();
    } else if (type == StorePaymentType::Soft) {
        statusController->ShowCoinsNotEnoughLabel();
    } else {
        throw StoreScreenException("Can not show status");
    }
}

}  // namespace gui::menus
