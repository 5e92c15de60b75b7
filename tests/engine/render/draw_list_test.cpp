#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <utility>
#include <vector>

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

    // An opaque quad with a corner that is not a number proves no cover, and is done with.
    const std::array<Vertex, 4> broken{Vertex{{0, 0}}, Vertex{{NAN, 0}}, Vertex{{100, 100}},
                                       Vertex{{0, 100}}};
    list.AddQuad(broken, {.blend = BlendMode::Opaque});
    EXPECT_FALSE(list.CoversView());
}

// A silhouette of eleven columns, 10 units apart, rising to a peak in the middle. Drawn 1,000 pixels wide,
// every column is kept; drawn 200 wide, the columns of 20 pixels are joined into ones of at least 64: the
// strip holds the finer one, and its texture coordinates are the sprite's as before. The outer columns come
// down to what the columns beside them need rather than reach the peak.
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
    float area = 0;
    for (std::size_t k = 0; k + 1 < 4; ++k) {
        const float height = small[2 * k + 1].y - small[2 * k].y;
        const float nextHeight = small[2 * k + 3].y - small[2 * k + 2].y;
        area += (small[2 * k + 2].x - small[2 * k].x) * (height + nextHeight) / 2;
    }
    // Each kept column reaching as high and as low as every column in the spans beside it: 3,860.
    EXPECT_LT(area, 3500);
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

// Whether the point lies inside the polygon, by the crossings of a ray to its right.
bool IsInside(std::span<const Vec2> polygon, Vec2 point) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[j];
        if ((a.y > point.y) != (b.y > point.y) &&
            point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y)) {
            inside = !inside;
        }
    }
    return inside;
}

// A ground's fill with a wavy top, fanned from a corner of its foot, and a turned decal of four triangles
// over its edge, whose values are each a straight function of position.
TEST(DrawList, CutsWhatIsDrawnInsideTheMarksToThemWithoutGapsOrOverlaps) {
    const std::vector<Vec2> outline{{-5, -5},       {105, -5},      {105, 40.3f},   {80.7f, 55.2f},
                                    {61.3f, 47.9f}, {40.2f, 62.6f}, {20.9f, 50.1f}, {-5, 44.4f}};
    std::vector<Vertex> ground;
    std::vector<std::uint32_t> fan;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        ground.push_back({outline[i]});
        if (i >= 2) {
            fan.insert(fan.end(), {0, std::uint32_t(i - 1), std::uint32_t(i)});
        }
    }
    const auto uv = [](Vec2 p) {
        return Vec2(0.01f * p.x + 0.002f * p.y, 0.3f - 0.004f * p.x + 0.01f * p.y);
    };
    const auto red = [](Vec2 p) { return p.x / 120; };
    const float turn = 0.3f;
    const Vec2 across = Vec2(std::cos(turn), std::sin(turn)) * 20.0f;
    const Vec2 up = Vec2(-std::sin(turn), std::cos(turn)) * 16.0f;
    const Vec2 origin(31.3f, 44.1f);
    std::vector<Vertex> decal;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Vec2 p = origin + across * float(column) + up * float(row);
            decal.push_back({p, uv(p), {red(p), 0.5f, 0, 1}, {p.y, p.x}});
        }
    }
    const std::vector<std::uint32_t> cells{0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4};
    const std::vector<Vec2> decalOutline{origin, origin + 2.0f * across, origin + 2.0f * across + up,
                                         origin + up};

    DrawList list;
    list.Begin({0, 0, 100, 100}, 100, 100);
    list.SetMasking(Masking::Write);
    list.AddTriangles(ground, fan, {.blend = BlendMode::Opaque});
    list.SetMasking(Masking::Inside);
    list.AddTriangles(decal, cells, {});
    ASSERT_EQ(list.Batches().size(), 2u);
    const std::vector<std::uint32_t>& pieces = list.Batches()[1].indices;
    const auto at = [&](std::uint32_t index) { return list.Vertices()[index].position; };
    const auto isShown = [&](Vec2 p) { return IsInside(outline, p) && IsInside(decalOutline, p); };

    // Every point of the decal on the ground lies in one piece, every other point in none.
    int wrong = 0;
    int shown = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x) {
            const Vec2 p = (Vec2(x, y) + Vec2(0.5037f, 0.4961f)) * 0.5f;
            int over = 0;
            for (std::size_t i = 0; i < pieces.size(); i += 3) {
                const Vec2 a = at(pieces[i]);
                const Vec2 b = at(pieces[i + 1]);
                const Vec2 c = at(pieces[i + 2]);
                const auto side = [&](Vec2 from, Vec2 to) {
                    return (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
                };
                const float ab = side(a, b);
                const float bc = side(b, c);
                const float ca = side(c, a);
                over += (ab > 0 && bc > 0 && ca > 0) || (ab < 0 && bc < 0 && ca < 0) ? 1 : 0;
            }
            shown += isShown(p) ? 1 : 0;
            wrong += over != (isShown(p) ? 1 : 0) ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(shown, 1000);

    // Pieces meet at the very same corners: an edge that no other piece shares, the other way round, is
    // an edge of what is shown.
    std::map<std::pair<std::pair<float, float>, std::pair<float, float>>, int> edges;
    for (std::size_t i = 0; i < pieces.size(); i += 3) {
        for (std::size_t k = 0; k < 3; ++k) {
            const Vec2 from = at(pieces[i + k]);
            const Vec2 to = at(pieces[i + (k + 1) % 3]);
            const std::pair key{std::pair(from.x, from.y), std::pair(to.x, to.y)};
            const std::pair reverse{key.second, key.first};
            edges[std::min(key, reverse)] += key < reverse ? 1 : -1;
        }
    }
    for (const auto& [edge, count] : edges) {
        if (count == 0) {
            continue;
        }
        const Vec2 from(edge.first.first, edge.first.second);
        const Vec2 to(edge.second.first, edge.second.second);
        const Vec2 middle = (from + to) * 0.5f;
        const Vec2 normal = glm::normalize(Vec2(from.y - to.y, to.x - from.x)) * 0.01f;
        EXPECT_NE(isShown(middle + normal), isShown(middle - normal))
            << "an open edge inside, from " << from.x << "," << from.y << " to " << to.x << "," << to.y;
    }

    for (const std::uint32_t index : pieces) {
        const DrawList::PackedVertex& vertex = list.Vertices()[index];
        const Vec2 p = vertex.position;
        EXPECT_NEAR(vertex.uv.x, uv(p).x, 1e-4f);
        EXPECT_NEAR(vertex.uv.y, uv(p).y, 1e-4f);
        EXPECT_NEAR(vertex.custom.x, p.y, 1e-3f);
        EXPECT_NEAR(vertex.custom.y, p.x, 1e-3f);
        EXPECT_NEAR(vertex.color[0], red(p) * 255, 1.01f);
        EXPECT_EQ(vertex.color[1], 128);
        EXPECT_EQ(vertex.color[3], 255);
    }
}

// The marks, like the stencil's, lie only inside the clip that the marking geometry was drawn in; and a
// list marks nothing of the one before it.
TEST(DrawList, MarksOnlyInsideTheClipAndOnlyForItsOwnPicture) {
    DrawList list;
    list.Begin({0, 0, 100, 100}, 100, 100);
    list.SetMasking(Masking::Write);
    list.PushClip({10.3f, 0, 40, 100});
    list.AddRect({0, 0, 100, 100}, {});
    list.PopClip();
    list.SetMasking(Masking::Inside);
    list.AddRect({0, 20, 100, 10}, {});
    ASSERT_EQ(list.Batches().size(), 2u);
    float low = 100;
    float high = 0;
    for (const std::uint32_t index : list.Batches()[1].indices) {
        low = std::min(low, list.Vertices()[index].position.x);
        high = std::max(high, list.Vertices()[index].position.x);
    }
    // Within the clip's pixels, as the scissor keeps them.
    EXPECT_EQ(low, 10);
    EXPECT_EQ(high, 50);

    list.Begin({0, 0, 100, 100}, 100, 100);
    list.SetMasking(Masking::Inside);
    list.AddRect({0, 0, 100, 100}, {});
    EXPECT_TRUE(list.Batches().empty());
}

// A picture whose marks and decals are those of the last takes up its pieces; one whose ground has changed
// is cut afresh, and each is what a list drawing it first would give.
TEST(DrawList, TakesUpTheLastPicturesPiecesOnlyWhileTheMarksAndWhatIsCutStayAsTheyWere) {
    const auto draw = [](DrawList& list, float groundTop, float decalX) {
        list.Begin({0, 0, 100, 100}, 100, 100);
        list.SetMasking(Masking::Write);
        const std::vector<Vertex> ground{{{0, 0}}, {{100, 0}}, {{100, groundTop}}, {{0, 40}}};
        list.AddTriangles(ground, std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}, {});
        list.SetMasking(Masking::Inside);
        list.AddRect({decalX, 30, 20.5f, 20.5f}, {.tint = {1, 0.5f, 0, 0.8f}});
        list.AddRect({decalX + 30, 35, 10, 10}, {});
        std::vector<DrawList::PackedVertex> drawn;
        for (const std::uint32_t index : list.Batches().back().indices) {
            drawn.push_back(list.Vertices()[index]);
        }
        return drawn;
    };
    const auto same = [](const std::vector<DrawList::PackedVertex>& a,
                         const std::vector<DrawList::PackedVertex>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0;
    };
    DrawList kept;
    DrawList made;
    for (const auto& [groundTop, decalX] : std::vector<std::pair<float, float>>{
             {45.3f, 20}, {45.3f, 20}, {47.9f, 20}, {47.9f, 20}, {47.9f, 21.1f}, {45.3f, 20}}) {
        DrawList fresh;
        const std::vector<DrawList::PackedVertex> expected = draw(fresh, groundTop, decalX);
        EXPECT_FALSE(expected.empty());
        EXPECT_TRUE(same(draw(kept, groundTop, decalX), expected)) << groundTop << ", " << decalX;
        std::swap(kept, made);  // As the painter keeps what it made for a camera.
    }
}

// The corners of every triangle the list draws, batch by batch, in the order drawn.
std::vector<std::array<Vec2, 3>> TrianglesOf(const DrawList& list) {
    std::vector<std::array<Vec2, 3>> found;
    for (const DrawList::Batch& batch : list.Batches()) {
        for (std::size_t at = 0; at < batch.indices.size(); at += 3) {
            found.push_back({list.Vertices()[batch.indices[at]].position,
                             list.Vertices()[batch.indices[at + 1]].position,
                             list.Vertices()[batch.indices[at + 2]].position});
        }
    }
    return found;
}

// A wavy line 1,000 units long across a view 100 wide, and a ring round the view: what the view shows of the
// line is every triangle of it that reaches into the view, in the order drawn with a view that shows it all,
// and every vertex stays; of the ring nothing is left.
TEST(DrawList, LeavesOutTheStretchesOfAStrokeThatLieBesideTheView) {
    std::vector<StrokePoint> line;
    for (int i = 0; i <= 100; ++i) {
        line.push_back({Vec2(-450.0f + 10.0f * float(i), 50.0f + 30.0f * std::sin(0.7f * float(i))), 3});
    }
    const Rect view{0, 0, 100, 100};
    for (const bool isSmooth : {true, false}) {
        DrawList whole;
        whole.Begin({-1000, -1000, 2000, 2000}, 2000, 2000);
        whole.AddStroke(line, {.isSmooth = isSmooth}, {});
        std::vector<std::array<Vec2, 3>> shown;
        for (const auto& triangle : TrianglesOf(whole)) {
            const Vec2 min = glm::min(glm::min(triangle[0], triangle[1]), triangle[2]);
            const Vec2 max = glm::max(glm::max(triangle[0], triangle[1]), triangle[2]);
            if (min.x < view.XMax() && max.x > view.x && min.y < view.YMax() && max.y > view.y) {
                shown.push_back(triangle);
            }
        }
        DrawList list;
        list.Begin(view, 100, 100);
        list.AddStroke(line, {.isSmooth = isSmooth}, {});
        const auto kept = TrianglesOf(list);
        EXPECT_LT(kept.size(), TrianglesOf(whole).size() / 5);
        const Rect all = *whole.DrawnRect();
        EXPECT_EQ(list.DrawnRect(),
                  Rect::FromMinMax(glm::max(all.Min(), view.Min()), glm::min(all.Max(), view.Max())))
            << "bounded as the whole stroke is";
        std::size_t next = 0;
        for (const auto& triangle : shown) {
            while (next < kept.size() && kept[next] != triangle) {
                ++next;
            }
            ASSERT_LT(next, kept.size())
                << "a triangle that the view shows was left out (smooth " << isSmooth << ")";
            ++next;
        }
    }

    DrawList list;
    list.Begin(view, 100, 100);
    const std::vector<StrokePoint> ring{{{-50, -50}, 4}, {{150, -50}, 4}, {{150, 150}, 4}, {{-50, 150}, 4}};
    list.AddStroke(ring, {.isLoop = true}, {});
    EXPECT_TRUE(list.Batches().empty());
}

TEST(DrawList, LeavesOutTheTrianglesOfAMeshThatLieBesideTheClip) {
    // A band of 30 quads from x = -100 to 200, wider left of the view, and a long triangle across the view,
    // whose corners all lie outside it.
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    for (std::uint32_t i = 0; i <= 30; ++i) {
        const float x = -100.0f + 10.0f * float(i);
        vertices.push_back({{x, x < 0 ? 10.0f : 40.0f}});
        vertices.push_back({{x, x < 0 ? 90.0f : 60.0f}});
        if (i > 0) {
            const std::uint32_t at = 2 * i;
            indices.insert(indices.end(), {at - 2, at, at + 1, at - 2, at + 1, at - 1});
        }
    }
    const auto across = std::uint32_t(vertices.size());
    vertices.insert(vertices.end(), {Vertex{{-50, -50}}, Vertex{{150, 20}}, Vertex{{-50, 150}}});
    indices.insert(indices.end(), {across, across + 1, across + 2});

    // In the view, and in a clip inside it: the quads from x = 0 to 100, and from 20 to 30, and the long
    // triangle.
    for (const auto& [clip, quads] :
         {std::pair{Rect{0, 0, 100, 100}, 10}, std::pair{Rect{20, 0, 10, 100}, 1}}) {
        for (const BlendMode blend : {BlendMode::Alpha, BlendMode::Opaque}) {
            DrawList list;
            list.Begin({0, 0, 100, 100}, 100, 100);
            list.PushClip(clip);
            list.AddTriangles(vertices, indices, {.blend = blend});
            const auto kept = TrianglesOf(list);
            ASSERT_EQ(kept.size(), 2u * quads + 1);
            for (std::size_t i = 0; i < kept.size(); ++i) {
                const Vec2 min = glm::min(glm::min(kept[i][0], kept[i][1]), kept[i][2]);
                const Vec2 max = glm::max(glm::max(kept[i][0], kept[i][1]), kept[i][2]);
                EXPECT_TRUE(min.x < clip.XMax() && max.x > clip.x) << "triangle " << i;
            }
            EXPECT_EQ(kept.back()[1], Vec2(150, 20)) << "the triangle across the view, last as added";
            EXPECT_EQ(list.Vertices().size(), 2u * quads + 2 + 3) << "only the corners of what is kept";
        }
    }

    // Bounded as the whole band is, though what is kept of it reaches less high and low.
    DrawList band;
    band.Begin({0, 0, 100, 100}, 100, 100);
    band.PushClip({20, 0, 10, 100});
    band.AddTriangles(std::span(vertices).first(62), std::span(indices).first(180), {});
    EXPECT_EQ(TrianglesOf(band).size(), 2u);
    EXPECT_EQ(band.DrawnRect(), Rect::FromMinMax({20, 10}, {30, 90}));

    // What lies wholly inside is kept whole.
    DrawList list;
    list.Begin({-200, -200, 400, 400}, 400, 400);
    list.AddTriangles(vertices, indices, {});
    EXPECT_EQ(TrianglesOf(list).size(), indices.size() / 3);
}

// A line is made once while it stays as it was: drawn again, changed, seen closer or looped, the list that
// kept it gives what a new list gives.
TEST(DrawList, DrawsAKeptLineAsANewListWouldWhateverChanged) {
    std::vector<StrokePoint> line{{{10, 10}, 2}, {{50, 30}, 2}, {{90, 10}, 2}};
    DrawList kept;
    const auto same = [&](const Rect& view, const StrokeStyle& style, const Paint& paint = {}) {
        DrawList fresh;
        for (DrawList* list : {&kept, &fresh}) {
            list->Begin(view, 100, 100);
            list->AddStroke(line, style, paint);
        }
        return kept.Vertices().size() == fresh.Vertices().size() &&
               std::memcmp(kept.Vertices().data(), fresh.Vertices().data(), kept.Vertices().size_bytes()) ==
                   0 &&
               kept.Batches().size() == fresh.Batches().size() &&
               kept.Batches()[0].indices == fresh.Batches()[0].indices;
    };
    const Rect view{0, 0, 100, 100};
    EXPECT_TRUE(same(view, {}));
    EXPECT_TRUE(same(view, {})) << "drawn again";
    line[1].position.y = 60;
    EXPECT_TRUE(same(view, {})) << "a point moved";
    line[2].color = Color{1, 0, 0, 1};
    EXPECT_TRUE(same(view, {})) << "a point's colour changed";
    EXPECT_TRUE(same({0, 0, 50, 50}, {})) << "seen closer, its fade a pixel still";
    EXPECT_TRUE(same(view, {.isLoop = true})) << "looped";
    EXPECT_TRUE(same(view, {.isSmooth = false})) << "without its fade";
    EXPECT_TRUE(same(view, {}, {.blend = BlendMode::Multiply}))
        << "multiplied, its fade of vertices of its own";
    EXPECT_TRUE(same(view, {})) << "blended by alpha again";
}

// In a view of no height, as a screen of none gives, a pixel has no width, yet a smooth line is made with
// the four vertices a joint of its fade, as it is drawn: what reaches into the view is kept.
TEST(DrawList, DrawsASmoothLineWhereAPixelHasNoWidth) {
    const std::vector<StrokePoint> line{{{10, 0}, 2}, {{50, 0}, 2}, {{90, 0}, 2}};
    DrawList list;
    list.Begin({0, 0, 100, 0}, 100, 100);
    list.AddStroke(line, {}, {});
    ASSERT_EQ(list.Batches().size(), 1u);
    const std::vector<std::uint32_t>& indices = list.Batches()[0].indices;
    ASSERT_EQ(indices.size(), 2u * 2 * 3) << "the solid middle of both stretches";
    Vec2 min(std::numeric_limits<float>::max());
    Vec2 max(-std::numeric_limits<float>::max());
    for (const std::uint32_t index : indices) {
        ASSERT_LT(index, list.Vertices().size());
        min = glm::min(min, list.Vertices()[index].position);
        max = glm::max(max, list.Vertices()[index].position);
    }
    EXPECT_EQ(min, Vec2(10, -1));
    EXPECT_EQ(max, Vec2(90, 1));
}

}  // namespace
}  // namespace engine
