#pragma once

#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"

// Further views of the water's mesh. Each is placed in the water's own space.
namespace game::terrain {

class WaterArea;

// Shows the water's mesh a second time, through the MeshRenderer on its own object.
class WaterMirror final : public engine::Component {
public:
    static void Describe(engine::Schema<WaterMirror>& schema);

    void UpdateSharedMesh(const std::shared_ptr<const engine::Mesh>& mesh);

private:
    void OnEnabled() override;
    void OnDisabled() override;

    engine::Ref<WaterArea> waterArea;
};

// Colours the mesh of the MeshRenderer on its object by depth from the water material's gradient, which it
// adjusts by its hue, saturation and brightness; each vertex carries its colour, so the material needs no
// shader.
class WaterColoring final : public engine::Component {
public:
    static void Describe(engine::Schema<WaterColoring>& schema);

private:
    void OnCreated() override;

    float hue = 0;  // Turns of the colour wheel, -0.5 to 0.5.
    float saturation = 1;
    float brightness = 1;
};

// The top of the water seen from a little above: a band from the wave line to a copy of the strip's bottom
// edge that `offset` has lifted behind it.
class WaterHorizontal final : public engine::Component {
public:
    static void Describe(engine::Schema<WaterHorizontal>& schema);

    // Moves a vertex of the bottom edge, and says whether it was one. Every vertex but those of the surface,
    // whose texture coordinates lie at the top of the picture, counts as the bottom edge (the feet of the
    // water's columns too), and comes to lie on one line: the bottom, moved by the offset.
    bool TryProcessPoint(engine::Vertex& vertex) const;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void FixedUpdate(float fixedDeltaTime) override;
    // Takes a copy of the source to move the bottom edge of.
    void UpdateSharedMesh(std::shared_ptr<const engine::Mesh> mesh);
    static void CopyMesh(const engine::Mesh& from, engine::Mesh& to);
    // Moves the copy's bottom edge and lists the vertices that follow the source.
    void RegenerateMesh();
    // The following vertices take the source's places.
    void UpdateMesh();
    // Before each picture: the surface's vertices follow the source's, which are first brought up to date
    // when the source is the sea.
    void FollowSource();

    engine::Ref<engine::MeshRenderer> source;
    engine::Vec2 offset{0, 2.3f};

    // The source renderer's mesh, shared with it.
    std::shared_ptr<const engine::Mesh> sourceMesh;
    // Shared with this object's mesh renderer, which draws it.
    std::shared_ptr<engine::Mesh> resultMesh;
    std::vector<size_t> followingVertices;
    float bottomHeight = 0;  // Of the source mesh.
};

// A repeating picture draped along the wave line, with its pivot's height on the line and at its natural
// size in the world.
class WaterFoam final : public engine::Renderer {
public:
    static void Describe(engine::Schema<WaterFoam>& schema);

private:
    void Draw(engine::DrawList& list) const override;

    engine::Ref<WaterArea> waterArea;
    engine::Asset<engine::Sprite> sprite;
    engine::Color color;
    float drift = 0;  // World units a second, to the right.
};

}  // namespace game::terrain
