/*
 * Sets up the store and carries out its purchases. Setup builds a module for each section, the
 * offers popup and the payment helper, and the later queries and purchases go through them, so
 * InitializeService has to run first. A purchase builds the reward, holds it as pending, takes the
 * price, reports the sale and shows a popup whose closing completes the pending reward.
 * ApplyRewards follows much the same path but takes no payment.
 */
#include "game/meta/store/store_services.h"

#include <stdexcept>

#include "engine/assets/assets.h"
#include "engine/core/enum.h"
#include "engine/core/text.h"
#include "game/analytics/analytics_ids.h"
#include "game/analytics/custom_analytics_service.h"
#include "game/content/external_game_settings_service.h"
#include "game/media/localization_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/meta/rewards/content_service.h"
#include "game/meta/rewards/pending_reward.h"
#include "game/meta/rewards/reward_popups.h"
#include "game/meta/store/store_purchasing.h"
#include "game/services/cached_services.h"

namespace game::meta {
namespace {

using content::BaseStoreSettings;
namespace CachedServices = services::CachedServices;

// The record that every store card template gives its cooldown controller.
constexpr std::string_view CardCooldownPath = "ui/menus/store_card_cooldown";

// What a bought item brings: its reward from the content service, the popup that shows it, and the
// purchase's analytics.
namespace StoreRewardsHelper {

void SendPurchaseEvent(const char* eventId, const BaseStoreSettings& settings) {
    analytics::DataObject data;
    data.Add("store_id", settings.StoreId());
    // An item without a price is still reported, with the payment type None.
    const auto price = settings.GetPriceSettings();
    data.Add("payment_type", engine::EnumName(price ? price->paymentType : StorePaymentType::None));
    analytics::SendAnalyticsEvent(eventId, data);
}

// Looks up each entry of the item in the content service, adds it with its count, and sorts the
// result. Throws StoreException if the reward ends up empty. Both callers build the reward before
// they hold or pay for anything, so the throw leaves nothing to undo.
std::shared_ptr<Reward> BuildReward(const BaseStoreSettings& settings) {
    auto reward = std::make_shared<Reward>();
    const auto content = CachedServices::Content();
    for (const content::StoreItem& item : settings.StoreItems()) {
        reward->AddItem(content->GetContentItem(item.Field()), item.Count());
    }
    if (reward->IsEmpty()) {
        throw StoreException("No reward items to show");
    }
    reward->SortItems();
    return reward;
}

// The reward is granted when its popup closes, or at once if the game quits first.
void Present(const std::shared_ptr<PendingReward>& pending) {
    const auto& reward = pending->GetReward();
    // The popup's callback shares ownership of the pending reward, which keeps it alive after the
    // purchase call has returned.
    const auto complete = [pending] { pending->Complete(); };
    if (reward->ItemsCount() > 1) {
        RewardPopups().ShowPopupForMultipleReward(reward, complete);
    } else {
        RewardPopups().ShowPopupForSingleReward(reward, complete);
    }
}

}  // namespace StoreRewardsHelper

}  // namespace

StoreService::StoreService() = default;
StoreService::~StoreService() = default;

void StoreService::InitializeService(framework::IServiceContainer& /*container*/, OnComplete onComplete,
                                     OnError /*onError*/) {
    IPlayerPrefsService& prefs = *CachedServices::PlayerPrefs();
    StorePrefs& store = prefs.Store();
    // Counted up before the modules are made, so that one reading the session number from these
    // preferences sees the current session.
    store.SetCurrentSession(store.CurrentSession() + 1);
    const content::IExternalGameSettingsService& settings = *CachedServices::ExternalGameSettingsService();
    cardCooldown = engine::LoadAsset<StoreCardCooldownConfig>(CardCooldownPath);
    const StoreCardCooldownConfig& rest = *cardCooldown;
    rewardShop =
        std::make_unique<StoreRewardShopModule>(settings.GetRewardShopStoreSettingsContainer(), store, rest);
    offers = std::make_unique<StoreOffersModule>(settings.GetOffersStoreSettingsContainer(), store, rest);
    dailyDeals =
        std::make_unique<StoreDailyDealsModule>(settings.DailyDealsStoreSettingsContainer(), store, rest);
    chests = std::make_unique<StoreChestsModule>(settings.GetChestStoreSettingsContainer(), store, rest);
    soft = std::make_unique<StoreDefaultModule>(settings.SoftCurrencyStoreSettingsContainer(), store, rest);
    hard = std::make_unique<StoreDefaultModule>(settings.HardCurrencyStoreSettingsContainer(), store, rest);
    // The popup module is given the store's availability as it stands at startup; battles finished
    // later don't change the value passed here.
    offersPopup = std::make_unique<StoreOffersPopupModule>(
        IsStoreAvailable(), settings.GetOfferPopupSettingsContainer(),
        settings.GetOffersStoreSettingsContainer(), store, prefs.BattleStatistic());
    purchasing = std::make_unique<StorePurchasingHelper>(prefs.SoftCurrency(), prefs.HardCurrency());
    // Plain pointers to modules that the unique_ptr members own, so this has to follow their
    // creation. The order decides which section is asked first. The daily deals are not in the
    // list, so the checks for new and free items and the search by id don't cover them.
    storeModules = {offers.get(), chests.get(), soft.get(), hard.get(), rewardShop.get()};
    onComplete();
}

bool StoreService::IsStoreAvailable() const {
    // The store opens with the third battle: a total of 2 gives false, 3 gives true.
    return CachedServices::PlayerPrefs()->BattleStatistic().TotalBattlesCount() > 2;
}

bool StoreService::IsPurchaseAvailable(const BaseStoreSettings& settings) const {
    return purchasing->IsPurchaseAvailable(settings);
}

content::PriceSettings StoreService::GetAppropriatePriceSettings(const BaseStoreSettings& settings) const {
    return purchasing->GetAppropriatePriceSettings(settings);
}

// The reward is built before anything is paid, and the store's commits are held from before the price is
// taken until the reward is granted: a failure then costs nothing, and a quit grants what was paid for.
void StoreService::TryPurchaseItem(const BaseStoreSettings& settings, engine::Action<bool> purchaseCallback) {
    const auto reward = StoreRewardsHelper::BuildReward(settings);
    // The completion can run long after this function has returned. It keeps the address of the
    // settings, not a copy, so callers must pass a record that outlives the popup, never a
    // temporary.
    const auto pending = PendingReward::Hold(
        reward, analytics::EventSourceTypes::Store, [storeSettings = &settings, purchaseCallback] {
            StoreRewardsHelper::SendPurchaseEvent("shop_purchase_get", *storeSettings);
            if (purchaseCallback) {
                purchaseCallback(true);
            }
        });
    try {
        purchasing->ConductTransaction(settings);
    } catch (const std::invalid_argument&) {
        // This kind of failure is reported through the callback as false instead of being thrown.
        // The hold is given up first, so the callback doesn't run while the store's commits are
        // still held.
        pending->Abandon();
        if (purchaseCallback) {
            purchaseCallback(false);
        }
        return;
    } catch (...) {
        pending->Abandon();  // Nothing was paid, so nothing is owed, and the store commits again.
        // Any other error goes on to the caller, and the callback is not called.
        throw;
    }
    // Reached only once the payment has gone through. The matching "shop_purchase_get" event
    // follows when the reward is completed.
    StoreRewardsHelper::SendPurchaseEvent("shop_purchase", settings);
    StoreRewardsHelper::Present(pending);
}

// Gives the item's reward without checking or taking a price, so payment is up to the caller. The
// callback receives the store id once the reward is completed. As with a purchase, the settings
// must outlive the popup.
void StoreService::ApplyRewards(const BaseStoreSettings& settings,
                                engine::Action<const std::string&> onCompleted) {
    const auto reward = StoreRewardsHelper::BuildReward(settings);
    StoreRewardsHelper::SendPurchaseEvent("shop_purchase", settings);
    const std::string storeId = settings.StoreId();
    StoreRewardsHelper::Present(PendingReward::Hold(
        reward, analytics::EventSourceTypes::Store, [storeSettings = &settings, storeId, onCompleted] {
            StoreRewardsHelper::SendPurchaseEvent("shop_purchase_get", *storeSettings);
            if (onCompleted) {
                onCompleted(storeId);
            }
        }));
}

bool StoreService::HasAnyNewItems() {
    // Stops at the first module that says yes, so the later ones may not be asked.
    return std::ranges::any_of(storeModules,
                               [](IStoreModule* module) { return module->ContainsNewStoreItems(); });
}

bool StoreService::HasAnyFreeItems() {
    return std::ranges::any_of(storeModules,
                               [](IStoreModule* module) { return module->ContainsFreeStoreItems(); });
}

const BaseStoreSettings& StoreService::FindStoreSettings(const std::string& storeId) const {
    // The first match in list order wins: if an offer and a chest shared an id, the offer would be
    // returned.
    for (const IStoreModule* module : storeModules) {
        for (const BaseStoreSettings* settings : module->Settings()) {
            if (settings->StoreId() == storeId) {
                return *settings;
            }
        }
    }
    throw StoreException("Store settings not found : store id - " + storeId);
}

}  // namespace game::meta
