/*
 * Feeds raw pointer phases into the engine's input and checks what the touch service reports,
 * using a text log of its events. The fixture starts the service and subscribes before a pointer
 * is fed, so the log holds the whole history of a test. The engine steps after each phase, so
 * phases arrive one at a time and in the order written.
 */
#include "game/media/touch_service.h"

#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "game/services/ui/ui_manager.h"
#include "support/game/game_test.h"

namespace game::media {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum engine::window_event::PointerPhase;

class Touches : public support::GameTest {
protected:
    Touches() {
        services::StartUpQueue()
            .AddService<services::UiManager>(engine::Template<>("services/ui_manager"))
            .AddService<TouchService>(engine::Template<>("services/touch_service"))
            .Apply();
        service = services::CachedServices::TouchService();
        Note(service->OnTouchBegan, "began");
        Note(service->OnTouchMove, "moved");
        Note(service->OnTouchEnded, "ended");
        Step();
    }

    void Note(engine::Event<int, const TouchInfo&>& event, std::string what) {
        // The count is read while the event runs, and an ending finger still belongs to it: with
        // fingers 1 and 2 down, lifting 1 logs "2 down", and lifting 2 then logs "1 down".
        event.Add(this, [this, what](int finger, const TouchInfo& touch) {
            heard.push_back(engine::Format("{0} {1} at {2}, {3} down", finger, what,
                                           touch.fingerPositionsInfo.back().position.x,
                                           service->TouchesCount()));
        });
    }

    void Feed(engine::window_event::PointerPhase phase, int finger, float x) {
        engine::Global<engine::Input>().Feed(engine::window_event::Pointer{phase, finger, {x, 360}});
        Step();
    }

    engine::Ref<ITouchService> service;
    std::vector<std::string> heard;
};

TEST_F(Touches, TracksTheFingersThatNoControlTakes) {
    engine::SceneObject& screen = Spawn(R"({"layer": "UI", "rect": {}, "components": [{"type": "Canvas"}],
        "children": [{"name": "Control", "rect": {"size": 200}, "components": [{"type": "TouchArea"}]}]})");
    screen.RequireComponent<engine::Canvas>().SetWorldCamera(
        &services::CachedServices::UiManager()->UiCamera());
    Step();
    Feed(Down, 3, 640);
    Feed(Up, 3, 640);
    EXPECT_THAT(heard, IsEmpty());

    Feed(Down, 1, 5);
    Feed(Down, 2, 1275);
    // Finger 1 slides to 640, where the control swallowed finger 3, and is still followed: the
    // press decides who owns a finger. Its list now holds two positions, 5 and 640.
    Feed(Move, 1, 640);
    EXPECT_EQ(service->TouchInfos().front()->fingerPositionsInfo.size(), 2u);
    Feed(Up, 1, 640);
    Feed(Up, 2, 1275);
    EXPECT_THAT(heard,
                ElementsAre("1 began at 5, 1 down", "2 began at 1275, 2 down", "1 moved at 640, 2 down",
                            "1 ended at 640, 2 down", "2 ended at 1275, 1 down"));
}

TEST_F(Touches, LockIgnoresFingersButKeepsThoseAlreadyTracked) {
    int locks = 0;
    service->OnTouchesLocked.Add(this, [&] { ++locks; });
    Feed(Down, 1, 100);
    service->LockTouches();
    // A second lock on top of the first raises no second event, so the counter stays at 1.
    service->LockTouches();
    Feed(Up, 1, 100);
    Feed(Down, 2, 200);
    // Locks nest. Two were taken and one is released here, so the press of finger 1 at 300 is
    // still ignored and adds nothing to the log.
    service->UnlockTouches();
    Feed(Up, 2, 200);
    Feed(Down, 1, 300);
    Feed(Up, 1, 300);

    EXPECT_EQ(locks, 1);
    EXPECT_THAT(heard, ElementsAre("1 began at 100, 1 down", "1 ended at 100, 1 down"));
    EXPECT_EQ(service->TouchesCount(), 0);
}

}  // namespace
}  // namespace game::media
