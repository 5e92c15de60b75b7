/*
 * Checks that the inactivity timer adds up frames without touches, drops to zero under a touch and
 * stops while its condition answers false.
 */
#include "sdk/ads/inactivity_timer.h"
#include "support/game/game_test.h"

namespace sdk::ads {
namespace {

class Inactivity : public support::GameTest {
protected:
    Inactivity() {
        timer = InactivityTimer::Instance().Get();
        timer->OnUpdateInactivityTimer.Add(timer, [this] { ++ticks; });
    }

    InactivityTimer* timer = nullptr;
    int ticks = 0;
};

TEST_F(Inactivity, CountsUntouchedFramesAndAHeldTouchKeepsItAtZero) {
    Step(30);
    EXPECT_GT(timer->InactivityTime(), 0.4f);
    // One tick is expected for each frame without a touch.
    EXPECT_EQ(ticks, 30);

    const int ticksBefore = ticks;
    Play("press 100,100\nwait 1\nrelease");
    // A second held down ticks at most on the frames of the press and the release.
    EXPECT_LE(ticks - ticksBefore, 2);
    EXPECT_LT(timer->InactivityTime(), 0.05f);
}

TEST_F(Inactivity, AConditionAnsweringFalseFreezesTheCountWithoutResettingIt) {
    Step(30);
    const float counted = timer->InactivityTime();
    timer->UpdateTimerCondition = [] { return false; };
    Step(30);
    // Exact equality holds because frozen frames add nothing; they do not tick either, so the
    // count is 30, not 60.
    EXPECT_EQ(timer->InactivityTime(), counted);
    EXPECT_EQ(ticks, 30);
}

}  // namespace
}  // namespace sdk::ads
