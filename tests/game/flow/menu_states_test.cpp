#include <gtest/gtest.h>

#include "game/flow/menus/menu_screen_states.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "game/services/ui/ui_item.h"
#include "game/services/ui/ui_item_manager.h"
#include "gui/menus/menu_test.h"

namespace {

using game::flow::StoreState;
using game::flow::TankSelectionState;

class MenuStates : public gui::menus::MenuTest {
protected:
    static bool IsShown(const std::string& alias) {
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
    EXPECT_EQ(flow->CurrentState(), &next);
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(ships.IsActive());
    EXPECT_TRUE(RunUntil([&] { return exits == 1; }, 5));
    EXPECT_FALSE(ships.IsActive());
    EXPECT_FALSE(IsShown(TankSelectionState::ScreenAliasName));
}

TEST_F(MenuStates, ExitWithoutItsScreenIsRaisedAtOnce) {
    auto flow = game::services::FlowSequencer::Create("Menu Flow");
    auto& store = flow->CreateState<StoreState>("store");
    int exits = 0;
    store.OnExitEvent.Add(&store, [&] { ++exits; });
    store.OnExit();
    EXPECT_EQ(exits, 1);
}

}  // namespace
