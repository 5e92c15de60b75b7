#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/meta/rewards/chest_service.h"
#include "game/meta/rewards/content_service.h"
#include "game/meta/rewards/reward.h"
#include "game/services/object_creator.h"
#include "game/services/ui/ui_manager.h"
#include "gui/menus/menu_test.h"
#include "gui/popups/chest_popup.h"
#include "gui/popups/reward_cards.h"

namespace gui::popups {
namespace {

namespace Services = game::services::CachedServices;

// The chest popup over the real game, given a reward of chosen entries as a chest's contents.
class ChestPopupTest : public menus::MenuTest {
protected:
    static std::shared_ptr<game::meta::Reward> RewardOf(
        std::initializer_list<std::pair<const char*, int>> items) {
        auto reward = std::make_shared<game::meta::Reward>();
        for (const auto& [id, count] : items) {
            reward->AddItem(Services::Content()->GetContentItem(id), count);
        }
        return reward;
    }

    std::shared_ptr<ChestPopupSettings> SettingsFor(std::shared_ptr<game::meta::Reward> reward) {
        auto settings = std::make_shared<ChestPopupSettings>();
        settings->chestReward = std::move(reward);
        settings->chestData = &Services::ChestService()->GetData("ChestWooden");
        settings->onCloseRequested = [this] { closeRequests++; };
        return settings;
    }

    int closeRequests = 0;
};

// Appearing, a tap to open, the cards in the reward's order with their count, the collect tap, and only once
// chest and cards are gone the request to close.
TEST_F(ChestPopupTest, OpensOnATapAndAsksToCloseOnceChestAndCardsAreGone) {
    ShowScreen<ChestPopup>("Chest_Open_Popup",
                           SettingsFor(RewardOf({{"coins", 250}, {"gems", 7}, {"weapons_common", 1}})));
    Play("wait-for Chest_Open_Popup/Open");
    EXPECT_FALSE(Part("Content/Cards").IsActiveSelf());
    Play("tap Chest_Open_Popup/Open\nwait-for Chest_Open_Popup/Collect");
    engine::SceneObject& row = Part("Content/Cards/Row");
    ASSERT_EQ(row.Children().size(), 3u);
    EXPECT_EQ(row.Children()[0]->Find("Label")->GetComponent<engine::Text>()->GetText(), "250");
    EXPECT_EQ(row.Children()[1]->Find("Label")->GetComponent<engine::Text>()->GetText(), "7");
    // A weapon unlock is no count of anything.
    EXPECT_FALSE(row.Children()[2]->Find("Label")->IsActiveSelf());
    Play("expect Chest_Open_Popup/Content/Cards/Count 3");
    ExpectTextsFit("ChestPopup");
    EXPECT_EQ(closeRequests, 0);
    Play("tap Chest_Open_Popup/Collect");
    EXPECT_TRUE(RunUntil([&] { return closeRequests == 1; }, 5));
    Step(30);
    EXPECT_EQ(closeRequests, 1);
}

// A ship unlock is shown once more in its own popup, and collecting waits until that one is closed.
TEST_F(ChestPopupTest, AShipUnlockIsShownAgainBeforeTheCollectButton) {
    ShowScreen<ChestPopup>("Chest_Open_Popup", SettingsFor(RewardOf({{"coins", 10}, {"tug", 1}})));
    Play("wait-for Chest_Open_Popup/Open\ntap Chest_Open_Popup/Open\nwait-for Tank_Unlock_Reward_Popup");
    EXPECT_FALSE(Part("Hidden/Collect").IsActiveInHierarchy());
    Play("tap Tank_Unlock_Reward_Popup/Collect\nwait-for Chest_Open_Popup/Collect");
}

TEST_F(ChestPopupTest, AnEntryWithoutACardFailsAtInitialization) {
    try {
        Services::UiManager()->Show<ChestPopup>("Chest_Open_Popup",
                                                SettingsFor(RewardOf({{"book_rare", 1}})));
        ADD_FAILURE() << "no failure";
    } catch (const ChestPopupException& error) {
        EXPECT_NE(std::string(error.what()).find("Unknown item type"), std::string::npos) << error.what();
    }
}

// A card back from the menu pool shows the count again for a countable entry after an uncountable one hid it.
TEST_F(ChestPopupTest, APooledCardShowsItsCountAgainForACountableEntry) {
    const engine::Template<IChestRewardItem> weaponCard("ui/cards/weapon_card");
    framework::Pool* pool = game::services::PoolHolder::MainMenuPool();
    const auto unlock = RewardOf({{"weapons_common", 1}});
    const auto coins = RewardOf({{"coins", 40}});

    engine::Ref<IChestRewardItem> card =
        game::services::ObjectCreator::CreateObject(weaponCard, nullptr, pool);
    card->Initialize(unlock->Items().front());
    EXPECT_FALSE(card->Object().Find("Label")->IsActiveSelf());
    card->UnloadContent();
    game::services::ObjectCreator::DestroyObject(card->Object(), pool);

    engine::Ref<IChestRewardItem> again =
        game::services::ObjectCreator::CreateObject(weaponCard, nullptr, pool);
    EXPECT_EQ(again.Get(), card.Get()) << "the pool should hand the same card back";
    again->Initialize(coins->Items().front());
    EXPECT_TRUE(again->Object().Find("Label")->IsActiveSelf());
    EXPECT_EQ(again->Object().Find("Label")->GetComponent<engine::Text>()->GetText(), "x40");
}

TEST_F(ChestPopupTest, AMissingRarityNamesItsKey) {
    CardTemplateHolder& holder =
        engine::Template<CardTemplateHolder>("ui/popups/chest_open_popup").Instantiate();
    holder.Initialize();
    try {
        holder.GetWeaponCardTemplate(game::WeaponRarity::None);
        ADD_FAILURE() << "no failure";
    } catch (const ChestPopupException& error) {
        EXPECT_STREQ(error.what(), "Current dictionary does not contain key None");
    }
    holder.Object().Destroy();
}

}  // namespace
}  // namespace gui::popups
