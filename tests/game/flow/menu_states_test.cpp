/*
 * Drives the menu states through real flows: each test creates a sequencer, links its states with
 * GoesTo, sets the entry state and calls Run. Screens come and go over later frames, so checks
 * placed directly after a call pin what happens at once, while RunUntil and Play scripts wait for
 * the rest. Taps go through Play by object path, and player data is changed through the prefs
 * before the flow runs. The states belong to the flow, so the references to them are used only
 * while it is alive.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "game/flow/menus/main_screen_state.h"
#include "game/flow/menus/menu_screen_states.h"
#include "game/media/audio_source_wrapper.h"
#include "game/media/sound_manager.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/garage_prefs.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "game/services/ui/ui_item.h"
#include "game/services/ui/ui_item_manager.h"
#include "game/tutorials/tutorial_elements.h"
#include "game/tutorials/ui_tutorials.h"
#include "gui/menus/menu_test.h"
#include "gui/menus/rewarded_video_button.h"
#include "gui/menus/ship_selection_screen.h"

namespace {

using game::flow::StoreState;
using game::flow::TankSelectionState;
using game::flow::TryUnlockTankState;
namespace Services = game::services::CachedServices;

class MenuStates : public gui::menus::MenuTest {
protected:
    // Searches the active items for the alias. It cannot tell an old instance of a screen from a
    // new one, so a test that needs the difference has to hold on to the item itself.
    static bool IsShown(const std::string& alias) {
        // ItemManager is reached through the concrete manager. The cast is to a reference, so a
        // manager of another type throws std::bad_cast here instead of giving null.
        auto& manager = dynamic_cast<game::services::UiManager&>(*Services::UiManager());
        for (const game::services::UiBaseItem* item : manager.ItemManager().ActiveItems()) {
            if (item->Alias() == alias) {
                return true;
            }
        }
        return false;
    }
};

// Leaving a menu state makes the next one current at once, while its own exit waits for its screen to go.
TEST_F(MenuStates, ExitIsRaisedOnceTheScreenIsHidden) {
    auto flow = game::services::FlowSequencer::Create("Menu Flow");
    auto& ships = flow->CreateState<TankSelectionState>("tank_selection");
    auto& next = flow->CreateState("next");
    ships.GoesTo(next);
    int exits = 0;
    ships.OnExitEvent.Add(&ships, [&] { ++exits; });
    flow->SetEntryState(ships);
    flow->Run();
    EXPECT_TRUE(RunUntil([] { return IsShown(TankSelectionState::ScreenAliasName); }, 5));

    ships.CloseState();
    // No frame runs between CloseState and these checks: the flow is already at the next state,
    // while the closed one stays active and has not raised its exit.
    EXPECT_EQ(flow->CurrentState(), &next);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(ships.IsActive());
    EXPECT_TRUE(RunUntil([&] { return exits == 1; }, 5));
    EXPECT_FALSE(ships.IsActive());
    EXPECT_FALSE(IsShown(TankSelectionState::ScreenAliasName));
}

// Entered again while its screen is still going, a state shows the screen anew once the old one is gone.
TEST_F(MenuStates, AStateEnteredAgainWhileItsScreenHidesShowsItAfterwards) {
    auto flow = game::services::FlowSequencer::Create("Menu Flow");
    auto& ships = flow->CreateState<TankSelectionState>("tank_selection");
    auto& next = flow->CreateState("next");
    ships.GoesTo(next);
    next.GoesTo(ships);
    flow->SetEntryState(ships);
    flow->Run();
    ASSERT_TRUE(RunUntil([] { return IsShown(TankSelectionState::ScreenAliasName); }, 5));
    auto& manager = dynamic_cast<game::services::UiManager&>(*Services::UiManager());
    // A Ref turns false once its item is destroyed, which is how the test later knows that the
    // first screen has gone. The item is taken from the back of the list, and the next line makes
    // sure that it is the ships screen.
    const engine::Ref<game::services::UiBaseItem> first = *manager.ItemManager().ActiveItems().back();
    ASSERT_EQ(first->Alias(), TankSelectionState::ScreenAliasName);

    ships.CloseState();
    // Closed with no frame in between, so the flow is back at the ships while their first screen
    // is still hiding.
    next.CloseState();
    EXPECT_EQ(flow->CurrentState(), &ships);
    // Both halves are needed: the alias alone could still be the old screen, and the old one going
    // does not prove that a new one came.
    EXPECT_TRUE(RunUntil([&] { return !first && IsShown(TankSelectionState::ScreenAliasName); }, 5));
}

// Offline, the store's video cards open the no-internet popup, whose buttons close it again.
// The upgrades tutorial gives the ships' state its settings before entry: the screen lays its ring over the
// first unlocked ship and lifts that ship over the tutorial's wall with the hand on it, holds the carousel
// still, and a tap on the ship ends the step, says so to the analytics and opens the ship's upgrades.
TEST_F(MenuStates, TheUpgradesTutorialPointsAtTheFirstShipOfTheCarousel) {
    auto flow = game::services::FlowSequencer::Create("Menu Flow");
    auto& ships = flow->CreateState<TankSelectionState>("tank_selection");
    std::vector<std::string> selected;
    ships.OnSelected = [&](const std::string& id) { selected.push_back(id); };
    auto tutorial = std::make_shared<game::tutorials::TutorialSettings>();
    // The controller gets a single part, so finishing that one step is enough for NoTutorialsLeft
    // to be true below.
    tutorial->tutorialController = std::make_shared<game::tutorials::UiTutorialController>(
        game::tutorials::UiTutorialSequenceIds::Upgrades,
        std::vector<std::string>{game::tutorials::UiTutorialPartIds::UpgradesOpenUpgradesScreen},
        *Services::TutorialService());
    ships.SetTutorialSettings(tutorial);
    flow->SetEntryState(ships);
    flow->Run();
    ASSERT_TRUE(RunUntil([] { return IsShown(TankSelectionState::ScreenAliasName); }, 5));
    Step(30);
    auto* panel = engine::GetScene().FindComponent<gui::menus::ShipSelectionPanel>();
    ASSERT_NE(panel, nullptr);
    // The ship is asked of the panel, and its name goes into the tap below, so the test does not
    // fix which ship comes first.
    engine::SceneObject& first = panel->GetFirstUnlockedTankCellNode();
    ASSERT_NE(first.Find("UpgradesTutorial/Ring"), nullptr);
    const auto* canvas = first.GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    // A canvas that overrides sorting is drawn by its own order and not its parent's, which is
    // what lifts the ship over the wall.
    EXPECT_TRUE(canvas->OverridesSorting());
    EXPECT_NE(first.GetComponentInChildren<game::tutorials::TutorialHand>(), nullptr);
    EXPECT_FALSE(panel->Object().GetComponent<gui::menus::ShipScrollSwipe>()->IsEnabled());

    Play("tap Tank_Selection_Screen/Ships/" + first.Name());
    // The list must hold exactly one id, so a tap that reported the ship twice would fail too.
    EXPECT_EQ(selected, std::vector<std::string>{Services::Tanks()->CurrentPlayerVehicleId()});
    EXPECT_TRUE(tutorial->tutorialController->NoTutorialsLeft());
    EXPECT_EQ(first.GetComponentInChildren<game::tutorials::TutorialHand>(), nullptr);
    std::ifstream log(DataFolder() / "analytics.jsonl");
    int sent = 0;
    for (std::string line; std::getline(log, line);) {
        // Each line of the log is a JSON document of its own. A record without a name counts as an
        // empty one, and the comparison adds 0 or 1.
        sent += engine::ParseJson(line, "analytics.jsonl").value("name", "") == "tutor_tank_upgrade_window_1";
    }
    EXPECT_EQ(sent, 1);
}

TEST_F(MenuStates, TheStoresNoInternetPopupCanBeClosed) {
    auto flow = game::services::FlowSequencer::Create("Menu Flow");
    auto& store = flow->CreateState<StoreState>("store");
    flow->SetEntryState(store);
    flow->Run();
    Play("wait-for Store_Screen/coins_video/Video 10");
    auto& manager = dynamic_cast<game::services::UiManager&>(*Services::UiManager());
    gui::menus::RewardedVideoButton* video = nullptr;
    for (game::services::UiBaseItem* item : manager.ItemManager().ActiveItems()) {
        if (item->Alias() == "Store_Screen") {
            // Searched for under the store's own item, so that a video button on another active
            // screen cannot be picked up.
            video = item->Object().GetComponentInChildren<gui::menus::RewardedVideoButton>();
        }
    }
    ASSERT_TRUE(video);
    // Hands the button the offline answer directly, so the test does not depend on the state of
    // the machine's network.
    video->HandleAnswer(framework::AdActionResultType::NoInternet);
    Play(
        "wait-for No_Internet_Popup 5\ntap No_Internet_Popup/Panel/Content/Ok\nwait-gone No_Internet_Popup "
        "5");
}

TEST_F(MenuStates, ExitWithoutItsScreenIsRaisedAtOnce) {
    auto flow = game::services::FlowSequencer::Create("Menu Flow");
    auto& store = flow->CreateState<StoreState>("store");
    int exits = 0;
    store.OnExitEvent.Add(&store, [&] { ++exits; });
    // The flow was never run, so the store has no screen to wait for. The event has to come from
    // within this call, as no frame follows before the check.
    store.OnExit();
    EXPECT_EQ(exits, 1);
}

// Each queued ship is shown in turn and costs the cards counted when its popup opened.
TEST_F(MenuStates, QueuedShipsAreUnlockedOneAfterAnother) {
    game::meta::TankPrefs& tanks = Services::PlayerPrefs()->Tank();
    tanks.QueueUnlockedTank("tug");
    tanks.QueueUnlockedTank("viking");
    // Both ships get more cards than they need, so that the price taken can be read off as the
    // difference from 100.
    tanks.AddTankCards("tug", 100);
    tanks.AddTankCards("viking", 100);
    const int tugCards = Services::TanksUpgrade()->GetCardsCountToUnlock("tug");
    const int vikingCards = Services::TanksUpgrade()->GetCardsCountToUnlock("viking");
    // With a price of 0 the subtractions below would hold even if no cards were ever taken.
    ASSERT_GT(tugCards, 0);
    ASSERT_GT(vikingCards, 0);

    auto flow = game::services::FlowSequencer::Create("Menu Flow");
    auto& unlock = flow->CreateState<TryUnlockTankState>("try_unlock_tank");
    auto& next = flow->CreateState("next");
    unlock.GoesTo(next);
    int loaderHidden = 0;
    unlock.OnMainScreenShown = [&] { ++loaderHidden; };
    flow->SetEntryState(unlock);
    flow->Run();
    // Checked before any frame has run: the callback comes from within Run and does not wait for
    // the first popup to be collected.
    EXPECT_EQ(loaderHidden, 1);

    Play("wait-for Tank_Unlock_Reward_Popup 10\ntap Tank_Unlock_Reward_Popup/Collect\nwait 1");
    EXPECT_EQ(tanks.GetTankCardsCount("tug"), 100 - tugCards);
    EXPECT_EQ(tanks.GetTankCardsCount("viking"), 100);
    // Asking for the next ship only looks at the queue and does not take it off, as the viking's
    // popup still follows below.
    EXPECT_EQ(tanks.TryGetNextQueuedUnlockedTank(), "viking");
    // One ship is still waiting, so the state must not have gone on to the next one yet.
    EXPECT_EQ(flow->CurrentState(), &unlock);

    Play("wait-for Tank_Unlock_Reward_Popup 10\ntap Tank_Unlock_Reward_Popup/Collect\nwait 1");
    EXPECT_EQ(tanks.GetTankCardsCount("viking"), 100 - vikingCards);
    EXPECT_FALSE(tanks.TryGetNextQueuedUnlockedTank());
    EXPECT_EQ(flow->CurrentState(), &next);
}

TEST_F(MenuStates, AnEmptyUnlockQueueClosesAtOnce) {
    auto flow = game::services::FlowSequencer::Create("Menu Flow");
    auto& unlock = flow->CreateState<TryUnlockTankState>("try_unlock_tank");
    auto& next = flow->CreateState("next");
    unlock.GoesTo(next);
    int loaderHidden = 0;
    unlock.OnMainScreenShown = [&] { ++loaderHidden; };
    flow->SetEntryState(unlock);
    flow->Run();
    // The empty queue still reports the main screen once and closes the state, all within Run and
    // without a frame.
    EXPECT_EQ(loaderHidden, 1);
    EXPECT_EQ(flow->CurrentState(), &next);
}

// The sloop at 4 opens the tug and the viking at 5 opens the junk: both are granted on the way in, one
// popup after the other, and nothing more is offered once they are owned.
TEST_F(MenuStates, EveryShipWhoseUnlockHoldsIsGrantedOnePopupAfterAnother) {
    game::meta::TankPrefs& tanks = Services::PlayerPrefs()->Tank();
    tanks.SetTankLevel("sloop", 4);
    tanks.SetTankLevel("viking", 5);
    // The order of this list is the order in which the popups are expected below: first the tug,
    // then the junk.
    ASSERT_EQ(Services::Tanks()->GetUnlockedTank(), (std::vector<std::string>{"tug", "junk"}));

    auto flow = game::services::FlowSequencer::Create("Menu Flow");
    auto& mainScreen = flow->CreateState<game::flow::MainScreenState>("main_screen");
    flow->SetEntryState(mainScreen);
    flow->Run();

    Play("wait-for Rank_Tank_Reward_Popup 10\ntap Rank_Tank_Reward_Popup/Collect\nwait 1");
    EXPECT_GE(Services::Tanks()->GetLevel("tug"), 1);
    // Level 0 means not owned yet. The first Collect must grant the tug alone and leave the junk
    // to its own popup.
    EXPECT_EQ(Services::Tanks()->GetLevel("junk"), 0);
    Play("wait-for Rank_Tank_Reward_Popup 10\ntap Rank_Tank_Reward_Popup/Collect\nwait 1");
    EXPECT_GE(Services::Tanks()->GetLevel("junk"), 1);
    EXPECT_TRUE(Services::Tanks()->GetUnlockedTank().empty());
    // With nothing left to grant no third popup may open, and the flow has to rest on the main
    // screen.
    EXPECT_FALSE(IsShown("Rank_Tank_Reward_Popup"));
    EXPECT_TRUE(IsShown(game::flow::MainScreenState::MainScreenAlias));
}

// The harbour goes as the ships screen comes: its showcase ship neither hums nor idles under it.
TEST_F(MenuStates, TheHarboursShowcaseFallsSilentUnderTheShipsScreen) {
    auto flow = game::services::FlowSequencer::Create("Menu Flow");
    auto& mainScreen = flow->CreateState<game::flow::MainScreenState>("main_screen");
    auto& ships = flow->CreateState<TankSelectionState>("tank_selection");
    mainScreen.GoesTo(ships);
    // Set before the flow runs, so that the tap below finds a handler. Closing the main screen is
    // what takes the flow on to the ships, through the GoesTo link above.
    mainScreen.OnTankSelectionClicked = {&mainScreen, [&] { mainScreen.CloseState(); }};
    flow->SetEntryState(mainScreen);
    flow->Run();
    // Counts the showcase ship's idle sound among the active ones. Validity is tested first
    // because Get is used only on a valid handle.
    const auto humming = [] {
        const auto& sounds =
            dynamic_cast<game::media::SoundManager&>(*Services::SoundManager()).ActiveSounds();
        return std::ranges::count_if(sounds, [](const game::media::SoundHandle& sound) {
            return sound.IsValid() && sound.Get()->ConfigId() == "ships/hangar_idle";
        });
    };
    // The hum has to be heard once before the tap, otherwise the count of 0 at the end would also
    // hold if it had never started.
    ASSERT_TRUE(RunUntil([&] { return humming() == 1; }, 5));
    Play("tap Main_Screen/Bottom/Ships\nwait-for Tank_Selection_Screen 10\nwait 1");
    EXPECT_FALSE(IsShown(game::flow::MainScreenState::MainScreenAlias));
    EXPECT_EQ(humming(), 0);
}

}  // namespace
