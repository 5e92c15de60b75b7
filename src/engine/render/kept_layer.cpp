#include "engine/render/kept_layer.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/vector_relational.hpp>
#include <span>

#include "engine/render/texture.h"

namespace engine {
namespace {

// Sampled texel by texel where each texel is laid on its own pixel.
constexpr TextureSettings LayerSettings{.filter = TextureFilter::Point, .isLaidOutAsWindow = true};
// A run kept that stands still is given up for another only where that covers this much more: each change of
// run draws the picture again.
constexpr double OtherRunWorthDrawing = 1.25;

bool Overlap(const PixelBox& a, const PixelBox& b) {
    return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

PixelBox Around(const PixelBox& a, const PixelBox& b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

// How many shape masks are open once the batch is drawn.
int MasksOpenAfter(const DrawList::State& state) {
    using enum DrawList::StencilAction;
    return state.maskDepth + (state.stencilAction == Raise) - (state.stencilAction == Lower);
}

double Area(const PixelBox& box) {
    return double(box.z - box.x) * double(box.w - box.y);
}

// Calls `take` with the pixels around each extent of the batch that lie inside its scissor and the target.
template <class Take>
void ForEachBox(const DrawList& list, const DrawList::Batch& batch, glm::ivec2 targetSize, Take take) {
    const Vec2 scale = Vec2(targetSize) / list.View().Size();
    const Vec2 limit(targetSize);
    const glm::ivec2 scissorLow = glm::max(glm::ivec2(batch.state.scissor), glm::ivec2(0));
    const glm::ivec2 scissorHigh =
        glm::min(glm::ivec2(batch.state.scissor.z, batch.state.scissor.w), targetSize);
    for (const DrawList::Extent& extent : batch.extents) {
        // A pixel is drawn where its centre lies inside a triangle, which the pixels around the triangle's
        // bounds, a pixel wider on each side, cover whatever the rasteriser's rounding.
        const Vec2 low = glm::floor((extent.min - list.View().Min()) * scale) - 1.0f;
        const Vec2 high = glm::ceil((extent.max - list.View().Min()) * scale) + 1.0f;
        if (glm::any(glm::isnan(low)) || glm::any(glm::isnan(high))) {
            take(PixelBox(scissorLow, scissorHigh));
            continue;
        }
        const glm::ivec2 from = glm::max(glm::ivec2(glm::clamp(low, Vec2(0), limit)), scissorLow);
        const glm::ivec2 to = glm::min(glm::ivec2(glm::clamp(high, Vec2(0), limit)), scissorHigh);
        if (from.x < to.x && from.y < to.y) {
            take(PixelBox(from, to));
        }
    }
}

}  // namespace

std::vector<PixelBox> DrawnBoxes(const DrawList& list, glm::ivec2 targetSize, std::size_t first,
                                 std::size_t last) {
    std::vector<PixelBox> boxes;
    const auto add = [&](PixelBox box) {
        // Joined with every box it overlaps, until it overlaps none: the boxes never overlap one another,
        // so that no pixel is laid over twice.
        for (auto other = boxes.begin(); other != boxes.end();) {
            if (Overlap(box, *other)) {
                box = Around(box, *other);
                boxes.erase(other);
                other = boxes.begin();
            } else {
                ++other;
            }
        }
        boxes.push_back(box);
    };
    const std::span<const DrawList::Batch> batches = list.Batches();
    for (std::size_t i = first; i < std::min(last, batches.size()); ++i) {
        ForEachBox(list, batches[i], targetSize, add);
    }
    return boxes;
}

KeptLayer::Use KeptLayer::Note(const DrawList& list, glm::ivec2 targetSize,
                               const std::set<std::string>& keywords, const PropertyBlock& globals) {
    kept.Begin(targetSize.x, targetSize.y, keywords);
    kept.Note(list, std::nullopt, globals);
    kept.End();
    const std::span<const KeptPicture::BatchNote> notes = kept.BatchNotes(0);
    stillFor.resize(notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        stillFor[i] = notes[i].isChanged ? 0 : stillFor[i] + 1;
    }
    // The pixels that each batch may touch, summed: what drawing it costs, near enough.
    const auto weightOf = [&](std::size_t first, std::size_t last) {
        double weight = 0;
        for (std::size_t i = first; i < last; ++i) {
            ForEachBox(list, list.Batches()[i], targetSize,
                       [&](const PixelBox& box) { weight += Area(box); });
        }
        return weight;
    };
    // The heaviest run of batches that may be kept. A run begins and ends where no shape mask is open: its
    // shape's marks, its contents and their undoing are kept together or not at all, as the picture's marks
    // are its own.
    std::pair<std::size_t, std::size_t> best{0, 0};
    double bestWeight = 0;
    const auto consider = [&](std::size_t first, std::size_t last) {
        if (const double weight = weightOf(first, last); weight > bestWeight) {
            best = {first, last};
            bestWeight = weight;
        }
    };
    const std::span<const DrawList::Batch> batches = list.Batches();
    std::size_t runFirst = 0;
    for (std::size_t at = 0; at < notes.size();) {
        const std::size_t from = at;
        bool mayKeep = true;
        do {
            mayKeep = mayKeep && notes[at].composesOver && stillFor[at] >= SteadyPictures;
        } while (MasksOpenAfter(batches[at++].state) > 0 && at < notes.size());
        if (!mayKeep) {
            consider(runFirst, from);
            runFirst = at;
        }
    }
    consider(runFirst, notes.size());
    const bool isIntact =
        picture && picture->Width() == targetSize.x && picture->Height() == targetSize.y &&
        run.first < run.second && run.second <= notes.size() &&
        std::none_of(
            notes.begin() + std::ptrdiff_t(run.first), notes.begin() + std::ptrdiff_t(run.second),
            [](const KeptPicture::BatchNote& note) { return note.isChanged; });
    if (isIntact && bestWeight <= OtherRunWorthDrawing * weightOf(run.first, run.second)) {
        return Use::LayOver;
    }
    if (bestWeight == 0) {
        DropPicture();
        return Use::Straight;
    }
    run = best;
    boxes = DrawnBoxes(list, targetSize, run.first, run.second);
    if (!picture || picture->Width() != targetSize.x || picture->Height() != targetSize.y) {
        picture = Texture::RenderTarget(targetSize.x, targetSize.y, LayerSettings);
    }
    return Use::Draw;
}

void KeptLayer::DropPicture() {
    picture.reset();
    boxes.clear();
    run = {0, 0};
}

void KeptLayer::Forget() {
    kept.Forget();
    stillFor.clear();
    DropPicture();
}

}  // namespace engine
