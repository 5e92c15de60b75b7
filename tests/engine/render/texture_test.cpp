/*
 * Checks how textures are decoded: colours premultiplied by alpha, mip levels halved with
 * rounding, and PNG files read in bands of rows. The expected values come from plain arithmetic in
 * the tests or, for the bands, from decoding the same file whole and halving it, so the first two
 * tests support the third. The helpers between them make pixels, write them as PNG files,
 * rearrange those files and put the bands together again. The last test covers files that cannot
 * be read.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "engine/storage/data_folder.h"

namespace engine {
namespace {

// Every colour byte with every alpha byte: pixel (c, a) holds colour c at alpha a.
TEST(TextureTest, DecodingPremultipliesEveryColourByItsAlphaRoundedToTheNearest) {
    Bitmap straight{256, 256, 4, {}};
    for (int alpha = 0; alpha < 256; ++alpha) {
        for (int colour = 0; colour < 256; ++colour) {
            // Colour runs along a row and alpha from row to row. The three channels differ, so
            // that a mix-up between them would show.
            straight.bytes.insert(straight.bytes.end(), {std::uint8_t(colour), std::uint8_t(255 - colour),
                                                         std::uint8_t(colour / 2), std::uint8_t(alpha)});
        }
    }
    const Bitmap decoded = Texture::FromBitmap(straight)->Decode();
    ASSERT_EQ(decoded.bytes.size(), straight.bytes.size());
    // Mismatches are counted and checked once, since an expectation for each of the 262144 bytes
    // could flood the output.
    int wrong = 0;
    for (std::size_t i = 0; i < straight.bytes.size(); ++i) {
        // Setting the two lowest bits of a byte's index gives the index of its pixel's alpha:
        // bytes 4 to 7 all lead to 7.
        const int alpha = straight.bytes[i | 3];
        // Adding 127 before the division rounds to the nearest: colour 3 at alpha 128 is 384 /
        // 255, about 1.5, and (384 + 127) / 255 gives 2. Alpha itself stays as it was.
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
        // The loops below index the halved bytes by these sizes, so a wrong size has to end the
        // test here.
        ASSERT_EQ(half.width, std::max(width / 2, 1));
        ASSERT_EQ(half.height, std::max(height / 2, 1));
        // Holding the coordinates inside matters only for a side of one pixel, whose single row or
        // column then counts twice. A width of 7 halves to 3, so the furthest column read is 5 and
        // the odd last one is left out.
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
                    // Adding 2 rounds the mean to the nearest, with halves going up: a sum of 6
                    // gives 2 and a sum of 5 gives 1.
                    wrong += half.bytes[(std::size_t(y) * half.width + x) * channels + c] != (sum + 2) / 4;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << width << "x" << height << ", " << channels << " channels";
    }
}

// Straight pixels with every alpha, some of them clear, and colours that no filter predicts.
Bitmap Noise(int width, int height, int channels) {
    Bitmap bitmap{width, height, channels, {}};
    // Unsigned, because the product in the loop passes 32 bits for the larger pages. Wrapping is
    // then well defined, and as 256 divides 2 to the 32nd the remainder is the same as without it.
    const auto count = std::uint32_t(width * height * channels);
    for (std::uint32_t i = 0; i < count; ++i) {
        bitmap.bytes.push_back(std::uint8_t((i * 7919 + i / 5 * 31) % 256));
    }
    return bitmap;
}

// Written by the same encoder as the build's pages, with one filter for every row, or each row's best (-1).
void WritePng(const Bitmap& bitmap, int filter, const std::filesystem::path& file) {
    // PNG stores the top row first, while the bitmap's first row is the bottom one. This and the
    // filter are global settings of the encoder and stay in force after the call, so both are set
    // at every write.
    stbi_flip_vertically_on_write(true);
    stbi_write_force_png_filter = filter;
    ASSERT_TRUE(
        stbi_write_png(file.c_str(), bitmap.width, bitmap.height, bitmap.channels, bitmap.bytes.data(), 0));
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

void WriteBytes(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& file) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when the function returns. What the file held before is replaced.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The file with its pixel data cut into chunks of at most `size` bytes, as other encoders write it.
std::vector<std::uint8_t> WithPixelDataSplit(const std::vector<std::uint8_t>& png, std::size_t size) {
    // PNG writes its numbers with the highest byte first: 97 becomes 0, 0, 0, 97.
    const auto word = [](std::uint32_t value) {
        return std::vector<std::uint8_t>{std::uint8_t(value >> 24), std::uint8_t(value >> 16),
                                         std::uint8_t(value >> 8), std::uint8_t(value)};
    };
    // The signature of 8 bytes comes before the first chunk and is copied as it is.
    std::vector<std::uint8_t> split(png.begin(), png.begin() + 8);
    for (std::size_t at = 8; at < png.size();) {
        // A chunk is a length, a type, the data and a checksum. The length counts the data alone,
        // so the data starts 8 bytes in and the next chunk 12 bytes plus the length on.
        const std::uint32_t length = std::uint32_t(png[at]) << 24 | std::uint32_t(png[at + 1]) << 16 |
                                     std::uint32_t(png[at + 2]) << 8 | png[at + 3];
        if (std::memcmp(&png[at + 4], "IDAT", 4) == 0) {
            // 200 bytes cut at 97 become pieces of 97, 97 and 6. The size must be above zero, or
            // the loop would not advance.
            for (std::size_t from = 0; from < length; from += size) {
                const std::size_t piece = std::min<std::size_t>(size, length - from);
                for (const auto& part :
                     {word(std::uint32_t(piece)), std::vector<std::uint8_t>{'I', 'D', 'A', 'T'}}) {
                    split.insert(split.end(), part.begin(), part.end());
                }
                split.insert(split.end(), png.begin() + std::ptrdiff_t(at + 8 + from),
                             png.begin() + std::ptrdiff_t(at + 8 + from + piece));
                split.insert(split.end(), 4, 0);  // A checksum, which no reader here checks.
            }
        } else {
            split.insert(split.end(), png.begin() + std::ptrdiff_t(at),
                         png.begin() + std::ptrdiff_t(at + 12 + length));
        }
        at += 12 + length;
    }
    return split;
}

// Every level put together from the bands handed on, each row of it handed on exactly once.
std::vector<Bitmap> LevelsInBands(const Texture& texture, int levelCount) {
    std::vector<Bitmap> levels;
    std::vector<std::vector<int>> timesHanded;
    texture.DecodeLevels(levelCount, [&](int level, int bottom, const Bitmap& rows) {
        // A level is opened by its first band, and levels must first appear in order, or the check
        // below fails. Bands of levels already opened may come mixed. The height is taken from the
        // texture, not from the band: 301 gives 301, 150, 75 and so on.
        if (level == int(levels.size())) {
            levels.push_back({rows.width, std::max(texture.Height() >> level, 1), rows.channels, {}});
            levels.back().bytes.resize(std::size_t(levels.back().width) * levels.back().height *
                                       rows.channels);
            // Makes a list of that many counters, all zero, one for each row of the level.
            timesHanded.emplace_back(levels.back().height);
        }
        // A failed assertion leaves only this callback, so later bands still arrive; the checks
        // keep the copy below within the level's bytes.
        ASSERT_LT(level, int(levels.size()));
        Bitmap& whole = levels[level];
        ASSERT_EQ(rows.width, whole.width);
        ASSERT_LE(bottom + rows.height, whole.height);
        const std::size_t stride = std::size_t(whole.width) * whole.channels;
        std::copy(rows.bytes.begin(), rows.bytes.end(),
                  whole.bytes.begin() + std::ptrdiff_t(bottom * stride));
        for (int y = bottom; y < bottom + rows.height; ++y) {
            ++timesHanded[level][y];
        }
    });
    // Finds rows left out, with a count of 0, as well as rows handed on twice, which the
    // comparison of bytes alone would not show.
    for (const std::vector<int>& times : timesHanded) {
        EXPECT_TRUE(std::ranges::all_of(times, [](int count) { return count == 1; }));
    }
    return levels;
}

// Wide pages come in many bands; odd sides drop their last row and column at each level, as `Halved` does.
TEST(TextureTest, DecodingAPageInBandsGivesTheLevelsOfDecodingItWholeAndHalvingIt) {
    const TemporaryFolder folder;
    struct Case {
        int width;
        int height;
        int channels;  // 3 and 4 are read a row at a time, 1 and 2 whole.
        int filter;
        std::size_t splitInto;  // Bytes of each chunk of pixel data, or 0 for one chunk.
    };
    for (const auto& [width, height, channels, filter, splitInto] : std::vector<Case>{{7, 5, 4, -1, 0},
                                                                                      {601, 301, 4, 0, 0},
                                                                                      {601, 301, 4, 1, 0},
                                                                                      {601, 301, 4, 2, 0},
                                                                                      {2049, 41, 4, 3, 0},
                                                                                      {601, 301, 4, 4, 0},
                                                                                      {1000, 203, 3, -1, 0},
                                                                                      {1, 6, 4, -1, 0},
                                                                                      {6, 1, 3, -1, 0},
                                                                                      {1, 1, 4, -1, 0},
                                                                                      {64, 600, 4, -1, 97},
                                                                                      {9, 4, 1, -1, 0},
                                                                                      {9, 4, 2, -1, 0}}) {
        const std::filesystem::path file = folder.Path() / "page.png";
        const Bitmap straight = Noise(width, height, channels);
        WritePng(straight, filter, file);
        if (splitInto > 0) {
            WriteBytes(WithPixelDataSplit(ReadBytes(file), splitInto), file);
        }
        const auto texture = Texture::FromFile(file, width, height);
        // The bit width counts the levels down to a single pixel: 7 by 5 has three, 7x5, 3x2 and
        // 1x1. Larger pages stop at six.
        const int levelCount = std::min(6, int(std::bit_width(unsigned(std::max(width, height)))));
        const std::vector<Bitmap> levels = LevelsInBands(*texture, levelCount);
        ASSERT_EQ(int(levels.size()), levelCount) << width << "x" << height;
        // Each expected level is halved from the one before and not from the full page, since the
        // rounding at each step adds up.
        Bitmap expected = texture->Decode();
        for (int level = 0; level < levelCount; ++level) {
            if (level > 0) {
                expected = expected.Halved();
            }
            EXPECT_EQ(levels[level].height, expected.height);
            // Compared as a plain truth, so that a failure names the case instead of printing
            // whole pages of bytes.
            EXPECT_TRUE(levels[level].bytes == expected.bytes)
                << width << "x" << height << ", " << channels << " channels, filter " << filter << ", level "
                << level;
        }
    }
}

TEST(TextureTest, APageThatCannotBeReadNamesItsFile) {
    const TemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "page.png";
    WritePng(Noise(40, 30, 4), 1, file);
    std::vector<std::uint8_t> bytes = ReadBytes(file);
    int bandsHanded = 0;
    // True only if reading throws a runtime error whose text holds the path. A read that succeeds
    // gives false, and an exception of another type escapes and fails the test. The count of bands
    // starts again at each call, so a check of it speaks for the latest call alone.
    const auto throwsNamingItsFile = [&](const std::filesystem::path& png, int height) {
        bandsHanded = 0;
        try {
            Texture::FromFile(png, 40, height)->DecodeLevels(3, [&](int, int, const Bitmap&) {
                ++bandsHanded;
            });
        } catch (const std::runtime_error& error) {
            return std::string(error.what()).find(png.string()) != std::string::npos;
        }
        return false;
    };
    // The file is 40 by 30, so asking for a height of 31 has to be refused, and before a band is
    // handed on.
    EXPECT_TRUE(throwsNamingItsFile(file, 31)) << "another size";
    EXPECT_EQ(bandsHanded, 0);
    EXPECT_TRUE(throwsNamingItsFile(folder.Path() / "none.png", 30));
    // Only the file is cut; the bytes in memory stay whole for the next case.
    WriteBytes({bytes.begin(), bytes.begin() + std::ptrdiff_t(bytes.size() / 2)}, file);
    EXPECT_TRUE(throwsNamingItsFile(file, 30)) << "cut off";
    const auto pixelData =
        std::search(bytes.begin(), bytes.end(), std::begin("IDAT"), std::end("IDAT") - 1) + 4;
    *pixelData ^= 0xff;  // The inflater's header.
    WriteBytes(bytes, file);
    EXPECT_TRUE(throwsNamingItsFile(file, 30)) << "broken";
    EXPECT_EQ(bandsHanded, 0);
}

}  // namespace
}  // namespace engine
