#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/preference_store.h"
#include "engine/ui/controls.h"
#include "framework/services.h"
#include "game/analytics/analytics_ids.h"
#include "game/content/settings/store_settings.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/prefs/store_prefs.h"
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

    engine::Ref<StoreScreen> Show() { return ShowScreen<StoreScreen>("Store_Screen", StoreSettings()); }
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

// A button leading to the store wears the free badge while the store has something free, and otherwise the
// new badge while it has something new; an entry resting after its use is not free.
TEST_F(StorePurchaseTest, TheStoreButtonsBadgesFollowTheStore) {
    engine::SceneObject& object = Spawn(R"({
        "components": [
            { "type": "Button" },
            { "type": "StoreButtonController", "targetButton": ".", "newNotification": "New",
              "freeNotification": "Free" } ],
        "children": [
            { "name": "New", "extends": "ui/kit/badge" },
            { "name": "Free", "extends": "ui/kit/badge", "image": { "sprite": "ui/badge_green" } } ] })");
    StoreButtonController& controller = *object.GetComponent<StoreButtonController>();
    const engine::SceneObject& newBadge = *object.Find("New");
    const engine::SceneObject& freeBadge = *object.Find("Free");
    game::meta::IStoreService& store = *Services::StoreService();
    EXPECT_EQ(controller.TargetButton(), object.GetComponent<engine::Button>());

    // A new player: the free gifts and videos are there, and the free badge hides the new one.
    ASSERT_TRUE(store.HasAnyFreeItems());
    ASSERT_TRUE(store.HasAnyNewItems());
    controller.Initialize(store);
    EXPECT_TRUE(freeBadge.IsActiveSelf());
    EXPECT_FALSE(newBadge.IsActiveSelf());

    // Every entry just used and resting: nothing is free, the new entries show.
    game::meta::StorePrefs& prefs = Services::PlayerPrefs()->Store();
    for (const game::meta::IStoreModule* module : std::initializer_list<const game::meta::IStoreModule*>{
             &store.Soft(), &store.Hard(), &store.Chests(), &store.Offers(), &store.RewardShop()}) {
        for (const game::content::BaseStoreSettings* entry : module->Settings()) {
            if (entry->HasCooldown()) {
                prefs.SetLastCooldownUsageDate(entry->StoreId(), engine::Time().Now());
            }
        }
    }
    ASSERT_FALSE(store.HasAnyFreeItems());
    controller.Initialize(store);
    EXPECT_FALSE(freeBadge.IsActiveSelf());
    EXPECT_TRUE(newBadge.IsActiveSelf());

    controller.SetEnabled(false);
    EXPECT_FALSE(controller.IsEnabled());
    EXPECT_FALSE(object.IsActiveSelf());
    controller.SetEnabled(true);
    EXPECT_TRUE(controller.IsEnabled());
    object.Destroy();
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

// A content update took a deal away while its daily selection runs: the selection still lists it as it was
// stored, at the price it was drawn with, and it is bought like any other.
TEST_F(StorePurchaseTest, ADealTheDocumentsNoLongerHoldStaysInTheRunningSelection) {
    const auto drawn = game::content::ParseContainer<game::content::DailyStoreSettingsContainer>(
        R"({ "Duration": 1440, "ItemsCount": 2, "Settings": [
            { "StoreId": "daily_coins", "StoreItems": [{ "Field": "coins", "Count": 300 }], "PaymentType": 4,
              "HasCooldown": false },
            { "StoreId": "daily_gems", "StoreItems": [{ "Field": "gems", "Count": 8 }], "PaymentType": 1,
              "Price": 550, "HasCooldown": false } ] })");
    {
        game::meta::IPlayerPrefsService& prefs = *Services::PlayerPrefs();
        prefs.Store().SetLastSelectedDailyItems(drawn->Settings());
        prefs.Store().SetDailyDealsRegisteredDate();
        prefs.SoftCurrency().AddCurrency(1000, game::analytics::EventSourceTypes::None, true);
    }
    WriteContent("settings/store/daily_deals.json", R"({ "version": "2", "Duration": 1440, "ItemsCount": 2,
        "Settings": [
            { "StoreId": "daily_coins", "StoreItems": [{ "Field": "coins", "Count": 300 }], "PaymentType": 4,
              "HasCooldown": false, "RankMin": 0, "RankMax": 10 },
            { "StoreId": "daily_book", "StoreItems": [{ "Field": "book_rare", "Count": 2 }], "PaymentType": 1,
              "Price": 500, "HasCooldown": false, "RankMin": 0, "RankMax": 10 } ] })");
    Restart();
    app::StartGame();
    ASSERT_TRUE(RunUntil([] { return Services::StoreService(); }, 30));
    game::meta::IPlayerPrefsService& prefs = *Services::PlayerPrefs();
    const int coinsBefore = prefs.SoftCurrency().CurrencyCount();
    const int gemsBefore = prefs.HardCurrency().CurrencyCount();

    engine::Ref<StoreScreen> screen = Show();
    ASSERT_TRUE(screen);
    const auto daily = std::ranges::find_if(
        screen->CreatedTabs(), [](const auto& tab) { return tab->TabType() == StoreTabType::DailyDeal; });
    ASSERT_NE(daily, screen->CreatedTabs().end());
    std::vector<std::string> listed;
    for (const auto& card : (*daily)->CreatedCards()) {
        listed.push_back(card->CurrentStoreSettings().StoreId());
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"daily_coins", "daily_gems"}));
    screen->ScrollController().ScrollTo(**daily);
    Step(30);
    Play(
        "expect Store_Screen/daily_gems/Buy 550\ntap Store_Screen/daily_gems/Buy\nwait-for "
        "Store_Confirmation_Popup\ntap Store_Confirmation_Popup/Confirm\nwait-for "
        "Currency_Hard_Reward_Popup\ntap Currency_Hard_Reward_Popup/Collect\nwait-gone "
        "Currency_Hard_Reward_Popup");
    EXPECT_EQ(prefs.SoftCurrency().CurrencyCount(), coinsBefore - 550);
    EXPECT_EQ(prefs.HardCurrency().CurrencyCount(), gemsBefore + 8);
    EXPECT_TRUE(prefs.Store().IsStoreItemPurchased("daily_gems"));
}

}  // namespace
}  // namespace gui::menus
