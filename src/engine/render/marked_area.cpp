/*
 * Finds the parts of a triangle that lie inside a set of marked triangles and returns them as
 * polygons. Add collects the marked triangles, and the first Cut after that sorts them into a grid
 * of cells. Cut looks up the cells under its triangle and trims a copy of it by the three edges of
 * each marked triangle found there. Every overlap gives a polygon of its own, so marked triangles
 * that overlap each other give overlapping pieces. Cut also changes the grid and its stamps, so
 * calls on one object must not run at the same time.
 */
#include "engine/render/marked_area.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace engine {
namespace {

// Bounds the grid at 128 by 128, or 16384 cells, however many triangles are marked.
constexpr int MaxCellsAcross = 128;

double Cross(glm::dvec2 u, glm::dvec2 v) {
    return u.x * v.y - u.y * v.x;
}

// A line through two corners, its ends in one order whichever edge it is taken from, so that what is worked
// out from it comes out the same for the triangles on both of its sides.
struct Line {
    glm::dvec2 from{0};
    glm::dvec2 to{0};
    double sign = 1;  // -1 where the edge runs from `to` to `from`.

    Line() = default;
    Line(Vec2 a, Vec2 b) {
        // Ordered by x, then by y. The edges (2,0) to (0,1) and (0,1) to (2,0) both become the
        // line from (0,1) to (2,0), and differ only in sign.
        const bool isInOrder = a.x < b.x || (a.x == b.x && a.y < b.y);
        from = isInOrder ? a : b;
        to = isInOrder ? b : a;
        sign = isInOrder ? 1 : -1;
    }
    // Above 0 on the edge's left, inside a counter-clockwise polygon.
    double Side(Vec2 point) const { return sign * Cross(to - from, glm::dvec2(point) - from); }
};

// Where the line of a triangle's edge meets another.
Vec2 Meet(const Line& edge, const Line& other) {
    const glm::dvec2 along = edge.to - edge.from;
    const glm::dvec2 otherAlong = other.to - other.from;
    const double across = Cross(along, otherAlong);
    if (across == 0) {
        return Vec2(edge.from);  // Parallel lines never cross where it is asked.
    }
    // For an edge from (0,0) to (4,0) and a line from (1,-1) to (1,1), the share is 2 / 8 = 0.25,
    // which gives (1,0).
    return Vec2(edge.from + along * (Cross(other.from - edge.from, otherAlong) / across));
}

// A corner of the polygon being cut, and the line that its edge to the next corner lies on: 0 to 2 the cut
// triangle's edges, 3 to 5 the marked triangle's.
struct Point {
    Vec2 position;
    // Which corner of the cut triangle this is, as the caller numbers them, or -1 for a corner
    // made by cutting.
    int source;
    int line;
};

}  // namespace

void MarkedArea::Clear() {
    triangles.clear();
    boxes.clear();
    // Without this, marking as many triangles again as before would look already indexed, and the
    // old grid would be used.
    indexed = 0;
}

void MarkedArea::Add(Vec2 a, Vec2 b, Vec2 c) {
    const double turn = Cross(glm::dvec2(b) - glm::dvec2(a), glm::dvec2(c) - glm::dvec2(a));
    // Triangles without area, or with corners that aren't finite, are dropped here, so the grid's
    // bounds stay finite.
    if (turn == 0 || !std::isfinite(turn)) {
        return;
    }
    // Swapping two corners turns a clockwise triangle round, since Cut takes the left of each edge
    // as inside. Its box goes to the same index in boxes, the least corner in x and y, the
    // greatest in z and w.
    triangles.push_back(turn > 0 ? std::array{a, b, c} : std::array{a, c, b});
    boxes.emplace_back(glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)));
}

// Needs at least one triangle, which Cut checks first.
void MarkedArea::Index() {
    indexed = triangles.size();
    Vec2 low(boxes.front().x, boxes.front().y);
    Vec2 high(boxes.front().z, boxes.front().w);
    for (const Vec4& box : boxes) {
        low = glm::min(low, Vec2(box.x, box.y));
        high = glm::max(high, Vec2(box.z, box.w));
    }
    const Vec2 size = glm::max(high - low, Vec2(1e-6f));
    // About one triangle a cell, the cells about square.
    const float perSide = std::sqrt(float(indexed));
    const float aspect = std::sqrt(size.x / size.y);
    // 100 triangles over an area 40 by 10 give 10 a side and an aspect of 2, so 21 columns and 6
    // rows.
    columns = std::clamp(int(perSide * aspect) + 1, 1, MaxCellsAcross);
    rows = std::clamp(int(perSide / aspect) + 1, 1, MaxCellsAcross);
    gridMin = low;
    cellSize = size / Vec2(columns, rows);

    // A box that ends on the area's far border would fall one cell past the last, so the clamp
    // brings it back.
    const auto cellsOf = [&](const Vec4& box) {
        const glm::ivec2 first = glm::clamp(glm::ivec2(glm::floor((Vec2(box.x, box.y) - gridMin) / cellSize)),
                                            glm::ivec2(0), glm::ivec2(columns - 1, rows - 1));
        const glm::ivec2 last = glm::clamp(glm::ivec2(glm::floor((Vec2(box.z, box.w) - gridMin) / cellSize)),
                                           glm::ivec2(0), glm::ivec2(columns - 1, rows - 1));
        return std::pair(first, last);
    };
    // Counts are stored one slot late, so that the running sum leaves each cell's start in its own
    // slot. Counts of 2, 0 and 3 become 0, 2, 2, 5, and cell 2 owns entries 2 to 4.
    cellStarts.assign(std::size_t(columns * rows) + 1, 0);
    for (const Vec4& box : boxes) {
        const auto [first, last] = cellsOf(box);
        for (int y = first.y; y <= last.y; ++y) {
            for (int x = first.x; x <= last.x; ++x) {
                ++cellStarts[std::size_t(y * columns + x) + 1];
            }
        }
    }
    for (std::size_t i = 1; i < cellStarts.size(); ++i) {
        cellStarts[i] += cellStarts[i - 1];
    }
    cellTriangles.resize(cellStarts.back());
    // Each cell's next free entry, kept apart because the starts must survive the filling.
    std::vector<std::uint32_t> filled(cellStarts.begin(), cellStarts.end() - 1);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const auto [first, last] = cellsOf(boxes[i]);
        for (int y = first.y; y <= last.y; ++y) {
            for (int x = first.x; x <= last.x; ++x) {
                cellTriangles[filled[std::size_t(y * columns + x)]++] = std::uint32_t(i);
            }
        }
    }
    // Cut raises the query number before using it, so a stamp of 0 matches no first query.
    seen.assign(indexed, 0);
    query = 0;
}

void MarkedArea::Cut(const std::array<Vec2, 3>& triangle, std::vector<Corner>& corners,
                     std::vector<int>& sizes) {
    // The results are added to corners and sizes, which are not cleared here.
    if (triangles.empty()) {
        return;
    }
    const double turn = Cross(glm::dvec2(triangle[1]) - glm::dvec2(triangle[0]),
                              glm::dvec2(triangle[2]) - glm::dvec2(triangle[0]));
    if (turn == 0 || !std::isfinite(turn)) {
        return;  // It covers no pixel.
    }
    if (indexed != triangles.size()) {
        Index();
    }
    // When the counter comes round to 0, old stamps could match new queries, so they are wiped and
    // counting restarts at 1.
    if (++query == 0) {
        std::ranges::fill(seen, 0);
        query = 1;
    }

    // Its corners counter-clockwise, as the marked triangles are.
    const std::array<int, 3> order = turn > 0 ? std::array{0, 1, 2} : std::array{0, 2, 1};
    std::array<Line, 6> lines;
    for (int k = 0; k < 3; ++k) {
        lines[std::size_t(k)] = Line(triangle[std::size_t(order[std::size_t(k)])],
                                     triangle[std::size_t(order[std::size_t((k + 1) % 3)])]);
    }
    const Vec2 low = glm::min(triangle[0], glm::min(triangle[1], triangle[2]));
    const Vec2 high = glm::max(triangle[0], glm::max(triangle[1], triangle[2]));
    // A triangle outside the grid is clamped to its border cells. The box test below then rejects
    // what it doesn't reach.
    const glm::ivec2 first = glm::clamp(glm::ivec2(glm::floor((low - gridMin) / cellSize)), glm::ivec2(0),
                                        glm::ivec2(columns - 1, rows - 1));
    const glm::ivec2 last = glm::clamp(glm::ivec2(glm::floor((high - gridMin) / cellSize)), glm::ivec2(0),
                                       glm::ivec2(columns - 1, rows - 1));

    std::vector<Point> polygon;
    std::vector<Point> cut;
    std::vector<double> sides;
    for (int y = first.y; y <= last.y; ++y) {
        for (int x = first.x; x <= last.x; ++x) {
            const std::size_t cell = std::size_t(y * columns + x);
            for (std::uint32_t at = cellStarts[cell]; at < cellStarts[cell + 1]; ++at) {
                const std::uint32_t marked = cellTriangles[at];
                const Vec4& box = boxes[marked];
                // A marked triangle lies in every cell its box touches. The stamp lets it be cut
                // once for this query, or its piece would come out several times.
                if (seen[marked] == query) {
                    continue;
                }
                seen[marked] = query;
                // Strict on all sides, as boxes that only touch share no area.
                if (!(box.x < high.x && low.x < box.z && box.y < high.y && low.y < box.w)) {
                    continue;
                }
                const std::array<Vec2, 3>& mark = triangles[marked];
                for (int k = 0; k < 3; ++k) {
                    lines[std::size_t(3 + k)] = Line(mark[std::size_t(k)], mark[std::size_t((k + 1) % 3)]);
                }
                polygon.clear();
                for (int k = 0; k < 3; ++k) {
                    const int corner = order[std::size_t(k)];
                    polygon.push_back({triangle[std::size_t(corner)], corner, k});
                }
                // Where the edge on `line` crosses the marked triangle's edge `edge`: two of its own edges
                // meet at its corner, which is taken as it is.
                const auto meet = [&](int line, int edge) {
                    if (line >= 3) {
                        const int other = line - 3;
                        // Edge k runs from corner k to the next. Edges 0 and 1 meet at corner 1,
                        // where edge 0 ends. Edges 0 and 2 meet at corner 0, where edge 2 ends.
                        return mark[std::size_t((other + 1) % 3 == edge ? edge : other)];
                    }
                    return Meet(lines[std::size_t(line)], lines[std::size_t(3 + edge)]);
                };
                for (int edge = 0; edge < 3 && polygon.size() >= 3; ++edge) {
                    const Line& by = lines[std::size_t(3 + edge)];
                    sides.clear();
                    for (const Point& point : polygon) {
                        sides.push_back(by.Side(point.position));
                    }
                    // Nothing lies outside this edge, so the corners pass on untouched and gain no
                    // rounding.
                    if (std::ranges::all_of(sides, [](double side) { return side >= 0; })) {
                        continue;
                    }
                    // The polygon at most touches the edge from outside, so nothing is left of it.
                    if (std::ranges::none_of(sides, [](double side) { return side > 0; })) {
                        polygon.clear();
                        break;
                    }
                    cut.clear();
                    for (std::size_t i = 0; i < polygon.size(); ++i) {
                        const Point& point = polygon[i];
                        const double side = sides[i];
                        const double next = sides[(i + 1) % polygon.size()];
                        // Sides of 2, -1 and 3 give four corners: the first, the crossing out, the
                        // crossing back in and the last. From the crossing out, the outline
                        // follows the marked edge, hence the new line number.
                        if (side > 0 && next < 0) {
                            cut.push_back(point);
                            cut.push_back({meet(point.line, edge), -1, 3 + edge});
                        } else if (side >= 0) {
                            // A corner exactly on the edge needs no crossing made. If the outline
                            // leaves there, its next stretch runs along the marked edge.
                            cut.push_back({point.position, point.source, next < 0 ? 3 + edge : point.line});
                        } else if (next > 0) {
                            // Coming back in, the new corner stays on the line it was already
                            // following.
                            cut.push_back({meet(point.line, edge), -1, point.line});
                        }
                    }
                    std::swap(polygon, cut);
                }
                if (polygon.size() < 3) {
                    continue;
                }
                // Twice the area, positive when counter-clockwise. Rounding can flatten a thin
                // piece to nothing, and such a piece is skipped.
                double area = 0;
                for (std::size_t i = 0; i < polygon.size(); ++i) {
                    area += Cross(glm::dvec2(polygon[i].position),
                                  glm::dvec2(polygon[(i + 1) % polygon.size()].position));
                }
                if (area <= 0) {
                    continue;
                }
                for (const Point& point : polygon) {
                    corners.push_back({point.position, point.source});
                }
                // The pieces lie one after another in corners, and sizes tells them apart: 3 then
                // 4 means corners 0 to 2 and 3 to 6 of what was added.
                sizes.push_back(int(polygon.size()));
            }
        }
    }
}

}  // namespace engine
