#include "engine/render/draw_list.h"

#include <glm/common.hpp>
#include <limits>

#include "engine/render/sprite.h"

namespace engine {
namespace {

using Extent = DrawList::Extent;

constexpr std::size_t MaxBatchesPassed = 24;  // How far back geometry looks for a batch to join.
constexpr std::size_t MaxExtentsPerBatch = 48;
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

}  // namespace

DrawList::DrawList() = default;
DrawList::~DrawList() = default;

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

    state.masking = isShapingMask ? Masking::None : masking;
    state.stencilAction = isShapingMask ? StencilAction::Raise : StencilAction::Test;
    state.maskDepth = std::uint8_t(masks.size() - isShapingMask);
    const Vec2 scale = targetSize / view.Size();
    state.scissor =
        Vec4((clips.back().min - view.Min()) * scale, (clips.back().max - view.Min()) * scale) + 0.5f;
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

void DrawList::AddTriangles(std::span<const Vertex> added, std::span<const std::uint32_t> indices,
                            const Paint& paint, const Affine& transform) {
    if (indices.empty() || clips.back().min.x > clips.back().max.x) {
        return;
    }
    if (std::ranges::max(indices) >= added.size() || indices.size() % 3 != 0) {
        throw std::out_of_range("A mesh's indices do not make triangles of its vertices.");
    }
    Color tint;
    bool addsLight = false;
    const State state = StateFor(paint, tint, addsLight);
    if (tint.a <= 0 && !isShapingMask) {
        return;
    }

    const auto first = std::uint32_t(vertices.size());
    Extent extent = Nowhere;
    for (const Vertex& vertex : added) {
        const Vec2 position = transform.Point(vertex.position);
        extent = Union(extent, {position, position});
        const Color color = vertex.color * tint;
        const float alpha = Clamp01(color.a);
        vertices.push_back({position,
                            vertex.uv,
                            vertex.custom,
                            {ChannelToByte(color.r * alpha), ChannelToByte(color.g * alpha),
                             ChannelToByte(color.b * alpha), ChannelToByte(addsLight ? 0 : alpha)}});
    }
    if (!Overlap(extent, clips.back())) {
        vertices.resize(first);
        return;
    }

    extent = Intersection(extent, clips.back());
    std::vector<std::uint32_t>& batched = BatchFor(state, extent).indices;
    for (const std::uint32_t index : indices) {
        batched.push_back(first + index);
    }
    if (isShapingMask) {
        masks.back().push_back({state, {batched.end() - std::ssize(indices), batched.end()}, extent});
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
