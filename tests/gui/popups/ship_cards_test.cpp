#include <gtest/gtest.h>

#include <memory>

#include "engine/storage/preference_store.h"
#include "game/analytics/analytics_ids.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/rewards/content_items.h"
#include "game/meta/rewards/content_service.h"
#include "game/meta/rewards/reward.h"
#include "gui/helpers/reward_popup_helper.h"
#include "gui/menus/menu_test.h"

namespace gui::popups {
namespace {

namespace Services = game::services::CachedServices;

// Ship cards over the real game: the tug opens at 10 of them.
class ShipCards : public menus::MenuTest {
protected:
    static void Grant(int cards) {
        auto reward = std::make_shared<game::meta::Reward>();
        reward->AddItem(Services::Content()->GetContentItem("tug_cards"), cards);
        reward->ApplyPrizes(game::analytics::EventSourceTypes::None);
    }
};

TEST_F(ShipCards, EnoughCardsUnlockTheShipOnceTheUnlockIsCollected) {
    const auto tanks = Services::Tanks();
    const auto upgrades = Services::TanksUpgrade();
    ASSERT_FALSE(tanks->IsTankUnlocked("tug"));
    ASSERT_EQ(upgrades->GetCardsCountToUnlock("tug"), 10);

    Grant(4);
    EXPECT_EQ(upgrades->GetTankCardsCount("tug"), 4);
    EXPECT_FALSE(engine::Preferences().IsHeld());

    // Past the price: every card is spent, and the ship is owed until its popup is collected.
    Grant(7);
    EXPECT_EQ(upgrades->GetTankCardsCount("tug"), 0);
    EXPECT_FALSE(tanks->IsTankUnlocked("tug"));
    Play("wait-for Tank_Unlock_Reward_Popup\nwait 1\n" + support::ShotLine("ShipCards_unlock.png") +
         "\ntap "
         "Tank_Unlock_Reward_Popup/Collect");
    EXPECT_TRUE(RunUntil([&] { return tanks->IsTankUnlocked("tug"); }, 5));
    EXPECT_FALSE(engine::Preferences().IsHeld());

    // An owned ship's cards drop no more.
    const auto& cards =
        dynamic_cast<const game::meta::TankCardItem&>(*Services::Content()->GetContentItem("tug_cards"));
    EXPECT_FALSE(cards.IsAvailable());
}

// The cards are spent before the popup; quitting then still grants the ship, once.
TEST_F(ShipCards, AQuitBeforeTheUnlockIsCollectedStillGrantsTheShip) {
    Grant(10);
    Play("wait-for Tank_Unlock_Reward_Popup");
    ASSERT_FALSE(Services::Tanks()->IsTankUnlocked("tug"));
    Restart();
    app::StartGame();
    ASSERT_TRUE(RunUntil([] { return Services::Tanks() && Services::TanksUpgrade(); }, 30));
    EXPECT_TRUE(Services::Tanks()->IsTankUnlocked("tug"));
    EXPECT_EQ(Services::TanksUpgrade()->GetTankCardsCount("tug"), 0);
}

// Cards that come while the ship's unlock is still on screen stay cards: the ship is not unlocked twice
// and their cards are not spent on it.
TEST_F(ShipCards, CardsWhileTheUnlockIsShownAreKept) {
    Grant(10);
    Play("wait-for Tank_Unlock_Reward_Popup");
    Grant(12);
    EXPECT_EQ(Services::TanksUpgrade()->GetTankCardsCount("tug"), 12);
    Play("wait 1\ntap Tank_Unlock_Reward_Popup/Collect\nwait-gone Tank_Unlock_Reward_Popup 5\nwait 1");
    EXPECT_TRUE(Services::Tanks()->IsTankUnlocked("tug"));
    EXPECT_FALSE(engine::Preferences().IsHeld());
    EXPECT_EQ(Services::TanksUpgrade()->GetTankCardsCount("tug"), 12);
    EXPECT_TRUE(TakeErrors().empty());
}

// One prize that brings two ships to their price shows their unlocks one after the other, each granted once.
TEST_F(ShipCards, TwoShipsUnlockedAtOnceShowOneAfterTheOther) {
    const auto tanks = Services::Tanks();
    auto reward = std::make_shared<game::meta::Reward>();
    reward->AddItem(Services::Content()->GetContentItem("tug_cards"), 10);
    reward->AddItem(Services::Content()->GetContentItem("viking_cards"),
                    Services::TanksUpgrade()->GetCardsCountToUnlock("viking"));
    reward->ApplyPrizes(game::analytics::EventSourceTypes::None);
    const auto unlocked = [&] {
        return int{tanks->IsTankUnlocked("tug")} + int{tanks->IsTankUnlocked("viking")};
    };
    const std::string collect =
        "wait-for Tank_Unlock_Reward_Popup\nwait 1\ntap Tank_Unlock_Reward_Popup/Collect";
    Play(collect);
    ASSERT_TRUE(RunUntil([&] { return unlocked() == 1; }, 5));
    EXPECT_TRUE(engine::Preferences().IsHeld());
    Play(collect + "\nwait-gone Tank_Unlock_Reward_Popup 5");
    EXPECT_EQ(unlocked(), 2);
    EXPECT_FALSE(engine::Preferences().IsHeld());
    EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(ShipCards, ACardPrizeShowsTheShipAndItsCount) {
    auto reward = std::make_shared<game::meta::Reward>();
    reward->AddItem(Services::Content()->GetContentItem("viking_cards"), 4);
    bool exited = false;
    gui::helpers::RewardPopupHelper::ShowPopupForSingleReward(reward, [&] { exited = true; });
    Play("wait-for Card_Reward_Popup\nexpect Card_Reward_Popup x4\nwait 1\n" +
         support::ShotLine("ShipCards_card.png") +
         "\ntap "
         "Card_Reward_Popup/Collect");
    EXPECT_TRUE(RunUntil([&] { return exited; }, 5));
}

}  // namespace
}  // namespace gui::popups
