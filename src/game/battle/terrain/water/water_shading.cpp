#include "game/battle/terrain/water/water_shading.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <limits>
#include <optional>
#include <span>
#include <string_view>

#include "engine/render/mesh_renderer.h"
#include "engine/render/strip.h"

namespace game::terrain {
namespace {

using engine::Color;
using engine::Vec2;
using engine::Vertex;

const engine::PropertyBlock::Value* FindProperty(const engine::Renderer& renderer, std::string_view name) {
    if (const auto* own = renderer.Properties().Find(name)) {
        return own;
    }
    const auto& material = renderer.SharedMaterial();
    return material ? material->Find(name) : nullptr;
}

Color ColorProperty(const engine::Renderer& renderer, std::string_view name) {
    const auto* value = FindProperty(renderer, name);
    const auto* color = value ? std::get_if<Color>(value) : nullptr;
    return color ? *color : Color::White();
}

float FloatProperty(const engine::Renderer& renderer, std::string_view name, float otherwise) {
    const auto* value = FindProperty(renderer, name);
    const auto* number = value ? std::get_if<float>(value) : nullptr;
    return number ? *number : otherwise;
}

Vertex Between(const Vertex& from, const Vertex& to, float t) {
    return {engine::LerpUnclamped(from.position, to.position, t), engine::LerpUnclamped(from.uv, to.uv, t),
            from.color, engine::LerpUnclamped(from.custom, to.custom, t)};
}

// What of a convex polygon lies on the kept side of the line y = `height`.
void ClipAt(const std::vector<Vertex>& polygon, float height, bool keepsAbove, std::vector<Vertex>& kept) {
    kept.clear();
    const auto isKept = [&](const Vertex& vertex) {
        return keepsAbove ? vertex.position.y >= height : vertex.position.y <= height;
    };
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vertex& from = polygon[i];
        const Vertex& to = polygon[(i + 1) % polygon.size()];
        if (isKept(from)) {
            kept.push_back(from);
        }
        if (isKept(from) != isKept(to)) {
            // Taken from the lower end, so that the two triangles on an edge, which run along it in
            // opposite directions, cut it at the very same point and leave no crack between them.
            const bool isRising = from.position.y < to.position.y;
            const Vertex& low = isRising ? from : to;
            const Vertex& high = isRising ? to : from;
            const Vertex crossing =
                Between(low, high, (height - low.position.y) / (high.position.y - low.position.y));
            kept.push_back(crossing);
            kept.back().position.y = height;
        }
    }
}

// How many pairs of vertices the mesh begins with that form a strip, as the water's columns do
// (`WaterArea::RecomputeMesh`): a vertex at each column's foot and one at its top, each pair joined to the
// next by two triangles, which come first.
size_t StripRungs(const engine::Mesh& mesh) {
    size_t quads = 0;
    while (6 * quads + 5 < mesh.triangles.size() && 2 * quads + 3 < mesh.vertices.size()) {
        const auto first = static_cast<std::uint32_t>(2 * quads + 2);
        const std::array<std::uint32_t, 6> expected{first - 2, first - 1, first + 1,
                                                    first - 2, first + 1, first};
        if (!std::equal(expected.begin(), expected.end(), mesh.triangles.begin() + 6 * quads)) {
            break;
        }
        ++quads;
    }
    return quads > 0 ? quads + 1 : 0;
}

// The mesh in world space, with the rungs of its strip of columns thinned out where the waves run straight
// (to within `Straightness` units): each column is a sliver a few pixels wide, and a software rasteriser
// pays for every sliver's edges. Whatever else the mesh holds may touch only the strip's first and last
// rungs.
void ThinOut(const engine::Mesh& mesh, const engine::Affine& localToWorld, engine::Mesh& world) {
    constexpr float Straightness = 0.02f;
    world.vertices.clear();
    world.triangles.clear();
    for (Vertex vertex : mesh.vertices) {
        vertex.position = localToWorld.Point(vertex.position);
        world.vertices.push_back(vertex);
    }
    const size_t rungs = StripRungs(mesh);
    const size_t stripEnd = rungs > 0 ? 6 * (rungs - 1) : 0;
    const auto touchesStripInside = [&](std::uint32_t index) {
        return index < 2 * rungs && index / 2 != 0 && index / 2 != rungs - 1;
    };
    if (rungs < 3 || std::any_of(mesh.triangles.begin() + static_cast<std::ptrdiff_t>(stripEnd),
                                 mesh.triangles.end(), touchesStripInside)) {
        world.triangles = mesh.triangles;
        return;
    }
    std::vector<Vertex> strip(world.vertices.begin(),
                              world.vertices.begin() + static_cast<std::ptrdiff_t>(2 * rungs));
    for (Vertex& vertex : strip) {
        vertex.custom = {0, 0};  // Where the column rests, which the water's views do not show.
    }
    const float width = std::abs(strip.back().position.x - strip.front().position.x);
    engine::DropStraightRungs(strip, Straightness, {width, 1});
    const auto kept = static_cast<std::uint32_t>(strip.size() / 2);
    const auto shift = static_cast<std::int64_t>(strip.size()) - static_cast<std::int64_t>(2 * rungs);
    world.vertices.erase(world.vertices.begin(),
                         world.vertices.begin() + static_cast<std::ptrdiff_t>(2 * rungs));
    world.vertices.insert(world.vertices.begin(), strip.begin(), strip.end());
    for (std::uint32_t first = 2; first < 2 * kept; first += 2) {
        world.triangles.insert(world.triangles.end(),
                               {first - 2, first - 1, first + 1, first - 2, first + 1, first});
    }
    for (size_t i = stripEnd; i < mesh.triangles.size(); ++i) {
        const std::uint32_t index = mesh.triangles[i];
        world.triangles.push_back(index < 2 ? index
                                  : index < 2 * rungs
                                      ? 2 * (kept - 1) + index % 2
                                      : static_cast<std::uint32_t>(static_cast<std::int64_t>(index) + shift));
    }
}

// Whether two triangles that share a diagonal make an upright rectangle, and if so its corners: bottom left,
// bottom right, top right, top left.
std::optional<std::array<Vertex, 4>> UprightRectangle(const std::vector<Vertex>& vertices,
                                                      std::span<const std::uint32_t, 6> corners) {
    std::array<Vertex, 4> rectangle;
    Vec2 low(std::numeric_limits<float>::max());
    Vec2 high(std::numeric_limits<float>::lowest());
    for (const std::uint32_t corner : corners) {
        low = glm::min(low, vertices[corner].position);
        high = glm::max(high, vertices[corner].position);
    }
    if (!(low.x < high.x && low.y < high.y)) {
        return std::nullopt;
    }
    const std::array<Vec2, 4> places{low, Vec2(high.x, low.y), high, Vec2(low.x, high.y)};
    std::array<int, 4> uses{};
    for (const std::uint32_t corner : corners) {
        const auto place = std::ranges::find(places, vertices[corner].position);
        if (place == places.end()) {
            return std::nullopt;
        }
        ++uses[static_cast<size_t>(place - places.begin())];
        rectangle[static_cast<size_t>(place - places.begin())] = vertices[corner];
    }
    // Each triangle holds three of the corners; together they cover it once when the two they share are
    // opposite, each then used twice.
    const bool sharesDiagonal = (uses == std::array{2, 1, 2, 1}) || (uses == std::array{1, 2, 1, 2});
    const auto distinct = [&](size_t from) {
        return vertices[corners[from]].position != vertices[corners[from + 1]].position &&
               vertices[corners[from + 1]].position != vertices[corners[from + 2]].position &&
               vertices[corners[from]].position != vertices[corners[from + 2]].position;
    };
    if (!sharesDiagonal || !distinct(0) || !distinct(3)) {
        return std::nullopt;
    }
    return rectangle;
}

}  // namespace

WaterGradient WaterGradient::Of(const engine::Renderer& renderer) {
    return {ColorProperty(renderer, "_Shallow"),       ColorProperty(renderer, "_Middle"),
            ColorProperty(renderer, "_Deep"),          FloatProperty(renderer, "_MiddleDepth", 0),
            FloatProperty(renderer, "_DeepDepth", 0),  FloatProperty(renderer, "_Hue", 0),
            FloatProperty(renderer, "_Saturation", 0), FloatProperty(renderer, "_Brightness", 0)};
}

WaterGradient::Turn WaterGradient::HueTurn() const {
    const float angle = 6.28319f * hue;
    return {std::cos(angle), std::sin(angle)};
}

Color WaterGradient::At(float depth, Turn turn) const {
    Color color = engine::Lerp(shallow, middle, depth / middleDepth);
    color = engine::Lerp(color, deep, (depth - middleDepth) / (deepDepth - middleDepth));
    // A turn about the grey axis, then the colour's distance from grey and the whole scaled.
    const glm::vec3 axis(0.57735f);
    const glm::vec3 rgb(color.r, color.g, color.b);
    const glm::vec3 grey = axis * glm::dot(axis, rgb);
    const glm::vec3 chroma = (rgb - grey) * turn.cosine + glm::cross(axis, rgb) * turn.sine;
    const glm::vec3 adjusted = (grey + chroma * saturation) * brightness;
    return {adjusted.r, adjusted.g, adjusted.b, color.a};
}

std::vector<float> WaterGradient::RowDepths() const {
    constexpr float Tolerance = 0.5f / 255;
    std::vector<float> bends{0, middleDepth, deepDepth};
    std::erase_if(bends, [](float depth) { return !std::isfinite(depth) || depth < 0; });
    std::ranges::sort(bends);
    std::vector<float> rows;
    for (size_t i = 0; i < bends.size(); ++i) {
        if (i > 0 && bends[i] > bends[i - 1]) {
            // Straight colour and alpha both change linearly, so the premultiplied colour is a parabola,
            // which strays from its chord by at most a quarter of their changes' product, less by the square
            // of the number of pieces.
            const Color from = At(bends[i - 1]);
            const Color to = At(bends[i]);
            const float colorChange =
                std::max({std::abs(to.r - from.r), std::abs(to.g - from.g), std::abs(to.b - from.b)});
            const float stray = colorChange * std::abs(to.a - from.a) / 4;
            const int pieces = std::clamp(static_cast<int>(std::ceil(std::sqrt(stray / Tolerance))), 1, 16);
            for (int piece = 1; piece < pieces; ++piece) {
                rows.push_back(std::lerp(bends[i - 1], bends[i], static_cast<float>(piece) / pieces));
            }
        }
        if (rows.empty() || bends[i] > rows.back()) {
            rows.push_back(bends[i]);
        }
    }
    return rows;
}

void ShadeWater(const WaterGradient& gradient, const engine::Mesh& mesh, const engine::Affine& localToWorld,
                engine::Mesh& shown, const std::optional<engine::Rect>& seen) {
    const std::vector<float> rows = gradient.RowDepths();
    const WaterGradient::Turn turn = gradient.HueTurn();
    const auto add = [&](Vertex vertex) {
        vertex.color = gradient.At(-vertex.position.y, turn);
        shown.vertices.push_back(vertex);
        return static_cast<std::uint32_t>(shown.vertices.size() - 1);
    };
    engine::Mesh world;
    ThinOut(mesh, localToWorld, world);
    shown.vertices.clear();
    shown.triangles.clear();
    shown.name = mesh.name;
    for (const Vertex& vertex : world.vertices) {
        add(vertex);
    }
    std::vector<Vertex> polygon;
    std::vector<Vertex> band;
    std::vector<Vertex> piece;
    // The triangles of all that is no upright rectangle, which follow the rectangles' (see the end).
    std::vector<std::uint32_t> rest;
    const auto addRectangle = [&](const std::array<Vertex, 4>& rectangle) {
        // Its colour changes only up and down, so it is cut left and right to the view with no change to a
        // vertex's colour, and into one upright rectangle a band, which a rasteriser fills as one.
        const float x0 = rectangle[0].position.x;
        const float x1 = rectangle[1].position.x;
        const float y0 = rectangle[0].position.y;
        const float y1 = rectangle[3].position.y;
        const float slack = seen ? seen->width / 512 : 0;
        const float left = seen ? std::max(x0, seen->x - slack) : x0;
        const float right = seen ? std::min(x1, seen->XMax() + slack) : x1;
        if (left >= right) {
            return;
        }
        const auto at = [&](float x, float y) {
            const float across = (x - x0) / (x1 - x0);
            Vertex vertex = Between(Between(rectangle[0], rectangle[1], across),
                                    Between(rectangle[3], rectangle[2], across), (y - y0) / (y1 - y0));
            vertex.position = {x, y};
            return vertex;
        };
        float top = y1;
        for (auto row = std::ranges::upper_bound(rows, -y1); !seen || top >= seen->y; ++row) {
            float bottom = row == rows.end() || -*row <= y0 ? y0 : -*row;
            // A band of one colour that reaches below the view ends just below it, as the deep water's
            // does, far below the screen: a software rasteriser takes none of a draw's pairs for upright
            // rectangles when one of its triangles reaches some hundreds of pixels outside the target.
            if (const float below = seen ? seen->y - slack : bottom;
                below > bottom && gradient.At(-bottom, turn) == gradient.At(-top, turn)) {
                bottom = below;
            }
            const std::uint32_t first = add(at(left, bottom));
            add(at(right, bottom));
            add(at(right, top));
            add(at(left, top));
            shown.triangles.insert(shown.triangles.end(),
                                   {first, first + 1, first + 2, first, first + 2, first + 3});
            if (bottom == y0) {
                break;
            }
            top = bottom;
        }
    };
    for (size_t i = 0; i + 2 < world.triangles.size(); i += 3) {
        const std::array corners{world.triangles[i], world.triangles[i + 1], world.triangles[i + 2]};
        if (i + 5 < world.triangles.size()) {
            const std::array pair{corners[0],
                                  corners[1],
                                  corners[2],
                                  world.triangles[i + 3],
                                  world.triangles[i + 4],
                                  world.triangles[i + 5]};
            if (const auto rectangle = UprightRectangle(shown.vertices, pair)) {
                addRectangle(*rectangle);
                i += 3;
                continue;
            }
        }
        float top = -std::numeric_limits<float>::max();
        float bottom = std::numeric_limits<float>::max();
        float left = std::numeric_limits<float>::max();
        float right = -std::numeric_limits<float>::max();
        for (const std::uint32_t corner : corners) {
            const Vec2 position = shown.vertices[corner].position;
            top = std::max(top, position.y);
            bottom = std::min(bottom, position.y);
            left = std::min(left, position.x);
            right = std::max(right, position.x);
        }
        // A pixel is drawn where its centre lies inside a triangle, and no centre lies on the view's edge.
        if (seen && (top < seen->y || right < seen->x || left > seen->XMax())) {
            continue;
        }
        // The rows crossing the triangle, from its top down.
        auto row = std::ranges::upper_bound(rows, -top);
        if (row == rows.end() || -*row <= bottom) {
            rest.insert(rest.end(), corners.begin(), corners.end());
            continue;
        }
        polygon.clear();
        for (const std::uint32_t corner : corners) {
            polygon.push_back(shown.vertices[corner]);
        }
        // Each band from the rest's top to the next row, then what is left below the last one, until the rest
        // lies below the view.
        for (float restTop = top; !seen || restTop >= seen->y; ++row) {
            const bool isLast = row == rows.end() || -*row <= bottom;
            if (isLast) {
                band = polygon;
            } else {
                ClipAt(polygon, -*row, true, band);
                ClipAt(polygon, -*row, false, piece);
                std::swap(polygon, piece);
                restTop = -*row;
            }
            if (band.size() >= 3) {
                const std::uint32_t first = add(band[0]);
                std::uint32_t previous = add(band[1]);
                for (size_t corner = 2; corner < band.size(); ++corner) {
                    const std::uint32_t next = add(band[corner]);
                    rest.insert(rest.end(), {first, previous, next});
                    previous = next;
                }
            }
            if (isLast) {
                break;
            }
        }
    }
    // A software rasteriser takes two triangles for an upright rectangle, which it fills row by row, only
    // where they come as the six indices of a pair, in a draw whose index count is a multiple of six: so the
    // rectangles come first, and an odd count of triangles is evened by one without area, which draws
    // nothing. The draw list leaves out the triangles whose bounds reach nowhere inside the view, so the
    // count is that of the others, and the one added lies along the diagonal of the last rectangle, with
    // its bounds, so that it is kept or left out with it.
    const size_t rectangles = shown.triangles.size() / 3;
    shown.triangles.insert(shown.triangles.end(), rest.begin(), rest.end());
    if (rectangles == 0) {
        return;
    }
    const auto reachesIn = [&](size_t at) {
        if (!seen) {
            return true;
        }
        Vec2 low(std::numeric_limits<float>::max());
        Vec2 high(std::numeric_limits<float>::lowest());
        for (size_t corner = at; corner < at + 3; ++corner) {
            low = glm::min(low, shown.vertices[shown.triangles[corner]].position);
            high = glm::max(high, shown.vertices[shown.triangles[corner]].position);
        }
        return low.x < seen->XMax() && seen->x < high.x && low.y < seen->YMax() && seen->y < high.y;
    };
    size_t kept = 0;
    for (size_t at = 0; at < shown.triangles.size(); at += 3) {
        kept += reachesIn(at) ? 1 : 0;
    }
    if (kept % 2 != 0) {
        const size_t last = 3 * (rectangles - 2);  // Bottom left, bottom right, top right.
        const std::uint32_t corner = shown.triangles[last];
        shown.triangles.insert(shown.triangles.end(), {corner, shown.triangles[last + 2], corner});
    }
}

}  // namespace game::terrain
