#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/kept_picture.h"

namespace engine {

// The pixels that the list's batches from `first` up to but not including `last` may touch, as a few upright
// boxes of the target that do not overlap: each batch's extents a pixel wider on each side, inside its
// scissor and the target, those that overlap joined. Empty where they draw nothing.
std::vector<PixelBox> DrawnBoxes(const DrawList& list, glm::ivec2 targetSize, std::size_t first,
                                 std::size_t last);

// Batches of a list that are drawn once into a clear picture of their own and laid over what lies under them,
// picture after picture, until they change: an interface over a scene that moves. Premultiplied "over" and
// added light compose, so that the picture laid over gives what drawing the batches straight gives, up to the
// rounding of 8 bits a channel. It keeps the heaviest run of the list's batches that have stood still for a
// few pictures and are so drawn; those before the run are drawn straight first and those after it straight
// over the picture, which keeps the list's order. What it remembers holds the textures and shaders that the
// list was drawn with (`KeptPicture`); `Forget` lets them go, and its picture too.
class KeptLayer {
public:
    enum class Use {
        Straight,  // All of the list drawn straight: no batch may be kept now.
        Draw,      // The batches of `Run` drawn into `Picture`, over clear inside `Boxes`, and laid over.
        LayOver,   // The picture holds the batches of `Run` as they are, and is only laid over.
    };
    // Pictures in a row that a batch must stand still for before it is kept: a batch that changes now and
    // then would be drawn into the picture as often as onto the target, and laid over besides.
    static constexpr int SteadyPictures = 2;

    // Compares the list, to be drawn on a target of that many pixels, with the one noted last; the picture is
    // made where it must be. After `Use::Draw` the run is taken as drawn: `Forget` if drawing it fails.
    Use Note(const DrawList& list, glm::ivec2 targetSize, const std::set<std::string>& keywords,
             const PropertyBlock& globals);
    // The batches kept, from the first up to but not including the second.
    std::pair<std::size_t, std::size_t> Run() const { return run; }
    // The pixels to lay over, those that the run may touch.
    const std::vector<PixelBox>& Boxes() const { return boxes; }
    // Of the target's size, rows from the top as the window's, sampled texel by texel; none while nothing is
    // kept.
    const std::shared_ptr<Texture>& Picture() const { return picture; }
    void Forget();

private:
    void DropPicture();

    KeptPicture kept;
    std::vector<int> stillFor;  // Pictures in a row that each batch of the list has stood still.
    std::pair<std::size_t, std::size_t> run{0, 0};
    std::shared_ptr<Texture> picture;
    std::vector<PixelBox> boxes;
};

}  // namespace engine
