#include "engine/render/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/shown_window.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// A boat of 10 by 10 pixels on a still sea under a sky, on the smallest window, a world unit a pixel.
class Harbourside final : public Renderer {
public:
    float boatX = 20;
    Color sky{0.6f, 0.8f, 1, 1};
    std::shared_ptr<Texture> skyTexture = Texture::FromBitmap({1, 1, 4, {255, 255, 255, 255}});

private:
    void Draw(DrawList& list) const override {
        list.AddRect({0, 0, 320, 240}, {.blend = BlendMode::Opaque, .tint = {0, 0, 1, 1}});
        list.AddRect({0, 120, 320, 120}, {.texture = skyTexture.get(), .tint = sky});
        list.AddRect({boatX, 20, 10, 10}, {.tint = {1, 0, 0, 1}});
        list.AddRect({boatX + 4, 30, 2, 100}, {.tint = {1, 1, 1, 0.5f}});  // Its mast, against the sky.
    }
};

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
        // The window's GL driver is unloaded when the window closes, and what it still held then is out of
        // the leak checker's sight.
        GTEST_SKIP() << "a window's GL driver cannot be leak-checked";
#endif
#endif
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine.emplace(EngineOptions{.screenWidth = 320, .screenHeight = 240});
        window = &OpenTestWindow({.title = "Harbour", .width = 320, .height = 240});
        Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
        camera.Object().SetPosition(Vec2(160, 120));
        camera.SetOrthographicSize(120);
        harbour = &SceneObject::Create("Harbour").AddComponent<Harbourside>();
    }

    std::optional<glm::ivec4> Picture() {
        window->PollEvents();
        Global<Graphics>().Present();
        Global<Graphics>().Show();
        return Global<Graphics>().LastPicture().shown;
    }

    // What the window's back buffer holds once a picture is drawn for it, before it is shown.
    std::vector<std::uint8_t> WindowPicture() {
        window->PollEvents();
        Global<Graphics>().Present();
        std::vector<std::uint8_t> pixels(320 * 240 * 4);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadPixels(0, 0, 320, 240, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        Global<Graphics>().Show();
        for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4) {
            pixels[alpha] = 255;
        }
        return pixels;
    }

    // What the display shows of the window, as a picture is captured.
    static std::vector<std::uint8_t> Displayed() {
        std::optional<std::vector<std::uint8_t>> shown =
            ShownWindowPixels(Global<Screen>().Width(), Global<Screen>().Height());
        if (!shown) {
            ADD_FAILURE() << "the X server gave no picture of the window";
        }
        return std::move(shown).value_or(std::vector<std::uint8_t>());
    }

    // Sails the boat on for a few pictures, and expects what the display shows to be the scene drawn whole,
    // with only the boat's box shown from the third on; the last scene drawn whole. A picture captured takes
    // the window's kept one for lost, so the scene is captured first, step by step.
    std::vector<std::uint8_t> Sail(const char* when, glm::ivec2 size) {
        constexpr int Steps = 5;
        std::vector<std::vector<std::uint8_t>> drawnWhole;
        for (int step = 0; step < Steps; ++step) {
            harbour->boatX = 20 + 7.3f * step;
            drawnWhole.push_back(Global<Graphics>().Capture().bytes);
        }
        for (int step = 0; step < Steps; ++step) {
            harbour->boatX = 20 + 7.3f * step;
            const std::optional<glm::ivec4> shown = Picture();
            if (step >= 2) {
                EXPECT_TRUE(shown && glm::ivec2(shown->z - shown->x, shown->w - shown->y) != size)
                    << when << ", step " << step << ": only the boat's box is shown";
            }
            EXPECT_TRUE(Displayed() == drawnWhole[step]) << when << ", step " << step;
        }
        return drawnWhole.back();
    }

    // Lets the window read its events until SDL reports the size, and says whether it did.
    bool AwaitSize(glm::ivec2 size) {
        for (int wait = 0; wait < 500 && Global<Screen>().Size() != Vec2(size); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            window->PollEvents();
        }
        return Global<Screen>().Size() == Vec2(size);
    }

    std::optional<Engine> engine;
    Window* window = nullptr;
    Harbourside* harbour = nullptr;
};

// A window shows a picture only where it changed, and shows all of it again once the display has lost it,
// as when the window is uncovered, though nothing in it changed.
TEST_F(WindowTest, ShowsAPictureOnlyWhenItChangedOrTheDisplayLostIt) {
    const glm::ivec4 whole(0, 0, 320, 240);
    EXPECT_EQ(Picture(), whole);
    EXPECT_EQ(Picture(), whole) << "the first is drawn straight onto the window, the second kept";
    EXPECT_EQ(Picture(), std::nullopt);
    EXPECT_EQ(Global<Graphics>().LastPicture().drawCalls, 0);
    harbour->boatX = 30;
    // Where the boat and its mast were and are, a pixel wider on each side; all of it where only whole
    // pictures can be shown.
    EXPECT_EQ(Picture(), window->CanShowPart() ? glm::ivec4(19, 19, 41, 131) : whole);
    EXPECT_GT(Global<Graphics>().LastPicture().drawCalls, 0);
    EXPECT_EQ(Picture(), std::nullopt);

    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    ASSERT_EQ(SDL_PushEvent(&exposed), 1);
    EXPECT_EQ(Picture(), whole);
    EXPECT_EQ(Picture(), std::nullopt);
}

// A picture drawn again only where it changed, over what stands still drawn once and kept, is the picture
// drawn whole: while the boat sails on, and once the sky behind it has changed too.
TEST_F(WindowTest, APictureDrawnInPartsIsThePictureDrawnWhole) {
    std::vector<std::uint8_t> shown;
    for (int step = 0; step < 8; ++step) {
        harbour->boatX = 20 + 7.3f * step;
        shown = WindowPicture();
    }
    EXPECT_TRUE(shown == Global<Graphics>().Capture().bytes);
    for (int step = 0; step < 8; ++step) {
        harbour->boatX = 80 + 5.1f * step;
        harbour->sky.g = step < 4 ? 0.8f : 0.5f;
        shown = WindowPicture();
    }
    EXPECT_TRUE(shown == Global<Graphics>().Capture().bytes);
}

// Where the window shows a part of its back buffer, that buffer is the kept picture, never swapped while it
// is kept, and only the changed box of it is shown. What the X server shows is then the scene drawn whole:
// while the boat sails on, once the server has lost the window's pixels, and after a change of size, for
// which the back buffer is made anew.
TEST_F(WindowTest, TheDisplayShowsTheSceneDrawnWholeWhereOnlyTheChangedBoxIsShown) {
    // scripts/run-tests takes this skip, under the X server it starts, for a failure.
    if (!window->CanShowPart()) {
        GTEST_SKIP()
            << "needs a window that can show a part of its back buffer: run with SDL_VIDEODRIVER=x11 "
               "and DISPLAY set to an X server with GLX, as scripts/run-tests does under Xvfb";
    }
    const std::vector<std::uint8_t> last = Sail("at first", {320, 240});
    // With no backing store, clearing the window loses its pixels, and the server asks for them again.
    ASSERT_TRUE(LoseShownWindowPixels());
    EXPECT_EQ(Picture(), glm::ivec4(0, 0, 320, 240)) << "nothing changed, but the display lost it";
    EXPECT_TRUE(Displayed() == last) << "once the display lost it";

    // The game's loop reads the window's events while a picture waits to be shown, one that changed a little
    // or nothing; it is shown as the first at the new size is drawn.
    const struct {
        const char* when;
        glm::ivec2 size;
        float waitingBoatX;
    } changes[] = {{"grown, a changed picture waiting", {400, 300}, 60},
                   {"shrunk, an unchanged picture waiting", {320, 240}, 20 + 7.3f * 4}};
    for (const auto& change : changes) {
        harbour->boatX = change.waitingBoatX;
        Global<Graphics>().Present();
        SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), change.size.x, change.size.y);
        for (int wait = 0; wait < 500 && Global<Screen>().Width() != change.size.x; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            window->PollEvents();
        }
        ASSERT_EQ(Global<Screen>().Size(), Vec2(change.size)) << "the window was not resized";
        Sail(change.when, change.size);
    }
}

// The X server may give the window another size before SDL reports it, and the driver makes the back buffer
// anew at its first use after a swap, at the size the server then gives: a part counted against the size
// reported may lie outside it, an X error that ends the program. Here the window is grown, its first picture
// at that size swapped in, and the server shrinks it before SDL says so; the part is not shown, and once SDL
// reports the size the display shows the scene drawn whole again, then only the boat's box.
TEST_F(WindowTest, ShowsNoPartOutsideABackBufferThatTheServerResizedUnreported) {
    if (!window->CanShowPart()) {
        GTEST_SKIP() << "needs a window that can show a part of its back buffer, as under X (see above)";
    }
    Sail("at first", {320, 240});
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 400, 300);
    ASSERT_TRUE(AwaitSize({400, 300})) << "the window was not grown";
    EXPECT_EQ(Picture(), glm::ivec4(0, 0, 400, 300));
    ASSERT_TRUE(ResizeShownWindow(320, 240));
    for (int step = 0; step < 2; ++step) {
        harbour->boatX = 60 + 7.3f * step;
        Global<Graphics>().Present();
        Global<Graphics>().Show();
    }
    ASSERT_TRUE(AwaitSize({320, 240})) << "SDL did not report the server's size";
    Sail("once SDL reported the server's size", {320, 240});
}

// A change of mode may leave the window another size than the one that SDL reports until it settles: here no
// window manager answers full screen, which SDL takes as granted. Until then every picture is swapped in
// whole, for a part of the back buffer counted against a size that it lacks is out of its bounds, an X error
// that ends the program; then only what changed is shown again, at the window's real size.
TEST_F(WindowTest, ShowsEveryPictureWholeUntilAChangeOfModeSettles) {
    if (!window->CanShowPart()) {
        GTEST_SKIP() << "needs a window that can show a part of its back buffer, as under X (see above)";
    }
    for (int step = 0; step < 3; ++step) {
        harbour->boatX = 20 + 7.3f * step;
        Picture();
    }
    window->SetFullscreen(true);
    for (int step = 0; step < 5; ++step) {
        harbour->boatX = 40 + 7.3f * step;
        const std::optional<glm::ivec4> shown = Picture();
        EXPECT_EQ(shown, glm::ivec4(0, 0, Global<Screen>().Width(), Global<Screen>().Height())) << step;
    }
    for (int wait = 0; wait < 500 && !window->IsModeSettled(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        window->PollEvents();
    }
    ASSERT_TRUE(window->IsModeSettled());
    const glm::ivec2 size(Global<Screen>().Width(), Global<Screen>().Height());
    std::vector<std::vector<std::uint8_t>> drawnWhole;
    for (int step = 0; step < 4; ++step) {
        harbour->boatX = 80 + 7.3f * step;
        drawnWhole.push_back(Global<Graphics>().Capture().bytes);
    }
    for (int step = 0; step < 4; ++step) {
        harbour->boatX = 80 + 7.3f * step;
        const std::optional<glm::ivec4> shown = Picture();
        if (step >= 2) {
            EXPECT_TRUE(shown && glm::ivec2(shown->z - shown->x, shown->w - shown->y) != size)
                << "settled, step " << step << ": only the boat's box is shown";
        }
        EXPECT_TRUE(Displayed() == drawnWhole[step]) << "settled, step " << step;
    }
}

}  // namespace
}  // namespace engine
