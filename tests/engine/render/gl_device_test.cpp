#include <GLES3/gl3.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/gl_device.h"
#include "engine/render/material.h"

namespace engine {
namespace {

#if defined(__GLIBC__)
// The software rasteriser draws a batch of work for each target in turn, and keeps what a batch drew until
// it takes that batch up again. A picture drawn into several targets shows a large texture in its last, and
// the pictures after it are drawn into one target; once the texture is given back, its memory goes all the
// same.
class IdleBatches : public testing::Test {
protected:
    static constexpr int Side = 1024;

    void SetUp() override {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
        GTEST_SKIP() << "the address sanitizer's allocator gives mallinfo2 no figures";
#endif
#endif
        mallopt(M_MMAP_THRESHOLD,
                1 << 20);  // As the game has it: each large block mapped apart, and counted.
        if (!std::string_view(reinterpret_cast<const char*>(glGetString(GL_RENDERER)))
                 .starts_with("llvmpipe")) {
            GTEST_SKIP() << "only the software rasteriser batches its work so";
        }
        device.emplace(globals, keywords);
        for (int i = 0; i < 6; ++i) {
            targets.push_back(Texture::RenderTarget(Side, Side));
        }
        // Every shader that the rasteriser compiles is compiled once here, as its compiled forms are kept.
        std::shared_ptr<Texture> shown = Large();
        device->BeginPicture(0, 0);
        for (const auto& target : targets) {
            Paint(*target, nullptr, 1);
        }
        Paint(*targets[0], shown.get(), 1);
        PictureInOneTarget();
        shown.reset();
        PictureInOneTarget();
        before = MappedBytes();
    }

    static std::size_t MappedBytes() { return mallinfo2().hblkhd; }
    // 16 MiB, with no mip levels.
    static std::shared_ptr<Texture> Large() {
        return Texture::FromBitmap(
            {2048, 2048, 4, std::vector<std::uint8_t>(std::size_t(2048) * 2048 * 4, 200)});
    }
    void Paint(const Texture& target, const Texture* texture, int covers) {
        device->TargetTexture(target);
        DrawList list;
        list.Begin({0, 0, 1, 1}, Side, Side);
        for (int cover = 0; cover < covers; ++cover) {
            list.AddRect({0, 0, 1, 1}, {.texture = texture, .tint = {1, 1, 1, 0.5f}});
        }
        device->Load(list);
        device->Draw(list, 0, list.Batches().size(), nullptr);
        device->Flush();
    }
    // Drawn into every target but the last, then the last shows `texture`.
    void PictureInEveryTarget(const Texture& texture) {
        device->BeginPicture(0, 0);
        for (std::size_t i = 0; i + 1 < targets.size(); ++i) {
            Paint(*targets[i], nullptr, 200);
        }
        Paint(*targets.back(), &texture, 1);
    }
    void PictureInOneTarget() {
        device->BeginPicture(0, 0);
        Paint(*targets[0], nullptr, 1);
        Bitmap pixels;
        device->ReadPixels(pixels);
    }

    const OffscreenContext context;
    const PropertyBlock globals;
    const std::set<std::string> keywords;
    std::optional<GlDevice> device;
    std::vector<std::shared_ptr<Texture>> targets;
    std::size_t before = 0;
};

TEST_F(IdleBatches, TheMemoryOfADeletedTextureGoesThoughAnIdleBatchDrewIt) {
    std::shared_ptr<Texture> shown = Large();
    PictureInEveryTarget(*shown);
    for (int picture = 0; picture < 3; ++picture) {
        PictureInOneTarget();
    }
    shown.reset();
    // As in a window, the last picture is still being drawn when the next begins.
    Paint(*targets[0], nullptr, 200);
    PictureInOneTarget();
    EXPECT_LT(MappedBytes(), before + (std::size_t(4) << 20));
}

// At a change of screens the next screen's pages are decoded and uploaded in the very picture that gives
// back the last screen's, while the last screen's picture, which showed them, may still be being drawn.
TEST_F(IdleBatches, TheMemoryOfATextureGivenBackGoesBeforeTheNextPictureBegins) {
    const std::shared_ptr<Texture> shown = Large();
    const std::size_t withItsOwnPixels = MappedBytes();
    PictureInEveryTarget(*shown);
    device->BeginPicture(0, 0);
    device->ReleaseTexturesBut({});
    Paint(*targets[0], nullptr, 1);
    Bitmap pixels;
    device->ReadPixels(pixels);
    EXPECT_LT(MappedBytes(), withItsOwnPixels + (std::size_t(8) << 20));
}

// A battlefield brings shaders of its own, and what the driver compiles for each is large: battle after
// battle on other fields, the heap held grows by none of them once their screens are left, and a shader drawn
// with again draws as it did.
TEST(GlDeviceTest, AChangeOfScreensDeletesTheProgramsNotDrawnWithSinceTheLast) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer's allocator gives mallinfo2 no figures";
#endif
#endif
    const OffscreenContext context;
    const PropertyBlock globals;
    const std::set<std::string> keywords;
    GlDevice device(globals, keywords);
    const std::shared_ptr<Texture> target = Texture::RenderTarget(16, 16);
    const auto held = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    const auto drawScreen = [&](const Shader& shader) {
        device.BeginPicture(0, 0);
        device.ReleaseTexturesBut({});
        device.TargetTexture(*target);
        device.Clear({0, 0, 0, 1});
        Material material;
        material.shader = std::make_shared<Shader>(shader);
        DrawList list;
        list.Begin({0, 0, 1, 1}, 16, 16);
        list.AddRect({0, 0, 1, 1}, {.material = &material});
        device.Load(list);
        device.Draw(list, 0, list.Batches().size(), nullptr);
        Bitmap pixels;
        device.ReadPixels(pixels);
        return pixels.bytes;
    };
    const auto field = [](int number) {
        return Shader{
            fmt::format("field {}", number),
            fmt::format("vec4 Shade() {{ return vec4(fract(vUv * {}.0), 0.25, 1.0); }}", number + 2)};
    };
    const Shader harbour{"harbour", "vec4 Shade() { return vColor; }"};
    drawScreen(harbour);
    const std::size_t before = held();
    const std::vector<std::uint8_t> first = drawScreen(field(0));
    const std::size_t oneProgram = held() - before;
    drawScreen(harbour);
    const std::size_t afterOne = held();
    for (int number = 1; number < 8; ++number) {
        drawScreen(field(number));
        drawScreen(harbour);
    }
    EXPECT_LT(held(), afterOne + 2 * oneProgram / 3) << "one program holds " << oneProgram << " bytes";
    drawScreen(harbour);
    EXPECT_EQ(drawScreen(field(0)), first);
}
#endif

// A software rasteriser reads one mip level a pixel, so that a page drawn smaller than its full size is
// stored without the levels that no pixel reads, and stored again with them before it is drawn where they are
// read.
class PageLevels : public testing::Test {
protected:
    static constexpr int Side = 96;  // Of the target, a pixel a unit of the list's view.
    static constexpr int PageSide = 128;

    void SetUp() override {
        if (!std::string_view(reinterpret_cast<const char*>(glGetString(GL_RENDERER)))
                 .starts_with("llvmpipe")) {
            GTEST_SKIP() << "only a software rasteriser reads a single mip level a pixel";
        }
        device.emplace(globals, keywords);
        device->BeginPicture(0, 0);
        device->TargetTexture(*target);
    }

    static std::shared_ptr<Texture> Page(std::vector<std::uint8_t> pixels,
                                         TextureFilter filter = TextureFilter::Bilinear) {
        return Texture::FromBitmap({PageSide, PageSide, 4, std::move(pixels)},
                                   {.filter = filter, .mipLevels = 4});
    }
    // A page's pixels, each byte drawn at random from `seed`.
    static std::vector<std::uint8_t> Noise(unsigned seed) {
        std::mt19937 random(seed);
        std::vector<std::uint8_t> bytes(std::size_t(PageSide) * PageSide * 4);
        for (std::uint8_t& byte : bytes) {
            byte = std::uint8_t(random());
        }
        return bytes;
    }
    // The page's texels of its full size over that many pixels a texel the least in any direction, stretched
    // by `aspect` along its x, turned by `degrees` and centred on the target.
    Bitmap Drawn(const Texture& page, float pixelsPerTexel, float aspect = 1, float degrees = 0) {
        const float radians = degrees * 3.14159265f / 180;
        const Vec2 across = Vec2(std::cos(radians), std::sin(radians)) * pixelsPerTexel * aspect;
        const Vec2 up = Vec2(-std::sin(radians), std::cos(radians)) * pixelsPerTexel;
        std::vector<Vertex> corners;
        for (const Vec2& uv : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
            const Vec2 texel = (uv - 0.5f) * float(PageSide);
            corners.push_back({.position = Vec2(Side / 2.0f) + across * texel.x + up * texel.y, .uv = uv});
        }
        DrawList list;
        list.Begin({0, 0, Side, Side}, Side, Side);
        list.AddQuad(std::span<const Vertex, 4>(corners.data(), 4),
                     {.texture = &page, .blend = BlendMode::Opaque});
        device->Clear(Color::Black());
        device->Load(list);
        device->Draw(list, 0, list.Batches().size(), nullptr);
        Bitmap pixels;
        device->ReadPixels(pixels);
        return pixels;
    }
    // Of a page of `PageSide` from that mip level on.
    static std::size_t LevelBytes(int firstLevel) {
        std::size_t bytes = 0;
        for (int level = firstLevel; level <= 4; ++level) {
            bytes += std::size_t(PageSide >> level) * (PageSide >> level) * 4;
        }
        return bytes;
    }

    const OffscreenContext context;
    const PropertyBlock globals;
    const std::set<std::string> keywords;
    std::optional<GlDevice> device;
    const std::shared_ptr<Texture> target = Texture::RenderTarget(Side, Side);
};

TEST_F(PageLevels, APageFirstDrawnSmallShowsItsOwnTexelsOnceDrawnAtItsFullSize) {
    // Black and white texels in turn, whose every coarser level is one grey.
    std::vector<std::uint8_t> checks;
    for (int y = 0; y < PageSide; ++y) {
        for (int x = 0; x < PageSide; ++x) {
            const std::uint8_t value = (x + y) % 2 == 0 ? 0 : 255;
            checks.insert(checks.end(), {value, value, value, 255});
        }
    }
    const std::shared_ptr<Texture> page = Page(checks);
    const std::size_t before = device->Stats().textureBytes;
    Drawn(*page, 0.5f);
    EXPECT_EQ(device->Stats().textureBytes, before + LevelBytes(1));

    device->BeginPicture(0, 0);
    device->TargetTexture(*target);
    const Bitmap pixels = Drawn(*page, 1);
    EXPECT_EQ(device->Stats().textureBytes, before + LevelBytes(0));
    // The page covers the target's middle, texel for pixel.
    const int offset = (PageSide - Side) / 2;
    int unlike = 0;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            unlike += pixels.At(x, y).r != ((x + offset + y + offset) % 2 == 0 ? 0.0f : 1.0f);
        }
    }
    EXPECT_EQ(unlike, 0);
}

// Stored from a coarser level, its levels of detail fall by exactly one a level, and it gives the same
// pixels to the byte as from all its levels: at the least density that leaves the full size out, turned,
// stretched, and where two levels are left out. Unturned, the longer step alone decides, however the
// other is stretched, magnified or mirrored, and a step just short of a level's reads the finer one;
// turned and stretched, the rasteriser reads its full size in places where the longer step crosses 1.6
// texels, and it is stored whole.
TEST_F(PageLevels, APageStoredWithoutItsFinerLevelsGivesThePixelsOfAllItsLevels) {
    struct Placement {
        float texelsAPixel;
        float aspect;
        float degrees;
        int firstLevel;
    };
    const std::vector<std::uint8_t> noise = Noise(7);
    for (const Placement placement :
         {Placement{1.52f, 1, 0, 1}, Placement{1.6f, 1, 30, 1}, Placement{1.55f, 1.7f, 10, 1},
          Placement{2, 1, 45, 1}, Placement{2.9f, 1.2f, 75, 1}, Placement{3.1f, 1, 60, 2},
          Placement{6.5f, 1.3f, 20, 3}, Placement{1.44f, 1, 0, 1}, Placement{1.29f, 1.15f, 0, 1},
          Placement{0.2f, 7.2f, 0, 1}, Placement{1.3f, 1.15f, 90, 1}, Placement{2.1f, 1.4f, 0, 2},
          Placement{1.4f, 1, 0, 0}, Placement{1.22f, -1.15f, 0, 0}, Placement{2.8f, 1, 0, 1},
          Placement{0.16f, 10, 20, 0}}) {
        SCOPED_TRACE(testing::Message() << placement.texelsAPixel << " texels a pixel, aspect "
                                        << placement.aspect << ", " << placement.degrees << " degrees");
        const std::shared_ptr<Texture> whole = Page(noise);
        Drawn(*whole, 1);  // Stored with all its levels.
        const std::shared_ptr<Texture> part = Page(noise);
        const std::size_t before = device->Stats().textureBytes;
        const auto drawn = [&](const Texture& page) {
            return Drawn(page, 1 / placement.texelsAPixel, 1 / placement.aspect, placement.degrees).bytes;
        };
        EXPECT_EQ(drawn(*part), drawn(*whole));
        EXPECT_EQ(device->Stats().textureBytes, before + LevelBytes(placement.firstLevel));
    }
}

// A page magnified texel by texel is still filtered where it is minified: stored from a coarser level, it
// would be magnified, unfiltered, where its full size is minified. It is stored with all its levels.
TEST_F(PageLevels, APageReadTexelByTexelWhenMagnifiedGivesThePixelsOfAllItsLevels) {
    const std::vector<std::uint8_t> noise = Noise(11);
    for (const float texelsAPixel : {1.52f, 1.8f, 3.2f}) {
        SCOPED_TRACE(testing::Message() << texelsAPixel << " texels a pixel");
        const std::shared_ptr<Texture> whole = Page(noise, TextureFilter::Point);
        Drawn(*whole, 1);  // Stored with all its levels.
        const std::shared_ptr<Texture> part = Page(noise, TextureFilter::Point);
        EXPECT_EQ(Drawn(*part, 1 / texelsAPixel).bytes, Drawn(*whole, 1 / texelsAPixel).bytes);
    }
}

// Its video memory is taken before its rows are read, and given back when they cannot be; asked for
// again, it is read again rather than drawn blank.
TEST(GlDeviceTest, APageThatCannotBeReadHoldsNoVideoMemory) {
    const OffscreenContext context;
    const PropertyBlock globals;
    const std::set<std::string> keywords;
    GlDevice device(globals, keywords);
    const std::shared_ptr<Texture> target = Texture::RenderTarget(8, 8);
    device.BeginPicture(0, 0);
    device.TargetTexture(*target);
    const std::size_t before = device.Stats().textureBytes;
    const std::shared_ptr<Texture> missing = Texture::FromFile("missing.png", 256, 256, {.mipLevels = 2});
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(device.Blit(*missing, nullptr, 0), std::runtime_error);
        EXPECT_EQ(device.Stats().textureBytes, before);
    }
}

// As the window's kept pictures are let go at a change of screens, in the picture that takes the next
// screen's pages.
TEST(GlDeviceTest, ATextureThatDiesDuringAPictureGivesBackItsMemoryBeforeTheNextIsTaken) {
    const OffscreenContext context;
    const PropertyBlock globals;
    const std::set<std::string> keywords;
    GlDevice device(globals, keywords);
    const std::shared_ptr<Texture> target = Texture::RenderTarget(8, 8);
    std::shared_ptr<Texture> dying = Texture::RenderTarget(512, 512);
    device.BeginPicture(0, 0);
    device.TargetTexture(*dying);
    device.TargetTexture(*target);
    const std::size_t withIt = device.Stats().textureBytes;
    // Made first, so that it does not take the dying one's address.
    const std::shared_ptr<Texture> next =
        Texture::FromBitmap({256, 256, 4, std::vector<std::uint8_t>(256 * 256 * 4)});
    dying.reset();
    device.Blit(*next, nullptr, 0);
    EXPECT_EQ(device.Stats().textureBytes, withIt - 512 * 512 * 4 + 256 * 256 * 4);
}

// A smooth line's sides fade over a pixel, worked out pixel by pixel across two triangles a stretch: white
// lines over black, a pixel a unit, read row by row at their middle. A line 3 pixels wide whose middle lies a
// quarter of a pixel above a row's edge is solid a pixel either side of it and fades over the pixel beyond;
// one half a pixel wide is as solid as it is wide along its middle and fades to nothing a pixel away.
TEST(GlDeviceTest, FadesASmoothLinesSidesOverAPixel) {
    const OffscreenContext context;
    const PropertyBlock globals;
    const std::set<std::string> keywords;
    GlDevice device(globals, keywords);
    constexpr int Side = 40;
    const std::shared_ptr<Texture> target = Texture::RenderTarget(Side, Side);
    device.BeginPicture(0, 0);
    device.TargetTexture(*target);
    DrawList list;
    list.Begin({0, 0, Side, Side}, Side, Side);
    const auto line = [&](float y, float width) {
        const std::vector<StrokePoint> points{{{-5, y}, width}, {{20, y}, width}, {{45, y}, width}};
        list.AddStroke(points, {}, {});
    };
    line(10.25f, 3);
    line(20.5f, 0.5f);
    line(30, 0.5f);
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].indices.size(), 3u * 2 * 2 * 3) << "two triangles a stretch";
    device.Clear(Color::Black());
    device.Load(list);
    device.Draw(list, 0, list.Batches().size(), nullptr);
    Bitmap pixels;
    device.ReadPixels(pixels);
    const std::vector<std::pair<int, float>> rows{
        {7, 0},  {8, 0.25f},  {9, 1},      {10, 1}, {11, 0.75f}, {12, 0},  // 3 wide, 10.25 up
        {19, 0}, {20, 0.5f},  {21, 0},                                     // half a pixel, 20.5 up
        {28, 0}, {29, 0.25f}, {30, 0.25f}, {31, 0}};                       // half a pixel, 30 up
    for (const auto& [row, value] : rows) {
        for (const int x : {3, 20, 36}) {
            EXPECT_NEAR(pixels.At(x, row).r, value, 1.5f / 255) << "row " << row << ", column " << x;
        }
    }
}

}  // namespace
}  // namespace engine
