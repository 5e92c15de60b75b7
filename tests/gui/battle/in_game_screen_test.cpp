#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/level.h"
#include "game/battle/level/level_manager.h"
#include "game/services/cached_services.h"
#include "gui/battle/in_game_screen.h"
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

}  // namespace
}  // namespace gui::battle
