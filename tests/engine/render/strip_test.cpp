#include "engine/render/strip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace engine {
namespace {

// A band 1 unit wide under a line through the points, its texture running along it by x.
std::vector<Vertex> Band(const std::vector<Vec2>& line) {
    std::vector<Vertex> rungs;
    for (const Vec2& point : line) {
        rungs.push_back({point, {point.x / 10, 1}});
        rungs.push_back({point - Vec2(0, 1), {point.x / 10, 0}});
    }
    return rungs;
}

std::vector<float> KeptXs(const std::vector<Vertex>& rungs) {
    std::vector<float> xs;
    for (std::size_t i = 0; i < rungs.size(); i += 2) {
        xs.push_back(rungs[i].position.x);
    }
    return xs;
}

TEST(Strip, DropsOnlyTheRungsThatAStraightQuadPassesThrough) {
    // Straight, then bent at x = 4, then nearly straight within the tolerance.
    std::vector<Vertex> rungs = Band({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}, {6, 2.004f}, {7, 3}});
    DropStraightRungs(rungs, 0.01f, {10, 1});
    EXPECT_EQ(KeptXs(rungs), (std::vector<float>{0, 4, 7}));

    // A change in colour, in custom values or in where the texture lies along the line is no straight quad
    // either: it keeps its rung and the rungs beside it.
    for (const auto& change : std::vector<std::function<void(Vertex&)>>{
             [](Vertex& vertex) { vertex.color = {1, 0.5f, 1, 1}; },
             [](Vertex& vertex) { vertex.uv.x += 0.01f; },
             [](Vertex& vertex) { vertex.custom = {0, 1}; },
         }) {
        rungs = Band({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
        change(rungs[4]);
        DropStraightRungs(rungs, 0.01f, {10, 1});
        EXPECT_EQ(KeptXs(rungs), (std::vector<float>{0, 1, 2, 3}));
    }

    // A line that turns back on itself is no straight quad, however close its rungs lie.
    rungs = Band({{0, 0}, {2, 0}, {1, 0}, {3, 0}});
    DropStraightRungs(rungs, 0.01f, {10, 1});
    EXPECT_EQ(KeptXs(rungs).size(), 4u);
}

TEST(Strip, AWaveKeepsItsShapeWithFewerRungs) {
    std::vector<Vec2> line;
    for (float x = 0; x <= 60; x += 0.75f) {
        line.push_back({x, 0.6f * std::sin(x / 6)});
    }
    std::vector<Vertex> rungs = Band(line);
    DropStraightRungs(rungs, 0.02f, {10, 1});
    EXPECT_LT(rungs.size(), Band(line).size() / 3);
    EXPECT_EQ(rungs.back().position, Band(line).back().position);
    // Between the kept rungs the straight band strays from the wave by no more than the tolerance.
    for (std::size_t i = 2; i < rungs.size(); i += 2) {
        const Vec2 from = rungs[i - 2].position;
        const Vec2 to = rungs[i].position;
        for (const Vec2& point : line) {
            if (point.x > from.x && point.x < to.x) {
                const float t = (point.x - from.x) / (to.x - from.x);
                EXPECT_NEAR(LerpUnclamped(from.y, to.y, t), point.y, 0.021f) << point.x;
            }
        }
    }
}

TEST(Strip, IndexesEveryQuadButThoseWithoutWidth) {
    std::vector<Vertex> rungs = Band({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    rungs[3].position = rungs[2].position;  // The second and third rungs have no width.
    rungs[5].position = rungs[4].position;
    std::vector<std::uint32_t> indices;
    IndexStrip(rungs, 10, indices);
    EXPECT_EQ(indices, (std::vector<std::uint32_t>{10, 11, 12, 12, 11, 13, 14, 15, 16, 16, 15, 17}));
}

}  // namespace
}  // namespace engine
