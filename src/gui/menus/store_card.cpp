#include "gui/menus/store_card.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/content/settings/store_settings.h"
#include "game/media/sound_manager.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/meta/rewards/chest_service.h"
#include "game/meta/rewards/content_item.h"
#include "game/meta/rewards/content_service.h"
#include "game/meta/store/store_service.h"
#include "game/meta/store/store_services.h"
#include "game/services/cached_services.h"
#include "gui/menus/rewarded_video_button.h"
#include "gui/menus/store_card_cooldown.h"
#include "gui/menus/store_screen.h"
#include "gui/widgets/image_fill_progress_bar.h"

namespace gui::menus {

using game::StorePaymentType;
using game::content::BaseStoreSettings;

namespace {

void SetActiveIf(const engine::Ref<engine::SceneObject>& object, bool value) {
    if (object) {
        object->SetActive(value);
    }
}

}  // namespace

// --- StoreCardPaymentIcon ---

void StoreCardPaymentIcon::Describe(engine::Schema<StoreCardPaymentIcon>& schema) {
    schema.Field("softIcon", &StoreCardPaymentIcon::softIcon)
        .Field("hardIcon", &StoreCardPaymentIcon::hardIcon)
        .Field("adsIcon", &StoreCardPaymentIcon::adsIcon);
}

void StoreCardPaymentIcon::Configure(StorePaymentType paymentType) {
    Object().SetActive(paymentType != StorePaymentType::Free);
    softIcon->SetActive(paymentType == StorePaymentType::Soft);
    hardIcon->SetActive(paymentType == StorePaymentType::Hard);
    adsIcon->SetActive(paymentType == StorePaymentType::Ads);
}

// --- StoreCard ---

void StoreCard::Describe(engine::Schema<StoreCard>& schema) {
    schema.Field("defaultButton", &StoreCard::defaultButton)
        .Field("rewardedVideoButton", &StoreCard::rewardedVideoButton)
        .Field("cardNameLabel", &StoreCard::cardNameLabel)
        .Field("rewardItems", &StoreCard::rewardItems)
        .Field("paymentIcon", &StoreCard::paymentIcon)
        .Field("priceLabel", &StoreCard::priceLabel)
        .Field("discountObject", &StoreCard::discountObject)
        .Field("discountLabel", &StoreCard::discountLabel)
        .Field("freeLabelLocalizationKey", &StoreCard::freeLabelLocalizationKey)
        .Field("cooldownController", &StoreCard::cooldownController)
        .Field("purchasedMark", &StoreCard::purchasedMark)
        .Field("purchaseSound", &StoreCard::purchaseSound)
        .Field("timerObject", &StoreCard::timerObject)
        .Field("timerLabel", &StoreCard::timerLabel)
        .Field("timerFormat", &StoreCard::timerFormat)
        .Field("fullPriceObject", &StoreCard::fullPriceObject)
        .Field("fullPriceLabel", &StoreCard::fullPriceLabel)
        .Field("viewsLabel", &StoreCard::viewsLabel)
        .Field("viewsFormat", &StoreCard::viewsFormat)
        .Field("currentViewsBar", &StoreCard::currentViewsBar)
        .Field("progressBarRoot", &StoreCard::progressBarRoot)
        .Field("readyToCollectMark", &StoreCard::readyToCollectMark)
        .Field("adChestTouchBlocker", &StoreCard::adChestTouchBlocker)
        .Field("adChestTimerRoot", &StoreCard::adChestTimerRoot)
        .Field("adChestTimerLabel", &StoreCard::adChestTimerLabel)
        .Field("adChestTimerFormat", &StoreCard::adChestTimerFormat);
}

namespace {

engine::Ref<game::meta::IAdViewsChestService> AdViews() {
    return game::services::CachedServices::AdViewsChestService();
}

}  // namespace

void StoreCard::ConfigureAdChest() {
    const auto service = AdViews();
    if (!isAdChest || !service) {
        return;
    }
    const bool cooling = service->IsCooldownActive();
    SetActiveIf(adChestTouchBlocker, cooling);
    SetActiveIf(adChestTimerRoot, cooling);
    SetActiveIf(progressBarRoot, !cooling);
    if (cooling && adChestTimerLabel) {
        const engine::TimeSpan remaining = service->CooldownRemainingTime();
        if (remaining.Ticks() > 0) {
            adChestTimerLabel->SetText(remaining.ToString(adChestTimerFormat));
        }
    }
    const int registered = service->RegisteredAdViews();
    const int required = service->RequiredAdViews();
    const bool ready = service->CanGiveReward();
    SetActiveIf(readyToCollectMark, ready);
    defaultButton->SetInteractable(ready);
    if (viewsLabel) {
        viewsLabel->SetText(engine::Format(viewsFormat, registered, required));
    }
    if (currentViewsBar) {
        currentViewsBar->SetCurrentValue(
            required > 0
                ? std::clamp(static_cast<float>(registered) / static_cast<float>(required), 0.0f, 1.0f)
                : 1.0f);
    }
}

void StoreCard::Initialize(const StoreScreenSettings& settings, const BaseStoreSettings& entry,
                           StoreTabType tabType) {
    storeSettings = &entry;
    isDailyDeal = tabType == StoreTabType::DailyDeal;
    isAdChest = tabType == StoreTabType::RewardShop;
    const auto& items = entry.StoreItems();
    if (items.size() > rewardItems.size()) {
        throw StoreScreenException("Incorrect icons or sprites count");
    }
    rewardItemsData.clear();
    for (const auto& item : items) {
        rewardItemsData.push_back(
            RewardItemData::Of(*settings.contentService->GetContentItem(item.Field()), item.Count()));
    }
    for (std::size_t index = 0; index < rewardItems.size(); ++index) {
        rewardItems[index]->Object().SetActive(index < items.size());
        if (index < items.size()) {
            if (items[index].Count() < 1) {
                throw StoreScreenException(
                    engine::Format("Incorrect reward item count (count: {0})", items[index].Count()));
            }
            rewardItems[index]->Show(*settings.contentService, items[index].Field(), items[index].Count());
        }
    }
    if (cardNameLabel) {
        cardNameLabel->SetText(items.empty()
                                   ? entry.StoreId()
                                   : settings.contentService->GetContentItem(items[0].Field())->Name());
    }
    discountObject->SetActive(entry.IsDiscountVisible());
    if (entry.IsDiscountVisible()) {
        discountLabel->SetText(engine::Format("-{0}%", static_cast<int>(std::floor(entry.Discount()))));
    }
    const game::content::PriceSettings price = settings.storeService->GetAppropriatePriceSettings(entry);
    std::string text = game::meta::StorePriceHelper::GetPriceString(price, freeLabelLocalizationKey);
    priceLabel->SetText(text);
    paymentIcon->Configure(price.paymentType);
    // An entry paid by watching a video buys through the video button, and only once the video was watched.
    // The ad chest is paid by the videos counted before: its own button opens it once they are enough.
    const bool isAds = price.paymentType == StorePaymentType::Ads && !isAdChest;
    defaultButton->Object().SetActive(!isAds);
    rewardedVideoButton->Object().SetActive(isAds);
    rewardedVideoButton->Initialize(settings.GetRewardedVideoButtonSettings());
    cooldownController->Initialize(*settings.storePrefs);
    cooldownController->Configure(entry);
    if (purchasedMark) {
        purchasedMark->SetActive(isDailyDeal && settings.storePrefs->IsStoreItemPurchased(entry.StoreId()));
    }
    // An offer's start is stored at its first showing and never restarted here; the offers module decides
    // when it is gone.
    const auto* offer = dynamic_cast<const game::content::OffersStoreSettings*>(&entry);
    offerExpiredDate.reset();
    if (offer && offer->Duration() > 0) {
        game::meta::StorePrefs& prefs = *settings.storePrefs;
        engine::DateTime registered = prefs.GetOfferRegisteredDate(entry.StoreId());
        if (registered == prefs.DefaultRegisteredDate()) {
            prefs.SetOfferRegisteredDate(entry.StoreId());
            registered = prefs.GetOfferRegisteredDate(entry.StoreId());
        }
        offerExpiredDate = registered.AddMinutes(offer->Duration());
    }
    if (timerObject) {
        timerObject->SetActive(offerExpiredDate.has_value());
    }
    const std::string fullPrice = offer && offer->IsFullPriceVisible() && entry.Discount() > 0
                                      ? game::meta::StorePriceHelper::GetFullPriceString(entry)
                                      : std::string();
    if (fullPriceObject) {
        fullPriceObject->SetActive(!fullPrice.empty());
    }
    if (fullPriceLabel) {
        fullPriceLabel->SetText(fullPrice);
    }
    ConfigureAdChest();
    Update(0);
}

void StoreCard::Update(float deltaTime) {
    if (isAdChest && (secondsToRefresh -= deltaTime) <= 0) {
        secondsToRefresh = 1;
        ConfigureAdChest();
    }
    if (!offerExpiredDate || !timerLabel) {
        return;
    }
    // At zero the label keeps its last text.
    const engine::TimeSpan remaining = *offerExpiredDate - engine::Time().Now();
    if (remaining.Ticks() > 0) {
        timerLabel->SetText(remaining.ToString(timerFormat));
    }
}

void StoreCard::OnShow() {
    defaultButton->OnClick.Add(this, [this] {
        if (!isAdChest) {
            OnItemClicked.Raise(*this);
            return;
        }
        // A tap before the views are enough does nothing; the reward given resets them.
        const auto service = AdViews();
        if (!service || !service->CanGiveReward()) {
            return;
        }
        OnItemClicked.Raise(*this);
        service->RegisterRewardGiven();
        ConfigureAdChest();
    });
    if (isAdChest && AdViews()) {
        AdViews()->OnAdViewRegistered().Add(this, &StoreCard::ConfigureAdChest);
    }
    rewardedVideoButton->OnRewardAchieved.Add(this, [this] { OnItemClicked.Raise(*this); });
    // The price gives way to the timer while the card is locked.
    cooldownController->OnCooldownStateChanged.Add(
        this, [this](bool isActive) { priceLabel->Object().SetActive(!isActive); });
    cooldownController->OnShow();
}

void StoreCard::OnHidden() {
    if (isAdChest && AdViews()) {
        AdViews()->OnAdViewRegistered().RemoveAll(this);
    }
    defaultButton->OnClick.RemoveAll(this);
    rewardedVideoButton->OnRewardAchieved.RemoveAll(this);
    rewardedVideoButton->Deinitialize();
    cooldownController->OnCooldownStateChanged.RemoveAll(this);
    cooldownController->OnHidden();
}

void StoreCard::SetAsPurchased() {
    if (purchaseSound) {
        if (const auto sounds = game::services::CachedServices::SoundManager()) {
            sounds->Play(purchaseSound);
        }
    }
    cooldownController->TrySetCooldown();
    if (isDailyDeal && purchasedMark) {
        purchasedMark->SetActive(true);
    }
}

}  // namespace gui::menus
