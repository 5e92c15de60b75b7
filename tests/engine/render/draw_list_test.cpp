#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include "engine/render/texture.h"

namespace engine {
namespace {

TEST(DrawList, JoinsAnEarlierBatchOnlyWhenNothingBetweenOverlaps) {
    const auto plate = Texture::RenderTarget(1, 1);
    const auto label = Texture::RenderTarget(1, 1);
    DrawList list;
    list.Begin({0, 0, 100, 100}, 100, 100);
    for (const float x : {0.0f, 30.0f, 60.0f}) {
        list.AddRect({x, 0, 20, 20}, {plate.get()});
        list.AddRect({x + 5, 5, 10, 10}, {label.get()});
    }
    list.AddRect({0, 50, 20, 20}, {.texture = plate.get(), .blend = BlendMode::Additive});
    EXPECT_EQ(list.Batches().size(), 2u);

    list.AddRect({36, 6, 2, 2}, {plate.get()});
    ASSERT_EQ(list.Batches().size(), 3u);
    EXPECT_EQ(list.Batches().back().state.texture, plate.get());
}

TEST(DrawList, DropsWhatCannotBeSeenAndRefusesBrokenMeshes) {
    DrawList list;
    list.Begin({0, 0, 100, 100}, 100, 100);
    list.AddRect({101, 0, 10, 10}, {});
    list.AddRect({NAN, 0, 10, 10}, {});
    list.AddRect({0, 0, 10, 10}, {.tint = Color::Clear()});
    list.PushClip({0, 0, 20, 20});
    list.AddRect({30, 30, 10, 10}, {});
    list.PushClip({50, 50, 20, 20});
    list.AddRect({0, 0, 100, 100}, {});
    list.CloseScopes();
    EXPECT_TRUE(list.Batches().empty());
    EXPECT_TRUE(list.Vertices().empty());

    EXPECT_THROW(list.AddTriangles(std::vector<Vertex>(3), std::vector<std::uint32_t>{0, 1, 3}, {}),
                 std::out_of_range);
}

}  // namespace
}  // namespace engine
