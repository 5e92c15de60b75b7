/*
 * Lists the entries of each store section and answers whether a section holds something new or
 * free. The shared template builds those answers on the section's own GetAvailableItems and
 * IsFree, so a section changes its behaviour by overriding these two. Purchases, views, timers and
 * the daily selection are read from the store prefs on each call. Listing is not always a plain
 * read: the daily deals draw and store a new selection when none is running.
 */
#include "game/meta/store/store_modules.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "framework/util/collections.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/meta/progression/progression_service.h"
#include "game/meta/rewards/chest_service.h"
#include "game/meta/rewards/content_item.h"
#include "game/meta/rewards/content_service.h"
#include "game/meta/store/store_card_cooldown.h"
#include "game/services/cached_services.h"

namespace game::meta {
namespace {

// An entry without a price is not paid with anything, so it never counts as free by this test.
bool IsPaidWith(const content::BaseStoreSettings& settings, std::initializer_list<StorePaymentType> types) {
    const auto price = settings.GetPriceSettings();
    return price && framework::Contains(types, price->paymentType);
}

// Cards of a ship already in the fleet (or the unlock of one) would take the deal's price and give the player
// nothing to use: the content item says so by being unavailable, as it does for the reward pools.
bool GivesSomething(const content::DailyStoreSettings& deal) {
    const auto content = services::CachedServices::Content();
    // One unavailable item rejects the whole deal, even if its other items could be used. An item
    // without a condition counts as usable.
    return std::ranges::none_of(deal.StoreItems(), [&](const content::StoreItem& storeItem) {
        const std::shared_ptr<IContentItem> item = content->GetContentItem(storeItem.Field());
        const IConditional* conditional = item->Conditional();
        return conditional && !conditional->IsAvailable();
    });
}

std::vector<content::DailyStoreSettings> ThatGiveSomething(std::vector<content::DailyStoreSettings> deals) {
    std::erase_if(deals, [](const content::DailyStoreSettings& deal) { return !GivesSomething(deal); });
    return deals;
}

}  // namespace

template <class Record, class Container>
std::vector<const Record*> StoreModule<Record, Container>::GetAvailableRecords() {
    const std::vector<Record>& own = container.Settings();
    std::vector<const Record*> records;
    for (Record& listed : this->GetAvailableItems()) {
        // Matching by store id swaps the listed copy, which dies with this call, for the record in
        // the container, so the returned pointer outlives the loop.
        const auto found = std::ranges::find(own, listed.StoreId(), &Record::StoreId);
        if (found != own.end()) {
            records.push_back(&*found);
        } else {
            // The id is copied first because the record it comes from is moved in the next
            // statement. Map nodes do not move when others are added, so pointers handed out
            // earlier stay valid; if the id is already kept, try_emplace leaves the old record in
            // place.
            const std::string storeId = listed.StoreId();
            records.push_back(&kept.try_emplace(storeId, std::move(listed)).first->second);
        }
    }
    return records;
}

template <class Record, class Container>
bool StoreModule<Record, Container>::ContainsNewStoreItems() {
    // For the daily deals this can draw a new selection, and throw when no deal fits, so even a
    // badge query may write to the prefs.
    return std::ranges::any_of(this->GetAvailableItems(), [this](const Record& settings) {
        return !prefs.IsStoreItemViewed(settings.StoreId());
    });
}

template <class Record, class Container>
bool StoreModule<Record, Container>::ContainsFreeStoreItems() {
    return std::ranges::any_of(this->GetAvailableItems(), [this](const Record& settings) {
        return !prefs.IsStoreItemPurchased(settings.StoreId()) && IsFree(settings) && !IsResting(settings);
    });
}

template <class Record, class Container>
bool StoreModule<Record, Container>::IsResting(const Record& settings) const {
    // The last use and the count are read anew on each call, so an entry becomes free again as
    // soon as its rest runs out, with no event needed.
    return settings.HasCooldown() && StoreItemCooldown(prefs, settings.StoreId(), cardCooldown).IsRunning();
}

template <class Record, class Container>
bool StoreModule<Record, Container>::IsFree(const Record& settings) const {
    return IsPaidWith(settings, {StorePaymentType::Free, StorePaymentType::Ads});
}

std::vector<content::BaseStoreSettings> StoreDefaultModule::GetAvailableItems() {
    return container.Settings();
}

std::vector<content::ChestStoreSettings> StoreChestsModule::GetAvailableItems() {
    std::vector<content::ChestStoreSettings> chests = container.Settings();
    const auto key = [](const content::ChestStoreSettings& chest) {
        // A chest without prices keeps both maximums and so sorts behind the priced ones. Chests
        // with equal keys stay in document order because the sort is stable.
        int type = std::numeric_limits<int>::max();
        int price = std::numeric_limits<int>::max();
        for (const content::PriceSettings& each : chest.Prices()) {
            type = std::min(type, static_cast<int>(each.paymentType));
            price = std::min(price, each.price);
        }
        return std::pair(type, price);
    };
    std::ranges::stable_sort(chests, [&](const auto& a, const auto& b) { return key(a) < key(b); });
    return chests;
}

// A chest can carry several prices, so one free or ad price among them is enough, where the shared
// test looks at a single price.
bool StoreChestsModule::IsFree(const content::ChestStoreSettings& settings) const {
    return std::ranges::any_of(settings.Prices(), [](const content::PriceSettings& price) {
        return price.paymentType == StorePaymentType::Free || price.paymentType == StorePaymentType::Ads;
    });
}

// The default date stands for a timer that has not started, which is never over. An offer
// registered at 12:00 with a duration of 60 is over from 13:00 exactly.
bool StoreOffersModule::IsTimerOver(const content::OffersStoreSettings& offer, const StorePrefs& prefs) {
    const engine::DateTime registered = prefs.GetOfferRegisteredDate(offer.StoreId());
    return registered != prefs.DefaultRegisteredDate() &&
           engine::Time().Now() >= registered.AddMinutes(offer.Duration());
}

std::vector<content::OffersStoreSettings> StoreOffersModule::GetAvailableItems() {
    std::vector<content::OffersStoreSettings> offers;
    for (const content::OffersStoreSettings& offer : container.Settings()) {
        // The availability flag is the one StoreOffersPopupModule sets and clears, so an offer
        // excluded by an active popup disappears from this list as well.
        if (!prefs.IsStoreItemPurchased(offer.StoreId()) && !IsTimerOver(offer, prefs) &&
            prefs.IsOfferAvailable(offer.StoreId(), offer.IsAvailableByDefault())) {
            offers.push_back(offer);
        }
    }
    return offers;
}

// Unlike the shared test, an offer paid by watching an ad does not count as free; the daily deals
// follow the same rule.
bool StoreOffersModule::IsFree(const content::OffersStoreSettings& settings) const {
    return IsPaidWith(settings, {StorePaymentType::Free});
}

std::vector<content::RewardShopStoreSettings> StoreRewardShopModule::GetAvailableItems() {
    return container.Settings();
}

bool StoreRewardShopModule::IsFree(const content::RewardShopStoreSettings& /*settings*/) const {
    return services::CachedServices::AdViewsChestService()->CanGiveReward();
}

bool StoreDailyDealsModule::IsTimerOver() const {
    const engine::DateTime registered = prefs.GetDailyDealsRegisteredDate();
    return registered != prefs.DefaultRegisteredDate() &&
           engine::Time().Now() >= registered.AddMinutes(container.Duration());
}

// While the period runs, the stored selection is returned without a new draw, even if filtering
// leaves it empty. Otherwise the old purchased marks are cleared, the deals that fit are shuffled,
// and the chosen ones are stored for the following calls.
std::vector<content::DailyStoreSettings> StoreDailyDealsModule::GetAvailableItems() {
    const auto stored = prefs.GetLastSelectedDailyItems();
    if (stored && !stored->empty()) {
        if (!IsTimerOver()) {
            // Hidden from the list only: the stored selection stays whole, so that the period's end still
            // clears the purchased mark of every deal in it.
            return ThatGiveSomething(*stored);
        }
        // This must come before the candidates are gathered, since that loop skips purchased
        // deals: without it, a deal bought in the last period could not be drawn again.
        for (const content::DailyStoreSettings& deal : *stored) {
            prefs.ResetStoreItemAsPurchased(deal.StoreId());
        }
    }
    const int rank = services::CachedServices::ProgressionService()->Rank();
    std::vector<content::DailyStoreSettings> candidates;
    for (const content::DailyStoreSettings& deal : container.Settings()) {
        // Both rank bounds are inclusive: a deal for ranks 3 to 5 fits a player of rank 3, 4 or 5.
        if (!prefs.IsStoreItemPurchased(deal.StoreId()) && deal.RankMin() <= rank && rank <= deal.RankMax() &&
            GivesSomething(deal)) {
            candidates.push_back(deal);
        }
    }
    if (candidates.empty()) {
        throw StoreException("There is no store items to select from");
    }
    engine::Random().Shuffle(candidates);
    // At least one deal is kept and never more than there are. With 3 candidates, a count of 5
    // gives 3 and a count of 0 gives 1; the check for an empty list above keeps the clamp's bounds
    // in order.
    candidates.resize(std::clamp<std::size_t>(container.ItemsCount(), 1, candidates.size()));
    prefs.SetLastSelectedDailyItems(candidates);
    return candidates;
}

bool StoreDailyDealsModule::IsFree(const content::DailyStoreSettings& settings) const {
    return IsPaidWith(settings, {StorePaymentType::Free});
}

// The template's methods are defined in this source file, so each section type needs its
// instantiation here; a new section without one would fail to link.
template class StoreModule<content::BaseStoreSettings, content::DefaultStoreSettingsContainer>;
template class StoreModule<content::ChestStoreSettings, content::ChestStoreSettingsContainer>;
template class StoreModule<content::OffersStoreSettings, content::OffersStoreSettingsContainer>;
template class StoreModule<content::RewardShopStoreSettings, content::RewardShopStoreSettingsContainer>;
template class StoreModule<content::DailyStoreSettings, content::DailyStoreSettingsContainer>;

}  // namespace game::meta
