#include "engine/render/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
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
        window = &Global<Graphics>().OpenWindow({.title = "Harbour", .width = 320, .height = 240});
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

}  // namespace
}  // namespace engine
