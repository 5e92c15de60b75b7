#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

namespace atlas {

// An SVG file and the `data-` attributes of its root element, which are in SVG pixels.
struct Drawing {
    std::string name;  // "ships/sloop/hull"
    std::filesystem::path file;
    std::string hash;
    std::optional<std::array<float, 2>> pivot;  // From the top left.
    std::optional<std::array<float, 4>> slice;  // Left, top, right, bottom.
    float pixelsPerUnit = 1;
    float scale = 1;      // Raster pixels per SVG pixel.
    std::string texture;  // "repeat" or "clamp" for a texture of its own.
    bool isOpaque = false;

    // Throws, naming the file, for an attribute that makes no sense.
    static Drawing Read(const std::filesystem::path& file, std::string name);

    // The PNG in the cache, rendered first if need be.
    std::filesystem::path Rasterise() const;
};

}  // namespace atlas
