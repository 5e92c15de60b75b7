#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace engine {
namespace {

// Every colour byte with every alpha byte: pixel (c, a) holds colour c at alpha a.
TEST(TextureTest, DecodingPremultipliesEveryColourByItsAlphaRoundedToTheNearest) {
    Bitmap straight{256, 256, 4, {}};
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (int colour = 0; colour < 256; ++colour) {
            straight.bytes.insert(straight.bytes.end(), {std::uint8_t(colour), std::uint8_t(255 - colour),
                                                         std::uint8_t(colour / 2), std::uint8_t(alpha)});
        }
    }
    const Bitmap decoded = Texture::FromBitmap(straight)->Decode();
    ASSERT_EQ(decoded.bytes.size(), straight.bytes.size());
    int wrong = 0;
    for (std::size_t i = 0; i < straight.bytes.size(); ++i) {
        const int alpha = straight.bytes[i | 3];
        const int expected = i % 4 == 3 ? alpha : (straight.bytes[i] * alpha + 127) / 255;
        wrong += decoded.bytes[i] != expected;
    }
    EXPECT_EQ(wrong, 0);
}

// Odd sizes, a picture one pixel across or high, and both kinds of pixel.
TEST(TextureTest, EachMipLevelIsTheRoundedMeanOfFourPixelsOfTheOneAbove) {
    for (const auto& [width, height, channels] : std::vector<std::tuple<int, int, int>>{
             {7, 5, 4}, {6, 1, 4}, {1, 6, 4}, {1, 1, 4}, {9, 4, 1}, {1, 3, 1}}) {
        Bitmap full{width, height, channels, {}};
        for (int i = 0; i < width * height * channels; ++i) {
            full.bytes.push_back(std::uint8_t(i * 37 + 11));
        }
        const Bitmap half = full.Halved();
        ASSERT_EQ(half.width, std::max(width / 2, 1));
        ASSERT_EQ(half.height, std::max(height / 2, 1));
        const auto at = [&](int x, int y, int c) {
            return int(full.bytes[(std::size_t(std::min(y, height - 1)) * width + std::min(x, width - 1)) *
                                      channels +
                                  c]);
        };
        int wrong = 0;
        for (int y = 0; y < half.height; ++y) {
            for (int x = 0; x < half.width; ++x) {
                for (int c = 0; c < channels; ++c) {
                    const int sum = at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                                    at(2 * x + 1, 2 * y + 1, c);
                    wrong += half.bytes[(std::size_t(y) * half.width + x) * channels + c] != (sum + 2) / 4;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << width << "x" << height << ", " << channels << " channels";
    }
}

}  // namespace
}  // namespace engine
