/*
 * Runs the store confirmation popup through the real UI manager, and the prize card on its own.
 * The fixture starts the two services the popup tests rely on; Open then shows the popup with
 * callbacks that count confirms and closes, and Hide takes it down again. Results are read off the
 * object tree by path, so the object names in the popup and card templates are part of what these
 * tests hold fixed.
 */
#include "gui/popups/store_popups.h"

#include "engine/assets/assets.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "game/services/ui/ui_manager.h"
#include "game/services/updater_service.h"
#include "support/game/game_test.h"

namespace gui::popups {
namespace {

namespace CachedServices = game::services::CachedServices;
using menus::RewardItemData;

class StorePopups : public support::GameTest {
protected:
    // Start-up reports its end through a callback, so frames are run until the flag turns true. A
    // failed ASSERT here makes gtest skip the test body, which could not call Show without the
    // manager.
    void SetUp() override {
        bool started = false;
        game::services::StartUpQueue()
            .AddService<game::services::UpdaterService>()
            .AddService<game::services::UiManager>(engine::Template<>("services/ui_manager"))
            .SetOnComplete([&] { started = true; })
            .Apply();
        ASSERT_TRUE(RunUntil([&] { return started; }, 10));
    }

    // Both callbacks capture the fixture and only count, so a test can tell one call from two. The
    // frames stepped after Show let the popup move on before anything is read from it. Callers
    // assert the returned reference before using it.
    engine::Ref<StoreConfirmationPopup> Open(game::StorePaymentType type, int price,
                                             std::vector<RewardItemData> prizes) {
        auto settings = std::make_shared<StoreConfirmationPopupSettings>();
        settings->priceSettings = {.paymentType = type, .price = price};
        settings->rewardItemsData = std::move(prizes);
        settings->onConfirmClicked = [this] { ++confirms; };
        settings->onCloseRequested = [this] { ++closes; };
        auto popup =
            CachedServices::UiManager()->Show<StoreConfirmationPopup>("Store_Confirmation_Popup", settings);
        Step(30);
        return popup;
    }
    // The ASSERT leaves only this helper: after a timeout the failure is recorded, but the calling
    // test carries on.
    void Hide() {
        bool hidden = false;
        CachedServices::UiManager()->Hide("Store_Confirmation_Popup", {}, [&] { hidden = true; });
        ASSERT_TRUE(RunUntil([&] { return hidden; }, 5));
    }
    // The result of Find is dereferenced at once, so the path must name an object that exists
    // under the popup.
    static engine::SceneObject& Part(StoreConfirmationPopup& popup, std::string_view path) {
        return *popup.Object().Find(path);
    }
    static RewardItemData Prize(std::string name, const char* icon, int count) {
        return {.name = std::move(name), .icon = engine::LoadAsset<engine::Sprite>(icon), .count = count};
    }

    // gtest builds a new fixture for each test, so both counts start from zero.
    int confirms = 0;
    int closes = 0;
};

TEST_F(StorePopups, ConfirmationShowsEachPrizeInOrderAndLeavesNoneBehind) {
    engine::Ref<StoreConfirmationPopup> popup =
        Open(game::StorePaymentType::Soft, 500,
             {Prize("Coins", "icons/coin", 2000), Prize("Gems", "icons/gem", 50),
              Prize("Charges", "icons/charge", 3)});
    ASSERT_TRUE(popup);
    // The test's own list of the views, used again in the hidden callback, when the popup's list
    // has to be empty already.
    const auto views = popup->CreatedRewardItems();
    ASSERT_EQ(views.size(), 3u);
    const char* names[] = {"Coins", "Gems", "Charges"};
    for (std::size_t index = 0; index < views.size(); ++index) {
        EXPECT_EQ(views[index]->Object().Find("Name")->GetComponent<engine::Text>()->GetText(), names[index]);
    }
    EXPECT_EQ(views[0]->Object().Find("Label")->GetComponent<engine::Text>()->GetText(), "2000");
    engine::SceneObject& items = Part(*popup, "Panel/Content/Items");
    EXPECT_EQ(items.Children().size(), 3u);
    // Three cards and their spacing are wider than the narrowest window, which widens to hold them.
    const float width = popup->Object().Find("Panel")->GetComponent<engine::RectTransform>()->Size().x;
    // 690 for the cards, 56 for the two gaps and 192 for the two sides make 938, above the 820
    // that a single prize gets.
    EXPECT_FLOAT_EQ(width, 3 * 230 + 2 * 28 + 2 * 96);

    EXPECT_EQ(Part(*popup, "Panel/Content/Confirm/Face/Label").GetComponent<engine::Text>()->GetText(),
              "500");
    // The button holds both currency icons and the payment type decides which one is active, so
    // each is checked: a Soft price shows the coin and hides the gem.
    EXPECT_TRUE(Part(*popup, "Panel/Content/Confirm/Face/Coin").IsActiveSelf());
    EXPECT_FALSE(Part(*popup, "Panel/Content/Confirm/Face/Gem").IsActiveSelf());
    // The events are raised directly, with no pointer input, so this covers the wiring from button
    // to settings callback, not whether the button can be reached on screen.
    Part(*popup, "Panel/Content/Confirm").GetComponent<engine::Button>()->OnClick.Raise();
    Part(*popup, "Panel/CloseButton").GetComponent<engine::Button>()->OnClick.Raise();
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(closes, 1);

    // The views go with the hidden step, before the window itself.
    popup->AddHiddenCallback([&] {
        // Checked inside the callback because the order matters: the popup is still there to be
        // asked, while its views must have gone. A view passes if its reference is empty or its
        // object is already doomed.
        EXPECT_TRUE(popup->CreatedRewardItems().empty());
        for (const auto& view : views) {
            EXPECT_TRUE(!view || view->Object().IsDoomed());
        }
    });
    Hide();
}

TEST_F(StorePopups, AGemPriceShowsTheGemAloneAndOnePrizeKeepsTheNarrowestWindow) {
    engine::Ref<StoreConfirmationPopup> popup =
        Open(game::StorePaymentType::Hard, 20, {Prize("Coins", "icons/coin", 500)});
    ASSERT_TRUE(popup);
    EXPECT_FALSE(Part(*popup, "Panel/Content/Confirm/Face/Coin").IsActiveSelf());
    EXPECT_TRUE(Part(*popup, "Panel/Content/Confirm/Face/Gem").IsActiveSelf());
    // One card needs only 230 + 2 * 96 = 422, so the lower bound of 820 decides the width.
    EXPECT_FLOAT_EQ(popup->Object().Find("Panel")->GetComponent<engine::RectTransform>()->Size().x, 820);
}

// Zero is the nearest count below the allowed range. Show is called directly, without Open,
// because the exception has to come out of Show itself.
TEST_F(StorePopups, APrizeCountedBelowOneIsRefused) {
    auto settings = std::make_shared<StoreConfirmationPopupSettings>();
    settings->priceSettings = {.paymentType = game::StorePaymentType::Soft, .price = 10};
    settings->rewardItemsData = {Prize("Coins", "icons/coin", 0)};
    EXPECT_THROW(
        CachedServices::UiManager()->Show<StoreConfirmationPopup>("Store_Confirmation_Popup", settings),
        menus::StoreScreenException);
}

// Each case pairs the settings with the three lines expected to be active. The count line needs
// more than one: 5 and 3 show it, 1 hides it. An empty name hides the name and a null sprite hides
// the icon, each without touching the other lines.
TEST_F(StorePopups, ACardShowsOnlyTheLinesItHas) {
    struct Case {
        StorePopupCardSettings settings;
        bool icon, count, name;
    };
    const engine::Asset<engine::Sprite> coin = engine::LoadAsset<engine::Sprite>("icons/coin");
    for (const Case& test :
         {Case{{coin, 5, "Coins"}, true, true, true}, Case{{coin, 1, "Coins"}, true, false, true},
          Case{{coin, 3, ""}, true, true, false}, Case{{nullptr, 3, "Coins"}, false, true, true}}) {
        // A new card for every case, so no line can stay active or hidden from the case before.
        engine::SceneObject& object = Spawn(R"({ "extends": "ui/popups/store_popup_card" })");
        auto& card = *object.GetComponent<StorePopupCard>();
        card.Initialize(test.settings);
        EXPECT_EQ(object.Find("Icon")->IsActiveSelf(), test.icon);
        EXPECT_EQ(object.Find("Label")->IsActiveSelf(), test.count);
        EXPECT_EQ(object.Find("Name")->IsActiveSelf(), test.name);
        if (test.count) {
            EXPECT_EQ(object.Find("Label")->GetComponent<engine::Text>()->GetText(),
                      std::to_string(test.settings.count));
        }
        // The card gets its hidden step while its object still exists; the object is destroyed
        // only after that.
        card.OnHidden();
        object.Destroy();
    }
}

}  // namespace
}  // namespace gui::popups
