/*
 * Copies each draw list of a picture and compares the copies, place by place, with those of the
 * picture before, so that only pixels that may differ are drawn again. A picture goes through
 * Begin, one Note for each list in drawing order, and then End. While comparing, End grows one box
 * around the differences and moves stillUntil down to the earliest of them. It then swaps the two
 * sets of lists, so the new copies become the ones to compare with and the old ones lend their
 * storage.
 */
#include "engine/render/kept_picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>
#include <glm/vector_relational.hpp>
#include <limits>
#include <span>
#include <utility>

#include "engine/render/texture.h"

namespace engine {
namespace {

// Compares bytes rather than numbers, so 0 and -0 count as different. That can cost a needless
// redraw but misses no change.
bool IsSame(const DrawList::PackedVertex& a, const DrawList::PackedVertex& b) {
    return std::memcmp(&a, &b, sizeof(DrawList::PackedVertex)) == 0;
}

void Hold(const Texture* texture, std::vector<std::pair<std::shared_ptr<const Texture>, int>>& textures,
          bool& changesAlways) {
    if (!texture) {
        return;
    }
    // A texture that no shared pointer owns gives null here. It can't be kept alive, so its
    // address proves nothing later and its batch counts as changed in every picture.
    std::shared_ptr<const Texture> held = texture->weak_from_this().lock();
    changesAlways = changesAlways || !held || texture->IsRenderTarget();
    // The revision is stored beside the pointer so that new contents in the same texture object
    // make the pairs differ.
    textures.emplace_back(std::move(held), texture->Revision());
}

// Whether a batch reads or leaves the marks with which the shape masks of a list clip what they hold.
bool UsesStencil(const DrawList::State& state) {
    return state.maskDepth > 0 || state.stencilAction != DrawList::StencilAction::Test;
}

}  // namespace

// Vertices and indices stay, being plain memory that Note overwrites. Only textures, shaders and
// values are let go, since they would keep resources alive.
void KeptPicture::Lists::Empty() {
    for (List& list : all) {
        for (Batch& batch : list.batches) {
            batch.values.clear();
            batch.textures.clear();
            batch.shader.reset();
        }
        list.batchCount = 0;
    }
    count = 0;
}

void KeptPicture::Begin(int width, int height, const std::set<std::string>& newKeywords) {
    lists.Empty();
    changed.reset();
    // A new size or new defines can alter any pixel, so the old picture is dropped and End will
    // ask for all of it.
    if (!isKept || size != glm::ivec2(width, height) || keywords != newKeywords) {
        Forget();
        size = {width, height};
        keywords = newKeywords;
    }
}

void KeptPicture::Note(const DrawList& list, std::optional<Color> clear, const PropertyBlock& globals) {
    if (lists.count == lists.all.size()) {
        lists.all.emplace_back();
    }
    List& noted = lists.all[lists.count++];
    // The notes aren't swapped in End as the lists are, so they grow on their own, though both use
    // the same index.
    if (notes.size() < lists.count) {
        notes.emplace_back();
    }
    std::vector<BatchNote>& batchNotes = notes[lists.count - 1];
    batchNotes.clear();
    noted.view = list.View();
    noted.clear = clear;
    noted.vertices.assign(list.Vertices().begin(), list.Vertices().end());
    noted.batchCount = 0;
    for (const DrawList::Batch& batch : list.Batches()) {
        if (noted.batchCount == noted.batches.size()) {
            noted.batches.emplace_back();
        }
        Batch& copy = noted.batches[noted.batchCount++];
        copy.state = batch.state;
        copy.indices.assign(batch.indices.begin(), batch.indices.end());
        copy.values.clear();
        copy.textures.clear();
        copy.shader.reset();
        copy.changesAlways = false;
        Hold(batch.state.texture, copy.textures, copy.changesAlways);
        // Without a material the values stay empty, so a changed global does not mark such a batch
        // as changed.
        if (const Material* material = batch.state.material) {
            copy.shader = material->shader;
            // The shader's text is short, and only text and effects bring one of their own.
            copy.changesAlways = copy.changesAlways || !copy.shader ||
                                 copy.shader->source.find("uTime") != std::string::npos ||
                                 copy.shader->source.find("uRealTime") != std::string::npos;
            // The order of the blocks is fixed because the values are joined into one flat vector,
            // which Compare checks position by position.
            for (const PropertyBlock* block :
                 {batch.state.properties, static_cast<const PropertyBlock*>(material), &globals}) {
                if (!block) {
                    continue;
                }
                for (const PropertyBlock::Entry& entry : block->Entries()) {
                    copy.values.push_back(entry.value);
                    // Such a value compares by its pointer alone, so the texture is also held with
                    // its revision.
                    if (const auto* texture = std::get_if<std::shared_ptr<const Texture>>(&entry.value)) {
                        Hold(texture->get(), copy.textures, copy.changesAlways);
                    }
                }
            }
        }
        // A picture laid over is drawn with its rows from the top, as the window's are.
        batchNotes.push_back(
            {.composesOver =
                 !copy.changesAlways &&
                 (batch.state.blend == BlendMode::Alpha || batch.state.blend == BlendMode::Additive) &&
                 (!copy.shader || copy.shader->source.find("gl_FragCoord") == std::string::npos)});
    }
}

std::optional<PixelBox> KeptPicture::End() {
    const std::span<const List> now = lists.Noted();
    const std::span<const List> before = kept.Noted();
    // Starts past the last list. NoteChange only ever lowers it, so changes may be found in any
    // order.
    stillUntil = Place{now.size(), 0};
    // When the counts differ, before may be shorter than now. Including all and noting the first
    // place also keeps the loop below from running, so before is not read past its end.
    if (!isKept || before.size() != now.size()) {
        IncludeAll();
        NoteChange({0, 0});
    }
    // Once all is to be drawn again, only the first change is sought further.
    for (std::size_t i = 0;
         i < now.size() && (changed != PixelBox(0, 0, size.x, size.y) || stillUntil == Place{now.size(), 0});
         ++i) {
        Compare(before[i], now[i], i);
    }
    // A list's later batches need the marks of its earlier ones, so it can't be split. A first
    // change at list 2, batch 5 moves back to list 2, batch 0.
    if (stillUntil.batch > 0 && std::ranges::any_of(now[stillUntil.list].Noted(), [](const Batch& batch) {
            return UsesStencil(batch.state);
        })) {
        stillUntil.batch = 0;
    }
    // The last picture's lists keep their storage for the next.
    std::swap(kept, lists);
    // Releases what the older picture held. Until here its textures and shaders had to live, or a
    // new one at a reused address could have passed for the old.
    lists.Empty();
    isKept = true;
    return changed;
}

// Gives up the storage as well as the contents. The next End then reports the whole picture.
void KeptPicture::Forget() {
    kept = {};
    lists = {};
    notes.clear();
    isKept = false;
}

void KeptPicture::Compare(const List& before, const List& now, std::size_t listIndex) {
    // The view places every triangle and the clear colour lies under them all, so no smaller box
    // would do.
    if (before.view != now.view || before.clear != now.clear) {
        NoteChange({listIndex, 0});
        return IncludeAll();
    }
    const std::span<const Batch> wasBatches = before.Noted();
    const std::span<const Batch> isBatches = now.Noted();
    const std::size_t common = std::min(wasBatches.size(), isBatches.size());
    // With 5 batches before and 7 now, batch 5 is the first without a partner. The shared ones are
    // still compared below, as an earlier change may lower the place further.
    if (common != isBatches.size() || common != wasBatches.size()) {
        NoteChange({listIndex, common});
        IncludeAll();
    }
    for (std::size_t i = 0; i < common; ++i) {
        const Batch& was = wasBatches[i];
        const Batch& is = isBatches[i];
        if (!(was.state == is.state) || was.values != is.values || was.textures != is.textures ||
            was.shader != is.shader || is.changesAlways || was.indices.size() != is.indices.size()) {
            NoteChange({listIndex, i});
            // Both outlines count: the old one to uncover what lay beneath, the new one to draw it
            // where it is now.
            Include(before, was, 0, was.indices.size());
            Include(now, is, 0, is.indices.size());
            continue;
        }
        bool isSame = true;
        for (std::size_t corner = 0; corner + 3 <= is.indices.size(); corner += 3) {
            const auto sameAt = [&](std::size_t at) {
                // Vertices are compared through the indices, not the indices themselves. If an
                // earlier batch grew by 4 vertices, index 8 may now be 12 and still name an equal
                // vertex.
                return IsSame(before.vertices[was.indices[at]], now.vertices[is.indices[at]]);
            };
            if (!sameAt(corner) || !sameAt(corner + 1) || !sameAt(corner + 2)) {
                NoteChange({listIndex, i});
                Include(before, was, corner, corner + 3);
                Include(now, is, corner, corner + 3);
                isSame = false;
            }
        }
        // The only place that clears isChanged, reached only when state, values, textures and
        // shader all matched.
        notes[listIndex][i].isChanged = !isSame;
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
        const Vec2 position = list.vertices[batch.indices[corner]].position;
        min = glm::min(min, position);
        max = glm::max(max, position);
    }
    const Vec2 scale = Vec2(size) / list.view.Size();
    // With a view 20 wide from -10 and 200 pixels, the scale is 10. A triangle from x 0.33 to 1.27
    // lies at 103.3 to 112.7 and gives 102 to 114.
    const Vec2 low = glm::floor((min - list.view.Min()) * scale) - 1.0f;
    const Vec2 high = glm::ceil((max - list.view.Min()) * scale) + 1.0f;
    // Positions that aren't finite, or an empty view, can end up here. No box can be trusted then,
    // so everything is redrawn.
    if (glm::any(glm::isnan(low)) || glm::any(glm::isnan(high))) {
        return IncludeAll();
    }
    const Vec2 limit(size);
    const PixelBox box(glm::clamp(low, Vec2(0), limit), glm::clamp(high, Vec2(0), limit));
    if (box.x >= box.z || box.y >= box.w) {
        return;  // Out of the picture.
    }
    // One box holds all changes, so two small ones in opposite corners of the picture also take in
    // everything between them.
    changed = changed ? PixelBox(std::min(changed->x, box.x), std::min(changed->y, box.y),
                                 std::max(changed->z, box.z), std::max(changed->w, box.w))
                      : box;
}

}  // namespace engine
