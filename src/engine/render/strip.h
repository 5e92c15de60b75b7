#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

// A strip of quads given as rungs: pairs of vertices, one on each side of it, listed along it (a ribbon
// along a coastline, foam along the waves). Such strips are built a rung every pixel or two so that they
// follow a curve, but where the curve runs straight the rungs between add only slivers, and a software
// rasteriser pays for every sliver's edges.

// Drops each rung that the straight strip between the rungs kept on either side passes through anyway:
// both its vertices within `tolerance` world units of where that strip puts them, their texture shown
// within `tolerance` too (`unitsPerUv`: world units across the whole texture, on each axis) and their
// colours the same. The first and last rungs stay.
void DropStraightRungs(std::vector<Vertex>& rungs, float tolerance, Vec2 unitsPerUv);

// Two triangles for each pair of neighbouring rungs, numbered from `first`, but none between two rungs
// that both have no width.
void IndexStrip(std::span<const Vertex> rungs, std::uint32_t first, std::vector<std::uint32_t>& indices);

}  // namespace engine
