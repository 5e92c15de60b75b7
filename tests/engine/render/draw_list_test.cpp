#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include "engine/render/sprite.h"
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

// A silhouette of eleven columns, 10 units apart, rising to a peak in the middle. Drawn 1,000 pixels wide,
// every column is kept; drawn 200 wide, the columns of 20 pixels are joined into ones of at least 64, each
// reaching as high and as low as the columns inside the spans beside it: the strip holds the finer one, and
// its texture coordinates are the sprite's as before.
TEST(DrawList, JoinsTheColumnsOfASilhouetteDrawnSmallIntoAStripThatHoldsThemAll) {
    Sprite sprite;
    sprite.texture = Texture::RenderTarget(1, 1);
    sprite.size = {100, 50};
    sprite.pivot = {0, 0};
    for (int i = 0; i <= 10; ++i) {
        const float x = float(i) / 10;
        sprite.silhouette.push_back(
            {x, 0.1f + 0.05f * float(i % 2), std::max(0.3f, 1 - 1.6f * std::abs(x - 0.5f))});
    }
    const auto strip = [&](int pixels) {
        DrawList list;
        list.Begin({0, 0, 100, 100}, pixels, pixels);
        list.AddSprite(sprite, {}, {});
        std::vector<Vec2> corners;
        for (const DrawList::PackedVertex& vertex : list.Vertices()) {
            EXPECT_NEAR(vertex.uv.x, vertex.position.x / 100, 1e-6f);
            EXPECT_NEAR(vertex.uv.y, vertex.position.y / 50, 1e-6f);
            corners.push_back(vertex.position);
        }
        return corners;
    };
    const std::vector<Vec2> large = strip(1000);
    ASSERT_EQ(large.size(), 22u);
    for (std::size_t i = 0; i < sprite.silhouette.size(); ++i) {
        EXPECT_LT(Length(large[2 * i] - Vec2(10.0f * float(i), 50 * sprite.silhouette[i].bottom)), 1e-4f)
            << i;
        EXPECT_LT(Length(large[2 * i + 1] - Vec2(10.0f * float(i), 50 * sprite.silhouette[i].top)), 1e-4f)
            << i;
    }

    const std::vector<Vec2> small = strip(200);
    ASSERT_EQ(small.size(), 8u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(small[2 * k].x, (std::array{0.0f, 40.0f, 80.0f, 100.0f})[k], 1e-4f);
    }
    for (std::size_t i = 0; i < sprite.silhouette.size(); ++i) {
        const float x = 10.0f * float(i);
        std::size_t k = 0;
        while (k + 2 < 4 && small[2 * k + 2].x < x) {
            ++k;
        }
        const float along = (x - small[2 * k].x) / (small[2 * k + 2].x - small[2 * k].x);
        EXPECT_LE(Lerp(small[2 * k].y, small[2 * k + 2].y, along), 50 * sprite.silhouette[i].bottom + 1e-4f)
            << x;
        EXPECT_GE(Lerp(small[2 * k + 1].y, small[2 * k + 3].y, along), 50 * sprite.silhouette[i].top - 1e-4f)
            << x;
    }
}

// A sky of two opaque bands, a band of far sea, and a sea whose two columns stand on a body quad: the
// columns' feet meet the body's top in the middle of its edge, so the sea is proved to fill only what lies
// below it.
void AddSeaAndSky(DrawList& list, BlendMode skyBlend, float crack) {
    for (const float y : {20.0f, 60.0f}) {
        list.AddRect({-10, y, 120, 40}, {.blend = skyBlend});
    }
    list.AddRect({-10, -5, 120, 25}, {.blend = BlendMode::Opaque});
    const std::vector<Vertex> sea{{{-10, -50}}, {{110, -50}}, {{110, 0}}, {{-10, 0}},
                                  {{50, 0}},    {{-10, 3}},   {{50, 8}},  {{110, 4}}};
    // The body's diagonal runs from corner 0 to 2; its second triangle ends it at a copy of corner 2, moved
    // by `crack`, as a corner computed twice in two ways may be.
    std::vector<Vertex> cracked = sea;
    cracked.push_back({{110, crack}});
    const std::vector<std::uint32_t> triangles{0, 1, 2, 0, 8, 3, 3, 4, 6, 3, 6, 5, 4, 2, 7, 4, 7, 6};
    list.AddTriangles(cracked, triangles, {.blend = BlendMode::Opaque});
}

TEST(DrawList, ProvesWhenOpaqueGeometryHidesTheWholeView) {
    struct Case {
        const char* what;
        Rect view;
        BlendMode skyBlend = BlendMode::Opaque;
        float crack = 0;
        bool isSealedFirst = false;
        bool covers;
    };
    for (const Case& c : std::vector<Case>{
             {.what = "the view the battle shows", .view = {0, -40, 100, 140}, .covers = true},
             {.what = "shaken within the sky", .view = {8, -42, 100, 140}, .covers = true},
             {.what = "shaken past the sky's side", .view = {12, -40, 100, 140}, .covers = false},
             {.what = "zoomed out below the sea", .view = {-5, -55, 110, 154}, .covers = false},
             {.what = "a sky that blends",
              .view = {0, -40, 100, 140},
              .skyBlend = BlendMode::Alpha,
              .covers = false},
             {.what = "a crack in the sea", .view = {0, -40, 100, 140}, .crack = 1e-4f, .covers = false},
             {.what = "all drawn after the opaque pass",
              .view = {0, -40, 100, 140},
              .isSealedFirst = true,
              .covers = false},
         }) {
        DrawList list;
        list.Begin(c.view, 100, 140);
        if (c.isSealedFirst) {
            list.Seal();
        }
        AddSeaAndSky(list, c.skyBlend, c.crack);
        EXPECT_EQ(list.CoversView(), c.covers) << c.what;
    }
}

TEST(DrawList, LeavesOutWhatLaterOpaqueGeometryHidesAllAcross) {
    const auto sky = Texture::RenderTarget(1, 1);
    const auto cloud = Texture::RenderTarget(1, 1);
    const auto boat = Texture::RenderTarget(1, 1);
    const glm::ivec4 all(0, 0, 100, 100);
    const glm::ivec4 aboveTheSea(0, 40, 100, 100);
    const glm::ivec4 aboveTheFloor(0, 20, 100, 100);
    struct Case {
        bool acrossSeal;
        std::vector<glm::ivec4> scissors;
    };
    for (const Case& c : std::vector<Case>{
             {false,
              {
                  aboveTheSea,                 // the sky
                  aboveTheSea,                 // a cloud
                  glm::ivec4(0, 30, 100, 30),  // what only the sea's rows show: nothing
                  all,                         // the mask's shape, which marks the stencil
                  all,                         // and unmarks it
                  all,                         // the sea
                  all,                         // the island
                  aboveTheFloor,               // a boat after the opaque pass
                  all,                         // the ground
                  all,                         // what comes after it
              }},
             {true,
              {aboveTheSea, aboveTheSea, glm::ivec4(0, 30, 100, 30), all, all, aboveTheFloor, aboveTheFloor,
               aboveTheFloor, all, all}},
         }) {
        DrawList list;
        list.Begin({0, 0, 100, 100}, 100, 100);
        list.AddRect({0, 0, 100, 100}, {.texture = sky.get(), .blend = BlendMode::Opaque});
        list.AddRect({0, 50, 100, 20}, {.texture = cloud.get()});
        list.PushClip({0, 0, 100, 30});
        list.AddRect({20, 10, 10, 10}, {.texture = cloud.get(), .blend = BlendMode::Additive});
        list.PopClip();
        list.BeginMask();
        list.AddRect({0, 0, 100, 100}, {.texture = boat.get()});
        list.EndMask();
        list.PopMask();
        // The sea fills the rows below 40 all across; an island above it fills only some of each row.
        list.AddRect({-10, 0, 120, 40}, {.blend = BlendMode::Opaque});
        list.AddRect({40, 40, 20, 20}, {.texture = boat.get(), .blend = BlendMode::Opaque});
        list.Seal();
        list.AddRect({0, 0, 100, 100}, {.texture = boat.get()});
        // A ground's fill, fanned from a corner of its foot: every triangle reaches its wavy top, the
        // lowest of which is at 20.
        const std::vector<Vertex> ground{{{-10, -10}}, {{110, -10}}, {{110, 21}},
                                         {{60, 25}},   {{30, 20}},   {{-10, 22}}};
        const std::vector<std::uint32_t> fan{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5};
        list.AddTriangles(ground, fan, {.texture = cloud.get(), .blend = BlendMode::Opaque});
        list.AddRect({0, 0, 100, 100}, {.texture = sky.get()});
        list.HideCovered(c.acrossSeal);

        std::vector<glm::ivec4> scissors;
        for (const DrawList::Batch& batch : list.Batches()) {
            scissors.push_back(batch.state.scissor);
        }
        EXPECT_EQ(scissors, c.scissors) << (c.acrossSeal ? "across the seal" : "each part by itself");
    }
}

}  // namespace
}  // namespace engine
