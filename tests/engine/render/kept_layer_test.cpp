/*
 * Checks which pixels a draw list touches, and which run of unchanged batches a kept layer stores
 * as a picture of its own. The first test asks for boxes straight from one list. The fixture hands
 * one layer a series of nearly equal lists; the layer compares each with what it noted before, so
 * the expected answers hold only in the order given.
 */
#include "engine/render/kept_layer.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"

namespace engine {
namespace {

using Use = KeptLayer::Use;
using Kept = std::pair<std::size_t, std::size_t>;

// Each call gives a new object with the same opaque white pixel, so rectangles drawn with two of
// them fall into separate batches though they look alike.
std::shared_ptr<Texture> Plain() {
    return Texture::FromBitmap({1, 1, 4, {255, 255, 255, 255}});
}

// A view of 100 by 100 pixels, a world unit a pixel.
DrawList Begun() {
    DrawList list;
    list.Begin({0, 0, 100, 100}, 100, 100);
    return list;
}

TEST(DrawnBoxes, JoinsTheBoxesThatOverlapAndKeepsToTheScissor) {
    const std::shared_ptr<Texture> a = Plain();
    const std::shared_ptr<Texture> b = Plain();
    const std::shared_ptr<Texture> c = Plain();
    DrawList list = Begun();
    list.AddRect({10, 10, 10, 10}, {.texture = a.get()});
    list.AddRect({60, 60, 5, 5}, {.texture = b.get()});
    list.AddRect({15, 15, 10, 10}, {.texture = c.get(), .blend = BlendMode::Additive});
    list.PushClip({80, 0, 5, 5});
    list.AddRect({80, 0, 10, 10}, {.texture = a.get()});
    list.PopClip();
    list.AddRect({95, 95, 20, 20}, {.texture = a.get(), .blend = BlendMode::Multiply});

    // A pixel wider than each rectangle on every side, inside the target.
    std::vector<PixelBox> boxes = DrawnBoxes(list, {100, 100}, 0, list.Batches().size());
    std::ranges::sort(boxes, [](const PixelBox& x, const PixelBox& y) { return x.x < y.x; });
    // The first and third rectangles span 10 to 20 and 15 to 25, so widened by a pixel they join
    // as 9 to 26. The clipped one would span 79 to 91 but is cut to the scissor's 80 to 85, and
    // the last ends at 100 instead of 116.
    EXPECT_EQ(boxes,
              (std::vector<PixelBox>{{9, 9, 26, 26}, {59, 59, 66, 66}, {80, 0, 85, 5}, {94, 94, 100, 100}}));
    EXPECT_EQ(DrawnBoxes(list, {100, 100}, 1, 2), (std::vector<PixelBox>{{59, 59, 66, 66}}));
    EXPECT_TRUE(DrawnBoxes(Begun(), {100, 100}, 0, 1).empty());
}

// An interface of four batches: a pointer that moves at every picture, a large plate, a shade that multiplies
// what lies under it, which cannot be kept, and a small badge.
class Interface : public testing::Test {
protected:
    Use Picture(float pointerX) {
        DrawList list = Begun();
        list.AddRect({pointerX, 0, 5, 5}, {.texture = pointer.get()});
        list.AddRect({0, 50, 100, 40}, {.texture = plate.get()});
        list.AddRect({0, 0, 100, 100}, {.texture = shade.get(), .blend = BlendMode::Multiply});
        list.AddRect({90, 90, 5, 5}, {.texture = badge.get()});
        // The runs expected below are batch numbers, which hold only while no two rectangles share
        // a batch.
        EXPECT_EQ(list.Batches().size(), 4u);
        return layer.Note(list, {100, 100}, keywords, globals);
    }

    const std::shared_ptr<Texture> pointer = Plain();
    const std::shared_ptr<Texture> plate = Plain();
    const std::shared_ptr<Texture> shade = Plain();
    const std::shared_ptr<Texture> badge = Plain();
    PropertyBlock globals;
    std::set<std::string> keywords;
    KeptLayer layer;
};

TEST_F(Interface, KeepsTheHeaviestRunOfBatchesThatStandStillUntilItChanges) {
    constexpr Kept Plate{1, 2};
    constexpr Kept Badge{3, 4};
    const struct {
        const char* picture;
        bool editsPlate;
        Use use;
        Kept run;
    } pictures[] = {
        {"the first", false, Use::Straight, {0, 0}},
        {"the second, all still for one picture", false, Use::Straight, {0, 0}},
        {"the third", false, Use::Draw, Plate},
        {"the fourth", false, Use::LayOver, Plate},
        {"with the plate's page changed", true, Use::Draw, Badge},
        {"with the plate still for one picture", false, Use::LayOver, Badge},
        {"with the plate still", false, Use::Draw, Plate},
        {"after", false, Use::LayOver, Plate},
    };
    float pointerX = 0;
    for (const auto& picture : pictures) {
        if (picture.editsPlate) {
            // The texture stays the same object and only its contents count as changed, so the
            // plate must stand still anew before it is kept; until then the badge takes its place.
            plate->Edit();
        }
        EXPECT_EQ(Picture(pointerX += 5), picture.use) << picture.picture;
        if (picture.use != Use::Straight) {
            EXPECT_EQ(layer.Run(), picture.run) << picture.picture;
            ASSERT_TRUE(layer.Picture()) << picture.picture;
            EXPECT_EQ(layer.Picture()->Width(), 100);
        } else {
            EXPECT_FALSE(layer.Picture()) << picture.picture;
        }
    }
    // The plate spans 50 to 90 in height, widened to 49 and 91, while its sides are held at the
    // target's 0 and 100.
    EXPECT_EQ(layer.Boxes(), (std::vector<PixelBox>{{0, 49, 100, 91}}));

    // A target of another size, and a layer forgotten, are compared with nothing.
    EXPECT_EQ(layer.Note(Begun(), {50, 50}, keywords, globals), Use::Straight);
    layer.Forget();
    EXPECT_EQ(Picture(pointerX += 5), Use::Straight);
}

}  // namespace
}  // namespace engine
