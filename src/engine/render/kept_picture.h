#pragma once

#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

// Pixels of a target: left, bottom, right and top, the right and top outside.
using PixelBox = glm::ivec4;

// Remembers what the last picture drew, list by list in drawing order, and finds the pixels that the next
// one must draw again: those that any triangle, state, texture or shader value that changed may touch.
// Every other pixel would come out the same, for a pixel's colour depends only on what is drawn over it and
// in what order. What it remembers holds the textures and shaders it saw, so that no other can take their
// address; `Forget` lets them go.
class KeptPicture {
public:
    // A place in the drawing order: before the batch `batch` of the `list`th list noted, that list's clear
    // done unless `batch` is 0.
    struct Place {
        std::size_t list = 0;
        std::size_t batch = 0;

        auto operator<=>(const Place&) const = default;
    };

    // What the comparison found of one batch of a list noted.
    struct BatchNote {
        bool isChanged = true;  // Since the last picture, or unknown, as in the first.
        // Whether the batch, drawn into a clear picture of its own that is then laid over what lies under it,
        // gives what drawing it straight gives: it is blended over or adds light, with a shader that reads
        // neither the time nor where its pixel lies, from no render target.
        bool composesOver = false;
    };

    // Starts comparing a picture of that many pixels; `keywords` are the shaders' defines.
    void Begin(int width, int height, const std::set<std::string>& keywords);
    // The next list, and the colour it is drawn over, if its camera clears.
    void Note(const DrawList& list, std::optional<Color> clear, const PropertyBlock& globals);
    // Ends the comparison: the pixels to draw again, none if nothing changed. The picture is kept from
    // here on.
    std::optional<PixelBox> End();
    // After `End`: how far the picture is drawn as the last one was, everywhere; the end of the last list
    // if nothing changed. What the lists draw up to there can be kept as a picture of its own. A list that
    // marks pixels for its later batches is the same whole or not at all.
    Place StillUntil() const { return stillUntil; }
    // The place after the last list kept.
    Place AfterAll() const { return {kept.count, 0}; }
    // After `End`: of each batch of the `list`th list noted, in order.
    std::span<const BatchNote> BatchNotes(std::size_t list) const { return notes.at(list); }
    void Forget();

private:
    struct Batch {
        DrawList::State state;
        std::vector<std::uint32_t> indices;        // Into its list's vertices, three a triangle.
        std::vector<PropertyBlock::Value> values;  // Of a shader of its own: the material's, the
                                                   // renderer's and the globals'.
        std::vector<std::pair<std::shared_ptr<const Texture>, int>> textures;  // With their revisions.
        std::shared_ptr<const Shader> shader;
        bool changesAlways = false;  // Its shader reads the time, or it samples a render target.
    };
    // Copied from a list as it was drawn. A list and its batches keep their storage from one picture to the
    // next, so that noting a picture costs copies of memory alone; those past `batchCount` hold nothing but
    // that storage.
    struct List {
        Rect view;
        std::optional<Color> clear;
        std::vector<DrawList::PackedVertex> vertices;
        std::vector<Batch> batches;
        std::size_t batchCount = 0;

        std::span<const Batch> Noted() const { return {batches.data(), batchCount}; }
    };
    // Lists noted, followed by those kept for their storage.
    struct Lists {
        std::vector<List> all;
        std::size_t count = 0;

        std::span<const List> Noted() const { return {all.data(), count}; }
        // Lets go of what the lists hold but their storage.
        void Empty();
    };

    void Compare(const List& before, const List& now, std::size_t listIndex);
    void NoteChange(Place place) { stillUntil = std::min(stillUntil, place); }
    void Include(const List& list, const Batch& batch, std::size_t firstCorner, std::size_t endCorner);
    void IncludeAll() { changed = PixelBox(0, 0, size.x, size.y); }

    glm::ivec2 size{0, 0};
    std::set<std::string> keywords;
    Lists kept;  // What the last picture drew; none before the first.
    Lists lists;
    std::vector<std::vector<BatchNote>> notes;  // Of the lists noted, and then of those kept; storage kept.
    bool isKept = false;
    std::optional<PixelBox> changed;
    Place stillUntil;
};

}  // namespace engine
