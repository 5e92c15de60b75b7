#include <gtest/gtest.h>

#include "engine/core/describe.h"
#include "engine/storage/preference_store.h"
#include "framework/services.h"
#include "game/analytics/analytics_ids.h"
#include "game/content/settings/store_settings.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/rewards/content_item.h"
#include "game/meta/store/store_service.h"
#include "gui/menus/menu_test.h"
#include "gui/menus/store_card.h"
#include "gui/menus/store_screen.h"

namespace gui::menus {
namespace {

// The store the game starts, behind the real store screen: a bought pack is paid, shown and granted.
class StorePurchaseTest : public MenuTest {
protected:
    StorePurchaseTest() {
        EXPECT_TRUE(RunUntil([] { return Services::StoreService(); }, 30));
    }

    engine::Ref<StoreScreen> Show() {
        auto settings = std::make_shared<StoreScreenSettings>();
        game::meta::IPlayerPrefsService& prefs = *Services::PlayerPrefs();
        settings->softCurrency = &prefs.SoftCurrency();
        settings->hardCurrency = &prefs.HardCurrency();
        settings->storePrefs = &prefs.Store();
        settings->localizationService = Services::Localization();
        settings->chargesService = Services::ChargesService();
        settings->storeService = Services::StoreService();
        settings->contentService = Services::Content();
        settings->updaterService = Services::Updater();
        settings->externalGameSettingsService = Services::ExternalGameSettingsService();
        settings->adViewsChestService = Services::AdViewsChestService();
        settings->advertisingManager = framework::Services::AdvertisingManager();
        settings->updaterService = Services::Updater();
        settings->adViewsChestService = Services::AdViewsChestService();
        return ShowScreen<StoreScreen>("Store_Screen", settings);
    }
};

TEST_F(StorePurchaseTest, ACoinsPackIsPaidInGemsShownAndGrantedWhenCollected) {
    game::meta::IPlayerPrefsService& prefs = *Services::PlayerPrefs();
    game::meta::CurrencyPrefs& coins = prefs.SoftCurrency();
    game::meta::CurrencyPrefs& gems = prefs.HardCurrency();
    gems.AddCurrency(100, game::analytics::EventSourceTypes::None, true);
    const int coinsBefore = coins.CurrencyCount();
    const int gemsBefore = gems.CurrencyCount();

    engine::Ref<StoreScreen> screen = Show();
    ASSERT_TRUE(screen);
    screen->ScrollController().ScrollTo(*screen->CreatedTabs()[3]);
    Step(30);
    // Asked first, with the pack's prize and its price in gems; closing buys nothing.
    Play(
        "tap Store_Screen/coins_small/Buy\nwait-for Store_Confirmation_Popup\nexpect "
        "Store_Confirmation_Popup "
        "500\nexpect Store_Confirmation_Popup/Confirm 20\ntap "
        "Store_Confirmation_Popup/CloseButton\nwait-gone "
        "Store_Confirmation_Popup");
    EXPECT_EQ(gems.CurrencyCount(), gemsBefore);
    Play(
        "tap Store_Screen/coins_small/Buy\nwait-for Store_Confirmation_Popup\ntap "
        "Store_Confirmation_Popup/Confirm\nwait-for Currency_Soft_Reward_Popup\nexpect "
        "Currency_Soft_Reward_Popup 500\nwait-gone Store_Confirmation_Popup");
    // Paid at once; granted only once the player collects.
    EXPECT_EQ(gems.CurrencyCount(), gemsBefore - 20);
    EXPECT_EQ(coins.CurrencyCount(), coinsBefore);
    Play("wait 0.6\n" + support::ShotLine("StorePurchaseTest_reward.png") +
         "\ntap Currency_Soft_Reward_Popup/Collect\nwait-gone "
         "Currency_Soft_Reward_Popup");
    EXPECT_EQ(coins.CurrencyCount(), coinsBefore + 500);
}

// Each kind of entry comes out of the real store in the popup that fits it, and the purchase reports success
// only once that popup is collected.
TEST_F(StorePurchaseTest, EachKindOfEntryIsShownInItsOwnPopup) {
    struct Case {
        const char* storeId;
        const char* popup;
        const char* before = "";  // A chest is first tapped open.
    };
    game::meta::IStoreService& store = *Services::StoreService();
    Services::PlayerPrefs()->HardCurrency().AddCurrency(1000, game::analytics::EventSourceTypes::None, true);
    for (const Case& test : {Case{"offer_starter", "Multiple_Reward_Popup"},
                             Case{"chest_golden", "Chest_Open_Popup", "tap Chest_Open_Popup/Open\n"},
                             Case{"gems_daily", "Currency_Hard_Reward_Popup"}}) {
        int bought = 0;
        store.TryPurchaseItem(store.FindStoreSettings(test.storeId),
                              [&](bool success) { bought += success; });
        Play(std::string("wait-for ") + test.popup + "\n" + test.before + "tap " + test.popup +
             "/Collect\nwait-gone " + test.popup);
        EXPECT_EQ(bought, 1) << test.storeId;
    }
}

// The pack is paid and on screen when the game quits: it is granted before the last save, and the purchase
// reports success once. A pack whose prize cannot be made fails before anything is paid.
TEST_F(StorePurchaseTest, APaidPackIsGrantedAtQuitAndOneThatCannotBeMadeCostsNothing) {
    game::meta::IPlayerPrefsService& prefs = *Services::PlayerPrefs();
    prefs.HardCurrency().AddCurrency(100, game::analytics::EventSourceTypes::None, true);
    const int coinsBefore = prefs.SoftCurrency().CurrencyCount();
    const int gemsBefore = prefs.HardCurrency().CurrencyCount();
    game::meta::IStoreService& store = *Services::StoreService();

    const auto broken = game::content::ParseContainer<game::content::DefaultStoreSettingsContainer>(
        R"({ "Settings": [{ "StoreId": "ghost_pack", "StoreItems": [{ "Field": "ghost_coins", "Count": 1 }],
                            "PaymentType": 2, "Price": 20 }] })");
    EXPECT_THROW(store.TryPurchaseItem(broken->Settings()[0], {}), game::meta::ContentException);
    EXPECT_EQ(prefs.HardCurrency().CurrencyCount(), gemsBefore);
    EXPECT_FALSE(engine::Preferences().IsHeld());
    const auto unpriced = game::content::ParseContainer<game::content::DefaultStoreSettingsContainer>(
        R"({ "Settings": [{ "StoreId": "odd_pack", "StoreItems": [{ "Field": "coins", "Count": 1 }] }] })");
    EXPECT_THROW(store.TryPurchaseItem(unpriced->Settings()[0], {}), game::meta::StoreException);
    EXPECT_FALSE(engine::Preferences().IsHeld()) << "a purchase that paid nothing owes nothing";

    std::vector<bool> reported;
    store.TryPurchaseItem(store.FindStoreSettings("coins_small"),
                          [&](bool success) { reported.push_back(success); });
    Play("wait-for Currency_Soft_Reward_Popup");
    EXPECT_TRUE(reported.empty()) << "not before it is collected";
    Restart();
    EXPECT_EQ(reported, std::vector<bool>{true});
    app::StartGame();
    ASSERT_TRUE(RunUntil([] { return Services::StoreService(); }, 30));
    game::meta::IPlayerPrefsService& after = *Services::PlayerPrefs();
    EXPECT_EQ(after.SoftCurrency().CurrencyCount(), coinsBefore + 500);
    EXPECT_EQ(after.HardCurrency().CurrencyCount(), gemsBefore - 20);
}

}  // namespace
}  // namespace gui::menus
