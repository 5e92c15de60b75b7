#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <vector>

namespace engine {

// Reads a PNG file of 8-bit RGB or RGBA pixels, not interlaced, one row at a time, top row first, so that a
// large page never stands whole in main memory: it holds two rows, the next 32 KiB of the file and the
// inflater's window (under 100 KiB in all for a page 2048 pixels wide). Such are the pages that the build
// writes; files of other kinds are not read here (`CanReadRows` says which).
class PngRows {
public:
    // Reads the file's header. Throws std::runtime_error naming the file if it cannot be read or is not a
    // PNG.
    explicit PngRows(const std::filesystem::path& file);
    ~PngRows();
    PngRows(const PngRows&) = delete;
    PngRows& operator=(const PngRows&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    // Whether its rows can be read here: 8 bits a channel, RGB or RGBA, not interlaced, and no colour
    // marked transparent.
    bool CanReadRows() const { return canReadRows; }

    // The next row's pixels as straight RGBA (opaque where the file has no alpha), valid until the call
    // after next. Throws std::runtime_error naming the file where its data is broken or ends before the
    // last row, or when there is none left.
    std::span<const std::uint8_t> NextRow();

private:
    // Reads on to the next chunk of pixel data, which `input` then holds. False at the end of the image.
    bool ReadPixelChunk();
    // Reads what it can of the two bytes before the compressed rows, and checks them once both are read.
    void ReadStreamHeader();
    [[noreturn]] void Fail() const;

    std::filesystem::path file;
    std::ifstream stream;
    int width = 0;
    int height = 0;
    int channels = 0;  // In the file: 3 or 4 where its rows can be read here.
    bool canReadRows = false;
    int rowsRead = 0;
    std::uint32_t chunkLeft = 0;  // Bytes of the current pixel chunk not yet in `input`.
    std::vector<std::uint8_t> input;
    std::array<std::uint8_t, 2> streamHeader{};
    std::size_t streamHeaderRead = 0;
    // Each the filter's byte, then the pixels: the row being read and the one above it, unfiltered (zero
    // above the first).
    std::vector<std::uint8_t> row;
    std::vector<std::uint8_t> previous;
    std::vector<std::uint8_t> rgba;  // The row made RGBA, where the file has no alpha.
    struct Inflater;
    std::unique_ptr<Inflater> inflater;
};

}  // namespace engine
