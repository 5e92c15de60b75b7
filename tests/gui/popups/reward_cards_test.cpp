#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_ids.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/rewards/content_item.h"
#include "game/meta/rewards/content_service.h"
#include "game/meta/rewards/reward.h"
#include "gui/menus/menu_test.h"
#include "gui/popups/reward_cards.h"

namespace gui::popups {
namespace {

namespace Services = game::services::CachedServices;

// The icon cards without a table row of their own in the chest popup: each made from its real template and
// given an entry of the real content database.
class RewardCardsTest : public menus::MenuTest {
protected:
    std::shared_ptr<game::meta::Reward> RewardOf(const char* id, int count) {
        auto reward = std::make_shared<game::meta::Reward>();
        reward->AddItem(Services::Content()->GetContentItem(id), count);
        return reward;
    }
    static std::string TextOf(const IChestRewardItem& card, std::string_view path) {
        return card.Object().Find(path)->GetComponent<engine::Text>()->GetText();
    }
};

TEST_F(RewardCardsTest, EachCardShowsItsIconCountAndWords) {
    struct Case {
        const char* cardTemplate;
        const char* itemId;
        int count;
        const char* countPath;
        const char* countText;  // Null where the entry has no count and its container is hidden.
        const char* namePath;   // Null for a card without words.
    };
    for (const Case& test : {
             Case{"ui/cards/currency_group_card", "coins", 250, "Label", "250", nullptr},
             Case{"ui/cards/book_card", "book_rare", 2, "Count", "x2", "Label"},
             Case{"ui/cards/no_ads_card", "no_ads", 1, nullptr, nullptr, "Label"},
         }) {
        SCOPED_TRACE(test.cardTemplate);
        const auto reward = RewardOf(test.itemId, test.count);
        const game::meta::ContentReward& entry = reward->Items().front();
        IChestRewardItem& card = engine::Template<IChestRewardItem>(test.cardTemplate).Instantiate();
        card.Initialize(entry);
        if (test.countText) {
            EXPECT_TRUE(card.Object().Find(test.countPath)->IsActiveSelf());
            EXPECT_EQ(TextOf(card, test.countPath), test.countText);
            EXPECT_EQ(dynamic_cast<BaseRewardCard&>(card).CardCount(), test.count);
        }
        if (test.namePath) {
            EXPECT_EQ(TextOf(card, test.namePath), FormattedRewardString(entry));
        }
        // The spinner turns until the icon is loaded, and a second unloading changes nothing.
        EXPECT_TRUE(card.Object().Find("Spinner")->IsActiveSelf());
        card.LoadContent();
        EXPECT_FALSE(card.Object().Find("Spinner")->IsActiveSelf());
        EXPECT_TRUE(card.Object().Find("Icon")->GetComponent<engine::Image>()->GetSprite());
        card.UnloadContent();
        card.UnloadContent();
        card.Object().Destroy();
    }
}

TEST_F(RewardCardsTest, ACardRefusesAnItemOfAnotherKind) {
    for (const auto& [cardTemplate, itemId] :
         {std::pair{"ui/cards/currency_group_card", "book_rare"}, std::pair{"ui/cards/book_card", "coins"},
          std::pair{"ui/cards/no_ads_card", "gems"}}) {
        SCOPED_TRACE(cardTemplate);
        const auto reward = RewardOf(itemId, 3);
        IChestRewardItem& card = engine::Template<IChestRewardItem>(cardTemplate).Instantiate();
        try {
            card.Initialize(reward->Items().front());
            ADD_FAILURE() << "no failure";
        } catch (const game::meta::ContentException& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with("Invalid content item: ")) << error.what();
        }
        card.Object().Destroy();
    }
}

// A ship still to unlock shows the cards the player will own of those that unlock it; the sloop the player
// owns from the start needs none, so its card leaves the progress out rather than read "5/0". The same pooled
// card is given both, in either order.
TEST_F(RewardCardsTest, AShipCardCountsTowardsAnUnlockOnlyWhileTheShipIsLocked) {
    Services::TanksUpgrade()->AddTankCards("tug", 3, game::analytics::EventSourceTypes::None);
    IChestRewardItem& card = engine::Template<IChestRewardItem>("ui/cards/ship_card").Instantiate();
    for (const char* itemId : {"tug_cards", "sloop_cards", "tug_cards"}) {
        SCOPED_TRACE(itemId);
        const auto reward = RewardOf(itemId, 2);
        card.Initialize(reward->Items().front());
        const bool locked = std::string(itemId) == "tug_cards";
        EXPECT_EQ(card.Object().Find("Progress")->IsActiveSelf(), locked);
        if (locked) {
            EXPECT_EQ(TextOf(card, "Progress/Current"), "5");
            EXPECT_EQ(TextOf(card, "Progress/Target"), "10");
        }
        EXPECT_EQ(TextOf(card, "Label"), "x2");
    }
    card.Object().Destroy();
}

// The showcase card, which no popup's tables list yet: it loads the ship itself, and a pooled card shows the
// count again for cards after an unlock hid it.
TEST_F(RewardCardsTest, AShowcaseCardShowsTheShipAndItsCountForEachEntry) {
    engine::SceneObject& object = Spawn(R"({
        "components": [{ "type": "TankRewardCard", "uiTankLoader": "Showcase", "iconLoadingIndicator": "Spinner",
                         "nameText": "Name", "amountFormattedText": "Count", "countContainer": "Count" }],
        "children": [
            { "name": "Showcase", "rect": { "size": [400, 300] },
              "components": [{ "type": "HangarTankLoader", "hangarTankControllerTemplate": "ui/menus/hangar_tank",
                               "isShootEnabled": false, "isSoundsEnabled": false }] },
            { "name": "Spinner" },
            { "name": "Name", "extends": "ui/kit/label" },
            { "name": "Count", "extends": "ui/kit/label", "text": { "text": "x{0}" },
              "components": [{ "type": "FormattedTextField" }] }
        ]
    })");
    auto& card = *object.GetComponent<TankRewardCard>();
    for (const auto& [itemId, count] : {std::pair{"tug", 1}, std::pair{"tug_cards", 6}}) {
        SCOPED_TRACE(itemId);
        const auto reward = RewardOf(itemId, count);
        const game::meta::ContentReward& entry = reward->Items().front();
        card.Initialize(entry);
        const bool counted = std::string(itemId) == "tug_cards";
        EXPECT_EQ(object.Find("Count")->IsActiveSelf(), counted);
        if (counted) {
            EXPECT_EQ(TextOf(card, "Count"), "x6");
        }
        EXPECT_EQ(card.CardCount(), count);
        EXPECT_EQ(TextOf(card, "Name"), ItemOf(entry).Name());
        EXPECT_FALSE(object.Find("Spinner")->IsActiveSelf());
        card.LoadContent();
        EXPECT_TRUE(RunUntil([&] { return !object.Find("Showcase")->Children().empty(); }, 5));
        card.UnloadContent();
        Step(2);
        EXPECT_TRUE(object.Find("Showcase")->Children().empty());
    }
    object.Destroy();
}

// The unlock cards give back their authored title term, and the holder its two single templates.
TEST_F(RewardCardsTest, TheUnlockCardsAndTheHolderGiveBackWhatWasAuthored) {
    engine::SceneObject& object = Spawn(R"({
        "components": [
            { "type": "TankUnlockRewardCard", "tankUnlockTerm": "ship_unlocked" },
            { "type": "ShipUnlockRewardCard", "tankUnlockTerm": "new_ship" },
            { "type": "CardTemplateHolder", "boosterCardTemplate": "ui/cards/book_card",
              "infiniteChargesCardTemplate": "ui/cards/no_ads_card" }
        ]
    })");
    EXPECT_EQ(object.GetComponent<TankUnlockRewardCard>()->TitleTerm(), "ship_unlocked");
    EXPECT_EQ(object.GetComponent<ShipUnlockRewardCard>()->TitleTerm(), "new_ship");
    const auto& holder = *object.GetComponent<CardTemplateHolder>();
    EXPECT_EQ(holder.BoosterCardTemplate().Id(), "ui/cards/book_card");
    EXPECT_EQ(holder.InfiniteChargesCardTemplate().Id(), "ui/cards/no_ads_card");
}

}  // namespace
}  // namespace gui::popups
