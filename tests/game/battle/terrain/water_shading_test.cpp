#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <tuple>

#include "engine/render/mesh_renderer.h"
#include "game/battle/terrain/water/water_shading.h"

namespace game::terrain {
namespace {

using engine::Color;
using engine::Vec2;

Color Premultiplied(Color color) {
    return {color.r * color.a, color.g * color.a, color.b * color.a, color.a};
}

float Difference(Color a, Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

// The front water's gradient, whose alpha changes with the colour.
const WaterGradient Front{*Color::Parse("#25d2dc85"), *Color::Parse("#138cc496"), *Color::Parse("#0c2f72c8"),
                          17, 54};

TEST(WaterShading, TheGradientIsFlatAboveTheSeaAndBelowTheDeepAndTurnsAboutGrey) {
    EXPECT_LT(Difference(Front.At(-3), Front.shallow), 1e-5f);
    EXPECT_LT(Difference(Front.At(17), Front.middle), 1e-5f);
    EXPECT_LT(Difference(Front.At(90), Front.deep), 1e-5f);
    EXPECT_LT(Difference(Front.At(35.5f), engine::Lerp(Front.middle, Front.deep, 0.5f)), 1e-5f);

    WaterGradient turned{{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, 1, 2, 1 / 3.f, 1, 0.5f};
    EXPECT_LT(Difference(turned.At(0), {0, 0.5f, 0, 1}), 1e-4f) << "a third of a turn takes red to green";
    turned.saturation = 0;
    EXPECT_LT(Difference(turned.At(0), {1 / 6.f, 1 / 6.f, 1 / 6.f, 1}), 1e-4f) << "no saturation: grey";
}

// A sea 200 units deep and 10 wide, in a space twice as large as the world, drawn as one quad: between its
// vertices the premultiplied colour must stay within a level of the gradient's at every depth.
TEST(WaterShading, ACutMeshShowsTheGradientBetweenItsVertices) {
    engine::Mesh sea;
    sea.vertices = {{{0, -100}}, {{5, -100}}, {{5, 0.5f}, {0, 1}}, {{0, 0.5f}, {0, 1}}};
    sea.triangles = {0, 1, 2, 0, 2, 3};
    const engine::Affine placement = engine::Affine::From({0, 0}, 0, {2, 2});
    engine::Mesh shown;
    ShadeWater(Front, sea, placement, shown);
    ASSERT_GT(shown.triangles.size(), sea.triangles.size()) << "cut along the rows";
    EXPECT_EQ(shown.vertices[2].position, Vec2(10, 1)) << "in world space";

    int samples = 0;
    for (float y = -199.5f; y < 1; y += 0.5f) {
        const Vec2 point(3.3f, y);
        for (size_t i = 0; i < shown.triangles.size(); i += 3) {
            const engine::Vertex& a = shown.vertices[shown.triangles[i]];
            const engine::Vertex& b = shown.vertices[shown.triangles[i + 1]];
            const engine::Vertex& c = shown.vertices[shown.triangles[i + 2]];
            const float area = engine::Cross(b.position - a.position, c.position - a.position);
            const float u = engine::Cross(c.position - b.position, point - b.position) / area;
            const float v = engine::Cross(a.position - c.position, point - c.position) / area;
            const float w = 1 - u - v;
            if (area == 0 || u < 0 || v < 0 || w < 0) {
                continue;
            }
            const Color drawn =
                Premultiplied(a.color) * u + Premultiplied(b.color) * v + Premultiplied(c.color) * w;
            EXPECT_LT(Difference(drawn, Premultiplied(Front.At(-y))), 1.f / 255) << "at depth " << -y;
            ++samples;
            break;
        }
    }
    EXPECT_EQ(samples, 401) << "every depth lies in some triangle";
}

// The two triangles of a quad that is no upright rectangle meet along its diagonal, which each cuts at every
// row: at the very same point, or the rasteriser may leave a crack between them.
TEST(WaterShading, TrianglesThatShareAnEdgeCutItAtTheSamePoints) {
    engine::Mesh sea;
    sea.vertices = {{{-520, -162.4f}}, {{520, -162.4f}}, {{510, 1.2f}, {0, 1}}, {{-510, 1.2f}, {0, 1}}};
    sea.triangles = {0, 1, 2, 0, 2, 3};
    engine::Mesh shown;
    ShadeWater(Front, sea, {}, shown);
    std::map<float, std::set<float>> onDiagonal;  // The corners inside the quad's sides, by their height.
    for (const engine::Vertex& vertex : shown.vertices) {
        if (std::abs(vertex.position.x) < 510) {
            onDiagonal[vertex.position.y].insert(vertex.position.x);
        }
    }
    EXPECT_GE(onDiagonal.size(), 2u);
    for (const auto& [height, xs] : onDiagonal) {
        EXPECT_EQ(xs.size(), 1u) << "at " << height;
    }
}

// Whether some triangle of the mesh holds the point.
bool Covers(const engine::Mesh& mesh, Vec2 point) {
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const Vec2 a = mesh.vertices[mesh.triangles[i]].position;
        const Vec2 b = mesh.vertices[mesh.triangles[i + 1]].position;
        const Vec2 c = mesh.vertices[mesh.triangles[i + 2]].position;
        const float ab = engine::Cross(b - a, point - a);
        const float bc = engine::Cross(c - b, point - b);
        const float ca = engine::Cross(a - c, point - c);
        if ((ab >= 0 && bc >= 0 && ca >= 0) || (ab <= 0 && bc <= 0 && ca <= 0)) {
            return true;
        }
    }
    return false;
}

// A body that is an upright rectangle, 1,040 units wide, is drawn as one rectangle a band between the rows,
// cut left and right to the view with a little to spare; every vertex has the gradient's colour at its depth
// and the texture coordinates and custom values that the body's corners give at its place.
TEST(WaterShading, AnUprightRectangleIsDrawnAsOneRectangleABandCutToTheView) {
    engine::Mesh sea;
    sea.vertices = {{{-520, -162.4f}, {0, 0}, {1, 1, 1, 1}, {-520, -162.4f}},
                    {{520, -162.4f}, {1, 0}, {1, 1, 1, 1}, {520, -162.4f}},
                    {{520, 1.2f}, {1, 1}, {1, 1, 1, 1}, {520, 1.2f}},
                    {{-520, 1.2f}, {0, 1}, {1, 1, 1, 1}, {-520, 1.2f}}};
    sea.triangles = {0, 1, 2, 0, 2, 3};
    const engine::Rect seen{-100, -300, 200, 400};
    engine::Mesh whole;
    ShadeWater(Front, sea, {}, whole);
    engine::Mesh shown;
    ShadeWater(Front, sea, {}, shown, seen);
    const std::vector<float> rows = Front.RowDepths();
    const auto inside =
        std::ranges::count_if(rows, [](float depth) { return depth > -1.2f && depth < 162.4f; });
    for (const auto& [mesh, left, right] :
         {std::tuple{&whole, -520.f, 520.f}, std::tuple{&shown, -100.f, 100.f}}) {
        ASSERT_EQ(mesh->triangles.size(), 6 * static_cast<size_t>(inside + 1));
        for (size_t i = 0; i < mesh->triangles.size(); i += 6) {
            std::set<float> xs;
            std::set<float> ys;
            for (size_t k = i; k < i + 6; ++k) {
                const engine::Vertex& vertex = mesh->vertices[mesh->triangles[k]];
                xs.insert(vertex.position.x);
                ys.insert(vertex.position.y);
                EXPECT_LT(Difference(vertex.color, Front.At(-vertex.position.y)), 1e-6f);
                EXPECT_NEAR(vertex.uv.x, (vertex.position.x + 520) / 1040, 1e-5f);
                EXPECT_NEAR(vertex.custom.x, vertex.position.x, 1e-3f);
                EXPECT_NEAR(vertex.custom.y, vertex.position.y, 1e-3f);
            }
            ASSERT_EQ(xs.size(), 2u) << "upright";
            ASSERT_EQ(ys.size(), 2u) << "upright";
            EXPECT_LE(*xs.begin(), left);
            EXPECT_GT(*xs.begin(), left - 1);
            EXPECT_GE(*xs.rbegin(), right);
            EXPECT_LT(*xs.rbegin(), right + 1);
        }
    }
    EXPECT_TRUE(Covers(shown, {-99.9f, -162.3f}));
    EXPECT_TRUE(Covers(shown, {99.9f, 1.1f}));
}

// A band of one colour that reaches below the view ends just below it; one whose colour changes there is
// drawn whole, and nothing below it. The view's bottom, and where what is drawn ends.
TEST(WaterShading, ABandOfOneColourEndsJustBelowTheView) {
    engine::Mesh sea;
    sea.vertices = {{{-520, -162.4f}}, {{520, -162.4f}}, {{520, 1.2f}, {0, 1}}, {{-520, 1.2f}, {0, 1}}};
    sea.triangles = {0, 1, 2, 0, 2, 3};
    const std::vector<float> rows = Front.RowDepths();
    const float slack = 200.f / 512;
    const float rowBelow30 = *std::ranges::find_if(rows, [](float depth) { return depth > 30; });
    ASSERT_LT(rowBelow30, 54) << "the gradient still changes there";
    for (const auto& [bottom, end] : std::vector<std::pair<float, float>>{
             {-100, -100 - slack},  // In the deep water, which is all one colour.
             {-30, -rowBelow30},    // Where the colour changes.
             {-300, -162.4f}}) {    // Below the mesh.
        engine::Mesh shown;
        ShadeWater(Front, sea, {}, shown, engine::Rect{-100, bottom, 200, 100});
        float lowest = 0;
        for (const std::uint32_t index : shown.triangles) {
            const engine::Vertex& vertex = shown.vertices[index];
            lowest = std::min(lowest, vertex.position.y);
            EXPECT_LT(Difference(vertex.color, Front.At(-vertex.position.y)), 1e-6f);
        }
        EXPECT_FLOAT_EQ(lowest, end) << "view from " << bottom;
        EXPECT_TRUE(Covers(shown, {99.9f, std::max(bottom, end) + 0.01f})) << "view from " << bottom;
    }
}

// A rasteriser fills two triangles as one upright rectangle only as the six indices of a pair in a draw of
// whole pairs: the rectangles come first, whatever the mesh's order, and an odd count is evened by a triangle
// without area.
TEST(WaterShading, TheRectanglesComeFirstInADrawOfWholePairs) {
    engine::Mesh sea;
    sea.vertices = {{{-10, -30}}, {{10, -30}}, {{10, 1.2f}}, {{-10, 1.2f}},
                    {{0, 1.2f}},  {{5, 1.2f}}, {{2, 3}}};
    sea.triangles = {4, 5, 6, 0, 1, 2, 0, 2, 3};
    engine::Mesh shown;
    ShadeWater(Front, sea, {}, shown);
    const std::vector<float> rows = Front.RowDepths();
    const auto bands =
        1 + std::ranges::count_if(rows, [](float depth) { return depth > -1.2f && depth < 30; });
    ASSERT_EQ(shown.triangles.size(), 6 * static_cast<size_t>(bands) + 6);
    for (size_t i = 0; i < 6 * static_cast<size_t>(bands); i += 6) {
        std::set<float> xs;
        std::set<float> ys;
        for (size_t k = i; k < i + 6; ++k) {
            xs.insert(shown.vertices[shown.triangles[k]].position.x);
            ys.insert(shown.vertices[shown.triangles[k]].position.y);
        }
        EXPECT_EQ(xs, (std::set<float>{-10, 10}));
        EXPECT_EQ(ys.size(), 2u);
    }
    const auto corner = [&](size_t k) { return shown.vertices[shown.triangles[k]].position; };
    const size_t last = shown.triangles.size() - 6;
    EXPECT_EQ((std::array{corner(last), corner(last + 1), corner(last + 2)}),
              (std::array{Vec2(0, 1.2f), Vec2(5, 1.2f), Vec2(2, 3)}));
    // Along the last rectangle's diagonal, so that the draw list keeps it or leaves it out with that.
    EXPECT_EQ(corner(last + 3), corner(last + 5));
    EXPECT_EQ(corner(last + 3), shown.vertices[shown.triangles[last - 6]].position);
    EXPECT_EQ(corner(last + 4), shown.vertices[shown.triangles[last - 4]].position);

    // The draw list leaves out what reaches nowhere inside the view, as the lone triangle above this one.
    ShadeWater(Front, sea, {}, shown, engine::Rect{-5, -20, 10, 15});
    EXPECT_EQ(shown.triangles.size() % 6, 3u);
    EXPECT_EQ(shown.vertices[shown.triangles.back()].position, Vec2(2, 3));
}

// Columns as the water lays them out, a unit apart, on a body below: flat up to x = 10, then a peak at 15.
engine::Mesh ColumnsOnABody() {
    engine::Mesh sea;
    constexpr int Columns = 21;
    for (int i = 0; i < Columns; ++i) {
        const float x = static_cast<float>(i);
        const float top = 1.5f + std::max(0.f, 1 - std::abs(x - 15) / 3);
        const float share = x / (Columns - 1);
        sea.vertices.push_back({{x, 1.2f}, {share, 0}, {1, 1, 1, 1}, {x, 1.2f}});
        sea.vertices.push_back({{x, top}, {share, 1}, {1, 1, 1, 1}, {x, 1.5f}});
        if (const auto first = static_cast<std::uint32_t>(2 * i); i > 0) {
            sea.triangles.insert(sea.triangles.end(),
                                 {first - 2, first - 1, first + 1, first - 2, first + 1, first});
        }
    }
    const auto corner = static_cast<std::uint32_t>(sea.vertices.size());
    sea.vertices.push_back({{0, 0.5f}});
    sea.vertices.push_back({{Columns - 1, 0.5f}});
    sea.triangles.insert(sea.triangles.end(),
                         {corner, corner + 1, 2 * (Columns - 1), corner, 2 * (Columns - 1), 0});
    return sea;
}

// Where the surface runs straight the columns are slivers for nothing, and are left out; the peak stays.
TEST(WaterShading, LeavesOutTheColumnsWhereTheSurfaceRunsStraight) {
    const engine::Mesh sea = ColumnsOnABody();
    engine::Mesh shown;
    ShadeWater(Front, sea, {}, shown);
    EXPECT_LT(shown.triangles.size(), sea.triangles.size() / 2);
    for (const auto& [point, isCovered] : std::vector<std::pair<Vec2, bool>>{{{5, 1.48f}, true},
                                                                             {{5, 1.52f}, false},
                                                                             {{15, 2.48f}, true},
                                                                             {{13.5f, 1.98f}, true},
                                                                             {{13.5f, 2.02f}, false},
                                                                             {{19.9f, 0.6f}, true},
                                                                             {{0.1f, 0.6f}, true}}) {
        EXPECT_EQ(Covers(shown, point), isCovered) << point.x << ", " << point.y;
    }
}

using Triangle = std::array<Vec2, 3>;

std::vector<Triangle> TrianglesOf(const engine::Mesh& mesh) {
    std::vector<Triangle> triangles;
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        triangles.push_back({mesh.vertices[mesh.triangles[i]].position,
                             mesh.vertices[mesh.triangles[i + 1]].position,
                             mesh.vertices[mesh.triangles[i + 2]].position});
    }
    return triangles;
}

// What lies wholly below the view is left out, piece by piece of the cut, and so are the triangles that lie
// wholly beside it; whatever reaches into it or above it is drawn as it would be with nothing left out, and
// every vertex of the mesh stays.
TEST(WaterShading, LeavesOutWhatLiesBelowOrBesideTheView) {
    engine::Mesh sea;
    for (int i = 0; i <= 8; ++i) {
        const float x = 10.f * static_cast<float>(i);
        sea.vertices.push_back({{x, -160}, {0, 0}});
        sea.vertices.push_back({{x, 1 + static_cast<float>(i % 2)}, {0, 1}});
        if (const auto first = static_cast<std::uint32_t>(2 * i); i > 0) {
            sea.triangles.insert(sea.triangles.end(),
                                 {first - 2, first - 1, first + 1, first - 2, first + 1, first});
        }
    }
    engine::Mesh whole;
    ShadeWater(Front, sea, {}, whole);
    const std::vector<Triangle> all = TrianglesOf(whole);
    // The view's left, bottom, width and height; how many of the mesh's triangles it leaves out at least.
    for (const auto& [seen, leftOut] : std::vector<std::pair<engine::Rect, size_t>>{
             {{25, -40, 30, 50}, 10},    // Below, and the columns on both sides.
             {{-100, -30, 300, 10}, 5},  // Only below: the sea's top lies above it.
             {{-100, -400, 300, 500}, 0},
             {{100, -40, 30, 50}, all.size()}}) {
        engine::Mesh shown;
        ShadeWater(Front, sea, {}, shown, seen);
        const std::vector<Triangle> kept = TrianglesOf(shown);
        EXPECT_LE(kept.size() + leftOut, all.size()) << seen.x << ", " << seen.y;
        ASSERT_GE(shown.vertices.size(), sea.vertices.size());
        for (size_t i = 0; i < sea.vertices.size(); ++i) {
            EXPECT_EQ(shown.vertices[i].position, whole.vertices[i].position);
        }
        for (const Triangle& triangle : all) {
            const auto [left, right] = std::minmax({triangle[0].x, triangle[1].x, triangle[2].x});
            const float top = std::max({triangle[0].y, triangle[1].y, triangle[2].y});
            // A piece beside the view may stay, with the rest of a triangle that reaches into it.
            const auto count = std::ranges::count(kept, triangle);
            if (top < seen.y) {
                EXPECT_EQ(count, 0) << seen.x << ", " << seen.y << ": at " << triangle[0].x << ", "
                                    << triangle[0].y;
            } else if (right >= seen.x && left <= seen.XMax()) {
                EXPECT_EQ(count, 1) << seen.x << ", " << seen.y << ": at " << triangle[0].x << ", "
                                    << triangle[0].y;
            }
        }
    }
}

}  // namespace
}  // namespace game::terrain
