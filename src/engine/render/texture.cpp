#include "engine/render/texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <stdexcept>

namespace engine {

Color Bitmap::At(int x, int y) const {
    const std::uint8_t* pixel = &bytes.at((std::size_t(y) * width + x) * channels);
    if (channels == 1) {
        return {pixel[0] / 255.0f, 0, 0, 1};
    }
    return {pixel[0] / 255.0f, pixel[1] / 255.0f, pixel[2] / 255.0f, pixel[3] / 255.0f};
}

namespace {

// Each byte of `mean` is the mean of the same byte in four pixels of `bytes`, the neighbours `right` and `up`
// bytes on (0 where the picture is one pixel across). A fixed `channels` lets the loop run several at a time.
template <int Channels>
void HalveInto(const std::uint8_t* bytes, int halfWidth, int halfHeight, int channels, int right, int up,
               std::uint8_t* mean) {
    const int step = Channels > 0 ? Channels : channels;
    for (int y = 0; y < halfHeight; ++y) {
        const std::uint8_t* from = bytes + std::size_t(2 * y) * up;
        for (int x = 0; x < halfWidth; ++x, from += step + right, mean += step) {
            for (int c = 0; c < step; ++c) {
                mean[c] =
                    std::uint8_t((from[c] + from[c + right] + from[c + up] + from[c + up + right] + 2) / 4);
            }
        }
    }
}

}  // namespace

Bitmap Bitmap::Halved() const {
    Bitmap half{std::max(width / 2, 1), std::max(height / 2, 1), channels, {}};
    half.bytes.resize(std::size_t(half.width) * half.height * channels);
    const int right = width > 1 ? channels : 0;
    const int up = height > 1 ? width * channels : 0;
    const auto halve = channels == 4 ? &HalveInto<4> : channels == 1 ? &HalveInto<1> : &HalveInto<0>;
    halve(bytes.data(), half.width, half.height, channels, right, up, half.bytes.data());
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

}  // namespace engine
