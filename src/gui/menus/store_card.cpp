/*
 * Turns a store entry and its look into a working card: looks are found by tab and store id, then
 * names, icons, counts, price, discount and colours are written into the scene parts. Each kind of
 * card shares one base path, in which Initialize stores the settings, ConfigureCard fills the
 * parts, OnShow subscribes to the buttons and OnHidden undoes both. Kinds extend that path through
 * virtual steps for the price, the ads button and the click. The entry and look are held by
 * pointer, and the typed layer throws when they are asked for outside the span from Initialize to
 * OnHidden. Offers and the ad chest also refresh a countdown while they live.
 */
#include "gui/menus/store_card.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/core/enum.h"
#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "framework/util/text_extensions.h"
#include "game/content/settings/store_settings.h"
#include "game/media/sound_config.h"
#include "game/media/sound_manager.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/meta/rewards/chest_service.h"
#include "game/meta/store/store_purchasing.h"
#include "game/meta/store/store_services.h"
#include "game/services/ui/formatted_text_field.h"
#include "gui/helpers/gui_helper.h"
#include "gui/menus/store_card_cooldown.h"
#include "gui/widgets/image_fill_progress_bar.h"

namespace gui::menus {

using game::StorePaymentType;
using game::content::BaseStoreSettings;

namespace {

// A video counts as free here because nothing is paid from a balance; callers that need the video
// alone compare with Ads themselves.
bool IsFree(StorePaymentType type) {
    return type == StorePaymentType::Free || type == StorePaymentType::Ads;
}

}  // namespace

// The list is a function-local static, built on the first call and shared afterwards, so the
// returned reference stays valid until static objects are destroyed at exit.
const std::vector<std::string>& ColoredObjectAliases::AllAliases() {
    static const std::vector<std::string> aliases = {
        MainColor, BackgroundColor, BackgroundPatternColor, BackgroundGlowColor, LineColor, MainTextColor};
    return aliases;
}

// Binds each string key to its member for the schema; the key is separate from the C++ name, so
// renaming a member does not change it. The other Describe functions work in the same way.
void ColoredObjectData::Describe(engine::Schema<ColoredObjectData>& schema) {
    schema.Field("alias", &ColoredObjectData::alias).Field("color", &ColoredObjectData::color);
}

void CardColorsConfig::Describe(engine::Schema<CardColorsConfig>& schema) {
    schema.Field("colors", &CardColorsConfig::colors);
}

void ColoredObject::Describe(engine::Schema<ColoredObject>& schema) {
    schema.Field("graphic", &ColoredObject::graphic).Field("colorAlias", &ColoredObject::colorAlias);
}

void ColorChanger::Describe(engine::Schema<ColorChanger>& schema) {
    schema.Field("coloredObjects", &ColorChanger::coloredObjects);
}

// Goes through all graphics for each colour, so one colour can paint several graphics that share
// an alias. A colour whose alias no graphic carries has no effect, and an unset graphic is
// skipped.
void ColorChanger::SetObjectsData(const std::vector<ColoredObjectData>& colors) {
    for (const ColoredObjectData& data : colors) {
        for (const ColoredObject& object : coloredObjects) {
            if (object.colorAlias == data.alias && object.graphic) {
                object.graphic->SetColor(data.color);
            }
        }
    }
}

void CardRewardVisualSettings::Describe(engine::Schema<CardRewardVisualSettings>& schema) {
    schema.Field("cardRewardItemIcon", &CardRewardVisualSettings::cardRewardItemIcon)
        .Field("cardRewardItemNameKey", &CardRewardVisualSettings::cardRewardItemNameKey);
}

void CardVisualSettings::Describe(engine::Schema<CardVisualSettings>& schema) {
    schema.Field("cardTemplate", &CardVisualSettings::cardTemplate)
        .Field("cardRewardItemsSettings", &CardVisualSettings::cardRewardItemsSettings)
        .Field("cardNameLocalizationTerm", &CardVisualSettings::cardNameLocalizationTerm)
        .Field("cardColorsConfig", &CardVisualSettings::cardColorsConfig);
}

void CardVisualSettingsWrapper::Describe(engine::Schema<CardVisualSettingsWrapper>& schema) {
    schema.Field("id", &CardVisualSettingsWrapper::id)
        .Field("settings", &CardVisualSettingsWrapper::settings);
}

void CardVisualSettingsById::Describe(engine::Schema<CardVisualSettingsById>& schema) {
    schema.Field("settings", &CardVisualSettingsById::settings);
}

// Searches in list order, so the first of two looks with the same id wins. The reference points
// into the settings vector and holds only while that vector is not changed; a card keeps such a
// look by address.
const CardVisualSettings& CardVisualSettingsById::GetCardSettingsById(const std::string& id) const {
    if (id.empty()) {
        throw StoreScreenException("Incorrect id was passed");
    }
    const auto found = std::ranges::find_if(
        settings, [&](const CardVisualSettingsWrapper& wrapper) { return wrapper.id == id; });
    if (found == settings.end()) {
        throw StoreScreenException("Settings by id " + id + " was not found");
    }
    return found->settings;
}

void CardVisualSettingsByType::Describe(engine::Schema<CardVisualSettingsByType>& schema) {
    schema.Field("tabType", &CardVisualSettingsByType::tabType)
        .Field("wrapper", &CardVisualSettingsByType::wrapper);
}

void CardVisualSettingsContainer::Describe(engine::Schema<CardVisualSettingsContainer>& schema) {
    schema.Field("settingsContainer", &CardVisualSettingsContainer::settingsContainer);
}

// None is refused before the search, so a record left at its default tab type can never be
// matched. As with ids, the first record for a tab wins and the result is a reference into the
// container.
const CardVisualSettingsById& CardVisualSettingsContainer::GetSettingsByType(StoreTabType tabType) const {
    if (tabType == StoreTabType::None) {
        throw StoreScreenException("Incorrect tab type was passed");
    }
    const auto found = std::ranges::find_if(
        settingsContainer, [&](const CardVisualSettingsByType& byType) { return byType.tabType == tabType; });
    if (found == settingsContainer.end()) {
        throw StoreScreenException(
            engine::Format("Settings by type {0} was not found", engine::EnumName(tabType)));
    }
    return found->wrapper;
}

void RewardItem::Describe(engine::Schema<RewardItem>& schema) {
    schema.Field("nameLabel", &RewardItem::nameLabel)
        .Field("storeItemIcon", &RewardItem::storeItemIcon)
        .Field("countLabel", &RewardItem::countLabel);
}

// The count comes last and is the one step that can throw, so with a count of 0 the name and icon
// have already been replaced when the exception leaves.
void RewardItem::SetData(const RewardItemData& data) {
    SetName(data.name);
    SetSprite(data.icon);
    SetCount(data.count);
}

// An absent name and an empty one are treated alike: the label is switched off and its text
// cleared, so no name from an earlier entry remains. An item without a name label ignores the
// call.
void RewardItem::SetName(const std::optional<std::string>& name) {
    if (!nameLabel) {
        return;
    }
    const bool shown = name && !name->empty();
    nameLabel->Object().SetActive(shown);
    nameLabel->SetText(shown ? *name : std::string());
}

void RewardItem::SetSprite(const engine::Asset<engine::Sprite>& sprite) {
    if (!storeItemIcon) {
        return;
    }
    // An absent sprite switches the image object off, so that no blank picture is drawn in its
    // place.
    storeItemIcon->Object().SetActive(static_cast<bool>(sprite));
    storeItemIcon->SetSprite(sprite);
}

void RewardItem::SetCount(int count) {
    // Checked before the label is looked at, so a bad count is reported even by an item that has
    // no count label.
    if (count < 1) {
        throw StoreScreenException(engine::Format("Incorrect reward item count (count: {0})", count));
    }
    if (countLabel) {
        countLabel->SetText(engine::FormatInteger(count));
        // A single item shows no number: a count of 1 writes the text but hides the label, while a
        // count of 5 shows it.
        countLabel->Object().SetActive(count > 1);
    }
}

void StoreCardPaymentIcon::Describe(engine::Schema<StoreCardPaymentIcon>& schema) {
    schema.Field("softIcon", &StoreCardPaymentIcon::softIcon)
        .Field("hardIcon", &StoreCardPaymentIcon::hardIcon)
        .Field("adsIcon", &StoreCardPaymentIcon::adsIcon);
}

void StoreCardPaymentIcon::SetHidden(bool value) {
    Object().SetActive(!value);
}

// Free hides the whole icon object and leaves the three pictures as they were, which cannot be
// seen. Any other type shows the object and turns on at most one picture; a type that is none of
// the three leaves them all off.
void StoreCardPaymentIcon::Configure(StorePaymentType paymentType) {
    SetHidden(paymentType == StorePaymentType::Free);
    if (paymentType == StorePaymentType::Free) {
        return;
    }
    softIcon->SetActive(paymentType == StorePaymentType::Soft);
    hardIcon->SetActive(paymentType == StorePaymentType::Hard);
    adsIcon->SetActive(paymentType == StorePaymentType::Ads);
}

void CardPricePanel::Describe(engine::Schema<CardPricePanel>& schema) {
    schema.Field("icon", &CardPricePanel::icon).Field("label", &CardPricePanel::label);
}

void CardPricePanel::SetActive(bool value) {
    Object().SetActive(value);
}

// Hides the label alone, so the payment icon stays. This is separate from SetActive on the whole
// panel: a cooldown can cover the amount without disturbing whether the card has a price.
void CardPricePanel::SetPriceHidden(bool value) {
    label->Object().SetActive(!value);
}

void CardPricePanel::Configure(StorePaymentType paymentType, const std::string& text) {
    icon->Configure(paymentType);
    label->SetText(text);
}

// Registers the fields all kinds share, under the schema of the concrete card. It is a member of
// the base because the fields are private to it, and each kind calls it first in its own Describe.
template <class Card>
void BaseStoreCard::DescribeBase(engine::Schema<Card>& schema) {
    using Self = BaseStoreCard;
    schema.Field("defaultButton", &Self::defaultButton)
        .Field("rewardedVideoButton", &Self::rewardedVideoButton)
        .Field("hasNameLabel", &Self::hasNameLabel)
        .Field("cardNameLabel", &Self::cardNameLabel)
        .Field("cardPricePanel", &Self::cardPricePanel)
        .Field("priceLoadingIndicator", &Self::priceLoadingIndicator)
        .Field("rewardItems", &Self::rewardItems)
        .Field("colorChanger", &Self::colorChanger)
        .Field("discountObject", &Self::discountObject)
        .Field("discountLabel", &Self::discountLabel)
        .Field("freeLabelLocalizationKey", &Self::freeLabelLocalizationKey)
        .Field("cooldownController", &Self::cooldownController)
        .Field("purchaseSound", &Self::purchaseSound);
}

// Keeps the addresses of both arguments and copies neither. It runs before the typed layer stores
// its state, so CurrentStoreSettings would still throw here; steps that need the entry belong in
// OnInitialized. The store prefs pointer is dereferenced and must not be null.
void BaseStoreCard::Initialize(const BaseCardSettings& settings, const CardVisualSettings& look) {
    cardSettings = &settings;
    visualSettings = &look;
    rewardedVideoButton->Initialize(settings.rewardedVideoButtonSettings);
    cooldownController->Initialize(*settings.storePrefs);
}

// Can be run again on a card already filled, as the ad chest does after each registered video, so
// each step sets its part both ways instead of assuming a fresh template.
void BaseStoreCard::ConfigureCard() {
    const CardVisualSettings& look = *visualSettings;
    const BaseStoreSettings& entry = CurrentStoreSettings();
    // The choice of button goes through a virtual call, since a chest has to look through all its
    // prices and not just one.
    SetAdsButtonAvailable(GetAdsButtonAvailability());
    cardName = look.cardNameLocalizationTerm.empty()
                   ? std::string()
                   : cardSettings->getLocalizedName(look.cardNameLocalizationTerm);
    if (hasNameLabel && cardNameLabel) {
        cardNameLabel->SetText(cardName);
    }
    // Icons and names come from the look alone; the entry gives only the counts.
    const auto& items = entry.StoreItems();
    // All three lists are read with the same index below, so they must have equal length: an entry
    // with 3 items needs 3 item looks and 3 item widgets. The check stands before the clear, so a
    // mismatch leaves the previous reward data in place.
    if (items.size() != rewardItems.size() || static_cast<int>(items.size()) != look.ItemsCount()) {
        throw StoreScreenException("Incorrect icons or sprites count");
    }
    rewardItemsData.clear();
    for (std::size_t index = 0; index < items.size(); ++index) {
        const CardRewardVisualSettings& itemLook = look.cardRewardItemsSettings[index];
        std::optional<std::string> name;
        // An empty key leaves the name unset, which hides the item's label rather than asking for
        // the translation of an empty key.
        if (!itemLook.cardRewardItemNameKey.empty()) {
            name = cardSettings->getLocalizedName(itemLook.cardRewardItemNameKey);
        }
        rewardItemsData.push_back(
            {.name = name, .icon = itemLook.cardRewardItemIcon, .count = items[index].Count()});
        rewardItems[index]->SetData(rewardItemsData.back());
    }
    discountObject->SetActive(entry.IsDiscountVisible());
    if (entry.IsDiscountVisible()) {
        // Rounded down, so a discount of 24.9 is shown as 24 and the badge does not promise more
        // than the entry gives.
        discountLabel->SetTextParameters(engine::FloorToInt(entry.Discount()));
    }
    // Virtual: a chest lays out its further prices in this step, after the base has filled the
    // main panel.
    ConfigurePrice();
    if (look.cardColorsConfig && colorChanger) {
        colorChanger->SetObjectsData(look.cardColorsConfig->colors);
    }
    cooldownController->Configure(entry);
}

// An entry without a price answers false here and gets the default button; it is ConfigurePrice
// that then rejects it with an exception.
bool BaseStoreCard::GetAdsButtonAvailability() const {
    const auto price = CurrentStoreSettings().GetPriceSettings();
    return price && price->paymentType == StorePaymentType::Ads;
}

bool BaseStoreCard::IsFreeEntry() const {
    const auto price = CurrentStoreSettings().GetPriceSettings();
    return price && IsFree(price->paymentType);
}

// Exactly one of the two buttons is active after this call, so a card never offers both ways of
// being taken at once.
void BaseStoreCard::SetAdsButtonAvailable(bool value) {
    isAdsButtonAvailable = value;
    defaultButton->Object().SetActive(!value);
    rewardedVideoButton->Object().SetActive(value);
}

// The price panel and the loading indicator exclude each other; a card without an indicator simply
// shows no price.
void BaseStoreCard::SetHasPrice(bool value) {
    cardPricePanel->SetActive(value);
    helpers::SetActiveIfPresent(priceLoadingIndicator, !value);
}

void BaseStoreCard::ConfigurePrice() {
    const auto price = CurrentStoreSettings().GetPriceSettings();
    if (!price) {
        throw game::meta::StoreException("Incorrect payment type");
    }
    const std::string text = game::meta::StorePriceHelper::GetPriceString(*price, freeLabelLocalizationKey);
    // An empty price string means there is nothing to show yet, so the loading indicator takes the
    // panel's place. The panel is configured all the same, and calling ConfigurePrice again once a
    // text exists swaps them back.
    SetHasPrice(!text.empty());
    cardPricePanel->Configure(price->paymentType, text);
}

// Both buttons lead to the same virtual handler, so a kind that overrides Button_OnClicked, as the
// ad chest does, changes the response to either. OnHidden removes these subscriptions; showing
// twice without it would add them a second time.
void BaseStoreCard::OnShow() {
    rewardedVideoButton->OnRewardAchieved.Add(this, &BaseStoreCard::Button_OnClicked);
    defaultButton->OnClick.Add(this, &BaseStoreCard::Button_OnClicked);
    // The price gives way to the cooldown's timer while the card is locked.
    cooldownController->OnCooldownStateChanged.Add(
        this, [this](bool isActive) { cardPricePanel->SetPriceHidden(isActive); });
    // Comes after the subscription above, so that a cooldown state raised from within this call
    // already reaches the price panel.
    cooldownController->OnShow();
}

void BaseStoreCard::Button_OnClicked() {
    OnItemClicked.Raise(*this);
}

// Undoes OnShow and Initialize together. Afterwards CardSettings would dereference a null pointer,
// so an override must finish its work with the settings before calling this.
void BaseStoreCard::OnHidden() {
    rewardedVideoButton->OnRewardAchieved.RemoveAll(this);
    defaultButton->OnClick.RemoveAll(this);
    cooldownController->OnCooldownStateChanged.RemoveAll(this);
    rewardedVideoButton->Deinitialize();
    cooldownController->OnHidden();
    cardSettings = nullptr;
    visualSettings = nullptr;
}

void BaseStoreCard::SetAsPurchased() {
    if (purchaseSound) {
        game::media::PlayIfPresent(purchaseSound);
    }
    cooldownController->TrySetCooldown();
}

template <class Record>
const BaseStoreSettings& TypedStoreCard<Record>::CurrentStoreSettings() const {
    return State().StoreSettings();
}

// The state is stored only after the base is set up and before OnInitialized, so that hook can use
// both CardSettings and State. The record is copied into the card, but the entry and look it
// points to are not.
template <class Record>
void TypedStoreCard<Record>::Initialize(const BaseCardSettings& settings, const Record& state) {
    BaseStoreCard::Initialize(settings, state.VisualSettings());
    stateSettings.emplace(state);
    OnInitialized();
}

// The state goes first, so IsInitialized is already false while the base tears down. Kinds that
// need State for their own cleanup must do it before calling this.
template <class Record>
void TypedStoreCard<Record>::OnHidden() {
    stateSettings.reset();
    BaseStoreCard::OnHidden();
}

// Throws instead of returning a stale record, so code that may run outside the card's span has to
// ask IsInitialized first.
template <class Record>
const Record& TypedStoreCard<Record>::State() const {
    if (!stateSettings) {
        throw StoreScreenException("Incorrect settings was passed");
    }
    return *stateSettings;
}

// The member templates are defined in this source, so other sources can link only to the
// instantiations made here. A new kind of card with its own record needs a line of its own.
template class TypedStoreCard<DefaultStoreCardStateSettings>;
template class TypedStoreCard<ChestStoreCardStateSettings>;
template class TypedStoreCard<DailyStoreCardStateSettings>;
template class TypedStoreCard<OfferStoreCardStateSettings>;
template class TypedStoreCard<AdChestStoreCardStateSettings>;

void DefaultStoreCard::Describe(engine::Schema<DefaultStoreCard>& schema) {
    DescribeBase(schema);
}

void ChestStoreCard::Describe(engine::Schema<ChestStoreCard>& schema) {
    DescribeBase(schema);
    schema.Field("priceSeparatorTemplate", &ChestStoreCard::priceSeparatorTemplate);
}

bool ChestStoreCard::IsFreeEntry() const {
    return std::ranges::any_of(
        State().StoreSettings().Prices(),
        [](const game::content::PriceSettings& price) { return IsFree(price.paymentType); });
}

// One video price among several is enough to switch the whole card to the rewarded-video button.
bool ChestStoreCard::GetAdsButtonAvailability() const {
    return std::ranges::any_of(
        State().StoreSettings().Prices(),
        [](const game::content::PriceSettings& price) { return price.paymentType == StorePaymentType::Ads; });
}

void ChestStoreCard::ConfigurePrice() {
    BaseStoreCard::ConfigurePrice();
    const auto& prices = State().StoreSettings().Prices();
    CardPricePanel& main = GetCardPricePanel();
    engine::SceneObject* parent = main.Object().Parent();
    // The further prices stand after the first, each behind a separator; made once and then reused.
    while (additionalPricePanels.size() + 1 < prices.size()) {
        if (priceSeparatorTemplate) {
            engine::SceneObject& separator = priceSeparatorTemplate.Instantiate(parent);
            separator.ResetLocalPlacement();
        }
        engine::SceneObject& copy = engine::Clone(main.Object(), {parent});
        additionalPricePanels.emplace_back(*copy.GetComponent<CardPricePanel>());
    }
    for (std::size_t index = 1; index < prices.size(); ++index) {
        const std::string text =
            game::meta::StorePriceHelper::GetPriceString(prices[index], FreeLabelLocalizationKey());
        // Panels are offset by one from prices, since the first price sits in the main panel:
        // price 1 uses panel 0 and price 2 uses panel 1.
        CardPricePanel& panel = *additionalPricePanels[index - 1];
        // A copy takes over the main panel's state at the moment of cloning, so its visibility is
        // set from its own text each time.
        panel.SetActive(!text.empty());
        panel.Configure(prices[index].paymentType, text);
    }
}

void DailyStoreCard::Describe(engine::Schema<DailyStoreCard>& schema) {
    DescribeBase(schema);
    schema.Field("animator", &DailyStoreCard::animator);
}

const std::string& DailyStoreCard::StoreItemId() const {
    return CurrentStoreSettings().StoreId();
}

// The purchased state is read back from the prefs after the base is configured, so a deal bought
// earlier is covered again when the card is rebuilt.
void DailyStoreCard::ConfigureCard() {
    BaseStoreCard::ConfigureCard();
    SetPurchased(CardSettings().storePrefs->IsStoreItemPurchased(StoreItemId()));
}

void DailyStoreCard::SetAsPurchased() {
    BaseStoreCard::SetAsPurchased();
    SetPurchased(true);
}

void DailyStoreCard::SetPurchased(bool value) {
    animator->SetBool(PurchasedTriggerId, value);
    // The cover must take the next touch, so the state is entered now rather than in the animation phase.
    if (value) {
        animator->Play("purchased");
    }
}

void OfferStoreCard::Describe(engine::Schema<OfferStoreCard>& schema) {
    DescribeBase(schema);
    schema.Field("timerObject", &OfferStoreCard::timerObject)
        .Field("timerLabel", &OfferStoreCard::timerLabel)
        .Field("timerFormat", &OfferStoreCard::timerFormat)
        .Field("fullPriceObject", &OfferStoreCard::fullPriceObject)
        .Field("fullPriceLabel", &OfferStoreCard::fullPriceLabel);
}

// A duration of zero or less means the offer has no time limit. Reads State, so it throws outside
// the card's span.
bool OfferStoreCard::HasTimer() const {
    return State().StoreSettings().Duration() > 0;
}

// Both conditions are needed: without a discount the full price would equal the one already shown.
bool OfferStoreCard::HasFullPrice() const {
    const auto& offer = State().StoreSettings();
    return offer.IsFullPriceVisible() && offer.Discount() > 0;
}

// The updater is optional; without it the timer is written once by ConfigureCard and does not
// count down. The flag remembers whether registration took place, so OnHidden unregisters only
// what was registered.
void OfferStoreCard::OnInitialized() {
    if (CardSettings().updaterService) {
        CardSettings().updaterService->Register(this);
        isRegistered = true;
    }
}

void OfferStoreCard::OnHidden() {
    // Must come before the base call, which drops the settings that hold the updater. The flag is
    // tested first, so a card that was never initialized does not reach CardSettings.
    if (isRegistered && CardSettings().updaterService) {
        CardSettings().updaterService->Unregister(this);
    }
    isRegistered = false;
    TypedStoreCard::OnHidden();
}

void OfferStoreCard::ConfigureCard() {
    BaseStoreCard::ConfigureCard();
    ConfigureTimer();
    ConfigureFullPrice();
}

// The start is stored at the first showing and never restarted here; the offers module decides when the
// offer is gone.
void OfferStoreCard::ConfigureTimer() {
    timerObject->SetActive(HasTimer());
    if (!HasTimer()) {
        return;
    }
    game::meta::StorePrefs& prefs = *CardSettings().storePrefs;
    const std::string& id = CurrentStoreSettings().StoreId();
    engine::DateTime registered = prefs.GetOfferRegisteredDate(id);
    // The default date marks an offer not yet shown. The date is read back after being stored, so
    // the card counts from the very value that later showings will read.
    if (registered == prefs.DefaultRegisteredDate()) {
        prefs.SetOfferRegisteredDate(id);
        registered = prefs.GetOfferRegisteredDate(id);
    }
    // The duration is in minutes: an offer first shown at 10:00 with a duration of 90 expires at
    // 11:30, however often the card is rebuilt in between.
    timerExpiredDate = registered.AddMinutes(State().StoreSettings().Duration());
    // Writes the label at once, so it does not show the template's text until the updater's next
    // call.
    CustomUpdate(0);
}

// An empty text stands both for an offer without a full price and for a price string that came
// back empty; either way the object is hidden.
void OfferStoreCard::ConfigureFullPrice() {
    const std::string text = HasFullPrice()
                                 ? game::meta::StorePriceHelper::GetFullPriceString(CurrentStoreSettings())
                                 : std::string();
    fullPriceObject->SetActive(!text.empty());
    fullPriceLabel->SetText(text);
}

// Works from the clock and not from the elapsed time passed in, so missed or irregular calls
// cannot make the countdown drift. IsInitialized is tested first because HasTimer would throw
// without a state.
void OfferStoreCard::CustomUpdate(float /*deltaTime*/) {
    if (!IsInitialized() || !HasTimer()) {
        return;
    }
    // At zero the label keeps its last text.
    const engine::TimeSpan remaining = timerExpiredDate - engine::Time().Now();
    if (remaining > engine::TimeSpan::Zero()) {
        timerLabel->SetText(framework::ToCountdown(remaining, timerFormat));
    }
}

void AdChestStoreCard::Describe(engine::Schema<AdChestStoreCard>& schema) {
    DescribeBase(schema);
    schema.Field("animator", &AdChestStoreCard::animator)
        .Field("viewsLabel", &AdChestStoreCard::viewsLabel)
        .Field("currentViewsBar", &AdChestStoreCard::currentViewsBar)
        .Field("progressBarRoot", &AdChestStoreCard::progressBarRoot)
        .Field("touchBlocker", &AdChestStoreCard::touchBlocker)
        .Field("timerLabelRoot", &AdChestStoreCard::timerLabelRoot)
        .Field("timerLabel", &AdChestStoreCard::timerLabel)
        .Field("timerFormat", &AdChestStoreCard::timerFormat);
}

// Safe to ask at any time: outside the card's span, or without a service, the answer is false.
bool AdChestStoreCard::IsEnoughViews() const {
    return IsInitialized() && State().adViewsChestService && State().adViewsChestService->CanGiveReward();
}

void AdChestStoreCard::OnInitialized() {
    RefreshTimer();
}

void AdChestStoreCard::ConfigureCard() {
    BaseStoreCard::ConfigureCard();
    ConfigureViews();
}

// During a cooldown the blocker and timer replace the progress bar; otherwise, or without a
// service, the bar is shown. It runs on initialization and then about once a second from Update.
void AdChestStoreCard::RefreshTimer() {
    const auto& service = State().adViewsChestService;
    const bool active = service && service->IsCooldownActive();
    helpers::SetActiveIfPresent(touchBlocker, active);
    helpers::SetActiveIfPresent(timerLabelRoot, active);
    helpers::SetActiveIfPresent(progressBarRoot, !active);
    if (active) {
        const engine::TimeSpan remaining = service->CooldownRemainingTime();
        if (remaining > engine::TimeSpan::Zero()) {
            timerLabel->SetText(framework::ToCountdown(remaining, timerFormat));
        }
    }
}

void AdChestStoreCard::ConfigureViews() {
    const auto& service = State().adViewsChestService;
    if (!service) {
        return;
    }
    if (IsEnoughViews()) {
        animator->SetTrigger(ReadyToCollectTriggerId);
    } else {
        // Withdraws the trigger left by an earlier configuration, for instance once the reward has
        // been given and the views no longer suffice.
        animator->ResetTrigger(ReadyToCollectTriggerId);
    }
    const int registered = service->RegisteredAdViews();
    const int required = service->RequiredAdViews();
    viewsLabel->SetTextParameters(registered, required);
    // The bar takes a fraction: 3 of 5 views gives 0.6, and 7 of 5 is held at 1. A requirement of
    // zero shows a full bar and avoids dividing by zero.
    currentViewsBar->SetCurrentValue(
        required > 0 ? engine::Clamp01(static_cast<float>(registered) / static_cast<float>(required)) : 1.0f);
}

void AdChestStoreCard::OnShow() {
    BaseStoreCard::OnShow();
    if (State().adViewsChestService) {
        State().adViewsChestService->OnAdViewRegistered().Add(this, &AdChestStoreCard::ConfigureCard);
    }
    isShown = true;
    // Waits a full second, since the timer was already written on initialization.
    secondsToRefresh = 1;
}

void AdChestStoreCard::OnHidden() {
    isShown = false;
    // Unsubscribes while the state is still held; after the base call State would throw and the
    // service could not be reached.
    if (IsInitialized() && State().adViewsChestService) {
        State().adViewsChestService->OnAdViewRegistered().RemoveAll(this);
    }
    TypedStoreCard::OnHidden();
}

void AdChestStoreCard::Button_OnClicked() {
    // A tap before the views are enough does nothing; the reward given resets them.
    if (!IsEnoughViews()) {
        return;
    }
    // The listeners may hide or destroy this card during the raise, so a reference to the card and
    // one to the service are taken beforehand and nothing is read from the state until both are
    // checked again.
    engine::Ref<AdChestStoreCard> self = *this;
    const engine::Ref<game::meta::IAdViewsChestService> service = State().adViewsChestService;
    OnItemClicked.Raise(*this);
    // Follows the raise, so listeners still find the views sufficient. It goes through the local
    // reference and therefore happens even if the card has been hidden meanwhile.
    service->RegisterRewardGiven();
    if (self && IsInitialized()) {
        ConfigureCard();
    }
}

void AdChestStoreCard::Update(float deltaTime) {
    if (!isShown || !IsInitialized()) {
        return;
    }
    secondsToRefresh -= deltaTime;
    if (secondsToRefresh <= 0) {
        // Starts a fresh second and drops the overshoot: with steps of 0.3 the refresh comes after
        // 1.2 seconds. The remaining time is read from the service, so the error does not build up
        // in the label.
        secondsToRefresh = 1;
        RefreshTimer();
    }
}

}  // namespace gui::menus
