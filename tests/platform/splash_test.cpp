/*
 * Checks how a splash texture is sized for a given screen and how a splash describes itself in
 * text. The sizes come from a table of screen, texture and mode, and the global screen is resized
 * before each calculation because the helper reads it from there.
 */
#include "platform/splash.h"
#include "engine/core/global.h"
#include "engine/render/screen.h"
#include "support/engine_test.h"

namespace platform {
namespace {

class Splashes : public support::EngineTest {
protected:
    static engine::Vec2 SizeOn(int width, int height, engine::Vec2 texture, int mode) {
        engine::Global<engine::Screen>().Resize(width, height);
        return SplashHelperUtility::CalculateSplashSize(texture, mode);
    }
};

TEST_F(Splashes, ShrinkFitOrFillTheScreen) {
    // Mode 0 only shrinks, mode 1 fits inside and mode 2 covers. For a 1000x1000 texture on a
    // 500x1000 screen the ratios are 0.5 and 1: fitting takes 0.5 and gives 500x500, covering
    // takes 1 and keeps 1000x1000.
    const struct {
        int screenWidth, screenHeight;
        engine::Vec2 texture;
        int mode;
        engine::Vec2 expected;
    } cases[] = {
        {720, 1280, {1080, 1920}, 0, {720, 1280}},   {720, 1280, {1080, 1920}, 1, {720, 1280}},
        {2160, 3840, {1080, 1920}, 0, {1080, 1920}}, {2160, 3840, {1080, 1920}, 1, {2160, 3840}},
        {500, 1000, {1000, 1000}, 1, {500, 500}},    {500, 1000, {1000, 1000}, 2, {1000, 1000}},
    };
    for (const auto& c : cases) {
        const engine::Vec2 size = SizeOn(c.screenWidth, c.screenHeight, c.texture, c.mode);
        EXPECT_FLOAT_EQ(size.x, c.expected.x) << c.screenWidth << " mode " << c.mode;
        EXPECT_FLOAT_EQ(size.y, c.expected.y) << c.screenWidth << " mode " << c.mode;
    }
    EXPECT_THROW(SizeOn(500, 1000, {10, 10}, 3), std::logic_error);
}

TEST_F(Splashes, DescribeThemselves) {
    using Orientation = PlatformSplashOrientation;
    EXPECT_EQ((PlatformSplash{"p", "Phone", 1080, 1920, 0, Orientation::Portrait}.ToString()),
              "Phone (1080x1920, Portrait)");
    EXPECT_EQ((PlatformSplash{"t", "Tablet", 2048, 1536, 0, Orientation::Universal}.ToString()),
              "Tablet (2048x1536)");
    EXPECT_EQ((PlatformSplash{"a", "Any", 0, 0, 0, Orientation::Landscape}.ToString()), "Any (Landscape)");
    // A zero size and the Universal orientation are both left out, but the space after the name
    // remains.
    EXPECT_EQ((PlatformSplash{"n", "Phone", 0, 0, 0, Orientation::Universal}.ToString()), "Phone ");
}

}  // namespace
}  // namespace platform
