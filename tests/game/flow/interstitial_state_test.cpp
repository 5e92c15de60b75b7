#include <gtest/gtest.h>

#include "game/flow/level_sequence/common_level_sequence.h"
#include "game/flow/states/common_states.h"
#include "game/flow/tutorials/battle_tutorial.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "gui/menus/menu_test.h"

namespace game::flow {
namespace {

namespace Services = game::services::CachedServices;

// The result sequences' interstitial, asked of the real advertising manager over the desktop's stand-in.
class InterstitialStateTest : public gui::menus::MenuTest {
protected:
    // Enters the state and tells whether it has moved on.
    bool EnterInterstitial() {
        sequencer = services::FlowSequencer::Create("Interstitial test");
        auto& interstitial = sequencer->CreateState<InterstitialState>("win_interstitial");
        interstitial.SetPlacementName("result_screen_interstitial");
        after = &sequencer->CreateState<tutorials::IdleState>("after");
        interstitial.GoesTo(*after);
        sequencer->SetEntryState(interstitial);
        sequencer->Run();
        return HasMovedOn();
    }

    bool HasMovedOn() const { return sequencer->CurrentState() == after; }

    std::shared_ptr<services::FlowSequencer> sequencer;
    services::SequencerState* after = nullptr;
};

TEST_F(InterstitialStateTest, WaitsForTheAdThatThePlacementAllowsAndGoesOnWhenItCloses) {
    Services::PlayerPrefs()->Common().SetPlayedBattlesCount(5);
    EXPECT_FALSE(EnterInterstitial());
    Play("wait-for FullScreenAdStandIn 5");
    EXPECT_FALSE(HasMovedOn());
    Play("wait-gone FullScreenAdStandIn 10");
    EXPECT_TRUE(RunUntil([&] { return HasMovedOn(); }, 5));
}

// A new player's first battles are below the placement's level, so nothing is shown or waited for.
TEST_F(InterstitialStateTest, GoesOnAtOnceWhenThePlacementAllowsNoAd) {
    Services::PlayerPrefs()->Common().SetPlayedBattlesCount(0);
    EXPECT_TRUE(EnterInterstitial());
}

}  // namespace
}  // namespace game::flow
