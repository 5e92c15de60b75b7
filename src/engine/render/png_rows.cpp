/*
 * Decodes a PNG one row at a time. The constructor checks the signature and header and skips ahead
 * to the first pixel data; each call for a row then inflates exactly one filtered row, undoes its
 * filter against the row before it and, where the file has no alpha, widens it to RGBA. Compressed
 * bytes are fetched whenever zlib has used up its input, since neither rows nor reads line up with
 * chunks. Because each filter may lean on the row above, rows can only be read in order.
 */
#include "engine/render/png_rows.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 8> Signature{137, 80, 78, 71, 13, 10, 26, 10};
// A row is thus at most 1 + 4 * 2^24 bytes, about 64 MiB, which fits zlib's counts.
constexpr int MaxSide = 1 << 24;             // Pixels; a larger side is a broken header.
constexpr std::size_t InputSize = 32 << 10;  // Bytes of the file read at a time.

// The bytes are widened before the shift, as a first byte of 128 or more would not fit a signed
// int. The bytes 0, 0, 1, 0 give 256.
std::uint32_t BigEndian(const std::uint8_t* bytes) {
    return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 |
           bytes[3];
}

// Picks the neighbour closest to left + up - upLeft. Left 10, up 20 and upLeft 12 give 18, at
// distances 8, 2 and 6, so the answer is 20. Ties must go to left, then up, as the encoder chose
// by the same rule.
std::uint8_t Paeth(int left, int up, int upLeft) {
    const int estimate = left + up - upLeft;
    const int toLeft = std::abs(estimate - left);
    const int toUp = std::abs(estimate - up);
    const int toUpLeft = std::abs(estimate - upLeft);
    if (toLeft <= toUp && toLeft <= toUpLeft) {
        return std::uint8_t(left);
    }
    return std::uint8_t(toUp <= toUpLeft ? up : upLeft);
}

// Undoes the row's filter in place, against the unfiltered row above. False for an unknown filter.
template <std::size_t Channels>
bool Unfilter(std::uint8_t filter, std::span<std::uint8_t> pixels, const std::uint8_t* up) {
    std::uint8_t* const x = pixels.data();
    const std::size_t size = pixels.size();
    switch (filter) {
        case 0:
            return true;
        case 1:
            // `x[i - Channels]` is the same channel of the pixel to the left, already unfiltered
            // because the loop runs left to right. The first pixel has no such neighbour and stays
            // as it is. Sums wrap at 256: 200 + 100 is 44.
            for (std::size_t i = Channels; i < size; ++i) {
                x[i] = std::uint8_t(x[i] + x[i - Channels]);
            }
            return true;
        case 2:
            for (std::size_t i = 0; i < size; ++i) {
                x[i] = std::uint8_t(x[i] + up[i]);
            }
            return true;
        case 3:
            // The first pixel's missing left neighbour counts as zero, so the average is half of
            // the value above.
            for (std::size_t i = 0; i < Channels; ++i) {
                x[i] = std::uint8_t(x[i] + (up[i] >> 1));
            }
            for (std::size_t i = Channels; i < size; ++i) {
                // The sum is made in int, so 255 + 255 halves to 255 without losing its carry.
                x[i] = std::uint8_t(x[i] + ((x[i - Channels] + up[i]) >> 1));
            }
            return true;
        case 4:
            // With left and upLeft both zero the predictor always comes out as the value above.
            for (std::size_t i = 0; i < Channels; ++i) {
                x[i] = std::uint8_t(x[i] + up[i]);
            }
            for (std::size_t i = Channels; i < size; ++i) {
                x[i] = std::uint8_t(x[i] + Paeth(x[i - Channels], up[i], up[i - Channels]));
            }
            return true;
        default:
            return false;
    }
}

}  // namespace

struct PngRows::Inflater {
    z_stream stream{};
    bool isOpen = false;

    ~Inflater() {
        // `inflateEnd` may only follow an `inflateInit2` that succeeded, which is when the flag is
        // set.
        if (isOpen) {
            inflateEnd(&stream);
        }
    }
};

PngRows::PngRows(const std::filesystem::path& file)
    : file(file), stream(file, std::ios::binary), inflater(std::make_unique<Inflater>()) {
    // The signature, then the header's length, type, 13 bytes of its data and its checksum.
    std::array<std::uint8_t, 8 + 8 + 13 + 4> start{};
    // In `start`, the header's length is at 8, its type at 12, width at 16, height at 20, then
    // from 24 one byte each for depth, colour type, compression, filter method and interlacing.
    if (!stream.read(reinterpret_cast<char*>(start.data()), start.size()) ||
        !std::equal(Signature.begin(), Signature.end(), start.begin()) || BigEndian(&start[8]) != 13 ||
        std::memcmp(&start[12], "IHDR", 4) != 0) {
        Fail();
    }
    width = int(BigEndian(&start[16]));
    height = int(BigEndian(&start[20]));
    const std::uint8_t bitDepth = start[24];
    const std::uint8_t colourType = start[25];
    // A side of 2^31 or more turns negative in the conversion to int and is caught here too.
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide) {
        Fail();
    }
    // Another colour type is no failure: zero channels merely leave `canReadRows` false.
    channels = colourType == 6 ? 4 : colourType == 2 ? 3 : 0;
    canReadRows = channels > 0 && bitDepth == 8 && start[26] == 0 && start[27] == 0 && start[28] == 0;
    // Up to the first pixel data; a colour marked transparent, which only a decoder of whole files heeds,
    // leaves the file to one.
    while (canReadRows && chunkLeft == 0) {
        std::array<std::uint8_t, 8> header{};
        if (!stream.read(reinterpret_cast<char*>(header.data()), header.size())) {
            Fail();
        }
        const std::uint32_t length = BigEndian(header.data());
        // An empty pixel chunk is skipped like any other, since `chunkLeft` of 0 means that a
        // chunk is still to be found. On a match the stream is left at the chunk's first data
        // byte.
        if (std::memcmp(&header[4], "IDAT", 4) == 0 && length > 0) {
            chunkLeft = length;
        } else if (std::memcmp(&header[4], "tRNS", 4) == 0 || std::memcmp(&header[4], "IEND", 4) == 0) {
            canReadRows = false;
        } else {
            stream.seekg(std::streamoff(length) + 4, std::ios::cur);  // Its data and checksum.
        }
    }
    if (canReadRows) {
        row.assign(1 + std::size_t(width) * channels, 0);
        // Both start as zeros, so after the swap in `NextRow` the first row still has zeros above
        // it.
        previous = row;
        rgba.resize(std::size_t(width) * 4);
        // Raw, with the stream's header read here: summing every byte for the stream's checksum, which the
        // decoder of whole files never checked either, took a third of the time.
        if (inflateInit2(&inflater->stream, -MAX_WBITS) != Z_OK) {
            Fail();
        }
        inflater->isOpen = true;
    }
}

// Defined here because `Inflater` is complete only in this file, and `unique_ptr` needs that to
// delete it.
PngRows::~PngRows() = default;

void PngRows::Fail() const {
    throw std::runtime_error("Cannot read the picture " + file.string());
}

bool PngRows::ReadPixelChunk() {
    while (chunkLeft == 0) {
        std::array<std::uint8_t, 8> header{};
        if (!stream.read(reinterpret_cast<char*>(header.data()), header.size()) ||
            std::memcmp(&header[4], "IEND", 4) == 0) {
            return false;
        }
        const std::uint32_t length = BigEndian(header.data());
        if (std::memcmp(&header[4], "IDAT", 4) == 0 && length > 0) {
            chunkLeft = length;
        } else {
            stream.seekg(std::streamoff(length) + 4, std::ios::cur);  // Its data and checksum.
        }
    }
    // A chunk of 70000 bytes arrives in three calls, as 32768, 32768 and 4464 bytes.
    input.resize(std::min<std::size_t>(chunkLeft, InputSize));
    if (!stream.read(reinterpret_cast<char*>(input.data()), std::streamsize(input.size()))) {
        return false;
    }
    chunkLeft -= std::uint32_t(input.size());
    // Skipping the checksum at once leaves the stream at the next chunk's header, where the loop
    // above expects it.
    if (chunkLeft == 0) {
        stream.seekg(4, std::ios::cur);  // The chunk's checksum, which is not checked.
    }
    // zlib keeps this pointer into `input`, so the buffer may be refilled only once `avail_in` is
    // 0, as `NextRow` sees to.
    inflater->stream.next_in = input.data();
    inflater->stream.avail_in = uInt(input.size());
    return true;
}

void PngRows::ReadStreamHeader() {
    z_stream& z = inflater->stream;
    // The two bytes may lie in different chunks, so the count is kept between calls and one call
    // may get only the first.
    for (; z.avail_in > 0 && streamHeaderRead < streamHeader.size(); ++z.next_in, --z.avail_in) {
        streamHeader[streamHeaderRead++] = *z.next_in;
    }
    const auto [method, flags] = streamHeader;
    // The low four bits name the method and the high four the window's size as a power of two,
    // less 8: 0x78 is deflate with 2^15 bytes.
    const bool isDeflate = (method & 0x0f) == Z_DEFLATED && (method >> 4) + 8 <= MAX_WBITS;
    const bool hasDictionary = (flags & 0x20) != 0;
    // Both bytes as one number must divide by 31: 0x78 0x9c is 30876, or 31 * 996.
    if (streamHeaderRead == streamHeader.size() &&
        (!isDeflate || hasDictionary || (method * 256 + flags) % 31 != 0)) {
        Fail();
    }
}

std::span<const std::uint8_t> PngRows::NextRow() {
    if (!canReadRows || rowsRead == height) {
        Fail();
    }
    // The row read last becomes the one above, and the older buffer is overwritten.
    std::swap(row, previous);
    z_stream& z = inflater->stream;
    z.next_out = row.data();
    z.avail_out = uInt(row.size());
    while (z.avail_out > 0) {
        if (z.avail_in == 0 && !ReadPixelChunk()) {
            Fail();
        }
        if (streamHeaderRead < streamHeader.size()) {
            ReadStreamHeader();
            // The header may have used up the input, so it is checked again before inflating.
            continue;
        }
        const int result = inflate(&z, Z_NO_FLUSH);
        // The stream may end only as the row is filled. `Z_BUF_ERROR` just means that no progress
        // was possible yet, and the loop goes on to fetch more input.
        if (result == Z_STREAM_END ? z.avail_out > 0 : result != Z_OK && result != Z_BUF_ERROR) {
            Fail();
        }
    }
    const std::span<std::uint8_t> pixels(row.data() + 1, row.size() - 1);
    // Chosen once a row, so that the inner loops have a fixed distance between pixels.
    const auto unfilter = channels == 4 ? &Unfilter<4> : &Unfilter<3>;
    if (!unfilter(row[0], pixels, previous.data() + 1)) {
        Fail();
    }
    ++rowsRead;
    if (channels == 4) {
        return pixels;
    }
    for (std::size_t from = 0, to = 0; to < rgba.size(); from += 3, to += 4) {
        rgba[to] = pixels[from];
        rgba[to + 1] = pixels[from + 1];
        rgba[to + 2] = pixels[from + 2];
        rgba[to + 3] = 255;
    }
    return rgba;
}

}  // namespace engine
