#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "game/media/audio_source_wrapper.h"
#include "game/media/sound_manager.h"
#include "game/meta/rewards/content_items.h"
#include "game/meta/rewards/content_service.h"
#include "game/meta/rewards/reward.h"
#include "game/services/ui/ui_manager.h"
#include "gui/helpers/reward_popup_helper.h"
#include "gui/menus/menu_test.h"
#include "gui/popups/reward_popups.h"

namespace gui::popups {
namespace {

namespace RewardPopupHelper = gui::helpers::RewardPopupHelper;
namespace Services = game::services::CachedServices;

// The game's own reward popups over the real game, shown the way the store and the flow show them.
class RewardPopupsTest : public menus::MenuTest {
protected:
    static std::shared_ptr<game::meta::Reward> RewardOf(
        std::initializer_list<std::pair<const char*, int>> items) {
        auto reward = std::make_shared<game::meta::Reward>();
        for (const auto& [id, count] : items) {
            reward->AddItem(Services::Content()->GetContentItem(id), count);
        }
        return reward;
    }
};

TEST_F(RewardPopupsTest, ASingleRewardPopupShowsTheFirstEntryAndCallsBackOnceHidden) {
    int exits = 0;
    // Coins first, then gems: logged, and the coins are what is shown.
    RewardPopupHelper::ShowPopupForSingleReward(RewardOf({{"coins", 300}, {"gems", 5}}), [&] { exits++; });
    // The collect button waits until the entry has appeared, and goes at the first tap.
    Play("wait-for Currency_Soft_Reward_Popup 0\nwait-gone Currency_Soft_Reward_Popup/Collect 0");
    Play("expect Currency_Soft_Reward_Popup 300\ntap Currency_Soft_Reward_Popup/Collect");
    Play("wait-gone Currency_Soft_Reward_Popup/Collect 0");
    EXPECT_TRUE(RunUntil([&] { return exits > 0; }, 5));
    Step(10);
    EXPECT_EQ(exits, 1);
}

// The next reward shown from the exit callback may use the same popup: the first one is gone by then.
TEST_F(RewardPopupsTest, AnExitCallbackCanShowTheSamePopupAgain) {
    int exits = 0;
    RewardPopupHelper::ShowPopupForSingleReward(RewardOf({{"gems", 10}}), [&] {
        exits++;
        RewardPopupHelper::ShowPopupForSingleReward(RewardOf({{"gems", 20}}), [&] { exits++; });
    });
    Play("wait-for Currency_Hard_Reward_Popup\ntap Currency_Hard_Reward_Popup/Collect");
    ASSERT_TRUE(RunUntil([&] { return exits == 1; }, 5));
    Play("expect Currency_Hard_Reward_Popup 20\ntap Currency_Hard_Reward_Popup/Collect");
    EXPECT_TRUE(RunUntil([&] { return exits == 2; }, 5));
}

// Currencies and cards are laid out together; each chest opens in its own popup, one after the other since
// the popup has one alias, and shows what that very entry drew, which is what granting the reward applies.
TEST_F(RewardPopupsTest, ASeveralEntriesRewardShowsCardsAndOpensEachChestInTurn) {
    const auto reward =
        RewardOf({{"coins", 300}, {"sloop_cards", 5}, {"ChestWooden", 1}, {"ChestSilver", 1}});
    const auto& wooden = std::get<game::meta::ChestContentReward>(reward->Items()[2]);
    wooden.GetReward()->AddItem(Services::Content()->GetContentItem("gems"), 4321);
    std::string drawn;
    for (const game::meta::ContentReward& entry : wooden.GetReward()->Items()) {
        if (ItemOf(entry).Name() == Services::Content()->GetContentItem("gems")->Name()) {
            drawn = FormattedRewardString(entry);
        }
    }
    ASSERT_FALSE(drawn.empty());
    bool exited = false;
    RewardPopupHelper::ShowPopupForMultipleReward(reward, [&] { exited = true; });
    Play("wait-for Multiple_Reward_Popup 0\nwait-for Chest_Open_Popup 0");
    Play("expect Multiple_Reward_Popup/Cards " + FormattedRewardString(reward->Items()[0]));
    Play("tap Chest_Open_Popup/Open\nwait-for Chest_Open_Popup/Collect\nexpect Chest_Open_Popup " + drawn);
    Play("tap Chest_Open_Popup/Collect\ntap Chest_Open_Popup/Open\ntap Chest_Open_Popup/Collect");
    Play("wait-gone Chest_Open_Popup\nwait 1\n" + support::ShotLine("RewardPopupsTest_multiple_cards.png"));
    EXPECT_FALSE(exited);
    Play("tap Multiple_Reward_Popup/Collect");
    EXPECT_TRUE(RunUntil([&] { return exited; }, 5));
}

// A chest is opened in its own popup, which shows what was drawn from its pool once it is tapped open.
TEST_F(RewardPopupsTest, AChestRewardShowsWhatTheChestHolds) {
    bool exited = false;
    const auto reward = RewardOf({{"ChestWooden", 1}});
    RewardPopupHelper::ShowPopupForSingleReward(reward, [&] { exited = true; });
    Play("wait-for Chest_Open_Popup\ntap Chest_Open_Popup/Open\nwait-for Chest_Open_Popup/Collect");
    const game::meta::Reward& drawn =
        *std::get<game::meta::ChestContentReward>(reward->Items().front()).GetReward();
    ASSERT_FALSE(drawn.IsEmpty());
    for (const game::meta::ContentReward& entry : drawn.Items()) {
        if (game::meta::AsKind<game::meta::CurrencyItem>(ItemOf(entry))) {
            Play("expect Chest_Open_Popup " + FormattedRewardString(entry));
        }
    }
    Play("expect Chest_Open_Popup/Content/Cards/Count " + std::to_string(drawn.ItemsCount()));
    Play("wait 1\n" + support::ShotLine("RewardPopupsTest_chest.png") + "\ntap Chest_Open_Popup/Collect");
    EXPECT_TRUE(RunUntil([&] { return exited; }, 5));
}

TEST_F(RewardPopupsTest, InvalidRewardsFailBeforeAnythingIsShown) {
    struct Case {
        std::shared_ptr<game::meta::Reward> reward;
        const char* message;
    };
    for (const Case& test : {Case{nullptr, "Reward is null"},
                             Case{std::make_shared<game::meta::Reward>(), "No containing items"}}) {
        try {
            RewardPopupHelper::ShowPopupForSingleReward(test.reward);
            ADD_FAILURE() << test.message;
        } catch (const RewardPopupException& error) {
            EXPECT_STREQ(error.what(), test.message);
        }
        EXPECT_THROW(RewardPopupHelper::ShowPopupForMultipleReward(test.reward),
                     MultipleRewardPopupException);
    }
}

TEST_F(RewardPopupsTest, AChestRewardWithoutAChestShowsNothing) {
    bool exited = false;
    RewardPopupHelper::ShowChestReward(RewardOf({{"coins", 300}}), [&] { exited = true; });
    Step(30);
    EXPECT_FALSE(exited);
    // Nothing took the alias: a real reward popup can still be shown.
    RewardPopupHelper::ShowPopupForSingleReward(RewardOf({{"coins", 300}}));
    Play("wait-for Currency_Soft_Reward_Popup");
}

}  // namespace
}  // namespace gui::popups

namespace gui::popups {
namespace {

// The flow sends ship cards and gun and relic unlocks to the card popup: each is shown on its card, with a
// count only for the cards, and an entry with no card is refused.
TEST_F(RewardPopupsTest, TheCardPopupShowsShipCardsAndGunAndRelicUnlocks) {
    struct Case {
        const char* itemId;
        int count;
        bool counted;
    };
    for (const Case& test : {Case{"sloop_cards", 3, true}, Case{"weapon_skipper", 1, false},
                             Case{"artifact_golden_figurine", 1, false}}) {
        bool exited = false;
        RewardPopupHelper::ShowPopupForSingleReward(RewardOf({{test.itemId, test.count}}),
                                                    [&] { exited = true; });
        Play("wait-for Card_Reward_Popup/Collect");
        SCOPED_TRACE(test.itemId);
        if (test.counted) {
            // The count is on the card, once; the plate below says what the cards are.
            Play("expect Card_Reward_Popup/Prize/Count \"Ship cards\"");
            int counts = 0;
            for (const engine::VisibleText& text : engine::VisibleTexts()) {
                counts += text.text == "x3";
            }
            EXPECT_EQ(counts, 1);
        } else {
            Play("wait-gone Card_Reward_Popup/Prize/Count 1");
        }
        Play("wait 1\n" + support::ShotLine("RewardPopupsTest_card_" + std::string(test.itemId) + ".png") +
             "\ntap Card_Reward_Popup/Collect\nwait-gone Card_Reward_Popup");
        EXPECT_TRUE(exited);
    }
    EXPECT_THROW(RewardPopupHelper::ShowRewardPopup(RewardOf({{"coins", 5}}), "Card_Reward_Popup"),
                 RewardPopupException);
}

}  // namespace
}  // namespace gui::popups

namespace gui::popups {
namespace {

// Coins and gems show their name above and their amount below, with the jingle of that currency; anything
// without a count is refused.
TEST_F(RewardPopupsTest, TheCurrencyPopupNamesTheCurrencyAndPlaysItsJingle) {
    RewardPopupHelper::ShowPopupForSingleReward(RewardOf({{"gems", 500}}));
    Play(
        "wait-for Currency_Hard_Reward_Popup/Collect\nexpect Currency_Hard_Reward_Popup/Prize/Card/Label "
        "Gems\nwait 0.5\n" +
        support::ShotLine("RewardPopupsTest_gems.png"));
    Play("expect Currency_Hard_Reward_Popup/Prize/Amount 500");
    const auto& sounds = dynamic_cast<game::media::SoundManager&>(*Services::SoundManager()).ActiveSounds();
    EXPECT_TRUE(std::ranges::any_of(sounds, [](const game::media::SoundHandle& sound) {
        return sound.IsValid() && sound.Get()->ConfigId() == "ui/gems";
    }));
    Play("tap Currency_Hard_Reward_Popup/Collect\nwait-gone Currency_Hard_Reward_Popup");
    EXPECT_THROW(
        RewardPopupHelper::ShowRewardPopup(RewardOf({{"weapon_skipper", 1}}), "Currency_Soft_Reward_Popup"),
        RewardPopupException);
}

}  // namespace
}  // namespace gui::popups

namespace gui::popups {
namespace {

// A ship won with a rank is shown afloat with its words and the rank's badge; only a ship unlock fits there.
TEST_F(RewardPopupsTest, TheRankPopupShowsTheShipAndTheRank) {
    bool exited = false;
    RewardPopupHelper::ShowRankReward(RewardOf({{"tug", 1}}), 2, [&] { exited = true; });
    Play(
        "wait-for Rank_Tank_Reward_Popup/Collect\nexpect Rank_Tank_Reward_Popup/Prize/Text \"Tug joins your "
        "fleet!\"");
    Play("wait 1\n" + support::ShotLine("RewardPopupsTest_rank.png") +
         "\ntap Rank_Tank_Reward_Popup/Collect\nwait-gone "
         "Rank_Tank_Reward_Popup");
    EXPECT_TRUE(exited);
    EXPECT_THROW(RewardPopupHelper::ShowRewardPopup(RewardOf({{"coins", 5}}), "Rank_Tank_Reward_Popup"),
                 RewardPopupException);
}

}  // namespace
}  // namespace gui::popups

namespace gui::popups {
namespace {

// Books show how many, the end of ads its notice; a book entry without a count is refused.
TEST_F(RewardPopupsTest, BooksAndTheEndOfAdsShowTheirPictureAndWords) {
    for (const auto& [itemId, alias] :
         {std::pair{"book_rare", "Experience_Book_Reward_Popup"}, std::pair{"no_ads", "No_Ads_Popup"}}) {
        bool exited = false;
        const auto reward = RewardOf({{itemId, 3}});
        RewardPopupHelper::ShowRewardPopup(reward, alias, [&] { exited = true; });
        Play(std::string("wait-for ") + alias + "/Collect\nexpect " + alias + "/Prize/Text \"" +
             FormattedRewardString(reward->Items().front()) + "\"");
        Play("wait 1\n" + support::ShotLine(std::string("RewardPopupsTest_") + itemId + ".png") + "\ntap " +
             alias + "/Collect\nwait-gone " + alias);
        EXPECT_TRUE(exited) << itemId;
    }
    EXPECT_THROW(
        RewardPopupHelper::ShowRewardPopup(RewardOf({{"no_ads", 1}}), "Experience_Book_Reward_Popup"),
        RewardPopupException);
}

// What has no popup of its own, a logbook bought in the store among it, shows its picture, count and name.
TEST_F(RewardPopupsTest, TheDefaultPopupShowsAnyItemsPictureCountAndName) {
    bool exited = false;
    const auto reward = RewardOf({{"book_rare", 2}});
    RewardPopupHelper::ShowPopupForSingleReward(reward, [&] { exited = true; });
    Play(
        "wait-for Default_Reward_Popup/Collect\nexpect Default_Reward_Popup/Prize/Card/Label x2\nexpect "
        "Default_Reward_Popup/Prize/Card/Name \"" +
        ItemOf(reward->Items().front()).Name() + "\"");
    const engine::SceneObject* icon = dynamic_cast<game::services::UiManager&>(*Services::UiManager())
                                          .Object()
                                          .Find("Items/Default_Reward_Popup/Prize/Card/Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetComponent<engine::Image>()->GetSprite(),
              engine::LoadAsset<engine::Sprite>("icons/book_rare"));
    Play("wait 1\n" + support::ShotLine("RewardPopupsTest_default.png") +
         "\ntap Default_Reward_Popup/Collect\nwait-gone "
         "Default_Reward_Popup");
    EXPECT_TRUE(exited);
}

}  // namespace
}  // namespace gui::popups

namespace gui::popups {
namespace {

// Back over a popup asks for a second press in a toast, which must leave the popup's buttons in sight: they
// stand at the bottom of the screen, the toast at its top.
TEST_F(RewardPopupsTest, TheToastOfAFirstBackPressLeavesThePopupsButtonsInSight) {
    RewardPopupHelper::ShowPopupForSingleReward(RewardOf({{"coins", 300}}));
    Play(
        "wait-for Currency_Soft_Reward_Popup/Collect\nwait 0.5\nkey Escape\nwait-for \"Press Back to exit\" "
        "1");
    std::optional<engine::Rect> toast;
    for (const engine::VisibleText& text : engine::VisibleTexts()) {
        if (text.text == "Press Back to exit") {
            toast = text.rect;
        }
    }
    ASSERT_TRUE(toast);
    const auto inPopup = [](const engine::SceneObject* object) {
        for (; object; object = object->Parent()) {
            if (object->Name() == "Currency_Soft_Reward_Popup") {
                return true;
            }
        }
        return false;
    };
    int buttons = 0;
    for (const engine::Touchable& touchable : engine::Touchables()) {
        if (inPopup(touchable.object)) {
            ++buttons;
            EXPECT_FALSE(touchable.rect.Overlaps(*toast)) << touchable.object->Name();
        }
    }
    EXPECT_GT(buttons, 0);
}

}  // namespace
}  // namespace gui::popups
