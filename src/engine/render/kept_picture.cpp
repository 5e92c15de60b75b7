#include "engine/render/kept_picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>
#include <glm/vector_relational.hpp>
#include <limits>
#include <span>

#include "engine/render/texture.h"

namespace engine {
namespace {

bool IsSame(std::span<const DrawList::PackedVertex> a, std::span<const DrawList::PackedVertex> b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size_bytes()) == 0);
}

void Hold(const Texture* texture, std::vector<std::pair<std::shared_ptr<const Texture>, int>>& textures,
          bool& changesAlways) {
    if (!texture) {
        return;
    }
    std::shared_ptr<const Texture> held = texture->weak_from_this().lock();
    changesAlways = changesAlways || !held || texture->IsRenderTarget();
    textures.emplace_back(std::move(held), texture->Revision());
}

// Whether a batch reads or leaves the marks with which the shape masks of a list clip what they hold.
bool UsesStencil(const DrawList::State& state) {
    return state.maskDepth > 0 || state.stencilAction != DrawList::StencilAction::Test;
}

}  // namespace

void KeptPicture::Begin(int width, int height, const std::set<std::string>& newKeywords) {
    lists.clear();
    changed.reset();
    if (!isKept || size != glm::ivec2(width, height) || keywords != newKeywords) {
        Forget();
        size = {width, height};
        keywords = newKeywords;
    }
}

void KeptPicture::Note(const DrawList& list, std::optional<Color> clear, const PropertyBlock& globals) {
    List& noted = lists.emplace_back(List{list.View(), clear, {}});
    const std::span<const DrawList::PackedVertex> vertices = list.Vertices();
    for (const DrawList::Batch& batch : list.Batches()) {
        Batch& copy = noted.batches.emplace_back(Batch{.state = batch.state});
        copy.corners.reserve(batch.indices.size());
        for (const std::uint32_t index : batch.indices) {
            copy.corners.push_back(vertices[index]);
        }
        Hold(batch.state.texture, copy.textures, copy.changesAlways);
        if (const Material* material = batch.state.material) {
            copy.shader = material->shader;
            // The shader's text is short, and only text and effects bring one of their own.
            copy.changesAlways = copy.changesAlways || !copy.shader ||
                                 copy.shader->source.find("uTime") != std::string::npos ||
                                 copy.shader->source.find("uRealTime") != std::string::npos;
            for (const PropertyBlock* block :
                 {batch.state.properties, static_cast<const PropertyBlock*>(material), &globals}) {
                if (!block) {
                    continue;
                }
                for (const PropertyBlock::Entry& entry : block->Entries()) {
                    copy.values.push_back(entry.value);
                    if (const auto* texture = std::get_if<std::shared_ptr<const Texture>>(&entry.value)) {
                        Hold(texture->get(), copy.textures, copy.changesAlways);
                    }
                }
            }
        }
    }
}

std::optional<PixelBox> KeptPicture::End() {
    stillUntil = Place{lists.size(), 0};
    if (!isKept || kept.size() != lists.size()) {
        IncludeAll();
        NoteChange({0, 0});
    }
    // Once all is to be drawn again, only the first change is sought further.
    for (std::size_t i = 0; i < lists.size() && (changed != PixelBox(0, 0, size.x, size.y) ||
                                                 stillUntil == Place{lists.size(), 0});
         ++i) {
        Compare(kept[i], lists[i], i);
    }
    if (stillUntil.batch > 0 && std::ranges::any_of(lists[stillUntil.list].batches, [](const Batch& batch) {
            return UsesStencil(batch.state);
        })) {
        stillUntil.batch = 0;
    }
    kept = std::exchange(lists, {});
    isKept = true;
    return changed;
}

void KeptPicture::Forget() {
    kept.clear();
    lists.clear();
    isKept = false;
}

void KeptPicture::Compare(const List& before, const List& now, std::size_t listIndex) {
    if (before.view != now.view || before.clear != now.clear) {
        NoteChange({listIndex, 0});
        return IncludeAll();
    }
    const std::size_t common = std::min(before.batches.size(), now.batches.size());
    if (common != now.batches.size() || common != before.batches.size()) {
        NoteChange({listIndex, common});
        IncludeAll();
    }
    for (std::size_t i = 0; i < common; ++i) {
        const Batch& was = before.batches[i];
        const Batch& is = now.batches[i];
        if (!(was.state == is.state) || was.values != is.values || was.textures != is.textures ||
            was.shader != is.shader || is.changesAlways || was.corners.size() != is.corners.size()) {
            NoteChange({listIndex, i});
            Include(before, was, 0, was.corners.size());
            Include(now, is, 0, is.corners.size());
            continue;
        }
        for (std::size_t corner = 0; corner + 3 <= is.corners.size(); corner += 3) {
            if (!IsSame(std::span(was.corners).subspan(corner, 3),
                        std::span(is.corners).subspan(corner, 3))) {
                NoteChange({listIndex, i});
                Include(before, was, corner, corner + 3);
                Include(now, is, corner, corner + 3);
            }
        }
    }
}

// A pixel is drawn where its centre lies inside a triangle, which the pixels around the triangle's bounds,
// a pixel wider on each side, cover whatever the rasteriser's rounding.
void KeptPicture::Include(const List& list, const Batch& batch, std::size_t firstCorner,
                          std::size_t endCorner) {
    if (firstCorner >= endCorner) {
        return;
    }
    Vec2 min(std::numeric_limits<float>::infinity());
    Vec2 max(-std::numeric_limits<float>::infinity());
    for (std::size_t corner = firstCorner; corner < endCorner; ++corner) {
        min = glm::min(min, batch.corners[corner].position);
        max = glm::max(max, batch.corners[corner].position);
    }
    const Vec2 scale = Vec2(size) / list.view.Size();
    const Vec2 low = glm::floor((min - list.view.Min()) * scale) - 1.0f;
    const Vec2 high = glm::ceil((max - list.view.Min()) * scale) + 1.0f;
    if (glm::any(glm::isnan(low)) || glm::any(glm::isnan(high))) {
        return IncludeAll();
    }
    const Vec2 limit(size);
    const PixelBox box(glm::clamp(low, Vec2(0), limit), glm::clamp(high, Vec2(0), limit));
    if (box.x >= box.z || box.y >= box.w) {
        return;  // Out of the picture.
    }
    changed = changed ? PixelBox(std::min(changed->x, box.x), std::min(changed->y, box.y),
                                 std::max(changed->z, box.z), std::max(changed->w, box.w))
                      : box;
}

}  // namespace engine
