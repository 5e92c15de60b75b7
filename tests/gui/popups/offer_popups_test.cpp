/*
 * Tests the offer popup, its menu button, the ship variant, the leave warning and the store
 * helper's flow around them, using the game's own prefs and store settings. The first showing of
 * an offer stores a date, and later showings and the button work out their end from that date, so
 * the tests move the wall clock to reach expiry. Tests that pass the fixture's settings only
 * record callbacks, so no gems are spent and the popup stays until it is hidden. Tests that go
 * through the store helper run the real closing, paying and granting.
 */
#include "gui/popups/offer_popups.h"

#include <memory>

#include "engine/assets/assets.h"
#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "framework/contracts/advertising.h"
#include "framework/services.h"
#include "game/analytics/analytics_ids.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/store_settings.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/meta/store/offers_popup_module.h"
#include "game/tutorials/tutorial_configs.h"
#include "game/tutorials/tutorial_service.h"
#include "gui/helpers/store_helper.h"
#include "gui/menus/menu_test.h"

namespace gui::popups {
namespace {

namespace Services = game::services::CachedServices;

// Nothing in the game opens an offer yet; the test shows the starter pack, 40 gems for 2000 coins and 50
// gems, 60 % off, for 48 hours from its first showing.
class Offers : public menus::MenuTest {
protected:
    // Joins the two halves of an offer: the popup settings, written here as content, and the store
    // settings, looked up in the game's container. Both use the id offer_starter, which is also
    // the key of the registered date in the prefs.
    void SetUp() override {
        WriteContent("settings/test_offer_popup.json",
                     R"({ "StoreId": "offer_starter", "PopupPrefabId": "Offer_Popup", "HasLastChance": true,
                          "ExcludesStoreIds": [], "AvailabilityType": 1 })");
        // The load comes after the write because it reads that same path, given without its
        // extension.
        offer.offerPopupSettings =
            *engine::LoadAsset<game::content::OfferPopupSettings>("settings/test_offer_popup");
        offer.offerStoreSettings =
            Services::ExternalGameSettingsService()->GetOffersStoreSettingsContainer().TryGetSettings(
                "offer_starter");
    }

    // Each call makes a fresh settings object, but all of them report into the fixture's counters,
    // so results add up across several showings in one test.
    std::shared_ptr<OfferPopupSettings> Settings() {
        auto settings = std::make_shared<OfferPopupSettings>();
        settings->updaterService = Services::Updater();
        settings->storePrefs = &Services::PlayerPrefs()->Store();
        settings->offerPopupData = offer;
        // Keeps the last-chance flag of each request in order, so a test can tell an early close
        // from one after expiry. The popup is not hidden here.
        settings->onCloseRequested = [this](const game::meta::OfferPopupData&, bool lastChance) {
            closes.push_back(lastChance);
        };
        // Only counts. No gems are taken and no reward is given, which leaves the popup open for
        // the next tap.
        settings->onPurchaseRequested = [this](const game::meta::OfferPopupData&, OfferPopup&) {
            ++purchases;
        };
        return settings;
    }
    std::string Text(std::string_view path) { return Part(path).GetComponent<engine::Text>()->GetText(); }

    game::meta::OfferPopupData offer;
    std::vector<bool> closes;
    int purchases = 0;
};

// The expiry is 48 hours, or 2880 minutes, after the stored date. Advancing 49 hours overshoots it
// by one hour, which must show as zero rather than as a negative time or a restarted countdown.
TEST_F(Offers, AnOfferCountsDownFromItsFirstShowingAndEndsOnItsLastChance) {
    game::meta::StorePrefs& prefs = Services::PlayerPrefs()->Store();
    // A default date means the offer was never registered. Without this precondition the later
    // check for a stored date would prove nothing.
    ASSERT_EQ(prefs.GetOfferRegisteredDate("offer_starter"), engine::DateTime());
    engine::Ref<OfferPopup> popup = ShowScreen<OfferPopup>("Offer_Popup", Settings());
    ASSERT_TRUE(popup);
    const engine::DateTime firstShown = prefs.GetOfferRegisteredDate("offer_starter");
    EXPECT_NE(firstShown, engine::DateTime());
    EXPECT_EQ(popup->TimerExpiredDate(), firstShown.AddMinutes(2880));
    // 47 h 59 min left: the whole day stands in front of the format's hours.
    EXPECT_EQ(Text("Panel/Content/Timer/Label").substr(0, 8), "1d 23:59");
    EXPECT_EQ(Text("Panel/Content/Buy/Face/Label"), "40");
    // The full price follows from the discount: 40 gems at 60 % off is 40 / 0.4 = 100.
    EXPECT_EQ(Text("Panel/Content/FullPrice/Label"), "100");
    EXPECT_EQ(Text("Panel/Discount/Label"), "-60%");
    EXPECT_EQ(Text("Panel/Content/Items/First/Label"), "2000");
    EXPECT_EQ(Text("Panel/Content/Items/Second/Label"), "50");
    EXPECT_TRUE(Part("Panel/Content/Buy").IsActiveSelf());
    EXPECT_FALSE(Part("Panel/Content/Video").IsActiveSelf());
    ExpectTextsFit("Offers");
    // Both taps work on one showing because the purchase callback leaves the popup open.
    Play("tap Offer_Popup/Buy\ntap Offer_Popup/CloseButton");
    EXPECT_EQ(purchases, 1);
    // Time was left, so the request carries false; the second close below adds true.
    EXPECT_EQ(closes, std::vector<bool>{false});
    HideScreen("Offer_Popup");

    // Shown again after its time: the countdown continues from the stored date and stops at zero.
    engine::Time().AdvanceWallClock(engine::TimeSpan::FromHours(49));
    popup = ShowScreen<OfferPopup>("Offer_Popup", Settings());
    // An unchanged date shows that a second showing does not start the offer anew.
    EXPECT_EQ(prefs.GetOfferRegisteredDate("offer_starter"), firstShown);
    EXPECT_EQ(Text("Panel/Content/Timer/Label"), "00:00:00");
    EXPECT_TRUE(popup->IsLastChanceAvailable());
    EXPECT_TRUE(popup->IsLastChanceActive());
    Play("tap Offer_Popup/CloseButton");
    EXPECT_EQ(closes, (std::vector<bool>{false, true}));
}

// The button is created 30 minutes after the popup, yet must end at the same moment, since both
// count from the registered date and not from their own creation. A further 48 hours puts the
// clock 30 minutes past that end.
TEST_F(Offers, AButtonOfTheSameOfferEndsWithItsPopup) {
    engine::Ref<OfferPopup> popup = ShowScreen<OfferPopup>("Offer_Popup", Settings());
    engine::Time().AdvanceWallClock(engine::TimeSpan::FromMinutes(30));
    engine::SceneObject& object = Spawn(R"({ "extends": "ui/menus/offer_button" })");
    auto& button = *object.GetComponent<OfferButton>();
    int expired = 0;
    // Subscribed before Initialize, so an expiry raised while the button is being set up would be
    // counted too.
    button.OnTimerExpired.Add(this, [&](OfferButton&) { ++expired; });
    button.Initialize(offer, Services::PlayerPrefs()->Store(), *Services::Updater());
    EXPECT_EQ(button.TimerExpiredDate(), popup->TimerExpiredDate());
    engine::Time().AdvanceWallClock(engine::TimeSpan::FromHours(48));
    // Several frames run after the expiry, so a count of one also shows that the event is not
    // raised again on each of them.
    Step(5);
    EXPECT_EQ(expired, 1);
    EXPECT_EQ(object.Find("Timer/Label")->GetComponent<engine::Text>()->GetText(), "00:00:00");
    button.OnHidden();
}

// The starter pack grants only coins and gems, so the ship popup has nothing to present and Show
// throws.
TEST_F(Offers, AShipOfferRefusesAnOfferThatGrantsNoShip) {
    EXPECT_THROW(Services::UiManager()->Show<TankOfferPopup>("Tank_Offer_Popup", Settings()),
                 OfferPopupException);
}

// Back raises the close request and "Leave it" the confirmation. Neither callback hides the popup,
// so one showing serves both taps.
TEST_F(Offers, TheWarningReportsLeavingAndStaying) {
    int stays = 0;
    int leaves = 0;
    auto settings = std::make_shared<OfferWarningPopupSettings>();
    settings->onCloseRequested = [&] { ++stays; };
    settings->onConfirmedCallback = [&] { ++leaves; };
    ShowScreen<OfferWarningPopup>("Offer_Warning_Popup", settings);
    Play(support::ShotLine("Offers_warning.png") + "\ntap \"Back\"\ntap \"Leave it\"");
    EXPECT_EQ(stays, 1);
    EXPECT_EQ(leaves, 1);
}

// The flow's way in: closing before the time is up hears the caller and hides the offer; once its last chance
// has come the player is asked first, and only leaving closes it.
TEST_F(Offers, TheStoreHelperClosesAnOfferAskingFirstOnItsLastChance) {
    namespace StoreHelper = gui::helpers::StoreHelper;
    std::vector<std::string> closed;
    const auto onClose = [&](const game::meta::OfferPopupData& data) {
        closed.push_back(data.offerStoreSettings.StoreId());
    };
    // The first showing registers the date, so the 49 hours added below carry the offer past its
    // 48.
    StoreHelper::ShowOfferPopup(offer, onClose);
    Play("wait-for Offer_Popup/Buy\ntap Offer_Popup/CloseButton\nwait-gone Offer_Popup");
    EXPECT_EQ(closed, std::vector<std::string>{"offer_starter"});

    engine::Time().AdvanceWallClock(engine::TimeSpan::FromHours(49));
    StoreHelper::ShowOfferPopup(offer, onClose);
    Play("wait-for Offer_Popup/Buy\ntap Offer_Popup/CloseButton\nwait-for Offer_Warning_Popup");
    Play("tap \"Back\"\nwait-gone Offer_Warning_Popup\nwait-for Offer_Popup/Buy");
    // Going back returned to the offer without telling the caller, so the count still stands at
    // one from the first close.
    EXPECT_EQ(closed.size(), 1u);
    Play("tap Offer_Popup/CloseButton\nwait-for Offer_Warning_Popup\ntap \"Leave it\"");
    Play("wait-gone Offer_Warning_Popup\nwait-gone Offer_Popup");
    EXPECT_EQ(closed.size(), 2u);
}

// Buying: refused with a notice when the gems are short, and otherwise paid, granted and closed.
TEST_F(Offers, TheStoreHelperBuysAnOfferOnlyWhenThePlayerCanPay) {
    game::meta::CurrencyPrefs& gems = Services::PlayerPrefs()->HardCurrency();
    game::meta::CurrencyPrefs& coins = Services::PlayerPrefs()->SoftCurrency();
    if (gems.CurrencyCount() > 0) {
        gems.TakeCurrency(gems.CurrencyCount());
    }
    int closes = 0;
    gui::helpers::StoreHelper::ShowOfferPopup(offer, [&](const game::meta::OfferPopupData&) { ++closes; });
    Play("wait-for Offer_Popup/Buy\ntap Offer_Popup/Buy\nexpect Message_Popup \"Not enough currency\"");
    Play(support::ShotLine("Offers_poor.png") + "\ntap Message_Popup/Continue\nwait-gone Message_Popup");

    gems.AddCurrency(100, game::analytics::EventSourceTypes::None, true);
    const int coinsBefore = coins.CurrencyCount();
    // The offer is still open after the refusal, so Buy is tapped again without a new showing.
    Play("tap Offer_Popup/Buy\nwait-for Multiple_Reward_Popup/Collect");
    // Read while the reward popup is still up: the price is gone, but the pack's gems are not yet
    // in the balance.
    EXPECT_EQ(gems.CurrencyCount(), 60);
    Play("tap Multiple_Reward_Popup/Collect\nwait-gone Multiple_Reward_Popup\nwait-gone Offer_Popup");
    EXPECT_EQ(coins.CurrencyCount(), coinsBefore + 2000);
    EXPECT_EQ(gems.CurrencyCount(), 110);
    EXPECT_EQ(closes, 0);  // Bought, not closed.
}

// An offer that waits for the tutorial and an interstitial seen to the end opens once both are behind the
// player: the store asks the tutorial service through the meta's contract, which the game binds.
TEST_F(Offers, AnOfferAfterTheTutorialWaitsForTheTutorialAndAnInterstitial) {
    using game::content::OfferAvailabilityType;
    game::meta::IPlayerPrefsService& prefs = *Services::PlayerPrefs();
    // Must exist before the interstitial event below, because a helper counts only the views that
    // happen during its own lifetime.
    const game::meta::OfferPopupHelper helper(
        Services::ExternalGameSettingsService()->GetOffersStoreSettingsContainer(), prefs.BattleStatistic(),
        prefs.Store());
    const auto condition = [&] {
        return helper.IsAvailableByCondition(
            OfferAvailabilityType::InterstitialViewedOnceAfterTutorialCompleted, "");
    };
    const auto tutorial = Services::TutorialService();
    ASSERT_FALSE(tutorial->IsTutorialTotalCompleted());
    // Raised by hand in place of a real advert: an interstitial that was closed successfully.
    framework::Services::AdvertisingManager()->OnAdHide.Raise(framework::AdModule::Interstitial,
                                                              framework::AdActionResultType::Success);
    // The advert has been seen, but the tutorial is still open, so one half of the condition is
    // not enough.
    EXPECT_FALSE(condition());

    prefs.BattleStatistic().SetTotalBattlesCount(10);
    tutorial->MarkUiTutorialComplete(
        engine::LoadAsset<game::tutorials::UiTutorialsStorage>("settings/tutorial/ui_tutorials_storage")
            ->LastConfig()
            .id);
    ASSERT_TRUE(tutorial->IsTutorialTotalCompleted());
    // The view from before the tutorial's end still counts; no second interstitial is raised.
    EXPECT_TRUE(condition());

    // Built after the event, so it has seen no interstitial. It refuses although the tutorial is
    // complete, which shows that the view is remembered by the helper and not in the prefs.
    const game::meta::OfferPopupHelper unseen(
        Services::ExternalGameSettingsService()->GetOffersStoreSettingsContainer(), prefs.BattleStatistic(),
        prefs.Store());
    EXPECT_FALSE(unseen.IsAvailableByCondition(
        OfferAvailabilityType::InterstitialViewedOnceAfterTutorialCompleted, ""));
}

}  // namespace
}  // namespace gui::popups
