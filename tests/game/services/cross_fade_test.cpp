/*
 * Drives the cross-fade service through whole fades and through fades that interrupt each other.
 * The tests check the order of the callbacks, collected in a vector, and whether the cover object
 * is active in the scene. The fixture starts the service in its constructor, and the tests run
 * frames by hand to move a fade along.
 */
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "framework/startup/initialization_queue.h"
#include "game/services/cached_services.h"
#include "game/services/fades/cross_fade_service.h"
#include "support/game/game_test.h"

namespace {

using game::services::LoaderSettings;

class CrossFades : public support::GameTest {
protected:
    CrossFades() {
        bool started = false;
        framework::InitializationQueue::Instance()
            .AddService<game::services::CrossFadeService>(engine::Template<>("services/cross_fade_service"))
            .SetOnComplete([&] { started = true; })
            .Apply();
        EXPECT_TRUE(RunUntil([&] { return started; }, 5));
    }

    static game::services::ICrossFadeService& Fades() { return *game::services::CachedServices::CrossFade(); }
    // An absent cover counts as not covered, and so does one whose parent is inactive.
    static bool IsCovered() {
        const auto& service = dynamic_cast<const game::services::CrossFadeService&>(Fades());
        const engine::SceneObject* cover = service.Object().Find("Overlay/Cover");
        return cover != nullptr && cover->IsActiveInHierarchy();
    }
};

TEST_F(CrossFades, CoverAndUncoverCallingBackAtEachEnd) {
    std::vector<std::string> calls;
    Fades().FadeInOut(
        LoaderSettings::Default(), [&] { calls.push_back("covered"); },
        [&] { calls.push_back("uncovered"); });
    ASSERT_TRUE(RunUntil([&] { return calls.size() == 1; }, 2));
    EXPECT_TRUE(IsCovered());
    ASSERT_TRUE(RunUntil([&] { return calls.size() == 2; }, 2));
    Step();
    EXPECT_FALSE(IsCovered());
}

TEST_F(CrossFades, AFadeInDuringAFadeOutEndsItFirstAndStaysCovered) {
    std::vector<std::string> calls;
    Fades().FadeInForced();
    Fades().FadeOut([&] { calls.push_back("out"); });
    // Three frames put the fade-out under way, so the fade-in below interrupts it. The "out"
    // callback has to come at once, inside the FadeIn call.
    Step(3);
    Fades().FadeIn(LoaderSettings::Default(), [&] { calls.push_back("in"); });
    EXPECT_EQ(calls, std::vector<std::string>{"out"});
    ASSERT_TRUE(RunUntil([&] { return calls.size() == 2; }, 2));
    // A further second gives a leftover fade-out time to uncover the screen or to call back twice.
    RunFor(1);

    EXPECT_EQ(calls, (std::vector<std::string>{"out", "in"}));
    EXPECT_TRUE(IsCovered());

    // A forced one too.
    Fades().FadeOut([&] { calls.push_back("out again"); });
    Step(3);
    Fades().FadeInForced();
    EXPECT_EQ(calls.back(), "out again");
    RunFor(1);
    EXPECT_TRUE(IsCovered());
}

}  // namespace
