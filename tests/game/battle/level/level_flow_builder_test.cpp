#include <gtest/gtest.h>

#include "game/battle/level/flow/level_flow_builder.h"
#include "game/battle/level/random_insanity/random_insanity_level.h"
#include "support/engine_test.h"

namespace game::level {
namespace {

// Both modes build their turns only over a complete set of what the turn states work with.
class LevelFlowBuilderTest : public support::EngineTest {};

TEST_F(LevelFlowBuilderTest, EveryModeRefusesToBuildWithoutItsDependencies) {
    CommonLevelFlowBuilder common({});
    EXPECT_THROW(common.Build(), LevelFlowDependenciesNotSetException);
    RandomInsanityLevelFlowBuilder randomInsanity({});
    EXPECT_THROW(randomInsanity.Build(), LevelFlowDependenciesNotSetException);
}

}  // namespace
}  // namespace game::level
