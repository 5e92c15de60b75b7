#include "atlas.h"

#include <fmt/core.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_rect_pack.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <future>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <string_view>

#include "cache.h"
#include "packer_hash.h"

namespace atlas {
namespace fs = std::filesystem;
using Json = nlohmann::json;
namespace {

// Part of every pack's key, beside the hash of the packer's sources: raise it when a pack's files change
// meaning.
constexpr int FormatVersion = 25;
constexpr int PageSize = 2048;
// A folder too large for one page, such as all the interface's icons, is spread over pages this size, so a
// picture that shows a few of its sprites does not hold whole large pages for them.
constexpr int SpreadPageSize = 1024;
// Atlases whose folders are alternatives, of which a picture shows a few: the ships, two in a battle. Each
// folder has a page of its own, no larger than it needs, so that a battle holds no other ship's pixels.
constexpr std::array<std::string_view, 1> PagePerFolderAtlases{"ships"};
constexpr int PagePerFolderStep =
    128;  // Pixels: the sides tried for a page of its own, the smallest that fits.
constexpr int MaxTextureSize = 4096;
constexpr int MaxSharedArea = 768 * 768;  // A larger sprite gets a texture of its own.
constexpr int PageMipLevels = 4;
constexpr int OwnMipLevels = 5;
// Sprites lie on a grid of one smallest-mip texel, with half a cell of their own edge all around, so no
// mip level mixes neighbours.
constexpr int Cell = 1 << PageMipLevels;
constexpr int Gutter = Cell / 2;
constexpr int InkMargin = 8;  // Clear pixels kept around the ink, for a minified edge to fade into.

constexpr float BandTolerance = 1.5f;  // Of 255.
constexpr std::size_t MaxBands = 48;
constexpr int MinBodyRows = 32;
constexpr int MinGlowSize = 128;   // Raster pixels a side; a smaller glow costs too little to be worth it.
constexpr int MinPieceAlpha = 24;  // Rows fainter than this tell too little of where a piece's sides run.
constexpr float PieceSideTolerance = 0.35f;  // Raster pixels.
constexpr std::size_t MaxPieces = 8;

// Pixels, y down; the right and bottom edges are outside.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left; }
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::array<unsigned char, 4>> pixels;

    static Image Load(const fs::path& png) {
        Image image;
        unsigned char* bytes = stbi_load(png.c_str(), &image.width, &image.height, nullptr, 4);
        if (!bytes) {
            throw std::runtime_error("cannot decode " + png.string());
        }
        image.pixels.resize(std::size_t(image.width) * image.height);
        std::memcpy(image.pixels.data(), bytes, image.pixels.size() * 4);
        stbi_image_free(bytes);
        return image;
    }

    // The box around the ink between two columns, with its margin; empty if there is none.
    Box InkBetween(int left, int right) const {
        Box ink{width, height, 0, 0};
        for (int y = 0; y < height; ++y) {
            for (int x = std::max(left, 0); x < std::min(right, width); ++x) {
                if (pixels[y * width + x][3] != 0) {
                    ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), y + 1};
                }
            }
        }
        if (ink.IsEmpty()) {
            return {};
        }
        return {std::max(ink.left - InkMargin, 0), std::max(ink.top - InkMargin, 0),
                std::min(ink.right + InkMargin, width), std::min(ink.bottom + InkMargin, height)};
    }
};

struct Sprite {
    const Drawing* drawing = nullptr;
    fs::path png;
    Image image;
    Box ink;               // The part that is stored.
    bool isBlank = false;  // Without any ink: one clear pixel is stored, and the index gives no ink.
    bool hasOwnTexture = false;
    int page = 0;
    int x = 0;  // Where `ink` lies on the page.
    int y = 0;
};

Sprite Prepare(const Drawing& drawing) {
    Sprite sprite;
    sprite.drawing = &drawing;
    sprite.png = drawing.Rasterise();
    sprite.image = Image::Load(sprite.png);
    const int width = sprite.image.width;
    const int height = sprite.image.height;
    if (std::max(width, height) > MaxTextureSize) {
        throw std::runtime_error(fmt::format("{}: {}x{} pixels is over {} a side; lower its data-scale",
                                             drawing.file.string(), width, height, MaxTextureSize));
    }
    sprite.hasOwnTexture = !drawing.texture.empty() || width * height > MaxSharedArea ||
                           std::max(width, height) > PageSize - Cell;
    sprite.ink = {0, 0, width, height};
    if (!sprite.hasOwnTexture && !drawing.slice) {
        const Box ink = sprite.image.InkBetween(0, width);
        // A blank drawing, such as the damage layer of a ship in full health, then binds no page.
        sprite.isBlank = ink.IsEmpty() && !drawing.isOpaque;
        sprite.ink = sprite.isBlank ? Box{0, 0, 1, 1} : ink.IsEmpty() ? sprite.ink : ink;
    }
    return sprite;
}

std::vector<Sprite> PrepareAll(const std::vector<Drawing>& drawings) {
    std::vector<Sprite> sprites(drawings.size());
    std::atomic<std::size_t> next = 0;
    std::vector<std::future<void>> workers;
    for (unsigned i = 0; i < std::max(std::thread::hardware_concurrency() / 2, 1u); ++i) {
        workers.push_back(std::async(std::launch::async, [&] {
            for (std::size_t index = next++; index < drawings.size(); index = next++) {
                sprites[index] = Prepare(drawings[index]);
            }
        }));
    }
    for (std::future<void>& worker : workers) {
        worker.get();
    }
    return sprites;
}

// Copies the sprite into its cells, repeating its edge pixels outward.
void Stamp(const Sprite& sprite, const stbrp_rect& cells, Image& page) {
    const Box& ink = sprite.ink;
    for (int y = cells.y * Cell; y < (cells.y + cells.h) * Cell; ++y) {
        const int row = std::clamp(ink.top + y - sprite.y, ink.top, ink.bottom - 1);
        for (int x = cells.x * Cell; x < (cells.x + cells.w) * Cell; ++x) {
            const int column = std::clamp(ink.left + x - sprite.x, ink.left, ink.right - 1);
            page.pixels[y * page.width + x] = sprite.image.pixels[row * sprite.image.width + column];
        }
    }
}

bool FitOnOnePage(std::vector<stbrp_rect> cells, int side = PageSize) {
    const int cellsPerSide = side / Cell;
    stbrp_context packer;
    std::array<stbrp_node, PageSize / Cell> nodes;
    stbrp_init_target(&packer, cellsPerSide, cellsPerSide, nodes.data(), cellsPerSide);
    stbrp_pack_rects(&packer, cells.data(), int(cells.size()));
    return std::ranges::all_of(cells, [](const stbrp_rect& cell) { return cell.was_packed != 0; });
}

// The sprites of one folder, or of one group.
struct Folder {
    std::vector<stbrp_rect> cells;
    bool hasOwnPage = false;  // Shares it with no other folder, and takes it no larger than it needs.
    // Too large for one page with the sprites that its groups took out, so spread over small pages as it was
    // without them: taking a group out changes no other screen's pages.
    bool isSpread = false;
};

// The sprites of one folder, such as one ship's, share a page wherever they fit on one: a picture that
// shows that ship then binds one texture for it, and loads no page that it does not show. Whole folders
// are added while they fit, but for those that have a page of their own; a folder too large for any page is
// spread over as many as it needs, of the smaller size where its sprites allow.
Folder NextPageCells(std::vector<Folder>& folders) {
    Folder chosen;
    for (auto folder = folders.begin(); folder != folders.end() && !chosen.hasOwnPage && !chosen.isSpread;) {
        std::vector<stbrp_rect> trial = chosen.cells;
        trial.insert(trial.end(), folder->cells.begin(), folder->cells.end());
        const bool isAlone = folder->hasOwnPage || folder->isSpread;
        if ((chosen.cells.empty() || !isAlone) && FitOnOnePage(trial)) {
            chosen = {std::move(trial), folder->hasOwnPage, folder->isSpread};
            folder = folders.erase(folder);
        } else {
            ++folder;
        }
    }
    if (chosen.cells.empty()) {
        chosen = std::move(folders.front());
        folders.erase(folders.begin());
    }
    return chosen;
}

// Makes a page of as many of the waiting sprites as fit, and takes those off the list.
Image FillPage(std::vector<Sprite>& sprites, std::vector<stbrp_rect>& waiting, int pageIndex, int side) {
    const int cellsPerSide = side / Cell;
    stbrp_context packer;
    std::array<stbrp_node, PageSize / Cell> nodes;
    stbrp_init_target(&packer, cellsPerSide, cellsPerSide, nodes.data(), cellsPerSide);
    stbrp_pack_rects(&packer, waiting.data(), int(waiting.size()));

    Image page;
    for (const stbrp_rect& cells : waiting) {
        if (cells.was_packed) {
            page.width = std::max(page.width, (cells.x + cells.w) * Cell);
            page.height = std::max(page.height, (cells.y + cells.h) * Cell);
        }
    }
    page.pixels.resize(std::size_t(page.width) * page.height);
    for (const stbrp_rect& cells : waiting) {
        if (cells.was_packed) {
            Sprite& sprite = sprites[cells.id];
            sprite.page = pageIndex;
            sprite.x = cells.x * Cell + Gutter;
            sprite.y = cells.y * Cell + Gutter;
            Stamp(sprite, cells, page);
        }
    }
    std::erase_if(waiting, [](const stbrp_rect& cells) { return cells.was_packed; });
    return page;
}

// A strip of [x, top, bottom] columns hugging a large sprite's ink, where that saves a software
// rasteriser enough pixels to be worth the triangles. Columns are as wide as cost it least: each one more
// hugs the ink closer but adds two edges the strip's height, its side and its quad's diagonal, and the
// rasteriser shades the blocks of pixels along an edge once for each triangle on it.
Json Silhouette(const Sprite& sprite) {
    const Box& ink = sprite.ink;
    const int area = ink.Width() * ink.Height();
    if (area < 160 * 160 || sprite.drawing->slice || sprite.drawing->isOpaque) {
        return nullptr;
    }
    // The rows of ink in each column of pixels, found once for every width of column tried.
    const Image& image = sprite.image;
    std::vector<int> inkTop(std::size_t(image.width), image.height);
    std::vector<int> inkBottom(std::size_t(image.width), 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.pixels[std::size_t(y) * image.width + x][3] != 0) {
                inkTop[x] = std::min(inkTop[x], y);
                inkBottom[x] = y + 1;
            }
        }
    }
    // The rows that the strip must hold above each column of pixels: its ink's and its neighbours' within
    // the margin, and the margin around them.
    std::vector<int> holdTop(std::size_t(image.width), image.height);
    std::vector<int> holdBottom(std::size_t(image.width), 0);
    for (int x = 0; x < image.width; ++x) {
        int top = image.height;
        int bottom = 0;
        for (int near = std::max(x - InkMargin, 0); near < std::min(x + InkMargin + 1, image.width); ++near) {
            top = std::min(top, inkTop[near]);
            bottom = std::max(bottom, inkBottom[near]);
        }
        if (top < bottom) {
            holdTop[x] = std::max(top - InkMargin, 0);
            holdBottom[x] = std::min(bottom + InkMargin, image.height);
        }
    }
    // What `Image::InkBetween` finds, its top and bottom.
    const auto inkBetween = [&](int left, int right) {
        Box near{0, image.height, 0, 0};
        for (int x = std::max(left, 0); x < std::min(right, image.width); ++x) {
            if (inkTop[x] < inkBottom[x]) {
                near = {0, std::min(near.top, inkTop[x]), 1, std::max(near.bottom, inkBottom[x])};
            }
        }
        if (near.IsEmpty()) {
            return Box{};
        }
        return Box{0, std::max(near.top - InkMargin, 0), 1, std::min(near.bottom + InkMargin, image.height)};
    };
    // How far one end of a straight side may move in, the other end staying, so that the side still passes
    // outside `hold` at every column of pixels between: `sign` 1 for a top, -1 for a bottom (rows grow down).
    const auto reach = [&](const std::vector<int>& hold, int sign, int fromX, int toX, int other) {
        int best = std::numeric_limits<int>::max();
        for (int x = std::min(fromX, toX); x < std::max(fromX, toX); ++x) {
            const double along = double(x - toX) / double(fromX - toX);  // 1 at `fromX`.
            if (along > 0) {
                const double bound = (sign * hold[x] - (1 - along) * sign * other) / along;
                best = std::min(best, int(std::floor(bound)));
            }
        }
        return best;
    };
    // An edge's blocks shaded twice, counted as the clear pixels that would cost as much, a raster pixel of
    // its height, with the art drawn at two thirds of the size it is rasterised at (a 1280x720 window).
    constexpr double EdgeCost = 4 / (2.0 / 3);
    // Only a sprite whose finest strip saves enough pixels has one, of the cheapest width that still does.
    Json best;
    double bestCost = 0;
    const int finest = std::clamp(ink.Width() / 48, 4, 32);
    for (int spans = finest; spans >= 2; --spans) {
        const auto columnX = [&](int i) { return ink.left + ink.Width() * i / spans; };
        // Each corner starts as high and as low as the ink in the spans on both sides of it, then moves in
        // as far as the straight sides to its neighbours still pass outside all the ink between; whether
        // the strip saves enough is told from where the corners start.
        std::vector<int> tops;
        std::vector<int> bottoms;
        int stripArea = 0;
        for (int i = 0; i <= spans; ++i) {
            const Box near = inkBetween(columnX(i - 1) - InkMargin, columnX(i + 1) + InkMargin);
            const int middle = (ink.top + ink.bottom) / 2;
            tops.push_back(near.IsEmpty() ? middle : near.top);
            bottoms.push_back(near.IsEmpty() ? middle : near.bottom);
            stripArea += near.Height() * ink.Width() / (spans + 1);
        }
        if (stripArea >= area * 0.88) {
            if (spans == finest) {
                return nullptr;
            }
            continue;
        }
        for (int round = 0; round < 4; ++round) {
            for (int i = 0; i <= spans; ++i) {
                int top = image.height;
                int bottom = 0;
                for (const int j : {i - 1, i + 1}) {
                    if (j >= 0 && j <= spans) {
                        top = std::min(top, reach(holdTop, 1, columnX(i), columnX(j), tops[j]));
                        bottom = std::max(bottom, -reach(holdBottom, -1, columnX(i), columnX(j), bottoms[j]));
                    }
                }
                bottoms[i] = std::min(bottoms[i], std::max(bottom, tops[i]));
                tops[i] = std::max(tops[i], std::min(top, bottoms[i]));
            }
        }
        Json columns = Json::array();
        double cost = 0;
        for (int i = 0; i <= spans; ++i) {
            columns.push_back({columnX(i), tops[i], bottoms[i]});
            if (i > 0) {
                const int previousHeight = bottoms[i - 1] - tops[i - 1];
                const int height = bottoms[i] - tops[i];
                const int width = columnX(i) - columnX(i - 1);
                cost += 0.5 * (previousHeight + height) * width +
                        EdgeCost * (i < spans ? 2 : 1) * std::max(previousHeight, height);
            }
        }
        if (best.is_null() || cost < bestCost) {
            best = std::move(columns);
            bestCost = cost;
        }
    }
    return best;
}

// The [y, r, g, b, a] stops between which the colours of rows `top` to `bottom`, `colourOf(row)`, blend
// evenly in premultiplied values.
template <typename ColourOf>
Json StopsOf(int top, int bottom, const ColourOf& colourOf) {
    const auto premultiplied = [&](int y, int channel) {
        const auto pixel = colourOf(y);
        return channel == 3 ? float(pixel[3]) : pixel[channel] * pixel[3] / 255.0f;
    };
    const auto isEven = [&](int first, int last) {
        for (int y = first + 1; y < last; ++y) {
            for (int channel = 0; channel < 4; ++channel) {
                const float even = std::lerp(premultiplied(first, channel), premultiplied(last, channel),
                                             float(y - first) / float(last - first));
                if (std::abs(premultiplied(y, channel) - even) > BandTolerance) {
                    return false;
                }
            }
        }
        return true;
    };
    Json stops = Json::array();
    const auto addStop = [&](float y, int row) {
        const auto [r, g, b, a] = colourOf(row);
        stops.push_back({y, r, g, b, a});
    };
    addStop(float(top), top);
    for (int first = top, y = top + 2; y < bottom; ++y) {
        if (!isEven(first, y)) {
            first = y - 1;
            addStop(first + 0.5f, first);
        }
    }
    addStop(float(bottom), bottom - 1);
    return stops;
}

// The [y, r, g, b, a] stops between which the rows from `top` to `bottom` of a column blend evenly.
Json GradientStops(const Image& image, int column, int top, int bottom) {
    return StopsOf(top, bottom, [&](int y) { return image.pixels[y * image.width + column]; });
}

// The stops of a picture that is only a vertical gradient, such as a sky.
Json Bands(const Sprite& sprite) {
    const Image& image = sprite.image;
    if (sprite.drawing->texture != "clamp") {
        return nullptr;
    }
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        if (image.pixels[i] != image.pixels[i - i % image.width]) {
            return nullptr;
        }
    }
    Json stops = GradientStops(image, 0, 0, image.height);
    return stops.size() <= MaxBands ? stops : nullptr;
}

// The stops of the rows at the foot of a large sprite that are each of one colour all across its ink, such as
// the body of a far reef below its ragged top, where they are many enough that drawing them in flat colour
// saves reading the texture.
Json Body(const Sprite& sprite) {
    const Image& image = sprite.image;
    const Box& ink = sprite.ink;
    if (!sprite.drawing->texture.empty() || sprite.drawing->slice || sprite.drawing->isOpaque ||
        ink.Width() * ink.Height() < 160 * 160) {
        return nullptr;
    }
    int top = ink.bottom;
    for (; top > ink.top; --top) {
        const auto* row = &image.pixels[(top - 1) * image.width];
        if (row[ink.left][3] == 0 || !std::all_of(row + ink.left, row + ink.right, [&](const auto& pixel) {
                return pixel == row[ink.left];
            })) {
            break;
        }
    }
    if ((ink.bottom - top) * 4 < ink.Height() || ink.bottom - top < MinBodyRows) {
        return nullptr;
    }
    Json stops = GradientStops(image, ink.left, top, ink.bottom);
    return stops.size() <= MaxBands ? stops : nullptr;
}

// A sprite made of a few pieces with straight sides that are all filled with one vertical gradient, such as
// light shafts: [top, bottom, top left, top right, bottom left, bottom right] of each piece, in raster
// pixels, and the [y, r, g, b, a] stops of the gradient, so that a software rasteriser draws it without
// reading the texture. Only where every row holds the same number of pieces and their sides, told from the
// coverage of the pixels along them, run straight to within a third of a pixel.
Json Pieces(const Sprite& sprite) {
    const Image& image = sprite.image;
    const Box& ink = sprite.ink;
    if (!sprite.drawing->texture.empty() || sprite.drawing->slice || sprite.drawing->isOpaque ||
        ink.Width() * ink.Height() < 160 * 160) {
        return nullptr;
    }
    struct Side {
        float y;
        float x;
    };
    std::vector<std::vector<Side>> lefts;
    std::vector<std::vector<Side>> rights;
    std::vector<std::array<unsigned char, 4>> shades;  // The colour of each row's pieces.
    for (int y = ink.top; y < ink.bottom; ++y) {
        const auto* row = &image.pixels[y * image.width];
        const auto* fullest = std::max_element(row + ink.left, row + ink.right,
                                               [](const auto& a, const auto& b) { return a[3] < b[3]; });
        const auto shade = *fullest;
        shades.push_back(shade);
        const float full = shade[3];
        std::vector<std::pair<float, float>> runs;
        for (int x = ink.left; x < ink.right; ++x) {
            const auto& pixel = row[x];
            for (int channel = 0; channel < 3; ++channel) {
                if (std::abs(pixel[channel] - shade[channel]) * pixel[3] / 255.0f > BandTolerance) {
                    return nullptr;
                }
            }
            if (pixel[3] == 0 || full < MinPieceAlpha) {
                continue;
            }
            int end = x;
            while (end < ink.right && row[end][3] > 0) {
                ++end;
            }
            // Up to two pixels at each end that the side crosses; all between them are full.
            const auto partial = [&](int at) { return row[at][3] < full - BandTolerance; };
            int first = x;
            int last = end;
            float left = float(x);
            float right = float(end);
            for (int i = 0; i < 2 && first < last && partial(first); ++i, ++first) {
                left += 1 - row[first][3] / full;
            }
            for (int i = 0; i < 2 && last > first && partial(last - 1); ++i, --last) {
                right -= 1 - row[last - 1][3] / full;
            }
            for (int at = first; at < last; ++at) {
                if (partial(at)) {
                    return nullptr;
                }
            }
            runs.emplace_back(left, right);
            x = end;
        }
        if (full < MinPieceAlpha) {
            continue;
        }
        if (lefts.empty()) {
            lefts.resize(runs.size());
            rights.resize(runs.size());
        }
        if (runs.size() != lefts.size() || runs.empty() || runs.size() > MaxPieces) {
            return nullptr;
        }
        for (std::size_t i = 0; i < runs.size(); ++i) {
            lefts[i].push_back({y + 0.5f, runs[i].first});
            rights[i].push_back({y + 0.5f, runs[i].second});
        }
    }
    if (lefts.empty() || lefts.front().size() < 2) {
        return nullptr;
    }
    // The straight line through a side, x = a + b y, if the side keeps to it.
    const auto fit = [](const std::vector<Side>& side) -> std::optional<std::pair<float, float>> {
        double sy = 0;
        double sx = 0;
        double syy = 0;
        double sxy = 0;
        for (const Side& point : side) {
            sy += point.y;
            sx += point.x;
            syy += double(point.y) * point.y;
            sxy += double(point.x) * point.y;
        }
        const double n = double(side.size());
        const double b = (n * sxy - sy * sx) / (n * syy - sy * sy);
        const double a = (sx - b * sy) / n;
        for (const Side& point : side) {
            if (std::abs(a + b * point.y - point.x) > PieceSideTolerance) {
                return std::nullopt;
            }
        }
        return std::pair{float(a), float(b)};
    };
    Json pieces = Json::array();
    for (std::size_t i = 0; i < lefts.size(); ++i) {
        const auto left = fit(lefts[i]);
        const auto right = fit(rights[i]);
        if (!left || !right) {
            return nullptr;
        }
        const auto at = [](std::pair<float, float> line, int y) {
            return line.first + line.second * float(y);
        };
        pieces.push_back({ink.top, ink.bottom, at(*left, ink.top), at(*right, ink.top), at(*left, ink.bottom),
                          at(*right, ink.bottom)});
    }
    Json stops = StopsOf(ink.top, ink.bottom, [&](int y) { return shades[y - ink.top]; });
    if (stops.size() > MaxBands) {
        return nullptr;
    }
    return {{"pieces", std::move(pieces)}, {"shading", std::move(stops)}};
}

// A round glow, such as a sun's: a square drawing whose colour, from some radius out, depends only on the
// distance from its centre. Gives that radius (the core, drawn from the texture; smaller sharp shapes may lie
// inside it) and the [radius, r, g, b, a] stops beyond it between which the premultiplied colour runs
// straight, the last where it fades out, so that a software rasteriser can draw most of it without reading
// the texture.
Json Glow(const Sprite& sprite) {
    const Image& image = sprite.image;
    const int size = image.width;
    if (size != image.height || size < MinGlowSize || sprite.drawing->slice || sprite.drawing->isOpaque ||
        !sprite.drawing->texture.empty()) {
        return nullptr;
    }
    const float centre = size / 2.0f;
    const auto premultiplied = [&](int x, int y) {
        const auto& pixel = image.pixels[y * size + x];
        return std::array<float, 4>{pixel[0] * pixel[3] / 255.0f, pixel[1] * pixel[3] / 255.0f,
                                    pixel[2] * pixel[3] / 255.0f, float(pixel[3])};
    };
    const auto distance = [&](int x, int y) { return std::hypot(x + 0.5f - centre, y + 0.5f - centre); };
    // The mean colour of each ring a pixel wide: ring k holds the pixels from k to k + 1 out.
    const int rings = int(std::ceil(centre * std::numbers::sqrt2_v<float>)) + 1;
    std::vector<std::array<float, 4>> profile(rings, {0, 0, 0, 0});
    std::vector<int> counts(rings, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int ring = int(distance(x, y));
            const auto colour = premultiplied(x, y);
            for (int channel = 0; channel < 4; ++channel) {
                profile[ring][channel] += colour[channel];
            }
            ++counts[ring];
        }
    }
    for (int ring = 0; ring < rings; ++ring) {
        for (float& channel : profile[ring]) {
            channel /= float(std::max(counts[ring], 1));
        }
    }
    // The profile between ring centres, and the core: the rings out to the last pixel that strays from it.
    const auto at = [&](float radius) {
        const float place = std::clamp(radius - 0.5f, 0.0f, float(rings - 1));
        const int inner = std::min(int(place), rings - 2);
        std::array<float, 4> colour{};
        for (int channel = 0; channel < 4; ++channel) {
            colour[channel] =
                std::lerp(profile[inner][channel], profile[inner + 1][channel], place - float(inner));
        }
        return colour;
    };
    float core = 0;
    float fadedAt = 0;  // Beyond this nothing is drawn.
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float radius = distance(x, y);
            const auto colour = premultiplied(x, y);
            const auto expected = at(radius);
            for (int channel = 0; channel < 4; ++channel) {
                if (std::abs(colour[channel] - expected[channel]) > BandTolerance) {
                    core = std::max(core, radius + 1);
                }
            }
            if (colour[3] > 0) {
                fadedAt = std::max(fadedAt, radius + 1);
            }
        }
    }
    if (fadedAt > centre || core * 2 > fadedAt) {
        return nullptr;  // Not round, or too little of it lies outside the core to be worth it.
    }
    // Stops where the profile bends, from the core out; each holds the colour straight.
    Json stops = Json::array();
    const auto addStop = [&](float radius) {
        const auto colour = at(radius);
        const float alpha = colour[3];
        const auto straight = [&](int channel) {
            return alpha > 0 ? std::clamp(colour[channel] * 255 / alpha, 0.0f, 255.0f) : 255.0f;
        };
        stops.push_back({radius, straight(0), straight(1), straight(2), alpha});
    };
    const auto isStraight = [&](float from, float to) {
        const auto start = at(from);
        const auto end = at(to);
        for (float radius = from + 1; radius < to; ++radius) {
            const auto colour = at(radius);
            for (int channel = 0; channel < 4; ++channel) {
                const float even = std::lerp(start[channel], end[channel], (radius - from) / (to - from));
                if (std::abs(colour[channel] - even) > BandTolerance) {
                    return false;
                }
            }
        }
        return true;
    };
    addStop(core);
    for (float from = core, to = core + 2; to <= fadedAt; ++to) {
        if (!isStraight(from, to)) {
            from = to - 1;
            addStop(from);
        }
    }
    addStop(fadedAt);
    if (stops.size() > MaxBands) {
        return nullptr;
    }
    return {{"core", core}, {"stops", std::move(stops)}};
}

// All lengths in the index are raster pixels, y down.
Json IndexEntry(const Sprite& sprite) {
    const Drawing& drawing = *sprite.drawing;
    const auto scaled = [&](auto lengths) {
        for (float& length : lengths) {
            length *= drawing.scale;
        }
        return lengths;
    };
    const std::array<float, 2> centre{sprite.image.width / 2.0f, sprite.image.height / 2.0f};
    Json entry = {
        {"page", sprite.page},
        {"at", {sprite.x, sprite.y}},
        {"ink", sprite.isBlank ? Json{0, 0, 0, 0}
                               : Json{sprite.ink.left, sprite.ink.top, sprite.ink.right, sprite.ink.bottom}},
        {"size", {sprite.image.width, sprite.image.height}},
        {"pivot", drawing.pivot ? scaled(*drawing.pivot) : centre},
        {"slice", scaled(drawing.slice.value_or(std::array<float, 4>{}))},
        {"ppu", drawing.pixelsPerUnit},
        {"scale", drawing.scale},
        {"opaque", drawing.isOpaque},
    };
    if (Json silhouette = Silhouette(sprite); !silhouette.is_null()) {
        entry["silhouette"] = std::move(silhouette);
    }
    if (Json bands = Bands(sprite); !bands.is_null()) {
        entry["bands"] = std::move(bands);
    }
    if (Json glow = Glow(sprite); !glow.is_null()) {
        entry["glow"] = std::move(glow);
    }
    if (Json body = Body(sprite); !body.is_null()) {
        entry["body"] = std::move(body);
    }
    if (Json pieces = Pieces(sprite); !pieces.is_null()) {
        entry["pieces"] = std::move(pieces);
    }
    return entry;
}

Json PageEntry(const Image& image, bool repeats, int mipLevels) {
    return {{"size", {image.width, image.height}}, {"repeat", repeats}, {"mipLevels", mipLevels}};
}

}  // namespace

Group Group::Read(const fs::path& file, const std::string& folder) {
    std::ifstream text(file);
    if (!text) {
        throw std::runtime_error("cannot read " + file.string());
    }
    Group group{file, {}};
    for (std::string line; std::getline(text, line);) {
        line = line.substr(0, line.find('#'));
        std::erase_if(line, [](char letter) { return std::isspace(static_cast<unsigned char>(letter)); });
        if (!line.empty()) {
            group.sprites.push_back(folder + "/" + line);
        }
    }
    return group;
}

std::string KeyOf(const std::vector<Drawing>& drawings, const std::vector<Group>& groups) {
    std::string inputs = std::to_string(FormatVersion) + " " + PackerSourceHash;
    for (const Drawing& drawing : drawings) {
        inputs += fmt::format("\n{} {}", drawing.name, drawing.hash);
    }
    for (const Group& group : groups) {
        inputs += "\ngroup";
        for (const std::string& sprite : group.sprites) {
            inputs += " " + sprite;
        }
    }
    return HashOf(inputs);
}

void Pack(const std::vector<Drawing>& drawings, const std::vector<Group>& groups, const fs::path& folder) {
    std::vector<Sprite> sprites = PrepareAll(drawings);
    fs::create_directories(folder);
    Json pages = Json::array();
    const auto nextPageFile = [&] { return folder / fmt::format("{}.png", pages.size()); };

    const std::string_view atlas =
        drawings.empty() ? ""
                         : std::string_view(drawings.front().name).substr(0, drawings.front().name.find('/'));
    const bool isPagePerFolder = std::ranges::find(PagePerFolderAtlases, atlas) != PagePerFolderAtlases.end();
    std::map<std::string, std::string> groupOf;  // By sprite: a name no folder has.
    for (const Group& group : groups) {
        for (const std::string& sprite : group.sprites) {
            if (std::ranges::none_of(drawings,
                                     [&](const Drawing& drawing) { return drawing.name == sprite; })) {
                throw std::runtime_error(
                    fmt::format("{}: there is no drawing {}", group.file.string(), sprite));
            }
            if (!groupOf.try_emplace(sprite, "#" + group.file.generic_string()).second) {
                throw std::runtime_error(
                    fmt::format("{}: {} belongs to another group already", group.file.string(), sprite));
            }
        }
    }
    std::vector<Folder> folders;  // In the order of their first sprites.
    std::map<std::string, std::size_t> folderIndex;
    std::map<std::string, std::vector<stbrp_rect>> wholeFolders;  // With the sprites that groups took out.
    for (Sprite& sprite : sprites) {
        if (sprite.hasOwnTexture) {
            sprite.page = int(pages.size());
            fs::copy_file(sprite.png, nextPageFile());
            pages.push_back(PageEntry(sprite.image, sprite.drawing->texture == "repeat", OwnMipLevels));
        } else {
            const std::string& name = sprite.drawing->name;
            const auto group = groupOf.find(name);
            const bool isGrouped = group != groupOf.end();
            const std::string folder = isGrouped ? group->second : name.substr(0, name.rfind('/'));
            const auto [place, isNew] = folderIndex.try_emplace(folder, folders.size());
            if (isNew) {
                folders.push_back({{}, isGrouped || isPagePerFolder});
            }
            stbrp_rect& cells = folders[place->second].cells.emplace_back();
            cells.id = int(&sprite - sprites.data());
            cells.w = (sprite.ink.Width() + Cell - 1) / Cell + 1;
            cells.h = (sprite.ink.Height() + Cell - 1) / Cell + 1;
            wholeFolders[name.substr(0, name.rfind('/'))].push_back(cells);
        }
    }
    stbi_write_force_png_filter = 2;  // Trying every filter takes thrice as long for a tenth less.
    const auto fitsSpreadPage = [](const stbrp_rect& cells) {
        return std::max(cells.w, cells.h) <= SpreadPageSize / Cell;
    };
    for (const auto& [name, index] : folderIndex) {
        Folder& folder = folders[index];
        const auto whole = wholeFolders.find(name);
        folder.isSpread = !folder.hasOwnPage && whole != wholeFolders.end() &&
                          whole->second.size() > folder.cells.size() && !FitOnOnePage(whole->second) &&
                          std::ranges::all_of(folder.cells, fitsSpreadPage);
    }
    while (!folders.empty()) {
        auto [waiting, hasOwnPage, wasSpread] = NextPageCells(folders);
        // A folder too large for one page fills smaller ones, all of it, unless a sprite of it is too large.
        const bool isSpread =
            (wasSpread || !FitOnOnePage(waiting)) && std::ranges::all_of(waiting, fitsSpreadPage);
        int side = isSpread ? SpreadPageSize : PageSize;
        while (hasOwnPage && !isSpread && side > PagePerFolderStep &&
               FitOnOnePage(waiting, side - PagePerFolderStep)) {
            side -= PagePerFolderStep;
        }
        do {
            const Image page = FillPage(sprites, waiting, int(pages.size()), side);
            if (!stbi_write_png(nextPageFile().c_str(), page.width, page.height, 4, page.pixels.data(), 0)) {
                throw std::runtime_error("cannot write " + nextPageFile().string());
            }
            pages.push_back(PageEntry(page, false, PageMipLevels));
        } while (isSpread && !waiting.empty());
        if (!waiting.empty()) {
            // The rest of a folder too large for a page.
            folders.insert(folders.begin(), Folder{std::move(waiting), hasOwnPage, isSpread});
        }
    }

    Json index = {{"pages", pages}};
    for (const Sprite& sprite : sprites) {
        index["sprites"][sprite.drawing->name] = IndexEntry(sprite);
    }
    if (!(std::ofstream(folder / "index.json") << index << std::flush)) {
        throw std::runtime_error("cannot write the index of " + folder.string());
    }
}

}  // namespace atlas
