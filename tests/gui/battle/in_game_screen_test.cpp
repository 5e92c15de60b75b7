#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/survey.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/level.h"
#include "game/battle/level/level_manager.h"
#include "game/services/cached_services.h"
#include "gui/battle/in_game_screen.h"
#include "gui/menus/menu_test.h"
#include "support/game/game_test.h"

namespace gui::battle {
namespace {

namespace CachedServices = game::services::CachedServices;

// A battle may end in the very step its screen appears, as the developer panel's end of battle or a
// scripted finish can make it.
class InGameScreenTest : public support::GameTest {
protected:
    InGameScreenTest() { app::StartGame(); }

    static CommonInGameScreen* Screen() { return engine::GetScene().FindComponent<CommonInGameScreen>(); }
};

TEST_F(InGameScreenTest, ABattleThatEndsAsItsScreenAppearsLeavesInOrder) {
    ASSERT_TRUE(RunUntil([] { return Screen() != nullptr; }, 90)) << "no battle came";
    game::level::BaseLevel* level = CachedServices::LevelManager()->CurrentLevel();
    ASSERT_NE(level, nullptr);
    level->GetLevelFlowEvents().FinishLevel(game::LevelResultType::Success);
    EXPECT_TRUE(RunUntil([] { return Screen() == nullptr; }, 60));
    Step(120);
}

// Back in a battle asks for a second press in a toast, which must leave the battle's top in sight: its
// settings and exit buttons and both columns' bars and names; and its controls at the foot of the screen.
TEST_F(InGameScreenTest, TheToastOfAFirstBackPressLeavesTheTopOfTheBattleInSight) {
    Play(menus::TutorialBattles());
    Play(
        "wait-for Main_Screen 60\ntap \"Battle!\"\nwait-for In_Game_Screen/Top/Menu 120\nwait-for "
        "Right/Aim/Touch 60\nwait 1\nkey Escape\nwait-for \"Press Back to exit\" 1");
    std::optional<engine::Rect> toast;
    std::vector<engine::Rect> names;
    for (const engine::VisibleText& text : engine::VisibleTexts()) {
        if (text.text == "Press Back to exit") {
            toast = text.rect;
        } else if (text.object->Path().find("In_Game_Screen/Top/") != std::string::npos) {
            names.push_back(text.rect);
        }
    }
    ASSERT_TRUE(toast);
    ASSERT_GE(names.size(), 2u);
    for (const engine::Rect& name : names) {
        EXPECT_FALSE(name.Overlaps(*toast));
    }
    // Nor any other control of the battle: the weapons' cells and the joysticks at its foot.
    int buttons = 0;
    int controls = 0;
    for (const engine::Touchable& touchable : engine::Touchables()) {
        if (touchable.object->Path().find("In_Game_Screen/") != std::string::npos) {
            ++controls;
            buttons += touchable.object->Path().find("In_Game_Screen/Top/") != std::string::npos;
            EXPECT_FALSE(touchable.rect.Overlaps(*toast)) << touchable.object->Path();
        }
    }
    EXPECT_GE(buttons, 2);
    EXPECT_GE(controls, buttons + 3);
}

// In the second tutorial's supply-box step the tutorial shades the battle, all but the new weapon's cell, and
// its hint stands under the shade; Back's toast must leave both the hint and that cell in sight.
TEST_F(InGameScreenTest, TheToastOfAFirstBackPressLeavesTheSupplyBoxHintInSight) {
    Play(
        std::string(menus::FirstTutorialBattle) +
        "\npress Bottom/Move/Touch\nmove 60 0\nwait-gone \"Drag the wheel to the right to sail to the supply "
        "box!\" 20\nrelease\nwait-for Row/Box/TutorialHand 10\nwait 2\nkey Escape\nwait-for \"Press Back to "
        "exit\" 1\nwait 0.5");
    std::optional<engine::Rect> toast;
    std::optional<engine::Rect> hint;
    for (const engine::VisibleText& text : engine::VisibleTexts()) {
        if (text.text == "Press Back to exit") {
            toast = text.rect;
        } else if (text.text == "Tap the new weapon to load it!") {
            hint = text.rect;
        }
    }
    ASSERT_TRUE(toast);
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->Overlaps(*toast));
    int cells = 0;
    for (const engine::Touchable& touchable : engine::Touchables()) {
        if (touchable.object->Path().find("Row/Box/weapon_cell") != std::string::npos) {
            ++cells;
            EXPECT_FALSE(touchable.rect.Overlaps(*toast));
        }
    }
    EXPECT_EQ(cells, 1);
}

}  // namespace
}  // namespace gui::battle
