#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/math.h"

namespace engine {

// Pixels in main memory, 8 bits a channel, the bottom row first.
struct Bitmap {
    int width = 0;
    int height = 0;
    int channels = 4;  // 4 for RGBA, 1 for coverage or distance.
    std::vector<std::uint8_t> bytes;

    Color At(int x, int y) const;
    // The next mip level: each pixel the mean of four.
    Bitmap Halved() const;

    // Both throw std::runtime_error naming the file.
    static Bitmap LoadPng(const std::filesystem::path& file);
    void SavePng(const std::filesystem::path& file) const;
};

enum class TextureWrap { Clamp, Repeat };
enum class TextureFilter { Point, Bilinear };
enum class TextureFormat { Rgba8, R8 };

struct TextureSettings {
    TextureWrap wrap = TextureWrap::Clamp;
    TextureFilter filter = TextureFilter::Bilinear;
    TextureFormat format = TextureFormat::Rgba8;
    int mipLevels = 0;  // Halvings kept beside the full size.
    // A render target laid out as the window is, its rows from the top and its channels in the window's
    // order, so that copying it onto the window copies memory instead of drawing. Drawn into and copied, or
    // sampled texel by texel where a layer is laid over the window; never read back.
    bool isLaidOutAsWindow = false;

    bool operator==(const TextureSettings&) const = default;
};

// A picture that shaders sample, with (0, 0) at the bottom left and its colour premultiplied by
// alpha. Making one costs nothing: the file is decoded, and video memory taken, only when it is
// first drawn. The video memory is given back after the last owner lets go.
class Texture final : public std::enable_shared_from_this<Texture> {
public:
    static std::shared_ptr<Texture> FromFile(std::filesystem::path png, int width, int height,
                                             TextureSettings settings = {});
    // Takes straight (not premultiplied) colour.
    static std::shared_ptr<Texture> FromBitmap(Bitmap bitmap, TextureSettings settings = {});
    // Column i has the gradient's colour at i / width.
    static std::shared_ptr<Texture> FromGradient(const Gradient& gradient, int width, int height);
    // Something for a camera or a command buffer to draw into.
    static std::shared_ptr<Texture> RenderTarget(int width, int height, TextureSettings settings = {});

    int Width() const { return width; }
    int Height() const { return height; }
    const TextureSettings& Settings() const { return settings; }
    bool IsRenderTarget() const { return file.empty() && bitmap.bytes.empty(); }

    // For a texture made from a bitmap: the pixels, to be changed before the next picture.
    Bitmap& Edit();
    int Revision() const { return revision; }
    // The premultiplied pixels, decoded anew on each call.
    Bitmap Decode() const;
    // Hands on the premultiplied pixels of mip levels 0 up to but not including `levelCount`, each made from
    // the one before as `Bitmap::Halved` makes it, a band of rows at a time: `rows` are those of `level` from
    // its row `bottom` up. A page read from a file never stands whole in main memory. Throws as `Decode`
    // does, before handing on anything where the file's size is not the texture's, and after some bands where
    // the file's data breaks off.
    using LevelTaker = std::function<void(int level, int bottom, const Bitmap& rows)>;
    void DecodeLevels(int levelCount, const LevelTaker& take) const;

private:
    Texture(int width, int height, TextureSettings settings);

    int width;
    int height;
    TextureSettings settings;
    std::filesystem::path file;
    Bitmap bitmap;
    int revision = 0;
};

}  // namespace engine
