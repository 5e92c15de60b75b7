#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/json.h"

#include "engine/core/owner.h"
#include "game/meta/garage/game_service.h"
#include "game/services/updater_service.h"
#include "gui/menus/menu_test.h"

namespace game::flow {
namespace {

namespace Services = game::services::CachedServices;

// Counts the fixed steps that the application passes on.
class FixedStepCounter final : public engine::Owner, public services::IFixedUpdatable {
public:
    void CustomFixedUpdate(float) override { ++steps; }
    int steps = 0;
};

using ApplicationManagerTest = gui::menus::MenuTest;

// At time scale 0 the engine still runs a fixed step a frame, at its full length: the manager holds them
// back while the game is paused, so that nothing of the battle moves on.
TEST_F(ApplicationManagerTest, PassesNoFrameOnWhileTheGameIsPaused) {
    FixedStepCounter counter;
    Services::Updater()->Register(&counter);
    Services::Game()->PauseGame(true, "Test");
    Step(10);
    EXPECT_EQ(counter.steps, 0);
    Services::Game()->PauseGame(false, "Test");
    Step(10);
    EXPECT_GT(counter.steps, 0);
    Services::Updater()->Unregister(&counter);
}

// Once every service has started, the game's analytics hear of the start.
TEST_F(ApplicationManagerTest, ReportsTheStartOnceStarted) {
    std::ifstream log(DataFolder() / "analytics.jsonl");
    int starts = 0;
    for (std::string line; std::getline(log, line);) {
        const engine::Json record = engine::ParseJson(line, "analytics.jsonl");
        starts += record.value("kind", "") == "event" && record.value("name", "") == "app_start";
    }
    EXPECT_GE(starts, 1);
}

}  // namespace
}  // namespace game::flow
