#include "engine/render/draw_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <glm/common.hpp>
#include <glm/vector_relational.hpp>
#include <iterator>
#include <limits>
#include <span>
#include <tuple>

#include "engine/render/sprite.h"

namespace engine {
namespace {

using Extent = DrawList::Extent;

constexpr std::size_t MaxBatchesPassed = 24;  // How far back geometry looks for a batch to join.
constexpr std::size_t MaxExtentsPerBatch = 48;
// How many lists begun a cutting of the ground's marks is kept for unused: the painter fills one list for
// each camera in turn.
constexpr std::uint64_t KeptCuttingsBegins = 16;
constexpr Extent Nowhere{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};

bool Overlap(const Extent& a, const Extent& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

Extent Union(const Extent& a, const Extent& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

Extent Intersection(const Extent& a, const Extent& b) {
    const Vec2 min = glm::max(a.min, b.min);
    const Vec2 max = glm::min(a.max, b.max);
    return min.x < max.x && min.y < max.y ? Extent{min, max} : Nowhere;
}

float Area(const Extent& extent) {
    return (extent.max.x - extent.min.x) * (extent.max.y - extent.min.y);
}

std::uint64_t HashOf(std::span<const std::byte> bytes) {
    std::uint64_t hash = 0x9e3779b97f4a7c15u ^ bytes.size();
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, 8);
        hash = (hash ^ word) * 0xff51afd7ed558ccdu;
        hash ^= hash >> 32;
    }
    for (; at < bytes.size(); ++at) {
        hash = (hash ^ std::uint64_t(bytes[at])) * 0x100000001b3u;
    }
    return hash;
}

// Makes the extents cover one more, growing one of them if that wastes little or there is no room.
void Cover(std::vector<Extent>& extents, const Extent& added) {
    Extent* best = nullptr;
    float leastGrowth = std::numeric_limits<float>::infinity();
    for (auto extent = extents.rbegin(); extent != extents.rend() && leastGrowth > Area(added); ++extent) {
        const float growth = Area(Union(*extent, added)) - Area(*extent);
        if (growth < leastGrowth) {
            leastGrowth = growth;
            best = &*extent;
        }
    }
    if (best && (leastGrowth <= Area(added) || extents.size() >= MaxExtentsPerBatch)) {
        *best = Union(*best, added);
    } else {
        extents.push_back(added);
    }
}

// A key for a float that orders as the float does, but for a negative zero and not-a-number.
std::uint32_t OrderKey(float value) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

float FromOrderKey(std::uint32_t key) {
    return std::bit_cast<float>((key & 0x80000000u) != 0 ? key & 0x7fffffffu : ~key);
}

// A point's key: its x's key, then its y's.
std::uint64_t OrderKey(Vec2 point) {
    return std::uint64_t(OrderKey(point.x)) << 32 | OrderKey(point.y);
}

Vec2 FromOrderKey(std::uint64_t key) {
    return {FromOrderKey(std::uint32_t(key >> 32)), FromOrderKey(std::uint32_t(key))};
}

}  // namespace

DrawList::DrawList() = default;
DrawList::~DrawList() = default;
DrawList::DrawList(DrawList&&) noexcept = default;
DrawList& DrawList::operator=(DrawList&&) noexcept = default;

void DrawList::Begin(const Rect& newView, int targetWidth, int targetHeight) {
    view = newView;
    targetSize = Vec2(targetWidth, targetHeight);
    pixelsPerUnit = targetSize.y / view.height;
    vertices.clear();
    batchCount = 0;
    sealedCount = 0;
    tints.assign(1, Color::White());
    clips.assign(1, {view.Min(), view.Max()});
    masks.clear();
    isShapingMask = false;
    masking = Masking::None;
    properties = nullptr;
    covers.clear();
    isSealed = false;
    marks.Clear();
    cut.marks.reset();
    // What no picture of late has cut again is let go, and the marks it was cut to with it.
    if (++cut.begins % KeptCuttingsBegins == 0) {
        std::erase_if(cut.cuttings, [&](const auto& entry) {
            return entry.second.lastUsed + KeptCuttingsBegins < cut.begins;
        });
        std::erase_if(ribbons, [&](const auto& entry) {
            return entry.second.lastUsed + KeptCuttingsBegins < cut.begins;
        });
    }
}

bool DrawList::IsVisible(const Rect& worldRect) const {
    return Overlap({worldRect.Min(), worldRect.Max()}, clips.back());
}

DrawList::State DrawList::StateFor(const Paint& paint, Color& tint, bool& addsLight) const {
    const Material* material = paint.material;
    State state;
    state.texture = paint.texture;
    state.blend = material ? material->blend : paint.blend;
    tint = paint.tint * tints.back();
    if (properties && properties->Has(ColorProperty)) {
        tint = tint * properties->GetColor(ColorProperty);
    } else if (material) {
        tint = tint * material->GetColor(ColorProperty);
    }
    if (!state.texture && properties) {
        state.texture = properties->GetTexture(MainTextureProperty);
    }
    if (!state.texture && material) {
        state.texture = material->GetTexture(MainTextureProperty);
    }
    if (material && material->shader) {
        state.material = material;
        state.properties = properties;
    }

    // Premultiplied colour with no alpha adds light, so glows share a batch with ordinary sprites.
    addsLight = state.blend == BlendMode::Additive && !state.material;
    if (addsLight || (state.blend == BlendMode::Opaque && tint.a < 1)) {
        state.blend = BlendMode::Alpha;
    }

    state.stencilAction = isShapingMask ? StencilAction::Raise : StencilAction::Test;
    state.maskDepth = std::uint8_t(masks.size() - isShapingMask);
    const Vec2 scale = targetSize / view.Size();
    const Vec4 pixels =
        Vec4((clips.back().min - view.Min()) * scale, (clips.back().max - view.Min()) * scale) + 0.5f;
    // A view of no width or height shows nothing; its scale is no number that could be rounded to pixels.
    state.scissor = glm::any(glm::isnan(pixels)) || glm::any(glm::isinf(pixels)) ? Vec4(0) : pixels;
    return state;
}

// Geometry may be drawn early, with a batch of the same state, if nothing in between touches it.
DrawList::Batch& DrawList::BatchFor(const State& state, const Extent& extent) {
    const std::size_t oldest = std::max(sealedCount, batchCount - std::min(batchCount, MaxBatchesPassed));
    for (std::size_t i = batchCount; i-- > oldest;) {
        if (batches[i].state == state) {
            Cover(batches[i].extents, extent);
            return batches[i];
        }
        if (std::ranges::any_of(batches[i].extents,
                                [&](const Extent& other) { return Overlap(extent, other); })) {
            break;
        }
    }
    if (batchCount == batches.size()) {
        batches.emplace_back();
    }
    Batch& batch = batches[batchCount++];
    batch.state = state;
    batch.indices.clear();
    batch.extents.assign(1, extent);
    return batch;
}

std::pair<DrawList::Ribbon&, bool> DrawList::RibbonFor(std::span<const StrokePoint> points,
                                                       const StrokeStyle& style, bool hasFadeVertices) {
    const std::uint64_t key =
        HashOf(std::as_bytes(points)) ^
        std::uint64_t(reinterpret_cast<std::uintptr_t>(style.sprite)) * 0x9e3779b97f4a7c15u ^
        (std::uint64_t(hasFadeVertices) << 4) ^ std::bit_cast<std::uint32_t>(style.tileLength) ^
        (std::uint64_t(style.textureMode == StrokeTexture::Tile) << 1) ^ (std::uint64_t(style.isLoop) << 2) ^
        (std::uint64_t(style.isSmooth) << 3);
    Ribbon& ribbon = ribbons[key];
    const bool isAsBefore =
        ribbon.lastUsed > 0 && ribbon.hasFadeVertices == hasFadeVertices &&
        ribbon.style.sprite == style.sprite && ribbon.style.textureMode == style.textureMode &&
        ribbon.style.tileLength == style.tileLength && ribbon.style.isLoop == style.isLoop &&
        ribbon.style.isSmooth == style.isSmooth && ribbon.points.size() == points.size() &&
        std::memcmp(ribbon.points.data(), points.data(), points.size_bytes()) == 0;
    ribbon.lastUsed = cut.begins;
    if (!isAsBefore) {
        ribbon.points.assign(points.begin(), points.end());
        ribbon.style = style;
        ribbon.hasFadeVertices = hasFadeVertices;
    }
    return {ribbon, !isAsBefore};
}

void DrawList::AddTriangles(std::span<const Vertex> added, std::span<const std::uint32_t> indices,
                            const Paint& paint, const Affine& transform) {
    AddMesh(added, indices, paint, transform, false);
}

void DrawList::AddMesh(std::span<const Vertex> added, std::span<const std::uint32_t> indices,
                       const Paint& paint, const Affine& transform, bool isFadedAcross) {
    if (indices.empty() || clips.back().min.x > clips.back().max.x) {
        return;
    }
    if (std::ranges::max(indices) >= added.size() || indices.size() % 3 != 0) {
        throw std::out_of_range("A mesh's indices do not make triangles of its vertices.");
    }
    Color tint;
    bool addsLight = false;
    State state = StateFor(paint, tint, addsLight);
    state.isFadedAcross = isFadedAcross;
    if (tint.a <= 0 && !isShapingMask) {
        return;
    }

    // Where the mesh lies, before anything is packed.
    std::vector<Vec2>& positions = scratchPositions;
    positions.clear();
    Extent extent = Nowhere;
    for (const Vertex& vertex : added) {
        const Vec2 position = transform.Point(vertex.position);
        positions.push_back(position);
        extent = Union(extent, {position, position});
    }
    const Extent& clip = clips.back();
    if (!Overlap(extent, clip)) {
        return;
    }
    const Extent whole = extent;
    extent = Intersection(extent, clip);

    // A mesh that reaches past the clip, such as the ground round a whole island or the sea's sheen, leaves
    // out the triangles whose corners all lie beside it, as they show nothing, and the vertices that only
    // they use. Its bounds, its cover and its marks are made of all of it, so that how the list batches and
    // hides is what it was.
    const bool isKeptWhole = isShapingMask || masking == Masking::Inside ||
                             (clip.min.x <= whole.min.x && whole.max.x <= clip.max.x &&
                              clip.min.y <= whole.min.y && whole.max.y <= clip.max.y);
    constexpr std::uint32_t Unused = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t>& packedAt = scratchPackedAt;  // Of each vertex added, in `vertices`.
    std::vector<std::uint32_t>& kept = scratchKept;          // The first index of each triangle kept.
    kept.clear();
    if (!isKeptWhole) {
        packedAt.assign(added.size(), Unused);
        for (std::uint32_t at = 0; at < indices.size(); at += 3) {
            const Vec2 a = positions[indices[at]];
            const Vec2 b = positions[indices[at + 1]];
            const Vec2 c = positions[indices[at + 2]];
            const Vec2 min = glm::min(glm::min(a, b), c);
            const Vec2 max = glm::max(glm::max(a, b), c);
            if (min.x < clip.max.x && clip.min.x < max.x && min.y < clip.max.y && clip.min.y < max.y) {
                kept.push_back(at);
                packedAt[indices[at]] = packedAt[indices[at + 1]] = packedAt[indices[at + 2]] = 0;
            }
        }
    }

    const auto first = std::uint32_t(vertices.size());
    // Most meshes are of one colour, or of few in runs: a vertex of the colour before it takes its bytes.
    Color lastColor{NAN, NAN, NAN, NAN};
    std::array<std::uint8_t, 4> bytes{};
    for (std::size_t at = 0; at < added.size(); ++at) {
        if (!isKeptWhole) {
            if (packedAt[at] == Unused) {
                continue;
            }
            packedAt[at] = std::uint32_t(vertices.size());
        }
        const Vertex& vertex = added[at];
        if (!(vertex.color == lastColor)) {
            lastColor = vertex.color;
            const Color color = vertex.color * tint;
            const float alpha = Clamp01(color.a);
            bytes = {ChannelToByte(color.r * alpha), ChannelToByte(color.g * alpha),
                     ChannelToByte(color.b * alpha), ChannelToByte(addsLight ? 0 : alpha)};
        }
        vertices.push_back(
            {positions[at], vertex.uv, vertex.custom, {bytes[0], bytes[1], bytes[2], bytes[3]}});
    }

    if (!isShapingMask && masking == Masking::Inside) {
        CutToMarks(first, indices);
        if (cutIndices.empty()) {
            vertices.resize(first);
            return;
        }
        Extent cut = Nowhere;
        for (const std::uint32_t index : cutIndices) {
            cut = Union(cut, {vertices[index].position, vertices[index].position});
        }
        std::vector<std::uint32_t>& batched = BatchFor(state, Intersection(cut, extent)).indices;
        batched.insert(batched.end(), cutIndices.begin(), cutIndices.end());
        return;
    }
    if (!isShapingMask && masking == Masking::Write) {
        Mark(positions, indices, state.scissor);
        cut.marks.reset();
    }
    const bool covers = NoteCover(state, positions, indices);
    Batch& batch = BatchFor(state, extent);
    if (covers) {
        this->covers.back().batch = std::size_t(&batch - batches.data());
    }
    std::vector<std::uint32_t>& batched = batch.indices;
    if (isKeptWhole) {
        for (const std::uint32_t index : indices) {
            batched.push_back(first + index);
        }
    } else {
        for (const std::uint32_t at : kept) {
            batched.push_back(packedAt[indices[at]]);
            batched.push_back(packedAt[indices[at + 1]]);
            batched.push_back(packedAt[indices[at + 2]]);
        }
    }
    if (isShapingMask) {
        masks.back().push_back({state, {batched.end() - std::ssize(indices), batched.end()}, extent});
    }
}

// A marked triangle shows what is drawn inside it only within the scissor, as the pixels it leaves are.
void DrawList::Mark(std::span<const Vec2> positions, std::span<const std::uint32_t> indices,
                    const glm::ivec4& scissor) {
    const auto corner = [&](std::size_t at) { return positions[indices[at]]; };
    if (clips.size() == 1) {
        for (std::size_t at = 0; at < indices.size(); at += 3) {
            marks.Add(corner(at), corner(at + 1), corner(at + 2));
        }
        return;
    }
    const Vec2 perPixel = view.Size() / targetSize;
    const Vec2 low = view.Min() + Vec2(scissor.x, scissor.y) * perPixel;
    const Vec2 high = view.Min() + Vec2(scissor.z, scissor.w) * perPixel;
    MarkedArea inScissor;
    inScissor.Add(low, {high.x, low.y}, high);
    inScissor.Add(low, high, {low.x, high.y});
    for (std::size_t at = 0; at < indices.size(); at += 3) {
        scratchCorners.clear();
        scratchSizes.clear();
        inScissor.Cut({corner(at), corner(at + 1), corner(at + 2)}, scratchCorners, scratchSizes);
        std::size_t start = 0;
        for (const int size : scratchSizes) {
            for (int i = 1; i + 1 < size; ++i) {
                marks.Add(scratchCorners[start].position, scratchCorners[start + std::size_t(i)].position,
                          scratchCorners[start + std::size_t(i) + 1].position);
            }
            start += std::size_t(size);
        }
    }
}

// Every value of a vertex is a straight function of position across a triangle, so a new corner takes them
// from the triangle it lies in; a corner of the triangle's own keeps its vertex. While the marks and what
// is drawn inside them stay as they were, as the ground and its decals mostly do from one picture to the
// next, the pieces are taken from the last cutting of the same triangles to the same marks.
void DrawList::CutToMarks(std::uint32_t first, std::span<const std::uint32_t> indices) {
    cutIndices.clear();
    if (marks.IsEmpty()) {
        return;
    }
    // The marks as they stand, one copy kept for every cutting made while they stood so.
    if (!cut.marks) {
        const std::span<const std::array<Vec2, 3>> marked = marks.Triangles();
        for (const auto& [key, kept] : cut.cuttings) {
            if (kept.marks->size() == marked.size() &&
                std::memcmp(kept.marks->data(), marked.data(), marked.size_bytes()) == 0) {
                cut.marks = kept.marks;
                break;
            }
        }
        if (!cut.marks) {
            cut.marks =
                std::make_shared<const std::vector<std::array<Vec2, 3>>>(marked.begin(), marked.end());
        }
    }
    scratchPacked.clear();
    for (const std::uint32_t index : indices) {
        scratchPacked.push_back(vertices[first + index]);
    }
    const std::uint64_t key = HashOf(std::as_bytes(std::span(scratchPacked))) ^
                              std::uint64_t(reinterpret_cast<std::uintptr_t>(cut.marks.get()));
    Cutting& cutting = cut.cuttings[key];
    cutting.lastUsed = cut.begins;
    const bool isAsBefore = cutting.marks == cut.marks && cutting.corners.size() == scratchPacked.size() &&
                            std::memcmp(cutting.corners.data(), scratchPacked.data(),
                                        scratchPacked.size() * sizeof(PackedVertex)) == 0;
    if (!isAsBefore) {
        cutting.marks = cut.marks;
        cutting.corners = scratchPacked;
        cutting.made.clear();
        cutting.pieces.clear();
        const auto count = std::uint32_t(indices.size());
        for (std::size_t at = 0; at < indices.size(); at += 3) {
            const PackedVertex* corners = &cutting.corners[at];
            scratchCorners.clear();
            scratchSizes.clear();
            marks.Cut({corners[0].position, corners[1].position, corners[2].position}, scratchCorners,
                      scratchSizes);
            const glm::dvec2 origin(corners[0].position);
            const glm::dvec2 toB = glm::dvec2(corners[1].position) - origin;
            const glm::dvec2 toC = glm::dvec2(corners[2].position) - origin;
            const double area = toB.x * toC.y - toB.y * toC.x;
            // Below `count`, a corner as added, by its place among the indices; above, a new one.
            const auto vertexAt = [&](const MarkedArea::Corner& corner) {
                if (corner.source >= 0) {
                    return std::uint32_t(at) + std::uint32_t(corner.source);
                }
                const glm::dvec2 offset = glm::dvec2(corner.position) - origin;
                const double b = (offset.x * toC.y - offset.y * toC.x) / area;
                const double c = (toB.x * offset.y - toB.y * offset.x) / area;
                const double a = 1 - b - c;
                const auto mix = [&](Vec2 PackedVertex::* value) {
                    return Vec2(a * glm::dvec2(corners[0].*value) + b * glm::dvec2(corners[1].*value) +
                                c * glm::dvec2(corners[2].*value));
                };
                PackedVertex made{corner.position, mix(&PackedVertex::uv), mix(&PackedVertex::custom), {}};
                for (std::size_t channel = 0; channel < 4; ++channel) {
                    const double value = a * corners[0].color[channel] + b * corners[1].color[channel] +
                                         c * corners[2].color[channel];
                    made.color[channel] = std::uint8_t(std::clamp(value + 0.5, 0.0, 255.0));
                }
                cutting.made.push_back(made);
                return count + std::uint32_t(cutting.made.size() - 1);
            };
            std::size_t start = 0;
            for (const int size : scratchSizes) {
                const std::uint32_t hub = vertexAt(scratchCorners[start]);
                std::uint32_t previous = vertexAt(scratchCorners[start + 1]);
                for (int i = 2; i < size; ++i) {
                    const std::uint32_t next = vertexAt(scratchCorners[start + std::size_t(i)]);
                    cutting.pieces.insert(cutting.pieces.end(), {hub, previous, next});
                    previous = next;
                }
                start += std::size_t(size);
            }
        }
    }
    const auto made = std::uint32_t(vertices.size());
    vertices.insert(vertices.end(), cutting.made.begin(), cutting.made.end());
    const auto count = std::uint32_t(indices.size());
    for (const std::uint32_t piece : cutting.pieces) {
        cutIndices.push_back(piece < count ? first + indices[piece] : made + (piece - count));
    }
}

namespace {

// How many of the counter-clockwise triangles lie over a point of the rectangle that lies on none of their
// edges; 0 if each point tried lies on one. In doubles the products of floats are exact, and what is left
// within rounding counts as on the edge.
int TrianglesOver(std::span<const std::array<Vec2, 3>> triangles, const DrawList::Extent& rectangle) {
    for (const Vec2& share : {Vec2(0.5f), Vec2(0.382f, 0.414f), Vec2(0.618f, 0.586f), Vec2(0.276f, 0.707f)}) {
        const Vec2 point = rectangle.min + (rectangle.max - rectangle.min) * share;
        int over = 0;
        bool isOnEdge = false;
        for (const std::array<Vec2, 3>& triangle : triangles) {
            int inside = 0;
            int on = 0;
            for (std::size_t corner = 0; corner < 3; ++corner) {
                const Vec2 a = triangle[corner];
                const Vec2 b = triangle[(corner + 1) % 3];
                const double along = (double(b.x) - a.x) * (double(point.y) - a.y);
                const double across = (double(b.y) - a.y) * (double(point.x) - a.x);
                const bool isNear = std::abs(along - across) <= 1e-9 * (std::abs(along) + std::abs(across));
                inside += !isNear && along > across ? 1 : 0;
                on += isNear ? 1 : 0;
            }
            over += inside == 3 ? 1 : 0;
            isOnEdge = isOnEdge || (inside < 3 && inside + on == 3);
        }
        if (!isOnEdge) {
            return over;
        }
    }
    return 0;
}

}  // namespace

// Opaque geometry replaces whatever lies under it, so where it lies nothing drawn before shows; what is
// added later is drawn after it wherever they meet, as geometry never joins a batch across one it overlaps.
// A mesh is proved to fill a rectangle by its edges: with each triangle taken counter-clockwise, when every
// edge is met by the reverse edge of another triangle or lies on a side of the mesh's bounds, the number of
// triangles over a point is the same all over the bounds, and so at least one. An open edge inside the
// bounds (a wavy top, a corner computed twice that came out apart) ends what is proved below the lowest
// such edge; only what the view shows is proved, so one wholly outside it (a ground's far ends, its foot)
// ends nothing.
bool DrawList::NoteCover(const State& state, std::span<const Vec2> positions,
                         std::span<const std::uint32_t> indices) {
    constexpr std::size_t MaxCovers = 32;
    constexpr std::size_t MaxIndices = 4096;  // Larger meshes are not worth the proof.
    if (covers.size() >= MaxCovers || indices.size() > MaxIndices || clips.size() != 1 ||
        state.blend != BlendMode::Opaque || state.material || state.maskDepth != 0 || isShapingMask) {
        return false;
    }
    const auto position = [&](std::size_t corner) {
        return positions[indices[corner]] + Vec2(0.0f);  // No negative zeros.
    };
    // Nothing is culled, so each triangle is taken turning counter-clockwise, and one without area is left
    // out: it draws nothing.
    std::vector<std::array<Vec2, 3>>& triangles = coverTriangles;
    triangles.clear();
    Extent bounds = Nowhere;
    for (std::size_t corner = 0; corner < indices.size(); corner += 3) {
        const Vec2 a = position(corner);
        const Vec2 b = position(corner + 1);
        const Vec2 c = position(corner + 2);
        const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        if (cross != 0) {
            triangles.push_back(cross > 0 ? std::array{a, b, c} : std::array{a, c, b});
            bounds = Union(Union(bounds, {a, a}), Union({b, b}, {c, c}));
        }
    }
    if (triangles.empty() || Area(bounds) <= 0) {
        return false;
    }

    // Each edge as its two corners in one order, counted +1 one way and -1 the other: those whose counts
    // do not cancel are open. Sorted by keys of the corners, which order them as their x, then y, do.
    std::vector<Edge>& edges = coverEdges;
    edges.clear();
    for (const std::array<Vec2, 3>& triangle : triangles) {
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const std::uint64_t from = OrderKey(triangle[corner]);
            const std::uint64_t to = OrderKey(triangle[(corner + 1) % 3]);
            edges.push_back(from < to ? Edge{from, to, 1} : Edge{to, from, -1});
        }
    }
    std::ranges::sort(edges, [](const Edge& e, const Edge& f) {
        return e.from < f.from || (e.from == f.from && e.to < f.to);
    });
    // What lies outside the view is never seen, so an open edge there ends nothing.
    const Extent seen{glm::max(bounds.min, view.Min()), glm::min(bounds.max, view.Max())};
    float openBelow = bounds.max.y;
    for (std::size_t i = 0; i < edges.size();) {
        // Grouped by their keys, which a corner that is not a number, unequal to itself, has too.
        const std::uint64_t fromKey = edges[i].from;
        const std::uint64_t toKey = edges[i].to;
        const Vec2 from = FromOrderKey(fromKey);
        const Vec2 to = FromOrderKey(toKey);
        int count = 0;
        for (; i < edges.size() && edges[i].from == fromKey && edges[i].to == toKey; ++i) {
            count += edges[i].count;
        }
        const bool onSide = (from.x == to.x && (from.x == bounds.min.x || from.x == bounds.max.x)) ||
                            (from.y == to.y && (from.y == bounds.min.y || from.y == bounds.max.y));
        const bool isUnseen = std::max(from.y, to.y) <= seen.min.y || std::max(from.x, to.x) <= seen.min.x ||
                              std::min(from.x, to.x) >= seen.max.x;
        if (count != 0 && !onSide && !isUnseen) {
            openBelow = std::min({openBelow, from.y, to.y});
        }
    }
    if (openBelow <= seen.min.y || seen.min.x >= seen.max.x) {
        return false;
    }
    const Extent proved{seen.min, {seen.max.x, openBelow}};
    // The number of triangles over a point is the same all over the proved rectangle. It is at least one
    // where a triangle lies wholly inside, or else over a point of it that lies on no triangle's edge.
    const bool hasInner =
        std::ranges::any_of(triangles,
                            [&](const std::array<Vec2, 3>& triangle) {
                                return std::ranges::all_of(triangle, [&](Vec2 corner) {
                                    return corner.x >= proved.min.x && corner.x <= proved.max.x &&
                                           corner.y >= proved.min.y && corner.y <= proved.max.y;
                                });
                            }) ||
        TrianglesOver(triangles, proved) > 0;
    if (hasInner) {
        covers.push_back({proved, proved.min == bounds.min && proved.max == bounds.max});
    }
    return hasInner;
}

std::vector<DrawList::Cells> DrawList::CoveredCells(std::size_t firstBatch, std::size_t endBatch) const {
    // Whole rectangles of one width stacked edge to edge share their edges exactly, which leaves no pixel
    // out.
    std::vector<OpaqueRect> sorted;
    std::ranges::copy_if(covers, std::back_inserter(sorted), [&](const OpaqueRect& cover) {
        return cover.batch >= firstBatch && cover.batch < endBatch;
    });
    std::ranges::sort(sorted, [](const OpaqueRect& a, const OpaqueRect& b) {
        return std::tie(a.rect.min.x, a.rect.max.x, a.rect.min.y) <
               std::tie(b.rect.min.x, b.rect.max.x, b.rect.min.y);
    });
    std::vector<OpaqueRect> stacks;
    for (const OpaqueRect& cover : sorted) {
        OpaqueRect* last = stacks.empty() ? nullptr : &stacks.back();
        if (last && last->isWhole && last->rect.min.x == cover.rect.min.x &&
            last->rect.max.x == cover.rect.max.x && cover.rect.min.y <= last->rect.max.y) {
            last->rect.max.y = std::max(last->rect.max.y, cover.rect.max.y);
            last->isWhole = cover.isWhole && cover.rect.max.y >= last->rect.max.y;
        } else {
            stacks.push_back(cover);
        }
    }

    // Those whose centres lie inside, by a margin for the rasteriser's rounding.
    constexpr float Margin = 1.0f / 64;
    const Vec2 scale = targetSize / view.Size();
    std::vector<Cells> pieces;
    for (const OpaqueRect& stack : stacks) {
        const Vec2 min =
            glm::clamp((stack.rect.min - view.Min()) * scale + Margin - 0.5f, Vec2(-1), targetSize);
        const Vec2 max =
            glm::clamp((stack.rect.max - view.Min()) * scale - Margin - 0.5f, Vec2(-1), targetSize);
        const Cells cells{int(std::ceil(min.x)), int(std::floor(max.x)) + 1, int(std::ceil(min.y)),
                          int(std::floor(max.y)) + 1};
        if (cells.left < cells.right && cells.bottom < cells.top) {
            pieces.push_back(cells);
        }
    }
    return pieces;
}

namespace {

// Whether the pieces fill every pixel of the row band [bottom, top) from `left` up to `right`.
bool FillsBand(std::span<const DrawList::Cells> pieces, int left, int right, int bottom, int top,
               std::vector<std::pair<int, int>>& spans) {
    spans.clear();
    for (const DrawList::Cells& piece : pieces) {
        if (piece.bottom <= bottom && top <= piece.top) {
            spans.emplace_back(piece.left, piece.right);
        }
    }
    std::ranges::sort(spans);
    int reached = left;
    for (const auto& [from, to] : spans) {
        if (from > reached) {
            break;
        }
        reached = std::max(reached, to);
    }
    return reached >= right;
}

// The edges of the pieces' row bands within [bottom, top], bottom to top.
std::vector<int> BandEdges(std::span<const DrawList::Cells> pieces, int bottom, int top) {
    std::vector<int> rows{bottom, top};
    for (const DrawList::Cells& piece : pieces) {
        rows.push_back(std::clamp(piece.bottom, bottom, top));
        rows.push_back(std::clamp(piece.top, bottom, top));
    }
    std::ranges::sort(rows);
    rows.erase(std::ranges::unique(rows).begin(), rows.end());
    return rows;
}

}  // namespace

bool DrawList::CoversView() const {
    const std::vector<Cells> pieces = CoveredCells(0, isSealed ? sealedCount : batchCount);
    const int width = int(targetSize.x);
    const int height = int(targetSize.y);
    std::vector<std::pair<int, int>> spans;
    const std::vector<int> rows = BandEdges(pieces, 0, height);
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        if (!FillsBand(pieces, 0, width, rows[i], rows[i + 1], spans)) {
            return false;
        }
    }
    return width > 0 && height > 0;
}

void DrawList::HideCovered(bool acrossSeal) {
    std::vector<std::pair<int, int>> spans;
    for (std::size_t i = 0; i < batchCount; ++i) {
        State& state = batches[i].state;
        glm::ivec4& box = state.scissor;
        const std::size_t end = i < sealedCount && !acrossSeal ? sealedCount : batchCount;
        if (state.stencilAction != StencilAction::Test || box.x >= box.z ||
            std::ranges::none_of(
                covers, [&](const OpaqueRect& cover) { return cover.batch > i && cover.batch < end; })) {
            continue;
        }
        const std::vector<Cells> pieces = CoveredCells(i + 1, end);
        const std::vector<int> rows = BandEdges(pieces, box.y, box.w);
        std::size_t low = 0;
        while (low + 1 < rows.size() && FillsBand(pieces, box.x, box.z, rows[low], rows[low + 1], spans)) {
            ++low;
        }
        std::size_t high = rows.size() - 1;
        while (high > low && FillsBand(pieces, box.x, box.z, rows[high - 1], rows[high], spans)) {
            --high;
        }
        box.y = rows[low];
        box.w = std::max(rows[high], box.y);
    }
}

void DrawList::PushTint(Color tint) {
    tints.push_back(tints.back() * tint);
}

void DrawList::PopTint() {
    tints.pop_back();
}

void DrawList::PushClip(const Rect& worldRect) {
    clips.push_back(Intersection(clips.back(), {glm::min(worldRect.Min(), worldRect.Max()),
                                                glm::max(worldRect.Min(), worldRect.Max())}));
}

void DrawList::PopClip() {
    clips.pop_back();
}

void DrawList::BeginMask() {
    masks.emplace_back();
    isShapingMask = true;
}

void DrawList::EndMask() {
    isShapingMask = false;
    Extent shape = Nowhere;
    for (const MaskPiece& piece : masks.back()) {
        shape = Union(shape, piece.extent);
    }
    // Only to drop early what lies outside; the pixel of slack leaves the edge to the stencil.
    const Vec2 slack(1 / pixelsPerUnit);
    clips.push_back(Intersection(clips.back(), {shape.min - slack, shape.max + slack}));
}

void DrawList::PopMask() {
    for (MaskPiece& piece : masks.back()) {
        piece.state.stencilAction = StencilAction::Lower;
        ++piece.state.maskDepth;
        std::vector<std::uint32_t>& batched = BatchFor(piece.state, piece.extent).indices;
        batched.insert(batched.end(), piece.indices.begin(), piece.indices.end());
    }
    masks.pop_back();
    clips.pop_back();
}

void DrawList::CloseScopes() {
    if (isShapingMask) {
        EndMask();
    }
    while (!masks.empty()) {
        PopMask();
    }
    tints.resize(1);
    clips.resize(1);
    masking = Masking::None;
    properties = nullptr;
}

std::optional<Rect> DrawList::DrawnRect() const {
    Extent all = Nowhere;
    for (const Batch& batch : Batches()) {
        for (const Extent& extent : batch.extents) {
            all = Union(all, extent);
        }
    }
    return all.min.x < all.max.x ? std::optional(Rect::FromMinMax(all.min, all.max)) : std::nullopt;
}

}  // namespace engine
