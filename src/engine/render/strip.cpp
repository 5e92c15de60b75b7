#include "engine/render/strip.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {
namespace {

// Longest run of rungs one straight quad may stand for; it bounds the search, which is quadratic in it.
constexpr std::size_t MaxSpan = 48;

bool SameColor(Color a, Color b) {
    constexpr float Step = 0.5f / 255;
    return std::abs(a.r - b.r) < Step && std::abs(a.g - b.g) < Step && std::abs(a.b - b.b) < Step &&
           std::abs(a.a - b.a) < Step;
}

// Whether the vertex lies where a straight edge from `from` to `to` puts the point at `t` along it; its
// colour and custom values are compared only `ifPaintDiffers`.
bool IsOnEdge(const Vertex& from, const Vertex& to, float t, const Vertex& vertex, float tolerance,
              Vec2 unitsPerUv, bool ifPaintDiffers) {
    const Vec2 missed = vertex.position - LerpUnclamped(from.position, to.position, t);
    const Vec2 slipped = (vertex.uv - LerpUnclamped(from.uv, to.uv, t)) * unitsPerUv;
    return glm::dot(missed, missed) <= tolerance * tolerance &&
           glm::dot(slipped, slipped) <= tolerance * tolerance &&
           (!ifPaintDiffers || (SameColor(vertex.color, from.color) && SameColor(vertex.color, to.color) &&
                                vertex.custom == from.custom && vertex.custom == to.custom));
}

// Whether the straight quad from rung `from` to rung `to` passes through every rung between them.
bool IsStraight(std::span<const Vertex> rungs, std::size_t from, std::size_t to, float tolerance,
                Vec2 unitsPerUv, bool ifPaintDiffers) {
    const Vertex* a = &rungs[2 * from];
    const Vertex* b = &rungs[2 * to];
    const Vec2 along = (b[0].position + b[1].position - a[0].position - a[1].position) / 2.0f;
    const float length = glm::dot(along, along);
    if (length <= 0) {
        return false;
    }
    for (std::size_t i = from + 1; i < to; ++i) {
        const Vertex* rung = &rungs[2 * i];
        const Vec2 middle = (rung[0].position + rung[1].position) / 2.0f;
        const float t = glm::dot(middle - (a[0].position + a[1].position) / 2.0f, along) / length;
        if (t <= 0 || t >= 1 || !IsOnEdge(a[0], b[0], t, rung[0], tolerance, unitsPerUv, ifPaintDiffers) ||
            !IsOnEdge(a[1], b[1], t, rung[1], tolerance, unitsPerUv, ifPaintDiffers)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void DropStraightRungs(std::vector<Vertex>& rungs, float tolerance, Vec2 unitsPerUv) {
    const std::size_t count = rungs.size() / 2;
    if (count < 3) {
        return;
    }
    // Most strips are of one colour and custom values throughout, and then no rung differs from another in
    // them.
    const bool ifPaintDiffers = std::ranges::any_of(rungs, [&](const Vertex& vertex) {
        return !(vertex.color == rungs[0].color) || vertex.custom != rungs[0].custom;
    });
    std::size_t kept = 1;  // Rungs written back so far; the first stays where it is.
    std::size_t from = 0;
    while (from + 1 < count) {
        std::size_t to = from + 1;
        while (to + 1 < count && to + 1 - from <= MaxSpan &&
               IsStraight(rungs, from, to + 1, tolerance, unitsPerUv, ifPaintDiffers)) {
            ++to;
        }
        rungs[2 * kept] = rungs[2 * to];
        rungs[2 * kept + 1] = rungs[2 * to + 1];
        ++kept;
        from = to;  // Only rungs before it have been written over.
    }
    rungs.resize(2 * kept);
}

void IndexStrip(std::span<const Vertex> rungs, std::uint32_t first, std::vector<std::uint32_t>& indices) {
    const auto hasWidth = [&](std::size_t rung) {
        return rungs[2 * rung].position != rungs[2 * rung + 1].position;
    };
    for (std::size_t rung = 1; rung < rungs.size() / 2; ++rung) {
        if (hasWidth(rung - 1) || hasWidth(rung)) {
            const auto at = first + std::uint32_t(2 * rung);
            indices.insert(indices.end(), {at - 2, at - 1, at, at, at - 1, at + 1});
        }
    }
}

}  // namespace engine
