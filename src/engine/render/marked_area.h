#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// The area that geometry drawn with `Masking::Write` covers, as its triangles, and the cutting of what is
// drawn `Masking::Inside` to it. A pixel shows such a triangle where its centre lies inside the triangle and
// inside a marked one; as the marked triangles do not overlap, the pieces of the triangle inside each of
// them, convex against convex, cover exactly those pixels.
class MarkedArea {
public:
    // A corner of a piece: one of the cut triangle's own (0 to 2), or a new point on its edges or inside.
    struct Corner {
        Vec2 position;
        int source;
    };

    void Clear();
    bool IsEmpty() const { return triangles.empty(); }
    // Each turned counter-clockwise.
    std::span<const std::array<Vec2, 3>> Triangles() const { return triangles; }
    // Marks a triangle; one without area marks nothing.
    void Add(Vec2 a, Vec2 b, Vec2 c);
    // Appends the pieces of the triangle that lie inside the marked area to `corners`, each a convex polygon
    // whose number of corners is appended to `sizes`. Where two pieces, of this triangle or of another
    // that shares its edge, meet, they meet at corners worked out alike from the same points, so that no
    // pixel along the edge is drawn twice or left out.
    void Cut(const std::array<Vec2, 3>& triangle, std::vector<Corner>& corners, std::vector<int>& sizes);

private:
    void Index();

    std::vector<std::array<Vec2, 3>> triangles;  // Counter-clockwise.
    std::vector<Vec4> boxes;                     // Each triangle's, min and max.
    // A grid over the marked triangles' bounds, each cell listing those whose boxes reach it.
    std::size_t indexed = 0;  // How many triangles the grid holds; it is made again when more are added.
    Vec2 gridMin{0, 0};
    Vec2 cellSize{1, 1};
    int columns = 0;
    int rows = 0;
    std::vector<std::uint32_t> cellStarts;
    std::vector<std::uint32_t> cellTriangles;
    std::vector<std::uint32_t> seen;  // The query each triangle was last met in.
    std::uint32_t query = 0;
};

}  // namespace engine
