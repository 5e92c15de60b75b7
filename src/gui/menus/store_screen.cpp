#include "gui/menus/store_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/store_settings.h"
#include "game/flow/helpers/store_helper.h"
#include "game/media/localization_service.h"
#include "game/media/sound_manager.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/meta/rewards/chest_service.h"
#include "game/meta/rewards/content_item.h"
#include "game/meta/rewards/content_service.h"
#include "game/meta/store/store_service.h"
#include "game/meta/store/store_services.h"
#include "game/services/cached_services.h"
#include "gui/menus/content_item_view.h"
#include "gui/menus/main_screen.h"
#include "gui/menus/store_card_cooldown.h"
#include "gui/widgets/image_fill_progress_bar.h"

namespace gui::menus {

using game::StorePaymentType;
using game::content::BaseStoreSettings;

namespace {

// The modules answer copies; cards keep the section's own records, which live as long as the store. The
// store's own search leaves the daily deals out, so each section is searched by itself.
template <class Module>
std::vector<const BaseStoreSettings*> Entries(game::meta::IStoreService& /*store*/, Module& module) {
    const std::vector<const BaseStoreSettings*> records = module.Settings();
    std::vector<const BaseStoreSettings*> entries;
    for (const auto& entry : module.GetAvailableItems()) {
        const auto found = std::ranges::find_if(
            records, [&](const BaseStoreSettings* record) { return record->StoreId() == entry.StoreId(); });
        if (found == records.end()) {
            throw game::meta::StoreException("Store settings not found : store id - " + entry.StoreId());
        }
        entries.push_back(*found);
    }
    return entries;
}

std::string Localized(const StoreScreenSettings& settings, const std::string& key) {
    return settings.localizationService ? settings.localizationService->GetTextForKey(key) : key;
}

}  // namespace

// --- Settings ---

RewardedVideoButtonSettings StoreScreenSettings::GetRewardedVideoButtonSettings() const {
    RewardedVideoButtonSettings settings;
    settings.placementName = "ads_popup_store_daily_offer";
    settings.advertisingManager = advertisingManager;
    settings.updaterService = updaterService;
    settings.onNoInternetConnection = onNoInternetConnection;
    settings.onNoAdAvaliable = onNoAdAvaliable;
    return settings;
}

const BaseCardSettings& StoreScreenSettings::CardSettings() const {
    if (!cardSettings) {
        cardSettings = BaseCardSettings{
            .storePrefs = storePrefs,
            .rewardedVideoButtonSettings = GetRewardedVideoButtonSettings(),
            .updaterService = updaterService,
            .getLocalizedName = [localization = localizationService](const std::string& key) {
                return localization ? localization->GetTextForKey(key) : key;
            }};
    }
    return *cardSettings;
}

std::vector<const BaseStoreSettings*> StoreScreenSettings::GetStoreItems(StoreTabType type) const {
    game::meta::IStoreService& store = *storeService;
    switch (type) {
        case StoreTabType::Soft:
            return Entries(store, store.Soft());
        case StoreTabType::Hard:
            return Entries(store, store.Hard());
        case StoreTabType::Chests:
            return Entries(store, store.Chests());
        case StoreTabType::DailyDeal:
            return Entries(store, store.DailyDeals());
        case StoreTabType::Offer:
            return Entries(store, store.Offers());
        case StoreTabType::RewardShop:
            return Entries(store, store.RewardShop());
        case StoreTabType::None:
            break;
    }
    throw StoreScreenException("There is no settings for tab");
}

bool StoreScreenSettings::ContainsNewItems(StoreTabType type) const {
    game::meta::IStoreService& store = *storeService;
    switch (type) {
        case StoreTabType::Soft:
            return store.Soft().ContainsNewStoreItems();
        case StoreTabType::Hard:
            return store.Hard().ContainsNewStoreItems();
        case StoreTabType::Chests:
            return store.Chests().ContainsNewStoreItems();
        case StoreTabType::DailyDeal:
            return store.DailyDeals().ContainsNewStoreItems();
        case StoreTabType::Offer:
            return store.Offers().ContainsNewStoreItems();
        case StoreTabType::RewardShop:
            return store.RewardShop().ContainsNewStoreItems();
        case StoreTabType::None:
            break;
    }
    return false;
}

bool StoreScreenSettings::ContainsFreeItems(StoreTabType type) const {
    game::meta::IStoreService& store = *storeService;
    switch (type) {
        case StoreTabType::Soft:
            return store.Soft().ContainsFreeStoreItems();
        case StoreTabType::Hard:
            return store.Hard().ContainsFreeStoreItems();
        case StoreTabType::Chests:
            return store.Chests().ContainsFreeStoreItems();
        case StoreTabType::DailyDeal:
            return store.DailyDeals().ContainsFreeStoreItems();
        case StoreTabType::Offer:
            return store.Offers().ContainsFreeStoreItems();
        case StoreTabType::RewardShop:
            return store.RewardShop().ContainsFreeStoreItems();
        case StoreTabType::None:
            break;
    }
    return false;
}

// --- StoreTab ---

void StoreTab::Describe(engine::Schema<StoreTab>& schema) {
    schema.Field("tabNameLabel", &StoreTab::tabNameLabel)
        .Field("timerLabel", &StoreTab::timerLabel)
        .Field("cardsRoot", &StoreTab::cardsRoot)
        .Field("visualSettingsContainer", &StoreTab::visualSettingsContainer);
}

void StoreTab::Initialize(const StoreScreenSettings& screenSettings, StoreTabType type,
                          const std::string& name) {
    settings = &screenSettings;
    tabType = type;
    tabName = name;
    tabNameLabel->SetText(name);
    const auto entries = screenSettings.GetStoreItems(type);
    const CardVisualSettingsById& looks = visualSettingsContainer->GetSettingsByType(type);
    for (const BaseStoreSettings* entry : entries) {
        const CardVisualSettings& look = looks.GetCardSettingsById(entry->StoreId());
        BaseStoreCard& card = look.cardTemplate.Instantiate(cardsRoot.Get());
        card.Object().ResetLocalPlacement();
        card.Object().SetName(entry->StoreId());  // So scripts can find it.
        card.Initialize(screenSettings.CardSettings(), CreateStateSettings(*entry, look));
        card.ConfigureCard();
        createdCards.emplace_back(card);
    }
    // The entries come first: a period that ran out has made the store draw new deals already.
    if (timerLabel) {
        timerLabel->Object().SetActive(type == StoreTabType::DailyDeal);
    }
    if (type == StoreTabType::DailyDeal) {
        ConfigureTimer();
    }
    // A tab is as wide as its row of cards; one without entries is left out of the strip.
    auto* layout = cardsRoot->GetComponent<engine::HorizontalLayout>();
    float cardsWidth = 0;
    for (const auto& card : createdCards) {
        cardsWidth += card->Object().GetComponent<engine::RectTransform>()->Width();
    }
    const float spacing = layout ? layout->Spacing() : 0;
    const float count = static_cast<float>(createdCards.size());
    // Never narrower than its title, which would hang over the strip's edge when scrolled to.
    const auto* title = tabNameLabel->Object().Parent()->GetComponent<engine::RectTransform>();
    Object().GetComponent<engine::RectTransform>()->SetWidth(
        std::max(cardsWidth + std::max(0.0f, count - 1) * spacing + 60, title ? title->Width() : 0.0f));
    Object().SetActive(!createdCards.empty() || type == StoreTabType::RewardShop);
}

// Each kind of card takes the state of its own kind; the tab's type says which kind its entries are.
std::unique_ptr<IStoreCardStateSettings> StoreTab::CreateStateSettings(const BaseStoreSettings& entry,
                                                                       const CardVisualSettings& look) const {
    using namespace game::content;
    const auto as = [&]<class T>(std::type_identity<T>) -> const T& {
        const auto* typed = dynamic_cast<const T*>(&entry);
        if (!typed) {
            throw StoreScreenException("Incorrect settings was passed");
        }
        return *typed;
    };
    switch (tabType) {
        case StoreTabType::Chests:
            return std::make_unique<ChestStoreCardStateSettings>(as(std::type_identity<ChestStoreSettings>()),
                                                                 look);
        case StoreTabType::DailyDeal:
            return std::make_unique<DailyStoreCardStateSettings>(as(std::type_identity<DailyStoreSettings>()),
                                                                 look);
        case StoreTabType::Offer:
            return std::make_unique<OfferStoreCardStateSettings>(
                as(std::type_identity<OffersStoreSettings>()), look);
        case StoreTabType::RewardShop:
            return std::make_unique<AdChestStoreCardStateSettings>(
                as(std::type_identity<RewardShopStoreSettings>()), look, settings->adViewsChestService);
        case StoreTabType::Soft:
        case StoreTabType::Hard:
        case StoreTabType::None:
            break;
    }
    return std::make_unique<DefaultStoreCardStateSettings>(entry, look);
}

bool StoreTab::HasNewItems() const {
    return settings && settings->ContainsNewItems(tabType);
}

bool StoreTab::HasFreeItems() const {
    return settings && settings->ContainsFreeItems(tabType);
}

void StoreTab::SetViewed() {
    for (const auto& card : createdCards) {
        if (card) {
            settings->storePrefs->SetStoreItemViewed(card->CurrentStoreSettings().StoreId());
        }
    }
}

// The period starts when the tab is first shown, and again at the first showing after it ran out.
void StoreTab::ConfigureTimer() {
    game::meta::StorePrefs& prefs = *settings->storePrefs;
    const double duration =
        settings->externalGameSettingsService
            ? settings->externalGameSettingsService->DailyDealsStoreSettingsContainer().Duration()
            : 0;
    engine::DateTime registered = prefs.GetDailyDealsRegisteredDate();
    const engine::DateTime now = engine::Time().Now();
    if (registered == prefs.DefaultRegisteredDate() || now > registered.AddMinutes(duration)) {
        prefs.SetDailyDealsRegisteredDate();
        registered = now;
    }
    timerExpiredDate = registered.AddMinutes(duration);
    Update(0);
}

void StoreTab::Update(float /*deltaTime*/) {
    if (tabType != StoreTabType::DailyDeal || !timerLabel || !settings) {
        return;
    }
    // At zero the label keeps its last text; the next showing starts a new period.
    const engine::TimeSpan remaining = timerExpiredDate - engine::Time().Now();
    if (remaining.Ticks() > 0) {
        timerLabel->SetText(remaining.ToString(TimerViewPattern));
    }
}

void StoreTab::OnShow() {
    isShown = true;
    for (const auto& card : createdCards) {
        card->OnItemClicked.Add(this, &StoreTab::HandleCardClicked);
        card->OnShow();
    }
}

void StoreTab::OnHidden() {
    isShown = false;
    for (const auto& card : createdCards) {
        if (card) {
            card->OnItemClicked.RemoveAll(this);
            card->OnHidden();
            card->Object().Destroy();
        }
    }
    createdCards.clear();
}

void StoreTab::HandleCardClicked(BaseStoreCard& card) {
    const BaseStoreSettings& entry = card.CurrentStoreSettings();
    if (!game::flow::StoreHelper::IsNeedConfirmationPopup(entry)) {
        Purchase(card);
        return;
    }
    engine::Ref<StoreTab> self = *this;
    engine::Ref<BaseStoreCard> confirmed = card;
    game::flow::StoreHelper::ShowConfirmationPopup(entry, card, [self, confirmed](bool canPay) {
        if (!self || !confirmed) {
            return;
        }
        if (canPay) {
            self->Purchase(*confirmed);
            return;
        }
        const BaseStoreSettings& bought = confirmed->CurrentStoreSettings();
        self->OnPurchaseFailed.Raise(
            self->settings->storeService->GetAppropriatePriceSettings(bought).paymentType);
    });
}

void StoreTab::Purchase(BaseStoreCard& card) {
    const std::string storeId = card.CurrentStoreSettings().StoreId();
    OnPurchasingStarted.Raise(storeId);
    engine::Ref<StoreTab> self = *this;
    engine::Ref<BaseStoreCard> bought = card;
    game::flow::StoreHelper::PurchaseItem(card.CurrentStoreSettings(), [self, bought, storeId](bool success) {
        if (success && self && bought) {
            self->HandleItemPurchased(*bought);
        }
        if (self) {
            self->OnPurchasingFinished.Raise(storeId);
        }
    });
}

void StoreTab::HandleItemPurchased(BaseStoreCard& card) {
    const BaseStoreSettings& entry = card.CurrentStoreSettings();
    const auto isFree = [](StorePaymentType type) {
        return type == StorePaymentType::Free || type == StorePaymentType::Ads;
    };
    bool free = false;
    if (const auto* multiple = dynamic_cast<const game::content::ChestStoreSettings*>(&entry)) {
        free = std::ranges::any_of(multiple->Prices(), [&](const game::content::PriceSettings& price) {
            return isFree(price.paymentType);
        });
    } else if (const auto price = entry.GetPriceSettings()) {
        free = isFree(price->paymentType);
    }
    if (free) {
        OnFreeItemPurchased.Raise();
    }
    card.SetAsPurchased();
    // A bought offer that is not sold again leaves the strip at once, so it cannot be bought twice.
    if (tabType == StoreTabType::Offer && !entry.Consumable()) {
        const auto found = std::ranges::find(createdCards, &card, [](const auto& ref) { return ref.Get(); });
        card.OnItemClicked.RemoveAll(this);
        card.OnHidden();
        card.Object().Destroy();
        if (found != createdCards.end()) {
            createdCards.erase(found);
        }
    }
}

void StoreTabTemplateByType::Describe(engine::Schema<StoreTabTemplateByType>& schema) {
    schema.Field("storeTabType", &StoreTabTemplateByType::storeTabType)
        .Field("tabTemplate", &StoreTabTemplateByType::tabTemplate)
        .Field("localizeKey", &StoreTabTemplateByType::localizeKey);
}

// --- NavigationButton ---

void NavigationButton::Describe(engine::Schema<NavigationButton>& schema) {
    schema.Field("button", &NavigationButton::button)
        .Field("buttonNameLabels", &NavigationButton::buttonNameLabels)
        .Field("selectedMark", &NavigationButton::selectedMark)
        .Field("notificationNew", &NavigationButton::notificationNew)
        .Field("notificationFree", &NavigationButton::notificationFree);
}

void NavigationButton::Initialize(StoreTab& tab) {
    storeTab = tab;
    const bool hasFree = tab.HasFreeItems();
    notificationNew->SetActive(tab.HasNewItems() && !hasFree);
    notificationFree->SetActive(hasFree);
    for (const auto& label : buttonNameLabels) {
        label->SetText(tab.TabName());
    }
}

void NavigationButton::SetSelected(bool value) {
    selectedMark->SetActive(value);
    if (value && notificationNew->IsActiveSelf() && storeTab && storeTab->Object().IsActiveSelf()) {
        storeTab->SetViewed();
        notificationNew->SetActive(false);
    }
}

void NavigationButton::OnShow() {
    if (storeTab) {
        storeTab->OnFreeItemPurchased.Add(this, [this] { notificationFree->SetActive(false); });
    }
}

void NavigationButton::OnHidden() {
    if (storeTab) {
        storeTab->OnFreeItemPurchased.RemoveAll(this);
    }
}

// --- StoreScreen ---

void StoreScreen::Describe(engine::Schema<StoreScreen>& schema) {
    schema.Base<UiBaseItem>()
        .Field("exitButton", &StoreScreen::exitButton)
        .Field("settingsButton", &StoreScreen::settingsButton)
        .Field("currencyPresenter", &StoreScreen::currencyPresenter)
        .Field("storeTabTemplates", &StoreScreen::storeTabTemplates)
        .Field("tabsScroll", &StoreScreen::tabsScroll)
        .Field("buttonsRoot", &StoreScreen::buttonsRoot)
        .Field("navigationButtonTemplate", &StoreScreen::navigationButtonTemplate)
        .Field("touchBlocker", &StoreScreen::touchBlocker)
        .Field("statusLabel", &StoreScreen::statusLabel)
        .Field("notEnoughCoinsKey", &StoreScreen::notEnoughCoinsKey)
        .Field("notEnoughGemsKey", &StoreScreen::notEnoughGemsKey);
}

void StoreScreen::Initialize(const std::string& itemAlias,
                             const std::shared_ptr<StoreScreenSettings>& settings) {
    UiItem::Initialize(itemAlias, settings);
    StoreScreenSettings& screen = ItemSettings();
    currencyPresenter->Initialize(*screen.softCurrency, *screen.hardCurrency, *screen.chargesService, true);
    if (storeTabTemplates.empty()) {
        throw StoreScreenException("There are no created tabs");
    }
    for (const StoreTabTemplateByType& entry : storeTabTemplates) {
        StoreTab& tab = entry.tabTemplate.Instantiate(&tabsScroll->Content().Object());
        tab.Object().ResetLocalPlacement();
        tab.Initialize(screen, entry.storeTabType, Localized(screen, entry.localizeKey));
        createdTabs.emplace_back(tab);
        NavigationButton& button = navigationButtonTemplate.Instantiate(buttonsRoot.Get());
        button.Object().ResetLocalPlacement();
        button.Initialize(tab);
        createdButtons.emplace_back(button);
    }
    touchBlocker->SetActive(false);
    statusLabel->Object().SetActive(false);
    SelectButton(*createdTabs.front());
}

void StoreScreen::OnShow() {
    UiItem::OnShow();
    exitButton->OnClick.Add(this, [this] {
        if (ItemSettings().onExitClicked) {
            ItemSettings().onExitClicked();
        }
    });
    settingsButton->OnClick.Add(this, [this] {
        if (ItemSettings().onSettingsClicked) {
            ItemSettings().onSettingsClicked();
        }
    });
    currencyPresenter->OnChargesStoreRequested.Add(this, [this] {
        if (ItemSettings().onChargesStoreClicked) {
            ItemSettings().onChargesStoreClicked();
        }
    });
    for (const auto& tab : createdTabs) {
        tab->OnShow();
        tab->OnPurchaseFailed.Add(this, &StoreScreen::HandlePurchaseFailed);
        tab->OnPurchasingStarted.Add(this, [this](const std::string& id) {
            runningPurchases.push_back(id);
            touchBlocker->SetActive(true);
        });
        tab->OnPurchasingFinished.Add(this, [this](const std::string& id) {
            if (const auto found = std::ranges::find(runningPurchases, id); found != runningPurchases.end()) {
                runningPurchases.erase(found);
            }
            touchBlocker->SetActive(!runningPurchases.empty());
        });
    }
    for (const auto& button : createdButtons) {
        button->OnShow();
        button->GetButton().OnClick.Add(this, [this, tab = engine::Ref<StoreTab>(*button->Tab())] {
            if (tab) {
                ScrollTo(*tab);
            }
        });
    }
    if (ItemSettings().onShow) {
        ItemSettings().onShow();
    }
}

void StoreScreen::OnHidden() {
    exitButton->OnClick.RemoveAll(this);
    settingsButton->OnClick.RemoveAll(this);
    currencyPresenter->OnChargesStoreRequested.RemoveAll(this);
    for (const auto& button : createdButtons) {
        if (button) {
            button->GetButton().OnClick.RemoveAll(this);
            button->OnHidden();
        }
    }
    if (ItemSettings().onHidden) {
        ItemSettings().onHidden();
    }
    for (const auto& tab : createdTabs) {
        if (tab) {
            tab->OnPurchaseFailed.RemoveAll(this);
            tab->OnPurchasingStarted.RemoveAll(this);
            tab->OnPurchasingFinished.RemoveAll(this);
            tab->OnHidden();
        }
    }
    UiItem::OnHidden();
}

void StoreScreen::ScrollTo(StoreTab& tab) {
    SelectButton(tab);
    engine::RectTransform& content = tabsScroll->Content();
    const float visible = tabsScroll->Object().GetComponent<engine::RectTransform>()->Width();
    const float target = tab.Object().GetComponent<engine::RectTransform>()->AnchoredPosition().x -
                         tab.Object().GetComponent<engine::RectTransform>()->Width() *
                             tab.Object().GetComponent<engine::RectTransform>()->Pivot().x;
    const float limit = std::max(0.0f, content.Width() - visible);
    content.SetAnchoredPosition({-std::clamp(target, 0.0f, limit), content.AnchoredPosition().y});
    trackedScrollX = content.AnchoredPosition().x;
}

void StoreScreen::SelectButton(StoreTab& tab) {
    for (const auto& button : createdButtons) {
        button->SetSelected(button->Tab() == &tab);
    }
}

void StoreScreen::HandlePurchaseFailed(StorePaymentType type) {
    if (type == StorePaymentType::Hard) {
        ShowStatus(notEnoughGemsKey);
    } else if (type == StorePaymentType::Soft) {
        ShowStatus(notEnoughCoinsKey);
    } else {
        throw StoreScreenException("Can not show status");
    }
}

void StoreScreen::ShowStatus(const std::string& localizationKey) {
    if (statusTimeLeft > 0) {
        return;
    }
    statusLabel->SetText(Localized(ItemSettings(), localizationKey));
    statusLabel->Object().SetActive(true);
    statusTimeLeft = statusSeconds;
}

void StoreScreen::Update(float deltaTime) {
    if (tabsScroll && !createdTabs.empty()) {
        const float x = tabsScroll->Content().AnchoredPosition().x;
        if (trackedScrollX && std::abs(*trackedScrollX - x) > 0.5f) {
            // The first tab that starts inside the view, or the last one when the strip is at its end.
            StoreTab* visible = nullptr;
            for (const auto& tab : createdTabs) {
                if (tab && tab->Object().IsActiveSelf()) {
                    visible = tab.Get();
                    if (tab->Object().GetComponent<engine::RectTransform>()->AnchoredPosition().x >= -x - 1) {
                        break;
                    }
                }
            }
            if (visible) {
                SelectButton(*visible);
            }
        }
        trackedScrollX = x;
    }
    if (statusTimeLeft > 0) {
        statusTimeLeft -= deltaTime;
        if (statusTimeLeft <= 0) {
            statusLabel->Object().SetActive(false);
        }
    }
}

}  // namespace gui::menus
