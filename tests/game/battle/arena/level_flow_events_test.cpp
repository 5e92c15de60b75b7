/*
 * Checks how the hub hands level events to its subscribers: at once, without merging repeats, and
 * without storing anything for those who come later. Changes to the subscriber list made during a
 * raise take effect from the next one.
 */
#include "game/battle/arena/level_flow_events.h"
#include "support/game/game_test.h"

namespace game::arena {
namespace {

class FlowHub : public support::GameTest {
protected:
    LevelFlowEvents hub;
};

TEST_F(FlowHub, PassesEachEventOnAsItComesAndKeepsNone) {
    hub.FinishLevel(LevelResultType::Draw);  // Nobody listens yet: nothing happens, and nothing is kept.
    std::vector<LevelResultType> finishes;
    hub.OnLevelFinished.Add(this, [&](LevelResultType result) { finishes.push_back(result); });
    hub.FinishLevel(LevelResultType::Success);
    hub.FinishLevel(LevelResultType::Success);
    EXPECT_EQ(finishes, (std::vector<LevelResultType>{LevelResultType::Success, LevelResultType::Success}));
}

TEST_F(FlowHub, ARaiseCallsTheSubscribersItStartedWith) {
    // An owner is the key under which RemoveAll finds the subscriptions to drop.
    engine::Owner late;
    engine::Owner early;
    int lateCalls = 0;
    int earlyCalls = 0;
    hub.OnLevelStarted.Add(&early, [&] {
        ++earlyCalls;
        hub.OnLevelStarted.Add(&late, [&] { ++lateCalls; });
    });
    hub.OnLevelStarted.Add(this, [&] { hub.OnLevelStarted.RemoveAll(&early); });
    engine::Owner removed;
    int removedCalls = 0;
    // Subscribed ahead of the handler it removes, so that handler is already off the list when its
    // turn in the first raise comes, and still runs.
    hub.OnLevelStarted.Add(this, [&] { hub.OnLevelStarted.RemoveAll(&removed); });
    hub.OnLevelStarted.Add(&removed, [&] { ++removedCalls; });
    hub.StartLevel();
    EXPECT_EQ(earlyCalls, 1);
    EXPECT_EQ(lateCalls, 0) << "added during the raise";
    EXPECT_EQ(removedCalls, 1) << "removed during the raise, after it started";
    // The early handler is gone by now, so it adds no second late subscription, and the late one
    // runs exactly once.
    hub.StartLevel();
    EXPECT_EQ(earlyCalls, 1);
    EXPECT_EQ(lateCalls, 1);
    EXPECT_EQ(removedCalls, 1);
}

}  // namespace
}  // namespace game::arena
