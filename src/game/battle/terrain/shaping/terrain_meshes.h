#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/template.h"

// Ground built from the surface line alone, for trying out a battlefield's shape. Battles draw and collide
// with the destructible chunks instead.
namespace game::arena {
struct ColorScheme;
}  // namespace game::arena

namespace game::terrain {

class SplineController;
class TerrainSpline;

// A mesh with a top and a bottom vertex for each sample of the line.
class LineMeshGenerator {
public:
    virtual ~LineMeshGenerator() = default;

    void GenerateMesh();
    void RefreshPoints(std::span<const int> affectedPointsIndices);
    void RefreshAllPoints();
    std::shared_ptr<const engine::Mesh> GeneratedMesh() const { return mesh; }

protected:
    LineMeshGenerator(TerrainSpline& line, std::string meshName);

    virtual void PlaceVertices(int index, engine::Vertex& top, engine::Vertex& bottom) const = 0;

    engine::Ref<TerrainSpline> terrainSpline;

private:
    std::shared_ptr<engine::Mesh> mesh;  // Shared with the renderer that draws it.
};

// A band along the line, mitred so that it keeps its thickness at corners.
class SplineMeshGenerator final : public LineMeshGenerator {
public:
    // The mitre of the first and the last sample, which have one segment each.
    static constexpr float DefaultAngleCorrection = 1;

    SplineMeshGenerator(TerrainSpline& line, float above, float below);

private:
    void PlaceVertices(int index, engine::Vertex& top, engine::Vertex& bottom) const override;

    float topThickness;  // World units, as are all sizes here.
    float downThickness;
};

// All that lies under the line, down to `height` below its start.
class TerrainMeshGenerator final : public LineMeshGenerator {
public:
    TerrainMeshGenerator(TerrainSpline& line, float height, engine::Vec2 tileSize);

private:
    void PlaceVertices(int index, engine::Vertex& top, engine::Vertex& bottom) const override;

    float bottomY;
    engine::Vec2 tileSizeUnits;
};

// The same area as a row of colliders; neighbours share a sample.
class TerrainCollidersGenerator {
public:
    TerrainCollidersGenerator(const engine::Template<engine::PolygonCollider>& colliderTemplate,
                              TerrainSpline& line, float meshHeight, float colliderDesiredWidth,
                              engine::SceneObject& collidersParent);

    void InitializeAllColliders();
    void RefreshColliders(std::span<const int> affectedPointsIndices);

    // The outline of one collider: the samples it covers along the top, then its two corners at the foot.
    struct SplineColliderData {
        std::vector<engine::Vec2> colliderPoints;
        int firstSplinePointIndex = 0;
        int lastSplinePointIndex = 0;
    };

private:
    // Rewrites the collider's top from its samples and sets its path again.
    void Shape(int collider);

    engine::Ref<TerrainSpline> terrainSpline;
    std::vector<engine::Ref<engine::PolygonCollider>> colliders;
    std::vector<SplineColliderData> colliderDatas;  // One for each collider, in the same order.
    float minHeight;
    int pointsInCollider;
};

// What the two controllers share: a generator, and the renderer that shows its mesh.
class LineMeshController : public engine::Component {
public:
    static void Describe(engine::Schema<LineMeshController>& schema);

    // Builds the line first.
    virtual void GenerateMeshInsideSpline() = 0;
    virtual void Refresh(std::span<const int> affectedPointsIndices);
    void DestroyMesh();

protected:
    TerrainSpline& BuildLine() const;
    void Show(std::unique_ptr<LineMeshGenerator> generator);

    engine::Ref<engine::MeshRenderer> meshRenderer;

private:
    engine::Ref<SplineController> splineController;
    std::unique_ptr<LineMeshGenerator> meshGenerator;
};

// The band drawn along the surface line, `topThickness` above it and `downThickness` below.
class SplineMeshController final : public LineMeshController {
public:
    static void Describe(engine::Schema<SplineMeshController>& schema);

    void GenerateMeshInsideSpline() override { GenerateMeshAlongSpline(BuildLine()); }
    void GenerateMeshAlongSpline(TerrainSpline& terrainSpline);
    void InitializeColorScheme(const arena::ColorScheme& colorScheme);

private:
    float topThickness = 0;
    float downThickness = 1;
};

// The ground's body, `meshHeight` deep under the surface line, with its colliders when it has a template
// for them.
class MeshController final : public LineMeshController {
public:
    static void Describe(engine::Schema<MeshController>& schema);

    void GenerateMeshInsideSpline() override { GenerateMeshUnderSpline(BuildLine(), meshHeight); }
    void GenerateMeshUnderSpline(TerrainSpline& terrainSpline, float height);
    void Refresh(std::span<const int> affectedPointsIndices) override;
    void InitializeColorScheme(const arena::ColorScheme& colorScheme);

private:
    float meshHeight = 0;
    engine::Vec2 tileSizeUnits{20, 10};
    float colliderDesiredWidth = 20;
    engine::Template<engine::PolygonCollider> colliderTemplate;

    std::optional<TerrainCollidersGenerator> collidersGenerator;
};

}  // namespace game::terrain
