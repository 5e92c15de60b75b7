#include "engine/main_loop.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace engine {
namespace {

constexpr double Step = 1.0 / 60;

TEST(StepPacer, KeepsToRealTimeAtAnyFrameRate) {
    for (const int picturesPerSecond : {13, 30, 59, 60, 144}) {
        StepPacer pacer(Step);
        int steps = 0;
        for (int picture = 0; picture < 10 * picturesPerSecond; ++picture) {
            steps += pacer.StepsFor(1.0 / picturesPerSecond);
        }
        EXPECT_NEAR(steps, 600, 1) << picturesPerSecond;
    }
}

TEST(StepPacer, DropsALongStallAndIgnoresJitter) {
    StepPacer pacer(Step);
    EXPECT_EQ(pacer.StepsFor(3600), 5);
    for (const double share : {1.0, 0.6, 1.4, 1.6, 0.4}) {
        EXPECT_EQ(pacer.StepsFor(share * Step), 1) << share;
    }
}

TEST(MainLoop, EndsWithTheFirstReasonForAborting) {
    Engine engine;
    engine.On(Phase::Update).Add(&engine, [] {
        AbortRun("No sails");
        AbortRun("No wind");
    });
    try {
        MainLoop().Run();
        ADD_FAILURE() << "The run ended quietly";
    } catch (const FatalError& error) {
        EXPECT_STREQ(error.what(), "No sails");
    }
}

}  // namespace
}  // namespace engine
