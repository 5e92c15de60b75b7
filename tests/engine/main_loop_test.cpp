#include "engine/main_loop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "engine/core/clock.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"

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

// Spends that much of this thread's CPU time.
void Spin(double seconds) {
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
    };
    for (const double end = now() + seconds; now() < end;) {
    }
}

TEST(MainLoop, TimesTheStepsOfALoadApartFromPlay) {
    Engine engine;
    MainLoop loop;
    int step = 0;
    engine.On(Phase::Update).Add(&engine, [&step] {
        switch (++step) {
            case 2:  // A load begins within a step, which then counts as loading.
                BeginLoading();
                Spin(0.03);
                break;
            case 3:
                BeginLoading();  // Changes nothing.
                Spin(0.005);
                break;
            case 4:
                EndLoading();
                break;
            case 6:
                Spin(0.002);
                EndLoading();  // Changes nothing.
                break;
            default:  // The other steps only play.
                break;
        }
    });
    for (int i = 0; i < 8; ++i) {
        loop.Advance();
    }
    EXPECT_GE(loop.WorstLoadingStepSeconds(), 0.03);
    EXPECT_GE(loop.WorstStepSeconds(), 0.002);
    EXPECT_LT(loop.WorstStepSeconds(), 0.03);
    EXPECT_EQ(loop.LoadCount(), 1);
    EXPECT_GE(loop.LongestLoadSeconds(), 0.035);
}

// The window's GL driver is unloaded when the window closes, and what it still held then is out of the leak
// checker's sight: it reports that as a leak of the driver's own.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FERROWIND_LEAK_CHECKED 1
#endif
#endif
#ifdef FERROWIND_LEAK_CHECKED
constexpr bool WindowCannotBeLeakChecked = true;
#else
constexpr bool WindowCannotBeLeakChecked = false;
#endif

// An engine whose pictures go to a window off the display, at the display's usual rate of 60 a second.
struct WindowedEngine {
    WindowedEngine(const char* title, int width, int height) : engine(OffscreenOptions(width, height)) {
        Time().SetTargetFrameRate(60);
        Global<Graphics>().OpenWindow({.title = title, .width = width, .height = height});
    }

    static EngineOptions OffscreenOptions(int width, int height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        return {.screenWidth = width, .screenHeight = height};
    }

    Engine engine;
};

// Takes that long to draw, as a picture of a busy scene takes a software rasteriser.
class SlowPicture final : public Renderer {
public:
    static constexpr std::chrono::milliseconds Cost{20};

    // The real time spent drawing so far, which a busy machine's late wake-ups lengthen.
    std::chrono::steady_clock::duration Drawing() const { return drawing; }

private:
    void Draw(DrawList& list) const override {
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(Cost);
        list.AddRect({0, 0, 1, 1}, {});
        drawing += std::chrono::steady_clock::now() - start;
    }

    mutable std::chrono::steady_clock::duration drawing{};
};

// The frame cap keeps a fast picture from coming sooner than the display's rate; a picture slower than that
// must follow the last at once, or the cap halves a slow machine's frame rate.
TEST(MainLoop, StartsASlowPictureAsSoonAsTheLastIsShown) {
    if (WindowCannotBeLeakChecked) {
        GTEST_SKIP() << "a window's GL driver cannot be leak-checked";
    }
    WindowedEngine windowed("Slow", 64, 64);
    Graphics& graphics = Global<Graphics>();
    SceneObject::Create("Camera").AddComponent<Camera>();
    const SlowPicture& picture = SceneObject::Create("Picture").AddComponent<SlowPicture>();
    MainLoop loop;
    const auto pictures = [&] { return graphics.Totals().pictures; };
    while (pictures() < 2) {
        loop.Advance();
    }
    constexpr int Later = 10;
    const auto start = std::chrono::steady_clock::now();
    const auto drawnBefore = picture.Drawing();
    while (pictures() < 2 + Later) {
        loop.Advance();
    }
    // A cap of nine tenths of a sixtieth of a second after each slow picture would wait 15 ms a picture
    // besides the drawing, however long a busy machine makes that.
    const auto besidesDrawing = std::chrono::steady_clock::now() - start - (picture.Drawing() - drawnBefore);
    EXPECT_LT(besidesDrawing, Later * std::chrono::milliseconds(12));
}

// Once heavy, hundreds of blended layers over a large window: a picture that takes a software rasteriser far
// longer to draw than a few steps last. Each picture is tinted unlike the last, so that none is skipped as
// unchanged.
class HeavyPicture final : public Renderer {
public:
    bool isHeavy = false;

private:
    void Draw(DrawList& list) const override {
        const float blue = (++drawn % 2 == 0) ? 1.0f : 0.5f;
        for (int layer = 0; layer < (isHeavy ? 300 : 1); ++layer) {
            list.AddRect({-1000, -1000, 2000, 2000}, {.tint = {1, 1, blue, 0.01f}});
        }
    }

    mutable int drawn = 0;  // Lists filled so far.
};

// A load's waits are counted in steps: while one runs, the steps that come due do not wait for the
// rasteriser to finish the last picture, and the next picture is begun once it has.
TEST(MainLoop, StepsOnDuringALoadWhileTheLastPictureIsDrawn) {
    if (WindowCannotBeLeakChecked) {
        GTEST_SKIP() << "a window's GL driver cannot be leak-checked";
    }
    WindowedEngine windowed("Heavy", 1280, 720);
    Graphics& graphics = Global<Graphics>();
    SceneObject::Create("Camera").AddComponent<Camera>();
    HeavyPicture& picture = SceneObject::Create("Picture").AddComponent<HeavyPicture>();
    MainLoop loop;
    const auto pictures = [&] { return graphics.Totals().pictures; };
    const auto advanceToPicture = [&](int count) {
        while (pictures() < count) {
            loop.Advance();
        }
    };
    // Light pictures first, so that the loop keeps pace and no steps are behind when the heavy ones are
    // begun. On a busy machine a stall may still leave steps behind: the load then takes its steps at once,
    // with no wait in which a picture could be begun, and shows nothing; so it is tried again.
    constexpr int Tries = 5;
    bool hasWaited = false;
    for (int attempt = 0; attempt < Tries && !hasWaited; ++attempt) {
        picture.isHeavy = false;
        advanceToPicture(pictures() + 5);
        picture.isHeavy = true;
        // Two heavy pictures for the rasteriser, so that the last is drawn long after the load's steps. An
        // advance may begin more than one picture (after a stall the loop may have stepped ahead of real
        // time, and then shows pictures until a step is due), so they are counted from those begun so far.
        advanceToPicture(pictures() + 2);
        const int drawing = pictures();

        BeginLoading();
        const auto start = std::chrono::steady_clock::now();
        for (int step = 0; step < 3; ++step) {
            loop.Advance();
        }
        // Steps that were due at once take next to no time; one that waited slept a millisecond at least.
        hasWaited = std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(1);
        EXPECT_EQ(pictures(), drawing);
        EXPECT_TRUE(graphics.IsDrawingPicture());
        while (graphics.IsDrawingPicture()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        advanceToPicture(drawing + 1);
        EndLoading();
    }
    if (!hasWaited) {
        GTEST_SKIP() << "the machine was too busy for the loop to keep pace before the load";
    }
}

}  // namespace
}  // namespace engine
