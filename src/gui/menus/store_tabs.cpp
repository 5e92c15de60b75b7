/*
 * Builds a store tab's cards from its record, carries a click on a card through confirmation and
 * purchase, and takes everything down when the tab hides. Initialize picks the typed tab that fits
 * the record, stores the shared and typed pointers, and then lets OnInitialized create the cards;
 * OnShow starts listening to them. A click ends in Purchase, whose callback updates the card and
 * raises the tab's events. OnHidden destroys the cards and drops the record, so a tab has to be
 * initialized again before its next showing.
 */
#include "gui/menus/store_tabs.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/schema.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/util/text_extensions.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/services/ui/layout_components.h"
#include "gui/helpers/store_helper.h"

namespace gui::menus {

using game::StorePaymentType;
using game::content::BaseStoreSettings;

namespace {

// Lays a tab out now, so that the strip knows its width before it is first drawn.
void FitHorizontally(engine::RectTransform& contentRoot, engine::RectTransform& tabRect,
                     game::services::LayoutContentSizeFitter* sizeFitter) {
    // The fitter runs last, so it works on layouts that are already rebuilt; a tab without one
    // just keeps the rebuilt layout.
    contentRoot.RebuildLayout();
    tabRect.RebuildLayout();
    if (sizeFitter) {
        sizeFitter->FitHorizontal();
    }
}

}  // namespace

void BaseStoreTab::Describe(engine::Schema<BaseStoreTab>& schema) {
    schema.Field("useTabName", &BaseStoreTab::useTabName)
        .Field("tabNameLabel", &BaseStoreTab::tabNameLabel)
        .Field("visualSettingsContainer", &BaseStoreTab::visualSettingsContainer);
}

engine::RectTransform& BaseStoreTab::TabRect() const {
    return *Object().GetComponent<engine::RectTransform>();
}

void BaseStoreTab::Initialize(const AnyStoreTabSettings& tabSettings, const std::string& localizeKey) {
    // The variant holds pointers, and the type of the one it holds decides which TypedStoreTab is
    // looked up on this same object. A chest record on an offers tab finds no such component and
    // throws before anything is stored. The pointer itself must not be null.
    std::visit(
        [&]<class TabSettings>(const TabSettings* record) {
            auto* typed = Object().GetComponent<TypedStoreTab<TabSettings>>();
            if (!typed) {
                throw StoreScreenException("Incorrect settings was passed");
            }
            typed->Initialize(*record, localizeKey);
        },
        tabSettings);
}

void BaseStoreTab::InitializeShared(const StoreTabSettings& tabSettings, const std::string& localizeKey) {
    // A pointer, not a copy: the record has to stay in place until OnHidden clears it.
    settings = &tabSettings;
    // Without a localizing function the key itself becomes the name.
    tabName = settings->getLocalizedName ? settings->getLocalizedName(localizeKey) : localizeKey;
    if (useTabName && tabNameLabel) {
        tabNameLabel->SetText(tabName);
    }
    // This only forgets the cards; destroying them is OnHidden's work, which therefore has to come
    // before another Initialize.
    createdCards.clear();
}

const CardVisualSettings& BaseStoreTab::LookOf(const BaseStoreSettings& entry) const {
    // The look is found in two steps, by the tab's type and then by the entry's id, so the same id
    // can look different in another tab.
    return visualSettingsContainer->GetSettingsByType(TabType()).GetCardSettingsById(entry.StoreId());
}

BaseStoreCard& BaseStoreTab::InstantiateCard(const CardVisualSettings& look, const BaseStoreSettings& entry,
                                             engine::SceneObject& root) {
    BaseStoreCard& card = look.cardTemplate.Instantiate(&root);
    card.Object().ResetLocalPlacement();
    card.Object().SetName(entry.StoreId());  // So that scripts can find it.
    return card;
}

// A card that AddCard has not listed is out of OnHidden's reach, so it is destroyed here before
// the throw; otherwise it would stay in the scene.
void BaseStoreTab::RefuseCard(BaseStoreCard& card) {
    card.Object().Destroy();
    throw StoreScreenException("Incorrect settings was passed");
}

// Configuring comes before listing, so createdCards holds configured cards only. Clicks are not
// heard until OnShow.
void BaseStoreTab::AddCard(BaseStoreCard& card) {
    card.ConfigureCard();
    createdCards.emplace_back(card);
}

void BaseStoreTab::OnShow() {
    for (const auto& card : createdCards) {
        card->OnItemClicked.Add(this, &BaseStoreTab::HandleCardClicked);
        card->OnShow();
    }
}

void BaseStoreTab::DestroyCard(BaseStoreCard& card) {
    // Unsubscribing first keeps a card that is going away from starting a purchase.
    card.OnItemClicked.RemoveAll(this);
    card.OnHidden();
    card.Object().Destroy();
}

void BaseStoreTab::RemoveCard(BaseStoreCard& card) {
    // The search precedes the destruction because it compares the pointers the references give. A
    // card that is not listed is still destroyed.
    const auto found = std::ranges::find(createdCards, &card, [](const auto& ref) { return ref.Get(); });
    DestroyCard(card);
    if (found != createdCards.end()) {
        createdCards.erase(found);
    }
}

void BaseStoreTab::OnHidden() {
    for (const auto& card : createdCards) {
        if (card) {
            DestroyCard(*card);
        }
    }
    createdCards.clear();
    // The confirmation callback reads this null as a sign that the tab was hidden while the popup
    // was open.
    settings = nullptr;
}

// Needs the record only while there are cards; after OnHidden the list is empty, so the null
// settings are not touched.
void BaseStoreTab::SetViewed() {
    for (const auto& card : createdCards) {
        if (card) {
            settings->storePrefs->SetStoreItemViewed(card->CurrentStoreSettings().StoreId());
        }
    }
}

void BaseStoreTab::HandleCardClicked(BaseStoreCard& card) {
    const BaseStoreSettings& entry = card.CurrentStoreSettings();
    if (!gui::helpers::StoreHelper::IsNeedConfirmationPopup(entry)) {
        Purchase(card);
        return;
    }
    // The popup answers later, when the tab may be hidden or the card destroyed. The references
    // and the settings check turn such a late answer into nothing.
    engine::Ref<BaseStoreTab> self = *this;
    engine::Ref<BaseStoreCard> confirmed = card;
    gui::helpers::StoreHelper::ShowConfirmationPopup(entry, card, [self, confirmed](bool canPay) {
        if (!self || !confirmed || !self->settings) {
            return;
        }
        if (canPay) {
            self->Purchase(*confirmed);
            return;
        }
        // The entry is read again from the card, and its price tells listeners which kind of
        // payment fell short.
        const BaseStoreSettings& wanted = confirmed->CurrentStoreSettings();
        self->OnPurchaseFailed.Raise(self->settings->getAppropriatePriceSettings(wanted).paymentType);
    });
}

// The touch blocker holds from here until the purchase's callback, whatever it reports.
void BaseStoreTab::Purchase(BaseStoreCard& card) {
    // A copy, because the callback may run after the card is gone, and the finished event must
    // carry the same id as the started one.
    const std::string storeId = card.CurrentStoreSettings().StoreId();
    OnPurchasingStarted.Raise(storeId);
    engine::Ref<BaseStoreTab> self = *this;
    engine::Ref<BaseStoreCard> bought = card;
    gui::helpers::StoreHelper::PurchaseItem(card.CurrentStoreSettings(),
                                            [self, bought, storeId](bool success) {
                                                // The card is updated before the finished event.
                                                // That update may destroy the card, as the offers
                                                // tab does, so only the copied id is used
                                                // afterwards. The event is raised for a failed
                                                // purchase too.
                                                if (success && self && bought) {
                                                    self->HandleItemPurchased(*bought);
                                                }
                                                if (self) {
                                                    self->OnPurchasingFinished.Raise(storeId);
                                                }
                                            });
}

void BaseStoreTab::HandleItemPurchased(BaseStoreCard& card) {
    // Asked before SetAsPurchased, so the answer describes the entry as it was bought.
    if (card.IsFreeEntry()) {
        OnFreeItemPurchased.Raise();
    }
    card.SetAsPurchased();
}

template <class TabSettings>
void TypedStoreTab<TabSettings>::Initialize(const TabSettings& tabSettings, const std::string& localizeKey) {
    // OnInitialized comes last because it reads the typed record and adds cards to the list that
    // InitializeShared empties.
    InitializeShared(tabSettings, localizeKey);
    typedSettings = &tabSettings;
    OnInitialized();
}

template <class TabSettings>
void TypedStoreTab<TabSettings>::OnHidden() {
    // An override that still needs the typed record has to use it before calling this one.
    typedSettings = nullptr;
    BaseStoreTab::OnHidden();
}

// The template bodies live in this source file, so a new record type needs its own line here or
// its tab will not link.
template class TypedStoreTab<DefaultStoreTabSettings>;
template class TypedStoreTab<ChestStoreTabSettings>;
template class TypedStoreTab<DailyStoreTabSettings>;
template class TypedStoreTab<OfferStoreTabSettings>;
template class TypedStoreTab<RewardShopStoreTabSettings>;

template <class TabSettings, class Entry, class Card>
void RowStoreTab<TabSettings, Entry, Card>::Describe(engine::Schema<RowStoreTab>& schema) {
    schema.template Base<SingleContainerStoreTab<TabSettings>>();
}

template <class TabSettings, class Entry, class Card>
void RowStoreTab<TabSettings, Entry, Card>::OnInitialized() {
    storeSettings = this->TypedSettings().getStoreItems();
    this->template ConfigureCards<Card>(storeSettings);
}

template <class TabSettings, class Entry, class Card>
void RowStoreTab<TabSettings, Entry, Card>::OnHidden() {
    storeSettings.clear();
    SingleContainerStoreTab<TabSettings>::OnHidden();
}

template class RowStoreTab<DefaultStoreTabSettings, BaseStoreSettings, DefaultStoreCard>;
template class RowStoreTab<ChestStoreTabSettings, game::content::ChestStoreSettings, ChestStoreCard>;
template class RowStoreTab<OfferStoreTabSettings, game::content::OffersStoreSettings, OfferStoreCard>;

void DailyStoreTab::Describe(engine::Schema<DailyStoreTab>& schema) {
    schema.Base<SingleContainerStoreTab<DailyStoreTabSettings>>().Field("timerLabel",
                                                                        &DailyStoreTab::timerLabel);
}

// The entries come first: a period that ran out has made the store draw new deals already.
void DailyStoreTab::OnInitialized() {
    // From here CustomUpdate is called until OnHidden unregisters the tab.
    TypedSettings().updaterService->Register(this);
    storeSettings = TypedSettings().getStoreItems();
    ConfigureCards<DailyStoreCard>(storeSettings);
    ConfigureTimer();
}

// Continues the stored period or starts a new one. With a duration of 1440 minutes and a start on
// Monday at 10:00, opening on Tuesday at 09:00 leaves one hour, while opening at 10:01 starts a
// fresh 24 hours. At exactly 10:00 the old period still stands, with nothing left.
void DailyStoreTab::ConfigureTimer() {
    game::meta::StorePrefs& prefs = *TypedSettings().storePrefs;
    const double duration = TypedSettings().getTimerDuration();
    engine::DateTime registered = prefs.GetDailyDealsRegisteredDate();
    const engine::DateTime now = engine::Time().Now();
    if (registered == prefs.DefaultRegisteredDate() || now > registered.AddMinutes(duration)) {
        prefs.SetDailyDealsRegisteredDate();
        registered = now;
    }
    timerExpiredDate = registered.AddMinutes(duration);
    // Fills the label at once instead of waiting for the first update.
    CustomUpdate(0);
}

// At zero the label keeps its last text; the next showing starts a new period.
void DailyStoreTab::CustomUpdate(float /*deltaTime*/) {
    // Measured against the clock rather than summed from frame times, so skipped updates cause no
    // drift.
    const engine::TimeSpan remaining = timerExpiredDate - engine::Time().Now();
    if (remaining > engine::TimeSpan::Zero() && timerLabel) {
        timerLabel->SetText(framework::ToCountdown(remaining, TimerViewPattern));
    }
}

void DailyStoreTab::OnHidden() {
    // Skipped for a tab that holds no record. Unregistering precedes the base call, which drops
    // the record the updater is reached through.
    if (IsInitialized() && TypedSettings().updaterService) {
        TypedSettings().updaterService->Unregister(this);
    }
    storeSettings.clear();
    SingleContainerStoreTab::OnHidden();
}

void OffersStoreTab::Describe(engine::Schema<OffersStoreTab>& schema) {
    schema.Base<SingleContainerStoreTab<OfferStoreTabSettings>>();
}

// An offer that is not sold again leaves the strip at once, so that it cannot be bought twice.
void OffersStoreTab::HandleItemPurchased(BaseStoreCard& card) {
    // The base goes first because it still reads and marks the card, which RemoveCard destroys.
    BaseStoreTab::HandleItemPurchased(card);
    if (card.CurrentStoreSettings().Consumable()) {
        return;
    }
    RemoveCard(card);
}

void MultipleContainerStoreTab::Describe(engine::Schema<MultipleContainerStoreTab>& schema) {
    schema.Base<BaseStoreTab>()
        .Field("contentRoot", &MultipleContainerStoreTab::contentRoot)
        .Field("cardsRoots", &MultipleContainerStoreTab::cardsRoots)
        .Field("sizeFitter", &MultipleContainerStoreTab::sizeFitter);
}

void MultipleContainerStoreTab::OnInitialized() {
    storeSettings = TypedSettings().getStoreItems();
    // Also keeps the division below from dividing by zero when there are no roots.
    if (storeSettings.empty() || cardsRoots.empty()) {
        Object().SetActive(false);
        return;
    }
    // Cards per root, rounded up, with the roots filled in order. Seven entries on three roots
    // give (7 + 3 - 1) / 3 = 3, so indices 0 to 2 go to the first root, 3 to 5 to the second and 6
    // to the third. Rounding up keeps index / rows below the number of roots. Four entries give 2,
    // and the third root stays empty.
    const std::size_t rows = (storeSettings.size() + cardsRoots.size() - 1) / cardsRoots.size();
    for (std::size_t index = 0; index < storeSettings.size(); ++index) {
        CreateCard<DefaultStoreCard>(*storeSettings[index], *cardsRoots[index / rows]);
    }
    FitHorizontally(*contentRoot, TabRect(), sizeFitter.Get());
}

void MultipleContainerStoreTab::OnHidden() {
    storeSettings.clear();
    TypedStoreTab::OnHidden();
}

void RewardShopStoreTab::Describe(engine::Schema<RewardShopStoreTab>& schema) {
    schema.Base<BaseStoreTab>()
        .Field("contentRoot", &RewardShopStoreTab::contentRoot)
        .Field("adChestRoot", &RewardShopStoreTab::adChestRoot)
        .Field("sizeFitter", &RewardShopStoreTab::sizeFitter);
}

void RewardShopStoreTab::OnInitialized() {
    storeSettings = TypedSettings().getStoreItems();
    // With no entries the tab stays active and is still laid out, unlike the tab with several
    // roots, which switches itself off.
    for (const game::content::RewardShopStoreSettings* entry : storeSettings) {
        CreateCard<AdChestStoreCard>(*entry, *adChestRoot, TypedSettings().adViewsChestService);
    }
    FitHorizontally(*contentRoot, TabRect(), sizeFitter.Get());
}

void RewardShopStoreTab::OnHidden() {
    storeSettings.clear();
    TypedStoreTab::OnHidden();
}

void StoreTabTemplateByType::Describe(engine::Schema<StoreTabTemplateByType>& schema) {
    schema.Field("storeTabType", &StoreTabTemplateByType::storeTabType)
        .Field("tabTemplate", &StoreTabTemplateByType::tabTemplate)
        .Field("localizeKey", &StoreTabTemplateByType::localizeKey);
}

void StoreTabsConfig::Describe(engine::Schema<StoreTabsConfig>& schema) {
    schema.Field("storeTabTemplates", &StoreTabsConfig::storeTabTemplates);
}

}  // namespace gui::menus
