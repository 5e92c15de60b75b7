/*
 * Turns one store offer into labels, buttons and a countdown, and passes the player's choice on
 * through callbacks or events without granting or charging anything itself. In the popups,
 * Initialize fills the view from the settings, OnShow joins the updater and the buttons, and
 * OnHidden undoes that. The popup and the offer button both work out their end time from the
 * first-show date kept in the store prefs, so reopening an offer does not restart its clock. The
 * tank popup replaces the counters step with a tank, its captain and its name, and the warning
 * popup only forwards two answers.
 */
#include "gui/popups/offer_popups.h"

#include "engine/core/clock.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "framework/util/text_extensions.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/vehicles_service.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/meta/rewards/content_items.h"
#include "game/meta/rewards/content_service.h"
#include "game/meta/rewards/reward.h"
#include "game/meta/store/store_purchasing.h"
#include "game/meta/store/store_services.h"
#include "game/services/cached_services.h"
#include "game/services/ui/formatted_text_field.h"
#include "game/services/ui/touch_components.h"
#include "gui/helpers/gui_helper.h"
#include "gui/menus/hangar.h"
#include "gui/menus/store_card.h"

namespace gui::popups {

namespace CachedServices = game::services::CachedServices;

namespace {

// When the offer was first shown; the first showing stores now.
engine::DateTime FirstShowDate(game::meta::StorePrefs& prefs, const std::string& storeId) {
    // A default-constructed date means that nothing is stored yet. Any other value is returned
    // unchanged, so the prefs are written only on a first showing and later showings keep the same
    // start.
    const engine::DateTime stored = prefs.GetOfferRegisteredDate(storeId);
    if (stored != engine::DateTime()) {
        return stored;
    }
    prefs.SetOfferRegisteredDate(storeId);
    return engine::Time().Now();
}

// Writes the time left until `end` into the label; once it has run out, writes zero the first time only and
// answers true that time.
bool ShowRemaining(engine::Text& label, engine::DateTime end, bool& expiredOnce) {
    // While time is left the text is rewritten on each call: an end of 12:00:00 read at 11:58:30
    // gives 00:01:30. As the pattern leaves out whole days, 26 hours left reads 02:00:00.
    if (end > engine::Time().Now()) {
        label.SetText(framework::ToCountdown(end - engine::Time().Now(), OfferPopup::TimerViewPattern));
        return false;
    }
    // The flag belongs to the caller, which clears it when a new countdown starts. If it stayed
    // set, the zero would not be written and true would not be returned for the new offer.
    if (expiredOnce) {
        return false;
    }
    expiredOnce = true;
    label.SetText(framework::ToCountdown(engine::TimeSpan(), OfferPopup::TimerViewPattern));
    return true;
}

}  // namespace

void OfferPopup::Describe(engine::Schema<OfferPopup>& schema) {
    schema.Base<game::services::UiBaseItem>()
        .Field("timerLabel", &OfferPopup::timerLabel)
        .Field("timerObject", &OfferPopup::timerObject)
        .Field("closeButtons", &OfferPopup::closeButtons)
        .Field("purchaseButton", &OfferPopup::purchaseButton)
        .Field("rewardedVideoButton", &OfferPopup::rewardedVideoButton)
        .Field("priceObject", &OfferPopup::priceObject)
        .Field("priceLabel", &OfferPopup::priceLabel)
        .Field("fullPriceObject", &OfferPopup::fullPriceObject)
        .Field("fullPriceLabel", &OfferPopup::fullPriceLabel)
        .Field("paymentIcons", &OfferPopup::paymentIcons)
        .Field("priceLoadingIndicator", &OfferPopup::priceLoadingIndicator)
        .Field("discountObject", &OfferPopup::discountObject)
        .Field("discountLabel", &OfferPopup::discountLabel)
        .Field("countLabels", &OfferPopup::countLabels)
        .Field("freeLabelLocalizationKey", &OfferPopup::freeLabelLocalizationKey)
        .Field("touchBlocker", &OfferPopup::touchBlocker);
}

bool OfferPopup::HasTimer() const {
    // A duration of zero or less means an offer without a time limit.
    return OfferStoreSettings().Duration() > 0;
}

bool OfferPopup::IsTimerExpired() const {
    // ConfigureTimer sets the date only for an offer with a timer, so HasTimer is asked first;
    // otherwise a default date would count as run out. The end moment itself counts as expired,
    // which matches ShowRemaining.
    return HasTimer() && timerExpiredDate <= engine::Time().Now();
}

bool OfferPopup::IsLastChanceAvailable() const {
    return ItemSettings().offerPopupData.offerPopupSettings.HasLastChance();
}

bool OfferPopup::IsLastChanceActive() const {
    return IsTimerExpired() && IsLastChanceAvailable();
}

void OfferPopup::Initialize(const std::string& itemAlias,
                            const std::shared_ptr<OfferPopupSettings>& settings) {
    // The base call comes first because the Configure steps below read the settings through
    // ItemSettings.
    UiItem::Initialize(itemAlias, settings);
    ConfigureTimer();
    ConfigureDiscount();
    ConfigurePrice();
    ConfigureFullPrice();
    // This call is virtual: TankOfferPopup loads its tank here instead of filling counts. An
    // exception from either version leaves Initialize before the buttons are set up.
    ConfigureCounters();
    rewardedVideoButton->Initialize(settings->rewardedVideoButtonSettings);
    const std::optional<game::content::PriceSettings> price = OfferStoreSettings().GetPriceSettings();
    // A missing price counts as payment None and so falls to the purchase button. Only payment by
    // Ads swaps in the video button, so exactly one of the two is active.
    const game::StorePaymentType payment = price ? price->paymentType : game::StorePaymentType::None;
    for (const auto& icon : paymentIcons) {
        icon->Configure(payment);
    }
    const bool byVideo = payment == game::StorePaymentType::Ads;
    purchaseButton->Object().SetActive(!byVideo);
    rewardedVideoButton->Object().SetActive(byVideo);
    isTimerExpiredOnce = false;
    touchBlocker->Initialize();
}

void OfferPopup::ConfigureTimer() {
    const bool hasTimer = HasTimer();
    timerObject->SetActive(hasTimer);
    if (hasTimer) {
        const OfferPopupSettings& settings = ItemSettings();
        const engine::DateTime shown =
            FirstShowDate(*settings.storePrefs, settings.offerPopupData.offerPopupSettings.StoreId());
        // The duration is in minutes and runs from the first showing, not from this one: first
        // shown at 10:00 with a duration of 90, the offer ends at 11:30 however often it is
        // reopened.
        timerExpiredDate = shown.AddMinutes(OfferStoreSettings().Duration());
    }
}

void OfferPopup::ConfigureDiscount() {
    const bool visible = OfferStoreSettings().IsDiscountVisible();
    discountObject->SetActive(visible);
    if (visible) {
        discountLabel->SetText(OfferStoreSettings().Discount());
    }
}

void OfferPopup::ConfigurePrice() {
    const std::optional<game::content::PriceSettings> price = OfferStoreSettings().GetPriceSettings();
    // Missing price settings and an empty price string are treated alike: ShowPrice then hides the
    // price and the payment icons and turns on the loading indicator, if there is one.
    const std::string text =
        price ? game::meta::StorePriceHelper::GetPriceString(*price, freeLabelLocalizationKey)
              : std::string();
    ShowPrice(!text.empty());
    priceLabel->SetText(text);
}

void OfferPopup::ShowPrice(bool value) {
    priceObject->SetActive(value);
    for (const auto& icon : paymentIcons) {
        icon->Object().SetActive(value);
    }
    helpers::SetActiveIfPresent(priceLoadingIndicator, !value);
}

void OfferPopup::ConfigureFullPrice() {
    const game::content::OffersStoreSettings& offer = OfferStoreSettings();
    // The full price needs both the offer's own flag and a discount above zero; with a discount of
    // 0 the text stays empty and the object is hidden.
    const std::string text = offer.IsFullPriceVisible() && offer.Discount() > 0
                                 ? game::meta::StorePriceHelper::GetFullPriceString(offer)
                                 : std::string();
    fullPriceObject->SetActive(!text.empty());
    fullPriceLabel->SetText(text);
}

void OfferPopup::ConfigureCounters() {
    const auto& items = OfferStoreSettings().StoreItems();
    // The loop below uses one index for both lists, so the sizes must match exactly. Three items
    // with two labels throw here instead of reading past the end of the labels.
    if (items.size() != countLabels.size()) {
        throw OfferPopupException(engine::Format("Can not implement {0} store items for {1} labels",
                                                 items.size(), countLabels.size()));
    }
    for (std::size_t index = 0; index < items.size(); ++index) {
        countLabels[index]->SetText(std::to_string(items[index].Count()));
    }
}

void OfferPopup::OnShow() {
    UiItem::OnShow();
    const OfferPopupSettings& settings = ItemSettings();
    if (settings.onShow) {
        settings.onShow();
    }
    // Unregistering first keeps a single registration when the popup is shown again without having
    // been hidden.
    settings.updaterService->Unregister(this);
    settings.updaterService->Register(this);
    for (const auto& button : closeButtons) {
        button->OnClick.Add(this, &OfferPopup::CloseButton_OnClicked);
    }
    purchaseButton->OnClick.Add(this, &OfferPopup::PurchaseButton_OnClicked);
    // A completed video reaches the same handler as a tap on the purchase button, so the caller
    // gets both through onPurchaseRequested.
    rewardedVideoButton->OnRewardAchieved.Add(this, &OfferPopup::PurchaseButton_OnClicked);
}

void OfferPopup::OnHidden() {
    const OfferPopupSettings& settings = ItemSettings();
    // The callback runs before the teardown, while the popup is still registered and its buttons
    // are still connected.
    if (settings.onHidden) {
        settings.onHidden();
    }
    if (settings.updaterService) {
        settings.updaterService->Unregister(this);
    }
    // Handlers are removed by owner, which works because OnShow added each of them with this.
    for (const auto& button : closeButtons) {
        button->OnClick.RemoveAll(this);
    }
    purchaseButton->OnClick.RemoveAll(this);
    rewardedVideoButton->OnRewardAchieved.RemoveAll(this);
    rewardedVideoButton->Deinitialize();
    UiItem::OnHidden();
}

void OfferPopup::CustomUpdate(float /*deltaTime*/) {
    if (HasTimer()) {
        // The answer is dropped on purpose of the flow here: the popup announces nothing when time
        // runs out, and the expiry matters only when a close is requested.
        ShowRemaining(*timerLabel, timerExpiredDate, isTimerExpiredOnce);
    }
}

void OfferPopup::LockTouches() {
    // Block and Unblock are given the same store id, so each lock has to be paired with an unlock
    // while the popup still holds the same offer.
    touchBlocker->Block(OfferStoreSettings().StoreId());
}

void OfferPopup::UnlockTouches() {
    touchBlocker->Unblock(OfferStoreSettings().StoreId());
}

void OfferPopup::CloseButton_OnClicked() {
    const OfferPopupSettings& settings = ItemSettings();
    if (settings.onCloseRequested) {
        // The flag is worked out at the moment of the tap. It is true only if the offer has a
        // timer, the time is up and a last chance exists, so an untimed offer always sends false.
        settings.onCloseRequested(settings.offerPopupData, IsLastChanceActive());
    }
}

void OfferPopup::PurchaseButton_OnClicked() {
    const OfferPopupSettings& settings = ItemSettings();
    if (settings.onPurchaseRequested) {
        // The popup passes itself along, which lets the caller use LockTouches and UnlockTouches
        // around the purchase.
        settings.onPurchaseRequested(settings.offerPopupData, *this);
    }
}

void TankOfferPopup::Describe(engine::Schema<TankOfferPopup>& schema) {
    schema.Base<OfferPopup>()
        .Field("tankLoader", &TankOfferPopup::tankLoader)
        .Field("commanderLoader", &TankOfferPopup::commanderLoader)
        .Field("tankNameText", &TankOfferPopup::tankNameText);
}

const game::meta::TankUnlockItem& TankOfferPopup::GetTankItem(const std::string& storeItemId) {
    // The reward is kept in a member because the returned reference points into it. A later call
    // replaces the reward, so an earlier reference must not be used after that.
    tankReward = CachedServices::Content()->GenerateReward(storeItemId, 1);
    if (!tankReward || tankReward->IsEmpty()) {
        throw OfferPopupException("Can not implement tank reward");
    }
    // Only the first item of the reward is looked at; a tank unlock further back is not found and
    // ends in the exception below.
    const auto* unlock =
        game::meta::AsKind<game::meta::TankUnlockItem>(game::meta::ItemOf(tankReward->Items().front()));
    if (!unlock) {
        throw OfferPopupException("Can not found tank reward");
    }
    return *unlock;
}

void TankOfferPopup::ConfigureCounters() {
    const auto& items = OfferStoreSettings().StoreItems();
    if (items.empty()) {
        throw OfferPopupException("Can not implement tank store items");
    }
    // Only the offer's first store item is used, and its Field is the id from which the reward is
    // generated.
    const game::meta::TankUnlockItem& unlock = GetTankItem(items.front().Field());
    const game::meta::IVehiclesService& vehicles = *CachedServices::Tanks();
    tankLoader->Initialize(vehicles.GetUiSkinTemplateReference(unlock.TankSkinId()));
    commanderLoader->Initialize(vehicles.GetCaptainUiSkinTemplateReference(unlock.TankSkinId()));
    tankNameText->SetText(unlock.Name());
}

void TankOfferPopup::OnHidden() {
    // The loaders filled in ConfigureCounters are released before the base class runs the hidden
    // callback and its own teardown.
    tankLoader->Deinitialize();
    commanderLoader->Deinitialize();
    OfferPopup::OnHidden();
}

void OfferWarningPopup::Describe(engine::Schema<OfferWarningPopup>& schema) {
    schema.Base<game::services::UiBaseItem>()
        .Field("closeButtons", &OfferWarningPopup::closeButtons)
        .Field("confirmButton", &OfferWarningPopup::confirmButton);
}

void OfferWarningPopup::OnShow() {
    UiItem::OnShow();
    for (const auto& button : closeButtons) {
        // The settings are read when the tap comes, not when the handler is added. An empty
        // callback makes the tap do nothing.
        button->OnClick.Add(this, [this] {
            if (const auto& onClose = ItemSettings().onCloseRequested) {
                onClose();
            }
        });
    }
    confirmButton->OnClick.Add(this, [this] {
        if (const auto& onConfirmed = ItemSettings().onConfirmedCallback) {
            onConfirmed();
        }
    });
}

void OfferWarningPopup::OnHidden() {
    for (const auto& button : closeButtons) {
        button->OnClick.RemoveAll(this);
    }
    confirmButton->OnClick.RemoveAll(this);
    UiItem::OnHidden();
}

void OfferButton::Describe(engine::Schema<OfferButton>& schema) {
    schema.Field("button", &OfferButton::button)
        .Field("timerObject", &OfferButton::timerObject)
        .Field("timerLabel", &OfferButton::timerLabel);
}

bool OfferButton::HasTimer() const {
    return data && data->offerStoreSettings.Duration() > 0;
}

void OfferButton::Initialize(const game::meta::OfferPopupData& offer, game::meta::StorePrefs& prefs,
                             game::services::IUpdaterService& updater) {
    // The offer is copied into the button, while the prefs and the updater are kept as plain
    // pointers and must outlive its use. HasTimer reads this copy, so it has to be set before the
    // timer is configured.
    data = offer;
    storePrefs = &prefs;
    updaterService = &updater;
    isTimerExpiredOnce = false;
    // Removing the handler and the registration before adding them lets Initialize be called again
    // for another offer without doubling taps or updates.
    button->OnClick.RemoveAll(this);
    button->OnClick.Add(this, [this] { OnClicked.Raise(*this); });
    updater.Unregister(this);
    updater.Register(this);
    const bool hasTimer = HasTimer();
    timerObject->SetActive(hasTimer);
    if (hasTimer) {
        // The same store id and duration as in OfferPopup::ConfigureTimer give both countdowns the
        // same end.
        timerExpiredDate = FirstShowDate(prefs, data->offerPopupSettings.StoreId())
                               .AddMinutes(data->offerStoreSettings.Duration());
    }
}

// The null checks allow this to run before Initialize or twice in a row. Once the data is reset
// HasTimer is false, so a late update does nothing.
void OfferButton::OnHidden() {
    if (button) {
        button->OnClick.RemoveAll(this);
    }
    if (updaterService) {
        updaterService->Unregister(this);
    }
    data.reset();
    storePrefs = nullptr;
    updaterService = nullptr;
}

void OfferButton::CustomUpdate(float /*deltaTime*/) {
    // ShowRemaining answers true once per Initialize, so the event is raised a single time
    // although updates go on.
    if (HasTimer() && ShowRemaining(*timerLabel, timerExpiredDate, isTimerExpiredOnce)) {
        OnTimerExpired.Raise(*this);
    }
}

}  // namespace gui::popups
