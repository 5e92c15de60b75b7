#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Renderer;
struct Mesh;
}  // namespace engine

// The sea's colour by depth, given to the vertices of its mesh. A software rasteriser shades a third of every
// battle picture with it, and a gradient worked out per pixel cost twice the layer's filling.
namespace game::terrain {

// The colours of a water material ("_Shallow" at sea level, "_Middle" at "_MiddleDepth", "_Deep" from
// "_DeepDepth" down, straight between), turned round the colour wheel by "_Hue", then saturated and
// brightened.
struct WaterGradient {
    engine::Color shallow;
    engine::Color middle;
    engine::Color deep;
    float middleDepth = 1;  // World units below sea level, as is `deepDepth`.
    float deepDepth = 2;
    float hue = 0;  // Turns of the colour wheel.
    float saturation = 1;
    float brightness = 1;

    // The renderer's own values win over those of its material.
    static WaterGradient Of(const engine::Renderer& renderer);

    // The turn round the colour wheel, the same at every depth.
    struct Turn {
        float cosine = 1;
        float sine = 0;
    };
    Turn HueTurn() const;

    // Straight alpha; above sea level, the shallow colour.
    engine::Color At(float depth) const { return At(depth, HueTurn()); }
    // The same, the turn worked out once for the many depths of a mesh's vertices.
    engine::Color At(float depth, Turn turn) const;
    // Where the shown colour needs a row of vertices, shallowest first: where the gradient bends, and
    // between, as many as keep the straight line between two rows' premultiplied colours within half a level
    // of the gradient's (they part where the alpha changes along with the colour).
    std::vector<float> RowDepths() const;
};

// `shown` becomes `mesh` in world space (sea level at y 0), each vertex coloured by its depth, each triangle
// cut along the rows so that the colour between vertices is the gradient's. Given the world rectangle that
// the view shows, the triangles and the cut pieces that lie wholly below it or to either side of it are left
// out (the sea's body and the front water reach far below the screen and past its sides), though every
// vertex of the mesh stays, so that what is drawn spans what the whole mesh would. What lies above it
// stays: the sea's top, open, ends what later geometry is proved to hide below it. Two triangles that make
// an upright rectangle, such as the body the columns stand on, are cut into one upright rectangle a band,
// and with a view left and right to it with a little to spare, so that they reach the rasteriser whole; a
// band of one colour that reaches below the view ends a little below it. The rectangles' triangles come
// first, and a triangle without area evens an odd count.
void ShadeWater(const WaterGradient& gradient, const engine::Mesh& mesh, const engine::Affine& localToWorld,
                engine::Mesh& shown, const std::optional<engine::Rect>& seen = std::nullopt);

}  // namespace game::terrain
