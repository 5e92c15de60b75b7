#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/assets/content.h"
#include "engine/core/global.h"
#include "engine/core/json.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "engine/storage/preference_store.h"
#include "support/game/game_test.h"
#include "tools/emulator/battle_emulator_config.h"
#include "tools/emulator/battle_emulator_manager.h"
#include "tools/emulator/emulator_flow.h"

namespace tools::emulator {
namespace {

// The emulator's own boot scene, as `ferrowind-dev emulate` starts it.
class EmulatorFlow : public support::GameTest {
protected:
    EmulatorFlow() { Boot(); }

    static void Boot() {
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

// What is only seen draws from the cosmetic stream, so the crater decals that a colour scheme offers, or
// their absence, do not move the game's: the same seed fights the same battle, shot for shot.
TEST_F(EmulatorFlow, TheCraterDecalsOnOfferDoNotChangeTheBattle) {
    const auto fight = [this] {
        EXPECT_TRUE(RunUntil([] { return Log().starts_with("Fight result."); }, 600)) << Log();
        return Log();
    };
    const std::string withDecals = fight();
    for (const std::string& scheme : engine::ListContent("terrain/schemes", ".json")) {
        const std::string file = scheme + ".json";
        engine::Json json = engine::ParseJson(engine::ReadContentFile(file), file);
        ASSERT_TRUE(json.contains("decalsSprites")) << file;
        json["decalsSprites"] = engine::Json::array();
        WriteContent(file, engine::PrintJson(json));
    }
    Restart();
    engine::Preferences().DeleteAll();
    Boot();
    EXPECT_EQ(fight(), withDecals);
}

}  // namespace
}  // namespace tools::emulator
