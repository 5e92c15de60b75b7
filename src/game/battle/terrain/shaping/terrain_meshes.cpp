/*
 * Builds a strip mesh along a terrain line, either a band or the ground down to a flat foot, plus
 * a row of polygon colliders for that ground. A controller gives a generator to `Show`, which
 * fills the mesh and passes it to the renderer; later refreshes write into that same mesh object.
 * Meshes and colliders read their positions from the line, so the line has to change before a
 * refresh is asked for. Sample indices tie the parts together: sample i owns vertices 2i and 2i +
 * 1, and i divided by the samples per collider picks a collider.
 */
#include "game/battle/terrain/shaping/terrain_meshes.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/schema.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/terrain/spline_controller.h"
#include "game/battle/terrain/terrain_errors.h"
#include "game/battle/terrain/terrain_spline.h"
#include "game/services/object_creator.h"

namespace game::terrain {

using engine::Vec2;

namespace {

// Rounds up for positive sizes, so a remainder gets a collider of its own: 200 samples at 80 each
// give 279 / 80 = 3.
int CeilDivision(int count, int size) {
    return (count + size - 1) / size;
}

}  // namespace

// Refuses an empty line here because derived constructors read the first sample right after this
// one returns.
LineMeshGenerator::LineMeshGenerator(TerrainSpline& line, std::string meshName) : terrainSpline(&line) {
    if (line.SplinePointsCount() == 0) {
        throw TerrainException("Empty spline.");
    }
    mesh = std::make_shared<engine::Mesh>();
    mesh->name = std::move(meshName);
}

// Sets up the layout once: the vertex pairs, then the indices, then the positions.
// `RefreshAllPoints` writes in place, so the vertices must already have their full size. Later
// refreshes leave the indices alone, which holds only while the line keeps its number of samples.
void LineMeshGenerator::GenerateMesh() {
    const int count = terrainSpline->SplinePointsCount();
    mesh->vertices.assign(2 * count, {});
    // Six indices a sample; the last six are left at 0, which draws nothing.
    mesh->triangles.assign(6 * count, 0);
    for (int i = 0; i + 1 < count; ++i) {
        const auto top = static_cast<std::uint32_t>(2 * i);
        // Two triangles between sample i and the next, wound the same way. For i = 1 they are 2,
        // 4, 3 and 3, 4, 5, where even numbers are top vertices and odd ones bottom vertices.
        const std::uint32_t triangle[6] = {top, top + 2, top + 1, top + 1, top + 2, top + 3};
        std::ranges::copy(triangle, mesh->triangles.begin() + 6 * i);
    }
    RefreshAllPoints();
}

// Rewrites only the listed samples, with no range check, and needs `GenerateMesh` to have run. A
// band's corner also depends on the samples beside it, so a caller that moves one sample has to
// list its neighbours too if their corners are to follow.
void LineMeshGenerator::RefreshPoints(std::span<const int> affectedPointsIndices) {
    for (const int index : affectedPointsIndices) {
        PlaceVertices(index, mesh->vertices[2 * index], mesh->vertices[2 * index + 1]);
    }
}

void LineMeshGenerator::RefreshAllPoints() {
    for (int i = 0; i < terrainSpline->SplinePointsCount(); ++i) {
        PlaceVertices(i, mesh->vertices[2 * i], mesh->vertices[2 * i + 1]);
    }
}

SplineMeshGenerator::SplineMeshGenerator(TerrainSpline& line, float above, float below)
    : LineMeshGenerator(line, "Spline_Mesh"), topThickness(above), downThickness(below) {}

void SplineMeshGenerator::PlaceVertices(int index, engine::Vertex& top, engine::Vertex& bottom) const {
    const std::vector<TerrainSpline::SplinePoint>& points = terrainSpline->SplinePoints();
    const TerrainSpline::SplinePoint& point = points[index];
    // The end samples keep their own normal and a mitre of 1; those between get both from their
    // two segments.
    Vec2 normal = point.normal;
    float mitre = DefaultAngleCorrection;
    if (index > 0 && index + 1 < std::ssize(points)) {
        // Halfway round from the previous segment's normal to this one's.
        const Vec2 sum = points[index - 1].normal + point.normal;
        // Opposite normals cancel out, and normalising a sum of nearly zero would give no usable
        // direction, so the sample's own normal stays.
        if (engine::SqrLength(sum) > 1e-12f) {
            normal = glm::normalize(sum);
        }
        const Vec2 back = points[index - 1].position - point.position;
        const Vec2 ahead = points[index + 1].position - point.position;
        // The angle at this sample between its two neighbours. The clamp matters because rounding
        // can push the dot product just past 1 or -1, where `acos` returns NaN.
        const float angle =
            std::acos(std::clamp(glm::dot(glm::normalize(back), glm::normalize(ahead)), -1.f, 1.f));
        // Moving out along the bisector by thickness / sin(angle / 2) keeps the edge at full
        // thickness from both segments. A straight run has an angle of 180 degrees and a mitre of
        // 1; a right angle gives 1 / sin 45°, about 1.41.
        mitre = std::abs(1 / std::sin(angle / 2));
    }
    top.position = point.position + normal * topThickness * mitre;
    // U stays 0 along the whole band, so the texture varies only across it, from 0 at the bottom
    // to 1 at the top.
    top.uv = {0, 1};
    bottom.position = point.position - normal * downThickness * mitre;
    bottom.uv = {0, 0};
}

// The foot is measured once from the first sample, so it stays level and does not follow if that
// sample moves later. Reading `front()` is possible because the base constructor has already
// thrown for an empty line.
TerrainMeshGenerator::TerrainMeshGenerator(TerrainSpline& line, float height, Vec2 tileSize)
    : LineMeshGenerator(line, "Terrain_Mesh"),
      bottomY(line.SplinePoints().front().position.y - height),
      tileSizeUnits(tileSize) {}

void TerrainMeshGenerator::PlaceVertices(int index, engine::Vertex& top, engine::Vertex& bottom) const {
    const Vec2 position = terrainSpline->SplinePoints()[index].position;
    top.position = position;
    // Texture coordinates come from the position itself, so the pattern stays put while the line
    // is reshaped. With tiles of 20 by 10, the point (30, 5) gets (1.5, 0.5).
    top.uv = position / tileSizeUnits;
    bottom.position = {position.x, bottomY};
    bottom.uv = bottom.position / tileSizeUnits;
}

// Turns the desired width into whole segments: 20 units over segments of 0.25 give 80. The minimum
// of 1 keeps a very small width from leading to a division by zero below. The line must not be
// empty, since its first sample sets the foot. The colliders get their shape only in
// `InitializeAllColliders`.
TerrainCollidersGenerator::TerrainCollidersGenerator(
    const engine::Template<engine::PolygonCollider>& colliderTemplate, TerrainSpline& line, float meshHeight,
    float colliderDesiredWidth, engine::SceneObject& collidersParent)
    : terrainSpline(&line),
      minHeight(line.SplinePoints().front().position.y - meshHeight),
      pointsInCollider(std::max(1, engine::CeilToInt(colliderDesiredWidth / line.SegmentWidth()))) {
    const int count = CeilDivision(line.SplinePointsCount(), pointsInCollider);
    for (int i = 0; i < count; ++i) {
        colliders.push_back(services::ObjectCreator::CreateObject(colliderTemplate, &collidersParent));
    }
}

// Gives each collider its range of samples and a first shape. The data is cleared first, so a
// repeated call starts afresh for the same colliders.
void TerrainCollidersGenerator::InitializeAllColliders() {
    const std::vector<TerrainSpline::SplinePoint>& points = terrainSpline->SplinePoints();
    const int count = static_cast<int>(points.size());
    colliderDatas.clear();
    for (int i = 0; i < std::ssize(colliders); ++i) {
        SplineColliderData& data = colliderDatas.emplace_back();
        data.firstSplinePointIndex = pointsInCollider * i;
        // The end of one range is the start of the next, which leaves no gap between them. With
        // 200 samples and 80 a collider the ranges are 0 to 80, 80 to 160 and 160 to 199, the last
        // one cut at the end of the line.
        data.lastSplinePointIndex = std::min(pointsInCollider * (i + 1), count - 1);
        // Both ends count, and two foot corners follow: 0 to 80 needs 81 + 2 = 83 points, which is
        // 80 - 0 + 3.
        data.colliderPoints.resize(
            static_cast<std::size_t>(data.lastSplinePointIndex - data.firstSplinePointIndex + 3));
        Shape(i);
    }
}

// Collects the colliders before shaping them, so one that holds many of the listed samples has its
// path set only once.
void TerrainCollidersGenerator::RefreshColliders(std::span<const int> affectedPointsIndices) {
    std::vector<int> affected;
    for (const int index : affectedPointsIndices) {
        if (const int collider = index / pointsInCollider;
            std::ranges::find(affected, collider) == affected.end()) {
            affected.push_back(collider);
        }
    }
    for (const int collider : affected) {
        Shape(collider);
    }
}

// Needs `InitializeAllColliders` first; until then `at` throws, as there is no data for the
// collider.
void TerrainCollidersGenerator::Shape(int collider) {
    const std::vector<TerrainSpline::SplinePoint>& points = terrainSpline->SplinePoints();
    SplineColliderData& data = colliderDatas.at(static_cast<std::size_t>(collider));
    const int first = data.firstSplinePointIndex;
    const int last = data.lastSplinePointIndex;
    std::vector<Vec2>& path = data.colliderPoints;
    for (int i = first; i <= last; ++i) {
        path[static_cast<std::size_t>(i - first)] = points[i].position;
    }
    // The top runs from first to last, so the foot has to come back from last to first. In the
    // other order the outline would cross itself.
    path[path.size() - 2] = {points[last].position.x, minHeight};
    path.back() = {points[first].position.x, minHeight};
    colliders[collider]->SetPaths({path});
}

void LineMeshController::Describe(engine::Schema<LineMeshController>& schema) {
    schema.Field("splineController", &LineMeshController::splineController)
        .Field("meshRenderer", &LineMeshController::meshRenderer);
}

// Does nothing while there is no mesh, that is, before `Show` and after `DestroyMesh`.
void LineMeshController::Refresh(std::span<const int> affectedPointsIndices) {
    if (meshGenerator) {
        meshGenerator->RefreshPoints(affectedPointsIndices);
    }
}

// A second call without a new mesh in between throws. The renderer is told to drop the mesh before
// the generator goes.
void LineMeshController::DestroyMesh() {
    if (!meshGenerator) {
        throw TerrainException("Mesh has already destroyed.");
    }
    meshRenderer->SetMesh(nullptr);
    meshGenerator.reset();
}

// Builds the line anew on each call, so a change to the path is picked up.
TerrainSpline& LineMeshController::BuildLine() const {
    splineController->CompactSpline();
    return splineController->GetTerrainSpline();
}

// Replaces any earlier generator. The mesh is filled before the renderer receives it.
void LineMeshController::Show(std::unique_ptr<LineMeshGenerator> generator) {
    meshGenerator = std::move(generator);
    meshGenerator->GenerateMesh();
    meshRenderer->SetMesh(meshGenerator->GeneratedMesh());
}

void SplineMeshController::Describe(engine::Schema<SplineMeshController>& schema) {
    schema.Base<LineMeshController>()
        .Field("topThickness", &SplineMeshController::topThickness)
        .Field("downThickness", &SplineMeshController::downThickness);
}

void SplineMeshController::GenerateMeshAlongSpline(TerrainSpline& terrainSpline) {
    Show(std::make_unique<SplineMeshGenerator>(terrainSpline, topThickness, downThickness));
}

void SplineMeshController::InitializeColorScheme(const arena::ColorScheme& colorScheme) {
    meshRenderer->SetSharedMaterial(colorScheme.splineMeshMaterial);
}

void MeshController::Describe(engine::Schema<MeshController>& schema) {
    schema.Base<LineMeshController>()
        .Field("meshHeight", &MeshController::meshHeight)
        .Field("tileSizeUnits", &MeshController::tileSizeUnits)
        .Field("colliderDesiredWidth", &MeshController::colliderDesiredWidth)
        .Field("colliderTemplate", &MeshController::colliderTemplate);
}

// The mesh generator comes first and throws on an empty line, before the colliders read its first
// sample. Both get the same height, so they share one foot.
void MeshController::GenerateMeshUnderSpline(TerrainSpline& terrainSpline, float height) {
    Show(std::make_unique<TerrainMeshGenerator>(terrainSpline, height, tileSizeUnits));
    if (colliderTemplate) {
        collidersGenerator.emplace(colliderTemplate, terrainSpline, height, colliderDesiredWidth, Object());
        collidersGenerator->InitializeAllColliders();
    }
}

// Colliders are refreshed apart from the mesh, since they exist only if a template was set when
// the mesh was generated.
void MeshController::Refresh(std::span<const int> affectedPointsIndices) {
    LineMeshController::Refresh(affectedPointsIndices);
    if (collidersGenerator) {
        collidersGenerator->RefreshColliders(affectedPointsIndices);
    }
}

void MeshController::InitializeColorScheme(const arena::ColorScheme& colorScheme) {
    meshRenderer->SetSharedMaterial(colorScheme.terrainMeshMaterial);
}

}  // namespace game::terrain
