/*
 * Checks what the store sections list, which entries count as free or new, when offer popups take
 * turns, and which price a purchase takes. Settings are parsed from inline JSON into containers
 * that a test or fixture owns, and the modules are built over them together with the player's
 * StorePrefs. Purchases, registered dates, offer switches and the drawn daily deals are kept in
 * those prefs, so a test changes them directly and then asks the module again. Time moves only
 * through Advance, and several checks sit right on the edge of a period. The containers must
 * outlive the modules, since listed records can point into them.
 */
#include "engine/core/clock.h"
#include "engine/core/describe.h"
#include "game/analytics/analytics_ids.h"
#include "game/content/settings/store_settings.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage_fixture.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/meta/progression/progression_service.h"
#include "game/meta/rewards/content_services.h"
#include "game/meta/store/offers_popup_module.h"
#include "game/meta/store/store_modules.h"
#include "game/meta/store/store_purchasing.h"
#include "game/meta/store/store_services.h"
#include "game/services/cached_services.h"
#include "gui/helpers/store_helper.h"

namespace game::meta {
namespace {

namespace CachedServices = services::CachedServices;
using testing::ElementsAre;
using testing::ThrowsMessage;

// The caller owns the parsed container. Keep it in a named variable while a module or a reference
// to one of its settings is in use.
template <class T>
std::unique_ptr<T> Parse(std::string_view json) {
    return content::ParseContainer<T>(json);
}

// Keeps the order of the items, so that ElementsAre can check the sorting as well as the content.
template <class T>
std::vector<std::string> Ids(const std::vector<T>& items) {
    std::vector<std::string> ids;
    for (const T& item : items) {
        ids.push_back(item.StoreId());
    }
    return ids;
}

// The inherited constructors let a derived fixture pass its own argument to GarageTest, as
// DailyShipCards does.
class Store : public support::GarageTest {
protected:
    using GarageTest::GarageTest;
    static StorePrefs& Prefs() { return CachedServices::PlayerPrefs()->Store(); }

    // The limits shared by the sections: ten minutes after a purchase, but twelve hours once three
    // have been made in a day.
    const StoreCardCooldownConfig rest{.cooldownMinutes = 10, .cooldownHours = 12, .maxCountPerDay = 3};
};

TEST_F(Store, ChestsListCheapestFirstAndAVideoChestIsFree) {
    const auto chests = Parse<content::ChestStoreSettingsContainer>(R"({ "Settings": [
        { "StoreId": "gold", "Prices": [{ "PaymentType": 2, "Price": 100 }] },
        { "StoreId": "wood", "Prices": [{ "PaymentType": 1, "Price": 600 }] },
        { "StoreId": "silver", "Prices": [{ "PaymentType": 2, "Price": 40 }, { "PaymentType": 1, "Price": 2500 }] },
        { "StoreId": "video", "HasCooldown": false, "Prices": [{ "PaymentType": 5, "Price": 0 }] } ] })");
    StoreChestsModule module(*chests, Prefs(), rest);
    // The amounts are not compared as bare numbers across payment types: that would give video,
    // silver, gold, wood. Wood at 600 of type 1 comes before gold at 100 of type 2, silver takes
    // its place by its price of 40, and the free video chest closes the list.
    EXPECT_THAT(Ids(module.GetAvailableItems()), ElementsAre("silver", "wood", "gold", "video"));
    EXPECT_TRUE(module.ContainsFreeStoreItems());
    // The video chest has no cooldown, so here the purchase mark ends its free state. Being
    // purchased does not make an entry seen: the section still has new items until the ids have
    // been marked as viewed.
    Prefs().SetStoreItemAsPurchased("video");
    EXPECT_FALSE(module.ContainsFreeStoreItems());
    EXPECT_TRUE(module.ContainsNewStoreItems());
    for (const char* id : {"gold", "wood", "silver", "video"}) {
        Prefs().SetStoreItemViewed(id);
    }
    EXPECT_FALSE(module.ContainsNewStoreItems());
}

// A card with a cooldown is locked for a while after each purchase (as its controller keeps it in the prefs):
// the badges of its tab and of the harbour's store button must not promise it as free until the lock ends,
// ten minutes after each purchase, twelve hours after the day's third.
TEST_F(Store, AnEntryIsNotFreeWhileItsCardRests) {
    const auto chests = Parse<content::ChestStoreSettingsContainer>(R"({ "Settings": [
        { "StoreId": "video", "HasCooldown": true, "Prices": [{ "PaymentType": 5, "Price": 0 }] },
        { "StoreId": "wood", "HasCooldown": true, "Prices": [{ "PaymentType": 1, "Price": 600 }] } ] })");
    const auto gems = Parse<content::DefaultStoreSettingsContainer>(R"({ "Settings": [
        { "StoreId": "gift", "PaymentType": 4, "HasCooldown": true },
        { "StoreId": "small", "PaymentType": 1, "Price": 100, "HasCooldown": true } ] })");
    // Both kinds of section work on the same prefs. Each also holds a paid entry with a cooldown,
    // which must not count as free at any point of the run.
    StoreChestsModule chestsModule(*chests, Prefs(), rest);
    StoreDefaultModule gemsModule(*gems, Prefs(), rest);
    const std::vector<std::pair<IStoreModule*, const char*>> rows{{&chestsModule, "video"},
                                                                  {&gemsModule, "gift"}};
    for (const auto& [module, id] : rows) {
        SCOPED_TRACE(id);
        // Writes the two values the lock is worked out from, the date of the last use and the
        // number of uses that day. The id is a structured binding, so it is captured through an
        // initialiser, which makes it an ordinary variable of the lambda.
        const auto buy = [&, id = id] {
            Prefs().SetLastCooldownUsageDate(id, engine::Time().Now());
            Prefs().SetCooldownUsagesPerDay(id, Prefs().GetCooldownUsagesPerDay(id) + 1);
        };
        EXPECT_TRUE(module->ContainsFreeStoreItems());
        buy();
        EXPECT_FALSE(module->ContainsFreeStoreItems());
        // Exactly ten minutes after the purchase the card is still locked; it becomes free one
        // second later.
        Advance(10 * 60);
        EXPECT_FALSE(module->ContainsFreeStoreItems());
        Advance(1);
        // The lock has ended, though no card has cleared the stored use yet.
        EXPECT_TRUE(module->ContainsFreeStoreItems());
        buy();
        // Eleven minutes are enough to end the short lock after the second purchase, so the third
        // one is made on a free card.
        Advance(11 * 60);
        buy();  // The third of the day.
        // Eleven hours would be far beyond a ten-minute lock, so a false result here shows that
        // the third use brought the long one. The next step ends one second after the twelve
        // hours.
        Advance(11 * 3600);
        EXPECT_FALSE(module->ContainsFreeStoreItems());
        Advance(3600 + 1);
        EXPECT_TRUE(module->ContainsFreeStoreItems());
    }
}

TEST_F(Store, OffersRunOutAndCanBeSwitchedOff) {
    const auto offers = Parse<content::OffersStoreSettingsContainer>(R"({ "Settings": [
        { "StoreId": "starter", "PaymentType": 2, "Price": 40, "Duration": 60 },
        { "StoreId": "captain", "PaymentType": 4, "Price": 0, "Duration": 60, "IsAvailableByDefault": false,
          "HasCooldown": false },
        { "StoreId": "admiral", "PaymentType": 2, "Price": 300, "Duration": 60 } ] })");
    StoreOffersModule module(*offers, Prefs(), rest);
    EXPECT_THAT(Ids(module.GetAvailableItems()), ElementsAre("starter", "admiral"));
    // The captain costs nothing but is off by default, and an offer that is not listed does not
    // make the section free.
    EXPECT_FALSE(module.ContainsFreeStoreItems());
    // A switch saved in the prefs overrides the default in both directions: the captain appears
    // and the admiral goes.
    Prefs().SetOfferAvailable("captain", true);
    Prefs().SetOfferAvailable("admiral", false);
    EXPECT_THAT(Ids(module.GetAvailableItems()), ElementsAre("starter", "captain"));
    EXPECT_TRUE(module.ContainsFreeStoreItems());

    // The sixty minutes of the starter count from this date. The captain has the same duration but
    // no registered date, so it stays listed throughout.
    Prefs().SetOfferRegisteredDate("starter");
    Advance(59 * 60);
    EXPECT_THAT(Ids(module.GetAvailableItems()), ElementsAre("starter", "captain"));
    // At exactly sixty minutes the offer is already gone, unlike a card's cooldown, which still
    // holds at its exact end.
    Advance(60);
    EXPECT_THAT(Ids(module.GetAvailableItems()), ElementsAre("captain"));
}

class DailyDeals : public Store {
protected:
    // Five deals compete for three places. A new player has rank 0, so "e" with its lowest rank of
    // 3 must not be drawn. The duration is in minutes: 1440 make the 24 hours that the tests
    // advance.
    DailyDeals() {
        deals =
            Parse<content::DailyStoreSettingsContainer>(R"({ "Duration": 1440, "ItemsCount": 3, "Settings": [
            { "StoreId": "a", "PaymentType": 4, "RankMin": 0, "RankMax": 5 },
            { "StoreId": "b", "PaymentType": 1, "Price": 10, "RankMin": 0, "RankMax": 5 },
            { "StoreId": "c", "PaymentType": 1, "Price": 10, "RankMin": 0, "RankMax": 5 },
            { "StoreId": "d", "PaymentType": 1, "Price": 10, "RankMin": 0, "RankMax": 5 },
            { "StoreId": "e", "PaymentType": 1, "Price": 10, "RankMin": 3, "RankMax": 5 } ] })");
    }

    std::unique_ptr<content::DailyStoreSettingsContainer> deals;
};

TEST_F(DailyDeals, ASelectionLastsItsPeriodAcrossRestarts) {
    StoreDailyDealsModule module(*deals, Prefs(), rest);
    const auto first = Ids(module.GetAvailableItems());
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(std::ranges::count(first, "e"), 0);  // Not for the player's rank.
    // The date starts the period of the selection just drawn. Registering it is left to the
    // caller, as listing the items is a separate step.
    Prefs().SetDailyDealsRegisteredDate();
    Prefs().SetStoreItemAsPurchased(first[0]);

    RestartGame();
    StartServices();
    // Built from the prefs of the restarted services. It must read the stored selection back, in
    // the same order, instead of drawing a new one.
    StoreDailyDealsModule again(*deals, Prefs(), rest);
    EXPECT_EQ(Ids(again.GetAvailableItems()), first);
    EXPECT_TRUE(Prefs().IsStoreItemPurchased(first[0]));

    // The period is over at exactly 24 hours, and listing the items is what renews the selection.
    // The purchase mark of the earlier deal is cleared by then too, so the deal could be bought
    // again if it were drawn again. The ids of the new selection are left unchecked; only their
    // number is fixed.
    Advance(24 * 3600);
    const auto next = Ids(again.GetAvailableItems());
    EXPECT_EQ(next.size(), 3u);
    EXPECT_FALSE(Prefs().IsStoreItemPurchased(first[0]));
}

// Cards and purchases point at what the section lists, so a deal of the running selection that the documents
// lost since it was drawn is kept by the section, one record for the run; the others are the documents' own.
TEST_F(DailyDeals, ADealGoneFromTheDocumentsIsKeptAsStoredForTheRun) {
    const auto older =
        Parse<content::DailyStoreSettingsContainer>(R"({ "Duration": 1440, "ItemsCount": 2, "Settings": [
        { "StoreId": "b", "PaymentType": 1, "Price": 10 },
        { "StoreId": "gone", "PaymentType": 1, "Price": 70 } ] })");
    // Stores a running selection of two deals, of which the current documents know only "b". The
    // selection is not topped up to the three places those documents allow.
    Prefs().SetLastSelectedDailyItems(older->Settings());
    Prefs().SetDailyDealsRegisteredDate();
    StoreDailyDealsModule module(*deals, Prefs(), rest);
    const std::vector<const content::DailyStoreSettings*> records = module.GetAvailableRecords();
    ASSERT_EQ(records.size(), 2u);
    // Pointers are compared: "b" has to be the record at index 1 of the current documents, not the
    // stored one.
    EXPECT_EQ(records[0], &deals->Settings()[1]);
    EXPECT_EQ(records[1]->StoreId(), "gone");
    EXPECT_EQ(records[1]->GetPriceSettings()->price, 70);
    // A second call must return the same addresses, or a card that kept a pointer from the first
    // call would be left with a stale one.
    EXPECT_EQ(module.GetAvailableRecords(), records);
}

TEST_F(DailyDeals, ARankWithoutDealsFails) {
    const auto none =
        Parse<content::DailyStoreSettingsContainer>(R"({ "Duration": 10, "ItemsCount": 0, "Settings": [
        { "StoreId": "late", "PaymentType": 1, "Price": 10, "RankMin": 4, "RankMax": 9 } ] })");
    // Building the module succeeds; the failure comes when the items are asked for, because the
    // player's rank 0 is below the only deal's minimum of 4.
    StoreDailyDealsModule module(*none, Prefs(), rest);
    EXPECT_THAT([&] { module.GetAvailableItems(); },
                ThrowsMessage<StoreException>("There is no store items to select from"));
    const auto few =
        Parse<content::DailyStoreSettingsContainer>(R"({ "Duration": 10, "ItemsCount": 0, "Settings": [
        { "StoreId": "only", "PaymentType": 4, "RankMin": 0, "RankMax": 9, "HasCooldown": false } ] })");
    StoreDailyDealsModule one(*few, Prefs(), rest);
    // An item count of 0 does not empty the section: the one deal that suits the rank is listed
    // all the same.
    EXPECT_THAT(Ids(one.GetAvailableItems()), ElementsAre("only"));
    EXPECT_TRUE(one.ContainsFreeStoreItems());
}

// Over the game's own ships and content items, so that a deal's prize is a real ship's cards.
class DailyShipCards : public Store {
protected:
    // The services are started in this body because a virtual call made while a base constructor
    // runs would not reach the AddServices override below. The ships are chosen first, so that the
    // services start over them.
    DailyShipCards() : Store(false) {
        UseTheGamesShips();
        StartServices();
    }

    void AddServices(framework::InitializationQueue& queue) override {
        queue.AddService<ContentService>(engine::Template<>("services/content_service"));
    }
};

TEST_F(DailyShipCards, CardsOfAShipAlreadyOwnedAreNeitherDrawnNorListed) {
    const auto cards =
        Parse<content::DailyStoreSettingsContainer>(R"({ "Duration": 1440, "ItemsCount": 3, "Settings": [
        { "StoreId": "coins", "StoreItems": [{ "Field": "coins", "Count": 300 }], "PaymentType": 4,
          "RankMin": 0, "RankMax": 9 },
        { "StoreId": "tug", "StoreItems": [{ "Field": "tug_cards", "Count": 3 }], "PaymentType": 1, "Price": 400,
          "RankMin": 0, "RankMax": 9 } ] })");
    StoreDailyDealsModule module(*cards, Prefs(), rest);
    // The tug is still to be won, so its cards count toward it.
    EXPECT_THAT(Ids(module.GetAvailableItems()), testing::UnorderedElementsAre("coins", "tug"));
    Prefs().SetDailyDealsRegisteredDate();

    // Unlocking the ship during the running period removes its cards from the list at once,
    // without waiting for a new draw.
    ASSERT_TRUE(CachedServices::Tanks()->TryUnlockTank("tug"));
    EXPECT_THAT(Ids(module.GetAvailableItems()), ElementsAre("coins"));
    // The next period draws anew. The stored selection is checked as well, since the list alone
    // could hide a tug that had been drawn and then filtered out.
    Advance(24 * 3600);
    EXPECT_THAT(Ids(module.GetAvailableItems()), ElementsAre("coins"));
    EXPECT_THAT(Ids(*Prefs().GetLastSelectedDailyItems()), ElementsAre("coins"));
}

class OfferPopups : public Store {
protected:
    // Tests take the starter's popup settings as index 0, so it has to stay first. The starter
    // excludes "rotating", and the captain names the starter as its predecessor.
    OfferPopups() {
        offers = Parse<content::OffersStoreSettingsContainer>(R"({ "Settings": [
            { "StoreId": "starter", "PaymentType": 2, "Price": 40, "Duration": 60 },
            { "StoreId": "captain", "PaymentType": 2, "Price": 90, "Duration": 60, "IsAvailableByDefault": false },
            { "StoreId": "rotating", "PaymentType": 2, "Price": 90, "Duration": 60 } ] })");
        popups = Parse<content::OfferPopupSettingsContainer>(R"({ "Settings": [
            { "StoreId": "starter", "PopupPrefabId": "Offer_Popup", "HasLastChance": true, "HasButton": true,
              "ExcludesStoreIds": ["rotating"], "AvailabilityType": 1 },
            { "StoreId": "captain", "PopupPrefabId": "Offer_Popup", "ExcludesStoreIds": [], "AvailabilityType": 2,
              "AvailabilityParameter": "starter" },
            { "StoreId": "rotating", "PopupPrefabId": "Offer_Popup", "InRotation": true, "ExcludesStoreIds": [],
              "AvailabilityType": 3 } ] })");
    }

    // Each call gives a module without the memory of offers already shown, while the saved offer
    // states are shared through the prefs. The fixture owns both containers, so they outlive the
    // modules made here.
    StoreOffersPopupModule Module() {
        return StoreOffersPopupModule(true, *popups, *offers, Prefs(),
                                      CachedServices::PlayerPrefs()->BattleStatistic());
    }

    // The battles are all lost ones with the same ship, as only their number matters to these
    // tests.
    static void PlayBattles(int count) {
        for (int i = 0; i < count; ++i) {
            CachedServices::PlayerPrefs()->BattleStatistic().IncrementBattleStatistics("sloop",
                                                                                       LevelResultType::Fail);
        }
    }

    // Inside this fixture the name hides the template above. A missing list is treated as an empty
    // one, and value_or returns its result by value, so the range-for keeps it alive for the whole
    // loop.
    static std::vector<std::string> Ids(const std::optional<std::vector<OfferPopupData>>& data) {
        std::vector<std::string> ids;
        for (const auto& each : data.value_or(std::vector<OfferPopupData>{})) {
            ids.push_back(each.offerPopupSettings.StoreId());
        }
        return ids;
    }

    std::unique_ptr<content::OffersStoreSettingsContainer> offers;
    std::unique_ptr<content::OfferPopupSettingsContainer> popups;
};

TEST_F(OfferPopups, TheStarterComesAfterExactlyThreeBattles) {
    PlayBattles(2);
    auto module = Module();
    EXPECT_THAT(Ids(module.GetActiveOffers()), ElementsAre("rotating"));
    // The third battle brings the starter in. Asking for the active offers also changes the prefs:
    // it marks the starter active and switches "rotating" off, which the next checks read.
    PlayBattles(1);
    EXPECT_THAT(Ids(module.GetActiveOffers()), ElementsAre("starter"));
    EXPECT_TRUE(Prefs().IsOfferActive("starter"));
    // The second argument is the opposite of the expected result, so merely handing it back would
    // not pass.
    EXPECT_FALSE(Prefs().IsOfferAvailable("rotating", true));  // Excluded while the starter is on.
    EXPECT_THAT(Ids(module.GetActiveButtons()), ElementsAre("starter"));
    module.CacheShownOffer(popups->Settings()[0]);
    EXPECT_THAT(Ids(module.GetActiveOffers()), ElementsAre("rotating"));  // Once the starter was presented.
}

TEST_F(OfferPopups, ALastChanceOfferComesBackUntilSwitchedOff) {
    PlayBattles(3);
    auto module = Module();
    ASSERT_THAT(Ids(module.GetActiveOffers()), ElementsAre("starter"));
    Prefs().SetOfferRegisteredDate("starter");
    module.CacheShownOffer(popups->Settings()[0]);
    // One second past the sixty minutes counted from the registered date. The starter was also
    // recorded as shown, yet its last chance brings it back, still marked active.
    Advance(3601);
    EXPECT_THAT(Ids(module.GetActiveOffers()), ElementsAre("starter"));
    EXPECT_TRUE(Prefs().IsOfferActive("starter"));
    const OfferPopupData data{popups->Settings()[0], offers->TryGetSettings("starter")};
    EXPECT_TRUE(module.TryDeactivateOffer(data));
    // Switching the starter off releases the offer it excluded.
    EXPECT_TRUE(Prefs().IsOfferAvailable("rotating", false));
    EXPECT_THAT([&] { module.TryDeactivateOffer(data); },
                ThrowsMessage<StoreException>("Offer is already deactivated"));
}

TEST_F(OfferPopups, TheFollowUpWaitsForARestartAfterItsPredecessorEnds) {
    PlayBattles(3);
    {
        auto module = Module();
        // Called for its effect on the prefs: it marks the starter active, which the deactivation
        // below then undoes.
        module.GetActiveOffers();
        const OfferPopupData data{popups->Settings()[0], offers->TryGetSettings("starter")};
        Prefs().SetStoreItemAsPurchased("starter");
        ASSERT_TRUE(module.TryDeactivateOffer(data));
        // The predecessor has been bought and switched off, but the captain must not follow within
        // the same session.
        EXPECT_THAT(Ids(module.GetActiveOffers()), testing::Not(testing::Contains("captain")));
    }
    Prefs().SetCurrentSession(Prefs().CurrentSession() + 1);  // What the store does at every start.
    // A new module together with the raised session number stands for the restart, so nothing
    // remembered by the first module can influence the result.
    auto module = Module();
    EXPECT_THAT(Ids(module.GetActiveOffers()), ElementsAre("captain"));
}

}  // namespace
}  // namespace game::meta

namespace game::meta {
namespace {

// A chest at 50 gems or 1000 coins: which price a purchase takes.
TEST_F(Store, APurchaseTakesTheFirstPriceThatCanBePaid) {
    const auto chests = Parse<content::ChestStoreSettingsContainer>(R"({ "Settings": [
        { "StoreId": "silver", "StoreItems": [{ "Field": "coins", "Count": 1 }],
          "Prices": [{ "PaymentType": 2, "Price": 50 }, { "PaymentType": 1, "Price": 1000 }] } ] })");
    auto& prefs = *CachedServices::PlayerPrefs();
    StorePurchasingHelper helper(prefs.SoftCurrency(), prefs.HardCurrency());
    const auto& chest = chests->Settings()[0];
    prefs.SoftCurrency().AddCurrency(500, game::analytics::EventSourceTypes::None, true);
    prefs.HardCurrency().AddCurrency(40, game::analytics::EventSourceTypes::None, true);
    // With 500 coins and 40 gems neither price can be paid. The helper then still names a price,
    // the first in the list, which is the one in gems.
    EXPECT_FALSE(helper.IsPurchaseAvailable(chest));
    EXPECT_EQ(helper.GetAppropriatePriceSettings(chest).paymentType, StorePaymentType::Hard);
    prefs.HardCurrency().AddCurrency(20, game::analytics::EventSourceTypes::None, true);
    EXPECT_TRUE(helper.IsPurchaseAvailable(chest));
    // With 60 gems the first price is payable, so 50 are taken, 10 remain and the coins stay
    // untouched. Ten gems and 500 coins cover neither price, so a second transaction throws.
    helper.ConductTransaction(chest);
    EXPECT_EQ(prefs.HardCurrency().CurrencyCount(), 10);
    EXPECT_EQ(prefs.SoftCurrency().CurrencyCount(), 500);
    EXPECT_THROW(helper.ConductTransaction(chest), std::invalid_argument);  // Nothing is taken then.
    EXPECT_EQ(prefs.SoftCurrency().CurrencyCount(), 500);

    const auto offers = Parse<content::OffersStoreSettingsContainer>(R"({ "Settings": [
        { "StoreId": "pack", "PaymentType": 2, "Price": 70, "Discount": 30 },
        { "StoreId": "gift", "PaymentType": 4, "Price": 0 },
        { "StoreId": "admiral", "PaymentType": 2, "Price": 320, "Discount": 45 } ] })");
    // The full price is worked back from the discounted one: 70 / (1 - 0.30) gives 100, and 320 /
    // (1 - 0.45) gives 581.82, which is rounded to 582. The gift has no such price and throws,
    // though it can be taken whatever the balance is.
    EXPECT_EQ(StorePriceHelper::GetFullPriceString(offers->Settings()[0]), "100");
    EXPECT_EQ(StorePriceHelper::GetFullPriceString(offers->Settings()[2]), "582");  // Not 581.8182.
    EXPECT_THROW(StorePriceHelper::GetFullPriceString(offers->Settings()[1]), StoreException);
    EXPECT_TRUE(helper.IsPurchaseAvailable(offers->Settings()[1]));
}

// An entry whose payment type is left unset: a chest fails as soon as it weighs its prices, any other entry
// only when it is checked or paid.
TEST_F(Store, AnUnsetPaymentTypeFailsAChestAtOnceAndOtherEntriesOnlyWhenPaid) {
    const auto chests = Parse<content::ChestStoreSettingsContainer>(R"({ "Settings": [
        { "StoreId": "odd", "Prices": [{ "PaymentType": 0, "Price": 5 }, { "PaymentType": 1, "Price": 10 }] } ] })");
    const auto offers =
        Parse<content::OffersStoreSettingsContainer>(R"({ "Settings": [{ "StoreId": "odd", "Price": 5 }] })");
    auto& prefs = *CachedServices::PlayerPrefs();
    prefs.SoftCurrency().AddCurrency(500, game::analytics::EventSourceTypes::None, true);
    StorePurchasingHelper helper(prefs.SoftCurrency(), prefs.HardCurrency());
    // Both are held as the base type, so the same calls are made for the chest and for the offer.
    const content::BaseStoreSettings& chest = chests->Settings()[0];
    const content::BaseStoreSettings& offer = offers->Settings()[0];
    // The 500 coins would cover the chest's second price of 10, but the unset type comes first in
    // its list and stops the check before that price is reached.
    for (const content::BaseStoreSettings* entry : {&chest, &offer}) {
        EXPECT_THAT([&] { helper.IsPurchaseAvailable(*entry); },
                    ThrowsMessage<StoreException>("Incorrect payment type None"));
    }
    EXPECT_THAT([&] { helper.GetAppropriatePriceSettings(chest); },
                ThrowsMessage<StoreException>("Incorrect payment type None"));
    // A single-price entry has nothing to weigh, so its price is returned as it stands, with the
    // type None. The failure comes in ConductTransaction, before any coins are taken.
    EXPECT_EQ(helper.GetAppropriatePriceSettings(offer), (content::PriceSettings{StorePaymentType::None, 5}));
    EXPECT_THAT([&] { helper.ConductTransaction(offer); },
                ThrowsMessage<StoreException>("Incorrect payment type None"));
    EXPECT_EQ(prefs.SoftCurrency().CurrencyCount(), 500);
    // Asking before buying looks at a chest's prices one by one.
    EXPECT_TRUE(gui::helpers::StoreHelper::IsNeedConfirmationPopup(chest));
    // An unset payment type alone neither throws here nor asks for a confirmation.
    EXPECT_FALSE(gui::helpers::StoreHelper::IsNeedConfirmationPopup(offer));
}

}  // namespace
}  // namespace game::meta
