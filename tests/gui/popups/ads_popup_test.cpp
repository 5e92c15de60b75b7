/*
 * Plays through the rewarded-video ladder and its popup on the game's running services. A test
 * first resets the ladder, then opens the popup with the fixture's counting callbacks or through
 * the harbour's own entry point. Calling HandleAnswer on a slot's video button stands in for a
 * finished ad. The answer moves the ladder's current slot on, and the tests read the result from
 * slot states, counters and currency. The ladder is a shared service, so its state has to be set
 * before the popup opens.
 */
#include "gui/popups/ads_popup.h"

#include <memory>

#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "framework/services.h"
#include "game/ads/ads_popup_service.h"
#include "game/flow/menus/main_screen_state.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/rewards/ads_reward_pools.h"
#include "game/meta/rewards/reward.h"
#include "gui/menus/menu_test.h"

namespace gui::popups {
namespace {

using framework::AdActionResultType;
namespace Services = game::services::CachedServices;

// Nothing in the game opens it; the test shows it over the real game's ladder.
class AdsLadder : public menus::MenuTest {
protected:
    engine::Ref<AdsPopup> Open() {
        auto settings = std::make_shared<AdsPopupSettings>();
        settings->targetService = Services::AdsPopupService();
        settings->updaterService = Services::Updater();
        settings->onCloseRequested = [this] { ++closes; };
        // Rewards are counted here, not granted. The bool adds 1 for a reward with content and 0
        // for a null or empty one.
        settings->onRewardRequested = [this](const std::shared_ptr<game::meta::Reward>& reward) {
            rewards += reward && !reward->IsEmpty();
        };
        return ShowScreen<AdsPopup>("Ads_Popup", settings);
    }
    // Copies the states out in slot order, so that one comparison checks the whole ladder.
    static std::vector<AdsPopupSlotState> States(const AdsPopup& popup) {
        std::vector<AdsPopupSlotState> states;
        for (const auto& slot : popup.Slots()) {
            states.push_back(slot->CurrentState());
        }
        return states;
    }

    // Counts requests to close; the callback leaves the popup showing.
    int closes = 0;
    int rewards = 0;
};

TEST_F(AdsLadder, RewardsAreTakenInOrderAndThenTheCountdownShows) {
    game::ads::IAdsPopupService& ladder = *Services::AdsPopupService();
    ladder.RefreshRewardsForced();
    // Two marks move the current slot from index 0 to 2 without an ad and without the popup's
    // reward callback.
    ladder.MarkRewardReceived();
    ladder.MarkRewardReceived();
    engine::Ref<AdsPopup> popup = Open();
    ASSERT_TRUE(popup);
    using enum AdsPopupSlotState;
    EXPECT_EQ(States(*popup), (std::vector{Received, Received, Current, Next}));
    EXPECT_TRUE(popup->Slots()[2]->VideoButton().IsButtonEnabled());
    EXPECT_FALSE(popup->Slots()[3]->VideoButton().IsButtonEnabled());
    EXPECT_FALSE(Part("Panel/Content/Timer").IsActiveSelf());

    // Only the current rung pays.
    EXPECT_THROW(popup->Slots()[3]->VideoButton().HandleAnswer(AdActionResultType::Success),
                 game::ads::AdsPopupException);
    // The refused answer must not move the ladder: two rungs are marked, so the index is still 2.
    EXPECT_EQ(ladder.CurrentSlotIndex(), 2);
    // The order matters: success on slot 2 makes slot 3 current, so the call that threw above now
    // pays.
    popup->Slots()[2]->VideoButton().HandleAnswer(AdActionResultType::Success);
    popup->Slots()[3]->VideoButton().HandleAnswer(AdActionResultType::Success);
    // Two, not four: the rungs marked before opening never reached the callback.
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(States(*popup), (std::vector{Received, Received, Received, Received}));
    Step(2);
    EXPECT_TRUE(Part("Panel/Content/Timer").IsActiveSelf());
    // Compares just the leading "05:", since the digits after it change as time runs.
    EXPECT_EQ(Part("Panel/Content/Timer/Label").GetComponent<engine::Text>()->GetText().substr(0, 3), "05:");
    ExpectTextsFit("AdsLadder");
    Play("tap Ads_Popup/CloseButton");
    EXPECT_EQ(closes, 1);
}

// As the harbour opens it: a watched rung shows its reward and grants it at once.
TEST_F(AdsLadder, TheHarbourGrantsAWatchedRungAtOnce) {
    game::ads::IAdsPopupService& ladder = *Services::AdsPopupService();
    ladder.RefreshRewardsForced();
    // Sums both currencies, so the check holds whichever of them the first rung pays.
    const auto wealth = [] {
        return Services::PlayerPrefs()->SoftCurrency().CurrencyCount() +
               Services::PlayerPrefs()->HardCurrency().CurrencyCount();
    };
    const int before = wealth();
    game::flow::MainScreenState::ShowAdsPopup();
    Play("wait-for Ads_Popup");
    auto& manager = dynamic_cast<game::services::UiManager&>(*Services::UiManager());
    engine::SceneObject* object = manager.Object().Find("Items/Ads_Popup");
    ASSERT_NE(object, nullptr);
    auto& popup = *object->GetComponent<AdsPopup>();
    // The first rung pays coins or gems.
    popup.Slots()[0]->VideoButton().HandleAnswer(AdActionResultType::Success);
    EXPECT_EQ(ladder.CurrentSlotIndex(), 1);
    // Checked before "Collect" is tapped: the grant must not wait for the reward display to be
    // dismissed.
    EXPECT_GT(wealth(), before);
    Play("tap \"Collect\"\ntap Ads_Popup/CloseButton\nwait-gone Ads_Popup");
}

TEST_F(AdsLadder, TheButtonShowsFromTheThirdBattleOn) {
    auto& common = Services::PlayerPrefs()->Common();
    int clicks = 0;
    // At 2 battles the button is hidden and its raised click must not reach the callback; at 3 it
    // must. The total is therefore 1.
    for (const int battles : {2, 3}) {
        common.SetPlayedBattlesCount(battles);
        engine::SceneObject& object = Spawn(R"({ "extends": "ui/menus/ads_button" })");
        auto& controller = *object.GetComponent<AdsButtonController>();
        controller.Initialize(*Services::AdsPopupService(), *Services::Updater(), [&] { ++clicks; }, nullptr);
        EXPECT_EQ(object.Find("Button")->IsActiveSelf(), battles == 3);
        object.Find("Button")->GetComponent<engine::Button>()->OnClick.Raise();
        // The services outlive this object, so the controller lets go of them before the object is
        // destroyed and the next round spawns another.
        controller.Deinitialize();
        object.Destroy();
        Step();
    }
    EXPECT_EQ(clicks, 1);
}

// The meta's reward-pool diagnostics ask the ladder's pools through a contract that the game binds.
TEST_F(AdsLadder, TheMetaIsToldTheLaddersPools) {
    // Compares addresses: the contract must hand out the ladder's own pools, not an equal copy.
    EXPECT_EQ(&framework::Services::GetRequiredService<game::meta::IAdsRewardPools>()->RewardPools(),
              &Services::AdsPopupService()->RewardPools());
}

}  // namespace
}  // namespace gui::popups
