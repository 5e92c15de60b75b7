#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/codec.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/content/settings/weapon_upgrade_settings.h"
#include "game/meta/rewards/content_items.h"
#include "game/meta/rewards/content_service.h"
#include "game/meta/rewards/reward.h"
#include "gui/menus/menu_test.h"
#include "gui/popups/reward_popups.h"
#include "gui/popups/reward_views.h"

namespace gui::popups {
namespace {

namespace Services = game::services::CachedServices;

// The views that no alias of the game shows, on their own popups' templates, called in the order the popup
// calls them.
class RewardViewsTest : public menus::MenuTest {
protected:
    template <class View>
    View& ShowTemplate(const std::string& path) {
        engine::SceneObject* items = Services::UiManager()->UiCamera().Object().Parent()->Find("Items");
        engine::SceneObject& popup = engine::Template<>(path).Instantiate(items);
        popup.GetComponent<engine::Animator>()->SetTrigger("show");
        shownPopup = &popup;
        shown = popup.GetComponent<RewardPopup>();
        return *popup.GetComponent<View>();
    }

    std::string TextOf(std::string_view path) const {
        return shownPopup->Find(path)->GetComponent<engine::Text>()->GetText();
    }
    bool IsShown(std::string_view path) const { return shownPopup->Find(path)->IsActiveSelf(); }

    static std::shared_ptr<game::meta::Reward> RewardOf(std::shared_ptr<game::meta::IContentItem> item,
                                                        int count) {
        auto reward = std::make_shared<game::meta::Reward>();
        reward->AddItem(item, count);
        return reward;
    }
    static std::shared_ptr<game::meta::Reward> RewardOf(const char* id, int count) {
        return RewardOf(Services::Content()->GetContentItem(id), count);
    }

    engine::SceneObject* shownPopup = nullptr;
};

// Books show their name above and how many below; a gun unlock has no count, so its words go above and its
// name below; a chest is refused.
TEST_F(RewardViewsTest, TheNameViewPutsNameAndCountOrWordsAndName) {
    auto& view = ShowTemplate<RewardItemNameView>("ui/popups/item_name_reward_popup");
    view.Initialize(nullptr);
    EXPECT_FALSE(IsShown("Prize/Upper"));
    const auto books = RewardOf("book_rare", 3);
    view.TrySetContentReward(books->Items().front());
    EXPECT_TRUE(IsShown("Prize/Upper"));
    EXPECT_TRUE(IsShown("Prize/Lower/Label"));
    EXPECT_EQ(TextOf("Prize/Upper"), ItemOf(books->Items().front()).Name());
    EXPECT_EQ(TextOf("Prize/Lower/Label"), "3");
    Step(40);
    ExpectTextsFit("RewardViewsTest_name_books");

    const auto gun = RewardOf("weapon_skipper", 1);
    view.TrySetContentReward(gun->Items().front());
    EXPECT_EQ(TextOf("Prize/Upper"), FormattedRewardString(gun->Items().front()));
    EXPECT_EQ(TextOf("Prize/Lower/Label"), ItemOf(gun->Items().front()).Name());

    view.OnHidden();
    view.OnHidden();
    EXPECT_FALSE(IsShown("Prize/Upper"));
    EXPECT_FALSE(IsShown("Prize/Lower/Label"));
    const auto chest = RewardOf("ChestWooden", 1);
    try {
        view.TrySetContentReward(chest->Items().front());
        ADD_FAILURE();
    } catch (const RewardPopupException& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("Unknown reward passed: ")) << error.what();
    }
}

// A gun's cards show the gun's icon in its cell, its name and its damage type in the label's format; other
// entries leave the view as it is.
TEST_F(RewardViewsTest, TheGunCardViewShowsTheGunItsNameAndItsDamageType) {
    auto& view = ShowTemplate<RewardWeaponCardView>("ui/popups/weapon_card_reward_popup");
    view.Initialize(nullptr);
    const auto coins = RewardOf("coins", 10);
    view.TrySetContentReward(coins->Items().front());
    EXPECT_FALSE(shownPopup->Find("Prize/Cell/Icon")->GetComponent<engine::Image>()->GetSprite());

    struct Case {
        const char* weaponId;
        const char* name;
        const char* type;  // As the balance document gives the gun's first level.
    };
    for (const Case& test :
         {Case{"skipper", "Skipper", "Single damage"}, Case{"auger", "Auger", "Direct damage"},
          Case{"gravel_horn", "Gravel Horn", "Multiple damage"}}) {
        SCOPED_TRACE(test.weaponId);
        const auto cards =
            std::make_shared<game::meta::WeaponCardItem>(engine::FromJsonText<game::meta::WeaponCardItem>(
                std::string(R"({ "weaponRarity": "Common", "weaponId": ")") + test.weaponId +
                R"(", "nameLocalizationKey": "Rewards/Weapons/)" + test.weaponId + "\" }"));
        const auto reward = RewardOf(cards, 4);
        view.TrySetContentReward(reward->Items().front());
        EXPECT_TRUE(shownPopup->Find("Prize/Cell/Icon")->GetComponent<engine::Image>()->GetSprite());
        EXPECT_EQ(TextOf("Prize/Name"), test.name);
        EXPECT_EQ(TextOf("Prize/Type/Label"), test.type);
        if (test.weaponId == std::string("skipper")) {
            Step(40);
            ExpectTextsFit("RewardViewsTest_gun_cards");
        }
        // Hidden twice, as the popup may: the cell is let go once, and can show the next gun.
        view.OnHidden();
        view.OnHidden();
    }
}

// The plain picture-and-words popup: filled when shown, its button asks to close while shown and not after.
TEST_F(RewardViewsTest, TheCustomPopupShowsItsPictureAndWordsAndAsksToClose) {
    engine::SceneObject* items = Services::UiManager()->UiCamera().Object().Parent()->Find("Items");
    auto& popup = engine::Template<CustomRewardPopup>("ui/popups/custom_reward_popup").Instantiate(items);
    auto settings = std::make_shared<CustomRewardPopupSettings>();
    settings->icon = engine::LoadAsset<engine::Sprite>("icons/gem");
    settings->rewardDescription = "A chest of forty thousand gems for the bravest captain";
    int closes = 0;
    settings->closeCallback = [&] { ++closes; };
    popup.Initialize("Custom_Reward_Popup", settings);
    popup.Show();
    Step(40);
    shownPopup = &popup.Object();
    shown = &popup;
    EXPECT_EQ(TextOf("Prize/Description"), settings->rewardDescription);
    EXPECT_EQ(shownPopup->Find("Prize/Icon")->GetComponent<engine::Image>()->GetSprite(), settings->icon);
    ExpectTextsFit("RewardViewsTest_custom");
    engine::Button& get = *shownPopup->Find("Get")->GetComponent<engine::Button>();
    get.OnClick.Raise();
    EXPECT_EQ(closes, 1);
    bool hidden = false;
    popup.Hide({}, [&] { hidden = true; });
    ASSERT_TRUE(RunUntil([&] { return hidden; }, 5));
    get.OnClick.Raise();
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace gui::popups
