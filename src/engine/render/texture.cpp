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

Bitmap Bitmap::Halved() const {
    Bitmap half{std::max(width / 2, 1), std::max(height / 2, 1), channels, {}};
    half.bytes.resize(std::size_t(half.width) * half.height * channels);
    const int right = width > 1 ? channels : 0;
    const int up = height > 1 ? width * channels : 0;
    std::uint8_t* mean = half.bytes.data();
    for (int y = 0; y < half.height; ++y) {
        const std::uint8_t* from = &bytes[std::size_t(2 * y) * up];
        for (int x = 0; x < half.width; ++x, from += right) {
            for (const std::uint8_t* end = from + channels; from != end; ++from) {
                *mean++ = std::uint8_t((from[0] + from[right] + from[up] + from[up + right] + 2) / 4);
            }
        }
    }
    return half;
}

Bitmap Bitmap::LoadPng(const std::filesystem::path& file) {
    Bitmap bitmap;
    stbi_set_flip_vertically_on_load(true);
    const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load(file.c_str(), &bitmap.width, &bitmap.height, nullptr, bitmap.channels), &stbi_image_free);
    if (!pixels) {
        throw std::runtime_error("Cannot read the picture " + file.string());
    }
    bitmap.bytes.assign(pixels.get(),
                        pixels.get() + std::size_t(bitmap.width) * bitmap.height * bitmap.channels);
    return bitmap;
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
    Bitmap decoded = file.empty() ? bitmap : Bitmap::LoadPng(file);
    if (decoded.bytes.size() != std::size_t(width) * height * decoded.channels) {
        throw std::runtime_error("A texture's pixels do not match its size: " + file.string());
    }
    if (decoded.channels == 4) {
        std::uint8_t* const end = decoded.bytes.data() + decoded.bytes.size();
        for (std::uint8_t* pixel = decoded.bytes.data(); pixel != end; pixel += 4) {
            for (int channel = 0; channel < 3 && pixel[3] != 255; ++channel) {
                pixel[channel] = std::uint8_t((pixel[channel] * pixel[3] + 127) / 255);
            }
        }
    }
    return decoded;
}

}  // namespace engine
