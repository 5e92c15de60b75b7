/*
 * Puts a `WaterArea`'s surface on screen: its mesh handed to a renderer, a depth colouring set on
 * a renderer, a copy whose lower vertices are laid level, and a strip of foam along the crests.
 * The mirror is pushed each recomputed mesh by an event, while the levelled copy and the foam read
 * their source when a picture is made. What is subscribed on enabling is removed on disabling, so
 * the two must stay paired.
 */
#include "game/battle/terrain/water/water_views.h"

#include <algorithm>

#include "engine/core/global.h"
#include "engine/render/graphics.h"
#include "engine/render/strip.h"
#include "engine/scene/schema.h"
#include "game/battle/terrain/water/water_area.h"
#include "game/battle/terrain/water/water_shading.h"

namespace game::terrain {

using engine::Vec2;

void WaterMirror::Describe(engine::Schema<WaterMirror>& schema) {
    schema.Field("waterArea", &WaterMirror::waterArea);
}

void WaterMirror::UpdateSharedMesh(const std::shared_ptr<const engine::Mesh>& mesh) {
    Object().RequireComponent<engine::MeshRenderer>().SetMesh(mesh);
}

void WaterMirror::OnEnabled() {
    if (waterArea) {
        waterArea->MeshRecomputed.Add(this, &WaterMirror::UpdateSharedMesh);
        // The event tells only of later recomputations, so the mesh as it stands is taken over at
        // once.
        UpdateSharedMesh(waterArea->GetSharedMesh());
    }
}

void WaterMirror::OnDisabled() {
    if (waterArea) {
        waterArea->MeshRecomputed.Remove(this, &WaterMirror::UpdateSharedMesh);
    }
}

void WaterColoring::Describe(engine::Schema<WaterColoring>& schema) {
    schema.Field("hue", &WaterColoring::hue)
        .Field("saturation", &WaterColoring::saturation)
        .Field("brightness", &WaterColoring::brightness);
}

// The three values go into the renderer's own properties, which `WaterGradient::Of` prefers to the
// material's. They are written only here, so a field changed afterwards does not reach the
// picture.
void WaterColoring::OnCreated() {
    auto& renderer = Object().RequireComponent<engine::MeshRenderer>();
    engine::PropertyBlock& properties = renderer.Properties();
    properties.SetFloat("_Hue", hue);
    properties.SetFloat("_Saturation", saturation);
    properties.SetFloat("_Brightness", brightness);
    // The gradient is read for each picture, since the colour schemes edit the materials while a battle runs.
    renderer.SetShading([&renderer](const engine::Mesh& mesh, const engine::Affine& localToWorld,
                                    const engine::Rect& seen, engine::Mesh& shown) {
        ShadeWater(WaterGradient::Of(renderer), mesh, localToWorld, shown, seen);
    });
}

void WaterHorizontal::Describe(engine::Schema<WaterHorizontal>& schema) {
    schema.Field("source", &WaterHorizontal::source).Field("offset", &WaterHorizontal::offset);
}

// False means the vertex was left alone and must follow the source. Others are shifted in x and
// put at one height: with `bottomHeight` -5 and `offset` (1, 2), a vertex at (3, -4) goes to (4,
// -3).
bool WaterHorizontal::TryProcessPoint(engine::Vertex& vertex) const {
    if (vertex.uv.y >= 1) {
        return false;
    }
    vertex.position = Vec2(vertex.position.x + offset.x, bottomHeight + offset.y);
    return true;
}

void WaterHorizontal::OnEnabled() {
    engine::Global<engine::Graphics>().OnPictureStarting.Add(this, &WaterHorizontal::FollowSource);
}

void WaterHorizontal::OnDisabled() {
    if (auto* graphics = engine::FindGlobal<engine::Graphics>()) {
        graphics->OnPictureStarting.Remove(this, &WaterHorizontal::FollowSource);
    }
    // An empty `sourceMesh` lets `FixedUpdate` take the source's mesh up afresh after the next
    // enabling.
    sourceMesh.reset();
    resultMesh.reset();
    Object().RequireComponent<engine::MeshRenderer>().SetMesh(nullptr);
}

// Retries each tick until the source has a mesh, then leaves it be.
void WaterHorizontal::FixedUpdate(float) {
    if (!sourceMesh && source && source->GetMesh()) {
        UpdateSharedMesh(source->GetMesh());
    }
}

void WaterHorizontal::FollowSource() {
    if (!sourceMesh) {
        return;
    }
    // Must come before `UpdateMesh`, which would otherwise copy the positions of an earlier state.
    if (auto* sea = source ? source->Object().GetComponent<WaterArea>() : nullptr) {
        sea->BringMeshUpToDate();
    }
    UpdateMesh();
}

// The indices serve both meshes, so the source must keep the number and order of its vertices.
void WaterHorizontal::UpdateMesh() {
    for (const size_t index : followingVertices) {
        resultMesh->vertices[index].position = sourceMesh->vertices[index].position;
    }
}

void WaterHorizontal::UpdateSharedMesh(std::shared_ptr<const engine::Mesh> mesh) {
    sourceMesh = std::move(mesh);
    if (!resultMesh) {
        resultMesh = std::make_shared<engine::Mesh>();
    }
    // The levelling writes into a copy, so the source's own mesh stays as it is.
    CopyMesh(*sourceMesh, *resultMesh);
    RegenerateMesh();
    Object().RequireComponent<engine::MeshRenderer>().SetMesh(resultMesh);
}

void WaterHorizontal::CopyMesh(const engine::Mesh& from, engine::Mesh& to) {
    to = from;
}

void WaterHorizontal::RegenerateMesh() {
    followingVertices.clear();
    // Starting from 0 keeps the bottom from lying above 0: lowest vertices at -3 give -3, at 2
    // give 0. The search needs its own pass, since `TryProcessPoint` reads the finished value.
    bottomHeight = 0;
    for (const engine::Vertex& vertex : resultMesh->vertices) {
        bottomHeight = std::min(bottomHeight, vertex.position.y);
    }
    for (size_t i = 0; i < resultMesh->vertices.size(); ++i) {
        if (!TryProcessPoint(resultMesh->vertices[i])) {
            followingVertices.push_back(i);
        }
    }
}

void WaterFoam::Describe(engine::Schema<WaterFoam>& schema) {
    schema.Base<Renderer>()
        .Field("waterArea", &WaterFoam::waterArea)
        .Field("sprite", &WaterFoam::sprite)
        .Field("color", &WaterFoam::color)
        .Field("drift", &WaterFoam::drift);
}

// Needs `waterArea` and `sprite` set. The picture's height is added in world space, so the
// object's scale moves the crests but does not thicken the foam.
void WaterFoam::Draw(engine::DrawList& list) const {
    constexpr float Inset = 0.01f;        // Keeps the picture's top and bottom from wrapping into each other.
    constexpr float Straightness = 0.1f;  // Pixels a dropped point of the strip may stray.
    const engine::Rect picture = sprite->LocalRect();
    const engine::Affine& placement = Object().LocalToWorld();
    const float driftedBy = drift * waterArea->WaveTime();
    engine::Mesh strip;
    for (const WaterColumn& column : waterArea->ColumnData()) {
        const Vec2 crest = placement.Point({column.xPosition, column.interpolatedHeight});
        // One picture width is one unit of u: at crest x 9, drifted by 1, with width 4, u is 2.
        const float u = (crest.x - driftedBy) / picture.width;
        strip.vertices.push_back({crest + Vec2(0, picture.y), {u, Inset}});
        strip.vertices.push_back({crest + Vec2(0, picture.YMax()), {u, 1 - Inset}});
    }
    // A rung a column follows every wave, but most of the line between is straight enough to skip.
    engine::DropStraightRungs(strip.vertices, Straightness / list.PixelsPerUnit(), picture.Size());
    // Indexed after the thinning, as earlier indices would count rungs since dropped.
    engine::IndexStrip(strip.vertices, 0, strip.triangles);
    engine::Paint paint = MakePaint(color);
    paint.texture = sprite->texture.get();
    list.AddTriangles(strip.vertices, strip.triangles, paint);
}

}  // namespace game::terrain
