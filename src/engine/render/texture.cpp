#include "engine/render/texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <stdexcept>

#include "engine/render/png_rows.h"

namespace engine {

Color Bitmap::At(int x, int y) const {
    const std::uint8_t* pixel = &bytes.at((std::size_t(y) * width + x) * channels);
    if (channels == 1) {
        return {pixel[0] / 255.0f, 0, 0, 1};
    }
    return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

namespace {

// Each byte of `mean` is the mean of the same byte in four pixels, two of the row `lower` and the same two of
// the row `upper`, the neighbour `right` bytes on (0 where the picture is one pixel across). A fixed
// `channels` lets the loop run several at a time.
template <int Channels>
void HalveRows(const std::uint8_t* lower, const std::uint8_t* upper, int halfWidth, int channels, int right,
               std::uint8_t* mean) {
    const int step = Channels > 0 ? Channels : channels;
    for (int x = 0; x < halfWidth; ++x, lower += step + right, upper += step + right, mean += step) {
        for (int c = 0; c < step; ++c) {
            mean[c] = std::uint8_t((lower[c] + lower[c + right] + upper[c] + upper[c + right] + 2) / 4);
        }
    }
}

using RowHalver = void (*)(const std::uint8_t*, const std::uint8_t*, int, int, int, std::uint8_t*);

RowHalver HalverFor(int channels) {
    return channels == 4 ? &HalveRows<4> : channels == 1 ? &HalveRows<1> : &HalveRows<0>;
}

}  // namespace

Bitmap Bitmap::Halved() const {
    Bitmap half{std::max(width / 2, 1), std::max(height / 2, 1), channels, {}};
    half.bytes.resize(std::size_t(half.width) * half.height * channels);
    const std::size_t stride = std::size_t(width) * channels;
    const std::size_t halfStride = std::size_t(half.width) * channels;
    const RowHalver halve = HalverFor(channels);
    for (int y = 0; y < half.height; ++y) {
        const std::uint8_t* lower = bytes.data() + 2 * y * stride;
        halve(lower, height > 1 ? lower + stride : lower, half.width, channels, width > 1 ? channels : 0,
              half.bytes.data() + y * halfStride);
    }
    return half;
}

namespace {

// (channel * alpha + 127) / 255, rounded as that is for every pair of bytes, without a division: so that the
// loop over a page's pixels runs several at a time.
std::uint8_t Premultiplied(unsigned channel, unsigned alpha) {
    return std::uint8_t(((channel * alpha + 128) * 257) >> 16);
}

// Copies `bytes` bytes of RGBA pixels, their colour premultiplied by their alpha on the way.
void CopyPremultiplied(const std::uint8_t* from, std::size_t bytes, std::uint8_t* to) {
    for (std::size_t i = 0; i + 4 <= bytes; i += 4) {
        const unsigned alpha = from[i + 3];
        to[i] = Premultiplied(from[i], alpha);
        to[i + 1] = Premultiplied(from[i + 1], alpha);
        to[i + 2] = Premultiplied(from[i + 2], alpha);
        to[i + 3] = std::uint8_t(alpha);
    }
}

// Decodes the file into RGBA, premultiplied if asked, in the one copy out of the decoder's buffer.
Bitmap ReadPng(const std::filesystem::path& file, bool premultiplies) {
    Bitmap bitmap;
    stbi_set_flip_vertically_on_load(true);
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(file.c_str(), &bitmap.width, &bitmap.height, nullptr, bitmap.channels), &stbi_image_free);
    if (!pixels) {
        throw std::runtime_error("Cannot read the picture " + file.string());
    }
    const std::size_t size = std::size_t(bitmap.width) * bitmap.height * bitmap.channels;
    if (premultiplies) {
        bitmap.bytes.resize(size);
        CopyPremultiplied(pixels.get(), size, bitmap.bytes.data());
    } else {
        bitmap.bytes.assign(pixels.get(), pixels.get() + size);
    }
    return bitmap;
}

constexpr std::size_t BandBytes = 128 << 10;  // At most, in each band of rows handed on, but for one row.

// Makes the mip levels of a picture whose rows come top row first, each level's rows from the two below and
// above them in the level before as soon as both have come, and hands each level on in bands of a few
// rows, bottom row first: so that no level need stand whole in main memory. The rows are those of
// `Bitmap::Halved`, which drops the last row and column of an odd size.
class MipBands {
public:
    MipBands(int width, int height, int levelCount, const Texture::LevelTaker& take) : take(take) {
        for (int level = 0; level < levelCount; ++level) {
            levels.push_back({.width = width, .height = height, .next = height - 1});
            width = std::max(width / 2, 1);
            height = std::max(height / 2, 1);
        }
    }

    // The full size's next row, from the top, RGBA and premultiplied.
    void Add(const std::uint8_t* row) { Put(0, row); }

private:
    struct Level {
        int width = 0;
        int height = 0;
        int next = 0;  // The row that comes next, counted from the bottom.
        Bitmap band{0, 0, 4, {}};
        int bandBottom = 0;
        std::vector<std::uint8_t> above;  // The row above an even one, which that one is halved with.
        std::vector<std::uint8_t> halved;
    };

    void Put(std::size_t index, const std::uint8_t* row) {
        Level& level = levels[index];
        const int y = level.next--;
        const std::size_t stride = std::size_t(level.width) * 4;
        if (level.band.height == 0) {
            const int bandRows = int(std::max<std::size_t>(BandBytes / stride, 1));
            level.bandBottom = std::max(y - bandRows + 1, 0);
            level.band.width = level.width;
            level.band.height = y - level.bandBottom + 1;
            level.band.bytes.resize(stride * level.band.height);
        }
        std::copy_n(row, stride, level.band.bytes.data() + (y - level.bandBottom) * stride);
        if (y == level.bandBottom) {
            take(int(index), level.bandBottom, level.band);
            level.band.height = 0;
        }
        if (index + 1 == levels.size()) {
            return;
        }
        const bool isAlone = level.height == 1;  // Halved with itself.
        if (y % 2 == 1 && !isAlone) {
            level.above.assign(row, row + stride);
        } else if (isAlone || y + 1 < level.height) {
            const int halfWidth = levels[index + 1].width;
            level.halved.resize(std::size_t(halfWidth) * 4);
            HalverFor(4)(row, isAlone ? row : level.above.data(), halfWidth, 4, level.width > 1 ? 4 : 0,
                         level.halved.data());
            Put(index + 1, level.halved.data());
        }
    }

    const Texture::LevelTaker& take;
    std::vector<Level> levels;
};

}  // namespace

Bitmap Bitmap::LoadPng(const std::filesystem::path& file) {
    return ReadPng(file, false);
}

void Bitmap::SavePng(const std::filesystem::path& file) const {
    stbi_flip_vertically_on_write(true);
    stbi_write_force_png_filter = 2;  // Trying every filter takes thrice as long for a tenth less.
    if (!stbi_write_png(file.c_str(), width, height, channels, bytes.data(), 0)) {
        throw std::runtime_error("Cannot write the picture " + file.string());
    }
}

Texture::Texture(int width, int height, TextureSettings settings)
    : width(std::max(width, 1)), height(std::max(height, 1)), settings(settings) {}

std::shared_ptr<Texture> Texture::FromFile(std::filesystem::path png, int width, int height,
                                           TextureSettings settings) {
    std::shared_ptr<Texture> texture(new Texture(width, height, settings));
    texture->file = std::move(png);
    return texture;
}

std::shared_ptr<Texture> Texture::FromBitmap(Bitmap bitmap, TextureSettings settings) {
    settings.format = bitmap.channels == 1 ? TextureFormat::R8 : TextureFormat::Rgba8;
    std::shared_ptr<Texture> texture(new Texture(bitmap.width, bitmap.height, settings));
    texture->bitmap = std::move(bitmap);
    return texture;
}

std::shared_ptr<Texture> Texture::FromGradient(const Gradient& gradient, int width, int height) {
    Bitmap bitmap{width, height, 4, {}};
    for (int pixel = 0; pixel < width * height; ++pixel) {
        const Color color = gradient.Evaluate(float(pixel % width) / float(width));
        for (const float channel : {color.r, color.g, color.b, color.a}) {
            bitmap.bytes.push_back(ChannelToByte(channel));
        }
    }
    return FromBitmap(std::move(bitmap));
}

std::shared_ptr<Texture> Texture::RenderTarget(int width, int height, TextureSettings settings) {
    settings.mipLevels = 0;
    return std::shared_ptr<Texture>(new Texture(width, height, settings));
}

Bitmap& Texture::Edit() {
    ++revision;
    return bitmap;
}

Bitmap Texture::Decode() const {
    Bitmap decoded;
    if (!file.empty()) {
        decoded = ReadPng(file, true);
    } else if (bitmap.channels == 4) {
        decoded = {bitmap.width, bitmap.height, bitmap.channels,
                   std::vector<std::uint8_t>(bitmap.bytes.size())};
        CopyPremultiplied(bitmap.bytes.data(), bitmap.bytes.size(), decoded.bytes.data());
    } else {
        decoded = bitmap;
    }
    if (decoded.bytes.size() != std::size_t(width) * height * decoded.channels) {
        throw std::runtime_error("A texture's pixels do not match its size: " + file.string());
    }
    return decoded;
}

void Texture::DecodeLevels(int levelCount, const LevelTaker& take) const {
    if (!file.empty()) {
        PngRows rows(file);
        if (rows.CanReadRows()) {
            if (rows.Width() != width || rows.Height() != height) {
                throw std::runtime_error("A texture's pixels do not match its size: " + file.string());
            }
            MipBands bands(width, height, levelCount, take);
            std::vector<std::uint8_t> premultiplied(std::size_t(width) * 4);
            for (int y = 0; y < height; ++y) {
                const std::span<const std::uint8_t> row = rows.NextRow();
                CopyPremultiplied(row.data(), row.size(), premultiplied.data());
                bands.Add(premultiplied.data());
            }
            return;
        }
    }
    Bitmap level = Decode();
    for (int index = 0; index < levelCount; ++index) {
        if (index > 0) {
            level = level.Halved();
        }
        take(index, 0, level);
    }
}

}  // namespace engine
