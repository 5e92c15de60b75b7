#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/global.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "support/game/game_test.h"
#include "tools/emulator/battle_emulator_config.h"
#include "tools/emulator/battle_emulator_manager.h"
#include "tools/emulator/emulator_flow.h"

namespace tools::emulator {
namespace {

// The emulator's own boot scene, as `ferrowind-dev emulate` starts it.
class EmulatorFlow : public support::GameTest {
protected:
    EmulatorFlow() {
        BattleEmulatorConfig config;
        config.battlesCount = 1;
        engine::Global<EmulatorCommand>().config = config;
        engine::Scenes().MarkToSurvive(engine::Template<>("tools/emulator_boot").Instantiate());
    }

    static std::string Log() {
        std::ifstream file(engine::Global<EmulatorCommand>().lastManager->Logger().Path());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

// Whoever watches a run in a window may leave a battle through its settings: the popups go, the battle is
// not counted, and the same prepared battle is fought again.
TEST_F(EmulatorFlow, ABattleLeftThroughItsSettingsIsFoughtAgain) {
    Play(R"(
        wait-for In_Game_Screen 120
        tap In_Game_Screen/Top/Menu
        wait-for In_Game_Settings_Popup 10
        tap In_Game_Settings_Popup/MainMenu
        wait-for Exit_Confirmation_Popup 10
        tap "Leave"
        wait-gone In_Game_Settings_Popup 10
        wait-gone Exit_Confirmation_Popup 10
    )");
    EXPECT_TRUE(RunUntil([] { return Log().starts_with("StartBattle 0\nStartBattle 0\n"); }, 60)) << Log();
    EXPECT_EQ(engine::Global<EmulatorCommand>().lastManager->BattleCounter(), 0);
}

}  // namespace
}  // namespace tools::emulator
