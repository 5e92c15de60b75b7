#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"

namespace engine {
namespace {

// The smallest window there is; a world unit a pixel, the origin in the middle.
constexpr int Width = 320;
constexpr int Height = 240;

// An opaque backdrop of one colour with a small white square on it.
class Backdrop final : public Renderer {
public:
    Color fill = Color::Black();
    float squareX = 0;

private:
    void Draw(DrawList& list) const override {
        list.AddRect({-Width, -Height, 2 * Width, 2 * Height}, {.blend = BlendMode::Opaque, .tint = fill});
        list.AddRect({squareX, 0, 4, 4}, {.blend = BlendMode::Opaque});
    }
};

// The window's picture at a pixel, read before it is shown, in bytes of red, green and blue.
glm::ivec3 WindowPixel(int x, int y) {
    std::uint8_t pixel[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return {pixel[0], pixel[1], pixel[2]};
}

// A picture that changes all over is drawn straight onto the window, one that changes in a corner is drawn
// again only there; whichever way the last was drawn, the window shows the scene as it now stands.
TEST(WindowPicture, ShowsTheSceneWhetherItChangedEverywhereInACornerOrNowhere) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "a window's GL driver cannot be leak-checked";
#endif
#endif
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine(EngineOptions{.screenWidth = Width, .screenHeight = Height});
    Graphics& graphics = Global<Graphics>();
    graphics.OpenWindow({.title = "Picture", .width = Width, .height = Height});
    SceneObject::Create("Camera").AddComponent<Camera>().SetOrthographicSize(Height / 2);
    Backdrop& backdrop = SceneObject::Create("Backdrop").AddComponent<Backdrop>();

    constexpr glm::ivec3 Red{255, 0, 0};
    constexpr glm::ivec3 Green{0, 255, 0};
    constexpr glm::ivec3 White{255, 255, 255};
    constexpr int Corner = 2;  // Far from the square wherever it stands.
    const auto square = [&] { return WindowPixel(Width / 2 + int(backdrop.squareX) + 2, Height / 2 + 2); };
    const struct {
        const char* change;
        Color fill;
        float squareX;
        glm::ivec3 corner;
    } pictures[] = {
        {"the first", {1, 0, 0, 1}, 0, Red},
        {"all over", {0, 1, 0, 1}, 0, Green},
        {"nowhere, after a picture drawn straight onto the window", {0, 1, 0, 1}, 0, Green},
        {"the square alone", {0, 1, 0, 1}, 8, Green},
        {"nowhere", {0, 1, 0, 1}, 8, Green},
        {"all over again", {1, 0, 0, 1}, 8, Red},
        {"the square alone, after a picture drawn straight onto the window", {1, 0, 0, 1}, 16, Red},
    };
    for (const auto& picture : pictures) {
        backdrop.fill = picture.fill;
        backdrop.squareX = picture.squareX;
        graphics.Present();
        EXPECT_EQ(WindowPixel(Corner, Corner), picture.corner) << "changed " << picture.change;
        EXPECT_EQ(square(), White) << "changed " << picture.change;
        graphics.Show();
    }
}

}  // namespace
}  // namespace engine
