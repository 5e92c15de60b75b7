#include "engine/render/mesh_renderer.h"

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

void GradientRenderer::Draw(DrawList& list) const {
    Paint paint = MakePaint(color);
    if (std::ranges::all_of(gradient.keys, [](const Gradient::Key& key) { return key.color.a >= 1; })) {
        paint.blend = BlendMode::Opaque;
    }
    Gradient::Key below{0, gradient.Evaluate(0)};
    const auto fillUpTo = [&](const Gradient::Key& above) {
        const auto corner = [&](float x, const Gradient::Key& key) {
            return Vertex{(Vec2(x, key.time) - 0.5f) * size, {x, key.time}, key.color};
        };
        if (above.time > below.time) {
            const std::array band{corner(0, below), corner(1, below), corner(1, above), corner(0, above)};
            list.AddQuad(band, paint, Object().LocalToWorld());
        }
        below = above;
    };
    std::ranges::for_each(gradient.keys, fillUpTo);
    fillUpTo({1, below.color});
}

}  // namespace engine
