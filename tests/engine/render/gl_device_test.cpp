#include <GLES3/gl3.h>
#include <gtest/gtest.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/gl_device.h"

namespace engine {
namespace {

#if defined(__GLIBC__)
// The software rasteriser draws a batch of work for each target in turn, and keeps what a batch drew until
// it takes that batch up again. A picture drawn into several targets shows a large texture in its last, and
// the pictures after it are drawn into one target; once the texture is deleted, its memory goes all the same.
TEST(GlDevice, GivesBackATexturesMemoryThoughAnIdleBatchOfTheRasteriserDrewIt) {
    mallopt(M_MMAP_THRESHOLD, 1 << 20);  // As the game has it: each large block mapped apart, and counted.
    const auto mappedBytes = [] { return mallinfo2().hblkhd; };
    const OffscreenContext context;
    if (!std::string_view(reinterpret_cast<const char*>(glGetString(GL_RENDERER))).starts_with("llvmpipe")) {
        GTEST_SKIP() << "only the software rasteriser batches its work so";
    }
    const PropertyBlock globals;
    const std::set<std::string> keywords;
    GlDevice device(globals, keywords);
    constexpr int Side = 1024;
    std::vector<std::shared_ptr<Texture>> targets;
    for (int i = 0; i < 6; ++i) {
        targets.push_back(Texture::RenderTarget(Side, Side));
    }
    const auto paint = [&](const Texture& target, const Texture* texture, int covers) {
        device.TargetTexture(target);
        DrawList list;
        list.Begin({0, 0, 1, 1}, Side, Side);
        for (int cover = 0; cover < covers; ++cover) {
            list.AddRect({0, 0, 1, 1}, {.texture = texture, .tint = {1, 1, 1, 0.5f}});
        }
        device.Load(list);
        device.Draw(list, 0, list.Batches().size(), nullptr);
        device.Flush();
    };
    const auto pictureInOneTarget = [&] {
        device.BeginPicture(0, 0);
        paint(*targets[0], nullptr, 1);
        Bitmap pixels;
        device.ReadPixels(pixels);
    };
    // 16 MiB, with no mip levels.
    const auto large = [] {
        return Texture::FromBitmap(
            {2048, 2048, 4, std::vector<std::uint8_t>(std::size_t(2048) * 2048 * 4, 200)});
    };

    // Every shader that the rasteriser compiles is compiled once here, as its compiled forms are kept.
    std::shared_ptr<Texture> shown = large();
    device.BeginPicture(0, 0);
    for (const auto& target : targets) {
        paint(*target, nullptr, 1);
    }
    paint(*targets[0], shown.get(), 1);
    pictureInOneTarget();
    shown.reset();
    pictureInOneTarget();
    const std::size_t before = mappedBytes();

    shown = large();
    device.BeginPicture(0, 0);
    for (std::size_t i = 0; i + 1 < targets.size(); ++i) {
        paint(*targets[i], nullptr, 200);
    }
    paint(*targets.back(), shown.get(), 1);
    for (int picture = 0; picture < 3; ++picture) {
        pictureInOneTarget();
    }
    shown.reset();
    // As in a window, the last picture is still being drawn when the next begins.
    paint(*targets[0], nullptr, 200);
    pictureInOneTarget();
    EXPECT_LT(mappedBytes(), before + (std::size_t(4) << 20));
}
#endif

}  // namespace
}  // namespace engine
