#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/render/renderer.h"

namespace engine {

// Triangles in an object's local space. They are read afresh for each picture, so whoever made the
// mesh may change it every step and need tell nobody.
struct Mesh {
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> triangles;  // Three indices each, in either winding.
};

// Shows a mesh made in code, textured by its material's "_MainTex". Several may show the same one.
class MeshRenderer final : public Renderer {
public:
    // Turns the mesh, in its object's space, into what is drawn, in world space: whoever shares a mesh
    // may colour or cut it for this view alone, and leave out what lies wholly outside `seen`, the world
    // rectangle that the view shows. It is called for each picture, and `shown` keeps its storage between
    // calls.
    using Shading =
        std::function<void(const Mesh& mesh, const Affine& localToWorld, const Rect& seen, Mesh& shown)>;

    static void Describe(Schema<MeshRenderer>& schema);

    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh; }
    void SetMesh(std::shared_ptr<const Mesh> value) { mesh = std::move(value); }
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    // None: the mesh as it is.
    void SetShading(Shading value) { shading = std::move(value); }

private:
    void Draw(DrawList& list) const override;

    std::shared_ptr<const Mesh> mesh;
    Color color;
    Shading shading;
    mutable Mesh shown;  // Only `Draw` touches it, and only when there is a shading.
};

// A rectangle centred on the object, coloured from the bottom (0) to the top (1). With no texture to
// sample and, when its colours are solid, nothing to blend, it is the cheapest way to fill a sky.
class GradientRenderer final : public Renderer {
public:
    static void Describe(Schema<GradientRenderer>& schema);

    void SetSize(Vec2 value) { size = value; }
    void SetGradient(Gradient value) { gradient = std::move(value); }

private:
    void Draw(DrawList& list) const override;
    std::optional<Rect> SeenPart(const DrawList& list) const;

    Vec2 size{1};
    Gradient gradient;
    Color color;
};

}  // namespace engine
