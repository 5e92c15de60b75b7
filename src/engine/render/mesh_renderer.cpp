#include "engine/render/mesh_renderer.h"

#include <glm/common.hpp>

#include "engine/scene/schema.h"

namespace engine {

void MeshRenderer::Describe(Schema<MeshRenderer>& schema) {
    schema.Base<Renderer>().Field("color", &MeshRenderer::color);
}

void MeshRenderer::Draw(DrawList& list) const {
    if (!mesh) {
        return;
    }
    if (shading) {
        shading(*mesh, Object().LocalToWorld(), list.View(), shown);
        list.AddTriangles(shown.vertices, shown.triangles, MakePaint(color));
    } else {
        list.AddTriangles(mesh->vertices, mesh->triangles, MakePaint(color), Object().LocalToWorld());
    }
}

void GradientRenderer::Describe(Schema<GradientRenderer>& schema) {
    schema.Base<Renderer>()
        .Field("size", &GradientRenderer::size)
        .Field("gradient", &GradientRenderer::gradient)
        .Field("color", &GradientRenderer::color);
}

// The part of the rectangle that the view shows, two pixels to spare all round for rounding, in fractions of
// its size; none when it is turned or sheared.
std::optional<Rect> GradientRenderer::SeenPart(const DrawList& list) const {
    const Affine localToWorld = Object().LocalToWorld();
    if (localToWorld.xAxis.y != 0 || localToWorld.yAxis.x != 0 || size.x == 0 || size.y == 0) {
        return std::nullopt;
    }
    const Vec2 slack(2 / list.PixelsPerUnit());
    const Affine worldToFraction = localToWorld.Inverse();
    const Vec2 a = worldToFraction.Point(list.View().Min() - slack) / size + 0.5f;
    const Vec2 b = worldToFraction.Point(list.View().Max() + slack) / size + 0.5f;
    return Rect::FromMinMax(glm::max(glm::min(a, b), Vec2(0)), glm::min(glm::max(a, b), Vec2(1)));
}

void GradientRenderer::Draw(DrawList& list) const {
    Paint paint = MakePaint(color);
    if (std::ranges::all_of(gradient.keys, [](const Gradient::Key& key) { return key.color.a >= 1; })) {
        paint.blend = BlendMode::Opaque;
    }
    // A band that reached far past the target would be cut by the rasteriser into pieces that are no
    // rectangles, which send every band of the batch down its slow way, so it is cut to the view here with
    // two pixels to spare: left and right, where its colours do not change, and up and down where its
    // opacity does not change, its colour at a cut being the one its two colours blend to there, as the
    // rasteriser would blend them.
    const std::optional<Rect> seen = SeenPart(list);
    const float left = seen ? seen->x : 0;
    const float right = seen ? seen->XMax() : 1;
    if (left >= right) {
        return;
    }
    Gradient::Key below{0, gradient.Evaluate(0)};
    const auto fillUpTo = [&](const Gradient::Key& above) {
        const auto corner = [&](float x, float y, Color cornerColor) {
            return Vertex{(Vec2(x, y) - 0.5f) * size, {x, y}, cornerColor};
        };
        float bottom = below.time;
        float top = above.time;
        Color bottomColor = below.color;
        Color topColor = above.color;
        if (seen && below.color.a == above.color.a && above.time > below.time) {
            bottom = std::max(bottom, seen->y);
            top = std::min(top, seen->YMax());
            const auto at = [&](float y) {
                return Lerp(below.color, above.color, InverseLerp(below.time, above.time, y));
            };
            bottomColor = bottom > below.time ? at(bottom) : below.color;
            topColor = top < above.time ? at(top) : above.color;
        }
        if (above.time > below.time && top > bottom) {
            const std::array band{corner(left, bottom, bottomColor), corner(right, bottom, bottomColor),
                                  corner(right, top, topColor), corner(left, top, topColor)};
            list.AddQuad(band, paint, Object().LocalToWorld());
        }
        below = above;
    };
    std::ranges::for_each(gradient.keys, fillUpTo);
    fillUpTo({1, below.color});
}

}  // namespace engine
