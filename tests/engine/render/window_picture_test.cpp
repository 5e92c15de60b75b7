#include <GLES3/gl3.h>
#include <gmock/gmock.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/main_loop.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/render/shown_window.h"
#include "engine/render/window.h"

namespace engine {
namespace {

// The smallest window there is; a world unit a pixel, the origin in the middle.
constexpr int Width = 320;
constexpr int Height = 240;

// An opaque backdrop of one colour with a small white square on it; it counts its lists, and may throw
// once it has filled one.
class Backdrop final : public Renderer {
public:
    Color fill = Color::Black();
    float squareX = 0;
    bool isTorn = false;
    mutable int lists = 0;

private:
    void Draw(DrawList& list) const override {
        ++lists;
        list.AddRect({-Width, -Height, 2 * Width, 2 * Height}, {.blend = BlendMode::Opaque, .tint = fill});
        list.AddRect({squareX, 0, 4, 4}, {.blend = BlendMode::Opaque});
        if (isTorn) {
            throw std::runtime_error("torn");
        }
    }
};

// A blue square near the bottom left corner, blended, so that it is a batch of its own after the backdrop's.
class CornerSquare final : public Renderer {
private:
    void Draw(DrawList& list) const override {
        list.AddRect({-Width / 2 + 8, -Height / 2 + 8, 4, 4},
                     {.blend = BlendMode::Alpha, .tint = {0, 0, 1, 1}});
    }
};

// An interface over the backdrop, drawn by a camera of its own that clears nothing: a badge clipped to a
// shape (three batches: the shape's marks, the badge, the marks undone), a half clear plate, a glow whose
// light is added, a material that adds light, and a button that may be pressed; each a batch of its own.
class Interface final : public Renderer {
public:
    Interface() {
        adding->shader = std::make_shared<Shader>(Shader{"adding", "vec4 Shade() { return vColor; }"});
        adding->blend = BlendMode::Additive;
    }

    float buttonX = -100;
    bool isShapeTurned = false;  // The shape the rectangle's right half instead.
    bool isBadgeLarge = false;   // Over most of the window, the heaviest part of the interface.

private:
    void Draw(DrawList& list) const override {
        list.BeginMask();
        list.AddRect(isBadgeLarge ? Rect{-150, -110, 300, 220} : Rect{60, -100, 40, 40},
                     {.texture = isShapeTurned ? halfClearTurned.get() : halfClear.get()});
        list.EndMask();
        list.AddRect(isBadgeLarge ? Rect{-150, -110, 300, 220} : Rect{50, -110, 60, 60},
                     {.texture = badge.get(), .tint = {0.9f, 0.1f, 0.1f, 0.7f}});
        list.PopMask();
        list.AddRect({-120, 20, 100, 60}, {.texture = plate.get(), .tint = {0.2f, 0.3f, 0.9f, 0.6f}});
        list.AddRect({-60, 40, 80, 30},
                     {.texture = glow.get(), .blend = BlendMode::Additive, .tint = {0.5f, 0.2f, 0.1f, 0.7f}});
        list.AddRect({-40, 10, 60, 40}, {.material = adding.get(), .tint = {0.1f, 0.4f, 0.2f, 0.5f}});
        list.AddRect({buttonX, -80, 20, 20}, {.texture = button.get(), .tint = {1, 1, 0.4f, 0.8f}});
    }

    static std::shared_ptr<Texture> Plain() { return Texture::FromBitmap({1, 1, 4, {255, 255, 255, 255}}); }

    const std::shared_ptr<Texture> plate = Plain();
    const std::shared_ptr<Texture> glow = Plain();
    const std::shared_ptr<Texture> button = Plain();
    const std::shared_ptr<Texture> badge = Plain();
    // Its left half opaque: the shape is the rectangle's left half.
    const std::shared_ptr<Texture> halfClear =
        Texture::FromBitmap({2, 1, 4, {255, 255, 255, 255, 0, 0, 0, 0}}, {.filter = TextureFilter::Point});
    const std::shared_ptr<Texture> halfClearTurned =
        Texture::FromBitmap({2, 1, 4, {0, 0, 0, 0, 255, 255, 255, 255}}, {.filter = TextureFilter::Point});
    const std::shared_ptr<Material> adding = std::make_shared<Material>();
};

// A shape mask over the middle of the window, a triangle, which lets a fill of all of it show only there.
class MaskedFill final : public Renderer {
public:
    Color fill{1, 0, 0, 1};

private:
    void Draw(DrawList& list) const override {
        list.BeginMask();
        const std::vector<Vertex> corners{{{-40, -30}}, {{40, -30}}, {{-40, 30}}};
        list.AddTriangles(corners, std::vector<std::uint32_t>{0, 1, 2}, {});
        list.EndMask();
        list.AddRect({-Width, -Height, 2 * Width, 2 * Height}, {.tint = fill});
        list.PopMask();
    }
};

// The window's picture at a pixel, read before it is shown, in bytes of red, green and blue.
glm::ivec3 WindowPixel(int x, int y) {
    std::uint8_t pixel[4] = {};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return {pixel[0], pixel[1], pixel[2]};
}

class WindowPicture : public testing::Test {
protected:
    void SetUp() override {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
        GTEST_SKIP() << "a window's GL driver cannot be leak-checked";
#endif
#endif
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        engine.emplace(EngineOptions{.screenWidth = Width, .screenHeight = Height});
        OpenTestWindow({.title = "Picture", .width = Width, .height = Height});
        SceneObject::Create("Camera").AddComponent<Camera>().SetOrthographicSize(Height / 2);
        backdrop = &SceneObject::Create("Backdrop").AddComponent<Backdrop>();
    }

    // Whether the last picture was drawn over the one before, kept for the window. Where the window can show
    // a part of its back buffer, that buffer is the kept picture, no texture of the window's size is held for
    // it, and only what changed is shown; elsewhere the kept picture is such a texture.
    static bool WasKept() {
        constexpr std::size_t WindowPictureBytes = std::size_t(Width) * Height * 4;
        const PictureStats& last = Global<Graphics>().LastPicture();
        if (!Global<Graphics>().GetWindow()->CanShowPart()) {
            return last.textureBytes >= WindowPictureBytes;
        }
        EXPECT_LT(last.textureBytes, WindowPictureBytes) << "the back buffer is the kept picture";
        return last.shown && *last.shown != glm::ivec4(0, 0, Width, Height);
    }

    // The interface, drawn over the backdrop by a camera of its own that clears nothing.
    static Interface& AddInterface() {
        constexpr Layer InterfaceLayer{1};
        Camera::All().front()->SetCullingMask(~LayerMask::Of(InterfaceLayer));
        Camera& camera = SceneObject::Create("Interface camera").AddComponent<Camera>();
        camera.SetOrthographicSize(Height / 2);
        camera.SetDepth(1);
        camera.SetClears(false);
        camera.SetCullingMask(LayerMask::Of(InterfaceLayer));
        SceneObject& object = SceneObject::Create("Interface");
        object.SetLayer(InterfaceLayer);
        return object.AddComponent<Interface>();
    }

    // Each of the window's pixels, read before it is shown, within a level of those drawn straight.
    static void ExpectTheWindowAsDrawnStraight(const char* picture) {
        std::vector<std::uint8_t> shown(std::size_t(Width) * Height * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
        Global<Graphics>().Show();
        const Bitmap straight = Global<Graphics>().Capture();
        int differing = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            differing += i % 4 != 3 && std::abs(int(shown[i]) - int(straight.bytes[i])) > 1;
        }
        EXPECT_EQ(differing, 0) << picture;
    }

    std::optional<Engine> engine;
    Backdrop* backdrop = nullptr;
};

// A picture that changes all over is drawn straight onto the window, one that changes in a corner is drawn
// again only there; whichever way the last was drawn, the window shows the scene as it now stands.
TEST_F(WindowPicture, ShowsTheSceneWhetherItChangedEverywhereInACornerOrNowhere) {
    Graphics& graphics = Global<Graphics>();

    constexpr glm::ivec3 Red{255, 0, 0};
    constexpr glm::ivec3 Green{0, 255, 0};
    constexpr glm::ivec3 White{255, 255, 255};
    constexpr int Corner = 2;  // Far from the square wherever it stands.
    const auto square = [&] { return WindowPixel(Width / 2 + int(backdrop->squareX) + 2, Height / 2 + 2); };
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
        backdrop->fill = picture.fill;
        backdrop->squareX = picture.squareX;
        graphics.Present();
        EXPECT_EQ(WindowPixel(Corner, Corner), picture.corner) << "changed " << picture.change;
        EXPECT_EQ(square(), White) << "changed " << picture.change;
        graphics.Show();
    }
}

// The window has no stencil, for the rasteriser's sake, so its shape masks are drawn in a target that has
// one; what is drawn before and after them is drawn on the window as ever.
TEST_F(WindowPicture, ClipsToAShapeMaskThoughTheWindowHasNoStencil) {
    Graphics& graphics = Global<Graphics>();
    MaskedFill& masked = SceneObject::Create("Masked").AddComponent<MaskedFill>();
    masked.SetSortingOrder(1);
    SceneObject::Create("Corner").AddComponent<CornerSquare>().SetSortingOrder(2);
    graphics.Present();
    GLint stencil = -1;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                          &stencil);
    EXPECT_EQ(stencil, GL_NONE);
    // Each picture changes all over, so that it is drawn straight onto the window.
    for (const Color fill : {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, Color{1, 0, 0, 1}}) {
        masked.fill = fill;
        backdrop->fill = Color(0, fill.r, 0, 1);
        graphics.Present();
        const auto bytes = [](Color color) {
            return glm::ivec3(glm::vec3(color.r, color.g, color.b) * 255.0f);
        };
        EXPECT_EQ(WindowPixel(Width / 2 - 20, Height / 2 - 10), bytes(fill));
        EXPECT_EQ(WindowPixel(Width / 2 + 30, Height / 2 + 20), bytes(backdrop->fill));
        EXPECT_EQ(WindowPixel(2, 2), bytes(backdrop->fill));
        EXPECT_EQ(WindowPixel(Width / 2 - 150, Height / 2 - 110), glm::ivec3(0, 0, 255));
        graphics.Show();
    }
}

// The target that the window's shape masks are drawn in is given back at a change of screens, as the
// textures are, and made again if a shape mask is drawn on the window again.
TEST_F(WindowPicture, GivesBackTheShapeMasksTargetAtAChangeOfScreens) {
    Graphics& graphics = Global<Graphics>();
    const auto steadyBytes = [&] {
        for (int picture = 0; picture < 4; ++picture) {
            graphics.Present();
            graphics.Show();
        }
        return graphics.LastPicture().textureBytes;
    };
    const std::size_t before = steadyBytes();
    SceneObject& object = SceneObject::Create("Masked");
    object.AddComponent<MaskedFill>().SetSortingOrder(1);
    EXPECT_GE(steadyBytes(), before + std::size_t(Width) * Height * 4) << "with the shape mask's target";
    object.SetActive(false);
    graphics.ReleaseUnshownTextures();
    EXPECT_EQ(steadyBytes(), before);
    object.SetActive(true);
    graphics.ReleaseUnshownTextures();
    graphics.Present();
    EXPECT_EQ(WindowPixel(Width / 2 - 20, Height / 2 - 10), glm::ivec3(255, 0, 0));
    graphics.Show();
}

// A window whose every picture changes all over has no use for a kept picture, and gives it back, at once at
// a change of screens; once a picture changes less again, it is kept again, and the window shows the scene
// as it now stands.
TEST_F(WindowPicture, GivesBackItsKeptPictureWhileEveryPictureChangesAllOver) {
    Graphics& graphics = Global<Graphics>();
    const auto present = [&](Color fill, float squareX) {
        backdrop->fill = fill;
        backdrop->squareX = squareX;
        graphics.Present();
        graphics.Show();
    };
    for (const float squareX : {0.0f, 8.0f, 16.0f}) {
        present({0, 1, 0, 1}, squareX);
    }
    ASSERT_TRUE(WasKept());

    for (int picture = 0; picture < 40; ++picture) {
        present(picture % 2 ? Color{0, 1, 0, 1} : Color{1, 0, 0, 1}, 16);
    }
    EXPECT_FALSE(WasKept());

    present({1, 0, 0, 1}, 16);
    backdrop->squareX = 24;
    graphics.Present();
    EXPECT_EQ(WindowPixel(2, 2), glm::ivec3(255, 0, 0));
    EXPECT_EQ(WindowPixel(Width / 2 + 26, Height / 2 + 2), glm::ivec3(255, 255, 255));
    EXPECT_EQ(WindowPixel(Width / 2 + 18, Height / 2 + 2), glm::ivec3(255, 0, 0));
    graphics.Show();
    present({1, 0, 0, 1}, 32);
    EXPECT_TRUE(WasKept());

    // At a change of screens, at once.
    graphics.ReleaseUnshownTextures();
    present({0, 1, 0, 1}, 32);
    present({1, 0, 0, 1}, 32);
    EXPECT_FALSE(WasKept());
}

// While a load runs, which uploads the next screen's pages, the window keeps no picture, though its pictures
// change little. Once it ends, as once the kept picture is given back for any reason, a picture is kept again
// only from the second in a row that changes little (the first after the load has nothing to be compared
// with), so that one now and then among pictures that change all over, as in a battle, makes none.
TEST_F(WindowPicture, KeepsNoPictureWhileALoadRunsNorForASinglePictureThatChangesLittleAfter) {
    Graphics& graphics = Global<Graphics>();
    // Moves the square and draws the picture, which is then shown; the square and the backdrop beside it
    // are as they should be. Whether it was kept.
    const auto moveSquare = [&] {
        backdrop->squareX += 8;
        graphics.Present();
        const int x = Width / 2 + int(backdrop->squareX);
        EXPECT_EQ(WindowPixel(x + 2, Height / 2 + 2), glm::ivec3(255, 255, 255));
        EXPECT_EQ(WindowPixel(x - 6, Height / 2 + 2), glm::ivec3(0, 255, 0));
        graphics.Show();
        return WasKept();
    };
    backdrop->fill = {0, 1, 0, 1};
    for (int picture = 0; picture < 2; ++picture) {
        moveSquare();
    }
    ASSERT_TRUE(moveSquare());

    BeginLoading();
    moveSquare();  // The kept pictures die in it, and are counted until its end.
    EXPECT_FALSE(moveSquare());
    EXPECT_FALSE(moveSquare());
    EndLoading();
    moveSquare();
    EXPECT_FALSE(moveSquare());
    backdrop->fill = {1, 0, 0, 1};  // All over.
    graphics.Present();
    graphics.Show();
    backdrop->fill = {0, 1, 0, 1};
    graphics.Present();
    graphics.Show();
    EXPECT_FALSE(moveSquare());
    EXPECT_TRUE(moveSquare());
}

// The lists that are compared with the last picture's are the ones drawn: a renderer fills one a picture,
// and its fault is told once a picture.
TEST_F(WindowPicture, FillsEachListOnceAPictureAndTellsOfAFaultOnce) {
    Graphics& graphics = Global<Graphics>();
    for (const float squareX : {0.0f, 8.0f, 8.0f, 16.0f}) {
        backdrop->squareX = squareX;
        graphics.Present();
        graphics.Show();
    }
    EXPECT_EQ(backdrop->lists, 4);

    backdrop->isTorn = true;
    for (int picture = 0; picture < 2; ++picture) {
        graphics.Present();
        EXPECT_EQ(WindowPixel(Width / 2 + 18, Height / 2 + 2), glm::ivec3(255, 255, 255));
        graphics.Show();
    }
    EXPECT_EQ(backdrop->lists, 6);
    EXPECT_THAT(engine->TakeUnhandledErrors(),
                testing::ElementsAre(testing::HasSubstr("torn"), testing::HasSubstr("torn")));
}

// A picture drawn again where it changed hands the rasteriser only the batches that may reach those pixels;
// the rest of the window shows what the last picture drew there.
TEST_F(WindowPicture, DrawsAgainOnlyWhatReachesThePixelsThatChanged) {
    Graphics& graphics = Global<Graphics>();
    SceneObject::Create("Corner").AddComponent<CornerSquare>();
    // The first picture is drawn straight onto the window, the second whole into the kept one.
    const struct {
        float squareX;
        int drawCalls;
    } pictures[] = {{0, 2}, {8, 2}, {16, 1}, {24, 1}};
    for (const auto& picture : pictures) {
        backdrop->squareX = picture.squareX;
        graphics.Present();
        EXPECT_EQ(graphics.LastPicture().drawCalls, picture.drawCalls) << "square at " << picture.squareX;
        EXPECT_EQ(WindowPixel(Width / 2 + int(picture.squareX) + 2, Height / 2 + 2),
                  glm::ivec3(255, 255, 255));
        EXPECT_EQ(WindowPixel(10, 10), glm::ivec3(0, 0, 255)) << "square at " << picture.squareX;
        graphics.Show();
    }
}

// An interface that stands still over a backdrop that changes all over is drawn once into a picture of its
// own and laid over each picture after; the window shows what drawing it straight shows, up to a level of
// rounding, and a change to the interface is drawn.
TEST_F(WindowPicture, LaysAnInterfaceThatStandsStillOverThePicturesUnderIt) {
    Graphics& graphics = Global<Graphics>();
    Interface& interface = AddInterface();

    // Inside the plate, the glow and the light added, beside them, and in the badge, beside it and where its
    // shape leaves it out.
    const glm::ivec2 points[] = {{55, 150}, {85, 160},  {105, 140}, {125, 125}, {150, 140},
                                 {70, 50},  {240, 200}, {230, 40},  {215, 15},  {250, 40}};
    // Draw calls: the backdrop's one, then the interface's seven drawn straight, or the batches drawn into
    // the picture, the one that lays it over and those drawn straight.
    const struct {
        const char* picture;
        float buttonX;
        int drawCalls;
    } pictures[] = {
        {"the first", -100, 8},
        {"the second, the interface still for one picture", -100, 8},
        {"the third, which keeps it", -100, 9},
        {"laid over", -100, 2},
        {"laid over again", -100, 2},
        {"with the button pressed: the rest kept anew, the button straight", -90, 9},
        {"with the button still for one picture", -90, 3},
        {"with the button still, too small to be worth keeping again", -90, 3},
    };
    for (int i = 0; const auto& picture : pictures) {
        backdrop->fill = i++ % 2 ? Color{0.1f, 0.8f, 0.3f, 1} : Color{0.9f, 0.2f, 0.4f, 1};
        interface.buttonX = picture.buttonX;
        graphics.Present();
        EXPECT_EQ(graphics.LastPicture().drawCalls, picture.drawCalls) << picture.picture;
        std::vector<glm::ivec3> shown;
        for (const glm::ivec2& point : points) {
            shown.push_back(WindowPixel(point.x, point.y));
        }
        graphics.Show();
        const Bitmap straight = graphics.Capture();
        for (std::size_t p = 0; p < std::size(points); ++p) {
            const std::uint8_t* pixel = &straight.bytes[(std::size_t(points[p].y) * Width + points[p].x) * 4];
            for (int channel = 0; channel < 3; ++channel) {
                EXPECT_NEAR(shown[p][channel], pixel[channel], 1)
                    << picture.picture << ", at " << points[p].x << ", " << points[p].y;
            }
        }
    }
    // The button where it was pressed to, and not where it stood.
    backdrop->fill = Color::Black();
    graphics.Present();
    EXPECT_EQ(WindowPixel(Width / 2 - 80, Height / 2 - 70), glm::ivec3(204, 204, 82));
    EXPECT_EQ(WindowPixel(Width / 2 - 95, Height / 2 - 70), glm::ivec3(0, 0, 0));
    graphics.Show();

    // Nor is it kept while a load runs, whose peak of memory its picture would add to.
    BeginLoading();
    for (int picture = 0; picture < 3; ++picture) {
        graphics.Present();
        EXPECT_EQ(graphics.LastPicture().drawCalls, 8) << "picture " << picture << " of a load";
        graphics.Show();
    }
    EndLoading();
}

// Where the shape of a mask changes while what it clips, and all after it, stands still, what it clips is
// drawn with the shape, and not kept alone in the picture, whose marks of the shape would then be none.
TEST_F(WindowPicture, KeepsNoPartOfAShapeMaskInTheLayerWithoutTheWhole) {
    Graphics& graphics = Global<Graphics>();
    Interface& interface = AddInterface();
    interface.isBadgeLarge = true;
    for (int i = 0; i < 6; ++i) {
        backdrop->fill = i % 2 ? Color{0.1f, 0.8f, 0.3f, 1} : Color{0.9f, 0.2f, 0.4f, 1};
        interface.isShapeTurned = i % 2 != 0;
        graphics.Present();
        ExpectTheWindowAsDrawnStraight(("picture " + std::to_string(i)).c_str());
    }
}

}  // namespace
}  // namespace engine
