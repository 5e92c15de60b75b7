/*
 * Simulates the sea as a row of springs and turns their heights into a mesh. Enabling lays out the
 * columns and the mesh; FixedUpdate then runs at most one tick a step, pulling the columns towards
 * the wave pattern and evening them out between neighbours. ShowHeights blends from the heights on
 * show when the tick began to the new ones and marks the mesh stale, and BringMeshUpToDate moves
 * the vertices when a picture starts. Impacts set a column's velocity, so they take effect at the
 * next tick.
 */
#include "game/battle/terrain/water/water_area.h"

#include <algorithm>
#include <limits>

#include "engine/animation/tween.h"
#include "engine/core/global.h"
#include "engine/physics/collider.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/terrain/water/water_settings.h"

namespace game::terrain {

using engine::Vec2;

void WaterArea::Describe(engine::Schema<WaterArea>& schema) {
    schema.Field("waterSurface", &WaterArea::waterSurface)
        .Field("waterPhysic", &WaterArea::waterPhysic)
        .Field("pointPerUnits", &WaterArea::pointPerUnits)
        .Field("offset", &WaterArea::offset)
        .Field("size", &WaterArea::size);
}

void WaterArea::Initialize(arena::LevelFlowEvents& levelFlowEvents) {
    levelFlowEvents.OnPlayerAimingStarted.Add(this, &WaterArea::SlowDown);
    levelFlowEvents.OnPlayerAimingFinished.Add(this, &WaterArea::SpeedUp);
}

std::vector<int> WaterArea::FindCollidedSprings(const engine::Collider& collider) const {
    return FindLocalCollidedSprings(collider.GetBounds());
}

std::vector<int> WaterArea::FindCollidedSprings(const engine::Bounds& worldBounds) const {
    return FindLocalCollidedSprings(worldBounds);
}

std::vector<int> WaterArea::FindLocalCollidedSprings(const engine::Bounds& worldBounds) const {
    constexpr float Margin = 0.1f;
    const float xMin = Object().InverseTransformPoint(worldBounds.Min()).x - Margin;
    const float xMax = Object().InverseTransformPoint(worldBounds.Max()).x + Margin;
    std::vector<int> touched = FindCollidedSpringsInternal(xMin, xMax);
    if (touched.empty() && !columns.empty()) {
        // Something narrower than the spacing still finds the columns around it.
        const float step = size.x / static_cast<float>(columns.size());
        // The default strip has 26 columns 0.24 apart, while a point's window is only 0.2 wide and
        // can fall between two. Another 6 / 26, about 0.23, on each side makes it about 0.66 wide.
        // Something well clear of the strip still gets an empty list.
        touched = FindCollidedSpringsInternal(xMin - step, xMax + step);
    }
    return touched;
}

std::vector<int> WaterArea::FindCollidedSpringsInternal(float xMin, float xMax) const {
    std::vector<int> indices;
    // The binary search needs the columns sorted by X, as RecomputeMesh lays them out, so code
    // that edits them through ColumnData must keep that order.
    auto column = std::ranges::upper_bound(columns, xMin, {}, &WaterColumn::xPosition);
    for (; column != columns.end() && column->xPosition < xMax; ++column) {
        indices.push_back(static_cast<int>(column - columns.begin()));
    }
    return indices;
}

void WaterArea::AddImpact(int index, float impact) {
    columns.at(index).velocity = impact;
}

void WaterArea::AddWeaponImpact(int index, float impact) {
    // With a multiplier of 2, impacts of 3 and -3 both set the velocity to -6.
    AddImpact(index, -std::abs(impact) * waterPhysic->weaponImpactMultiply);
}

float WaterArea::WorldHeightOfColumn(int index) const {
    return Object().TransformPoint({0, columns.at(index).interpolatedHeight}).y;
}

float WaterArea::CalculateBaseHeight(float xPosition) const {
    return waterSurface->CalculateHeight(xPosition, waveTime);
}

void WaterArea::CalculateWaves() {
    CalculateWaveVelocityImpact(*waterPhysic);
    CalculateSpreadImpact(*waterPhysic);
}

engine::Tween WaterArea::GetSpeedUpTween() {
    const auto setPeriod = [this](float period) {
        currentCalcTime = period;
        // The wait may not outlast the new period, or ShowHeights would get a negative progress:
        // 1.2 seconds left of a period cut to 0.5 would give (0.5 - 1.2) / 0.5 = -1.4.
        mainTimer = std::min(mainTimer, period);
    };
    return engine::TweenValue(this, currentCalcTime, NormalSpeedCalcTime, 0.1f, setPeriod)
        .SetEase(engine::Ease::InOutSine)
        .SetId(this);
}

void WaterArea::OnEnabled() {
    // This reads the wave pattern, so the surface must be set before the water is enabled.
    // Enabling again puts the columns back on the pattern with no velocity.
    RecomputeMesh();
    currentCalcTime = NormalSpeedCalcTime;
    engine::Global<engine::Graphics>().OnPictureStarting.Add(this, &WaterArea::BringMeshUpToDate);
}

void WaterArea::OnDisabled() {
    if (auto* graphics = engine::FindGlobal<engine::Graphics>()) {
        graphics->OnPictureStarting.Remove(this, &WaterArea::BringMeshUpToDate);
    }
}

void WaterArea::FixedUpdate(float fixedDeltaTime) {
    if (mainTimer <= 0) {
        CalculateWaves();
        // Ticks that there was no step for are dropped. Owed, they would go on while the water is frozen.
        mainTimer = mainTimer + currentCalcTime > 0 ? mainTimer + currentCalcTime : currentCalcTime;
    }
    const float elapsed = fixedDeltaTime * timeScale;
    mainTimer -= elapsed;
    // The clock runs at full rate at the normal period, at half rate at 0.7583 seconds and not at
    // all at 1.5.
    waveTime += elapsed * engine::InverseLerp(SlowedDownCalcTime, NormalSpeedCalcTime, currentCalcTime);
    ShowHeights();
}

// The columns stand on one quad that fills the body below them, and which `ShowHeights` raises to just below
// the lowest of them: a software rasteriser fills a few large triangles several times faster than hundreds of
// slivers that are each a few pixels wide and the whole sea tall.
void WaterArea::RecomputeMesh() {
    // The defaults give ceil(4 * 6) + 2 = 26 columns. There are at least two, which keeps the
    // division by count - 1 and the columns.front() in CalculateSpreadImpact valid.
    const int count = std::max(0, engine::CeilToInt(static_cast<float>(pointPerUnits - 1) * size.x)) + 2;
    const Vec2 lowerCorner = offset - size / 2.f;
    const float lowestSurface = waterPhysic ? std::min(waterPhysic->minHeight, 0.f) : 0.f;
    const float bodyTop = std::max(lowerCorner.y, lowestSurface);
    mesh = std::make_shared<engine::Mesh>();
    mesh->name = "WaterMesh";
    columns.clear();
    for (int i = 0; i < count; ++i) {
        const float share = static_cast<float>(i) / static_cast<float>(count - 1);
        const Vec2 bottom(lowerCorner.x + size.x * share, bodyTop);
        const Vec2 top(bottom.x, CalculateBaseHeight(bottom.x));
        mesh->vertices.push_back({.position = bottom, .uv = {share, 0}, .custom = bottom});
        mesh->vertices.push_back({.position = top, .uv = {share, 1}, .custom = top});
        // The values go in by position, so they must follow the order of WaterColumn's fields. A
        // column's foot is vertex 2i and its top 2i + 1, which BringMeshUpToDate relies on.
        columns.push_back({0, top.y, top.y, top.y, top.x, 2 * i + 1});
        if (const auto first = static_cast<std::uint32_t>(2 * i); i > 0) {
            mesh->triangles.insert(mesh->triangles.end(),
                                   {first - 2, first - 1, first + 1, first - 2, first + 1, first});
        }
    }
    if (bodyTop > lowerCorner.y) {
        const auto lastBodyTop = static_cast<std::uint32_t>(2 * (count - 1));
        const auto firstCorner = static_cast<std::uint32_t>(mesh->vertices.size());
        for (const float share : {0.f, 1.f}) {
            const Vec2 corner(lowerCorner.x + size.x * share, lowerCorner.y);
            mesh->vertices.push_back({.position = corner, .uv = {share, 0}, .custom = corner});
        }
        // The quad's upper edge uses the first and last feet themselves, so the body rises with
        // them. The feet must all stay level, or gaps would open along that straight edge.
        mesh->triangles.insert(mesh->triangles.end(),
                               {firstCorner, firstCorner + 1, lastBodyTop, firstCorner, lastBodyTop, 0});
    }
    shownAtTick.assign(columns.size(), 0);
    std::ranges::transform(columns, shownAtTick.begin(), &WaterColumn::baseHeight);
    columnXs.assign(columns.size(), 0);
    std::ranges::transform(columns, columnXs.begin(), &WaterColumn::xPosition);
    pattern.assign(columns.size(), 0);
    // The columns may have moved while their number stayed the same, which the surface cannot tell
    // from the size of this cache.
    stillPattern.clear();
    isMeshStale = false;
    Object().RequireComponent<engine::MeshRenderer>().SetMesh(mesh);
    MeshRecomputed.Raise(mesh);
}

void WaterArea::CalculateWaveVelocityImpact(const WaterPhysic& physic) {
    if (const WaterSurface* surface = &*waterSurface; surface != stillPatternOf) {
        stillPattern.clear();
        stillPatternOf = surface;
    }
    waterSurface->CalculateHeights(columnXs, waveTime, pattern, stillPattern);
    for (size_t i = 0; i < columns.size(); ++i) {
        WaterColumn& column = columns[i];
        // With tension 0.1 and dampening 0.05, a column at 0.6 with velocity 0.02 under a pattern
        // height of 1 gets 0.02 + 0.04 - 0.001 = 0.059 and rises to 0.659.
        const float pull = physic.tension * (pattern[i] - column.currentHeight);
        column.velocity = engine::Clamp(column.velocity + pull - column.velocity * physic.dampening,
                                        -physic.maxVelocity, physic.maxVelocity);
        column.currentHeight =
            engine::Clamp(column.currentHeight + column.velocity, physic.minHeight, physic.maxHeight);
        // The blend starts from what is on show, not from the last target, so a new tick does not
        // make the surface jump.
        shownAtTick[i] = column.interpolatedHeight;
    }
}

void WaterArea::CalculateSpreadImpact(const WaterPhysic& physic) {
    for (int pass = 0; pass < physic.spreadSpeed; ++pass) {
        // Each gap hands height from its higher side to its lower, by the heights before the pass.
        float leftHeight = columns.front().currentHeight;
        for (size_t i = 1; i < columns.size(); ++i) {
            WaterColumn& left = columns[i - 1];
            WaterColumn& right = columns[i];
            // The left column may already hold flow from the gap before, hence the saved height.
            // With a spread of 0.1, heights 1, 2, 1 become 1.1, 1.8, 1.1 in one pass, and their
            // sum stays 4.
            const float flow = physic.neighbourSpread * (right.currentHeight - leftHeight);
            leftHeight = right.currentHeight;
            left.velocity += flow;
            left.currentHeight += flow;
            right.velocity -= flow;
            right.currentHeight -= flow;
        }
    }
    for (WaterColumn& column : columns) {
        column.currentHeight = engine::Clamp(column.currentHeight, physic.minHeight, physic.maxHeight);
    }
}

void WaterArea::ShowHeights() {
    const float progress = (currentCalcTime - mainTimer) / currentCalcTime;
    for (size_t i = 0; i < columns.size(); ++i) {
        columns[i].interpolatedHeight = engine::Lerp(shownAtTick[i], columns[i].currentHeight, progress);
    }
    isMeshStale = true;
}

void WaterArea::BringMeshUpToDate() {
    constexpr float FootClearance = 0.05f;  // Local units between the lowest column's top and the body.
    if (!isMeshStale || !mesh) {
        return;
    }
    isMeshStale = false;
    float lowest = std::numeric_limits<float>::max();
    for (const WaterColumn& column : columns) {
        mesh->vertices[column.vertexIndex].position.y = column.interpolatedHeight;
        lowest = std::min(lowest, column.interpolatedHeight);
    }
    // The body rises to just below the lowest column, so that the slivers above it are as short as they can
    // be.
    if (mesh->vertices.size() > 2 * columns.size()) {
        // A lowest column at 0.4 puts the feet at 0.35; they never go below the strip's bottom,
        // which would turn the body inside out.
        const float feet = std::max(offset.y - size.y / 2, lowest - FootClearance);
        for (const WaterColumn& column : columns) {
            mesh->vertices[column.vertexIndex - 1].position.y = feet;
        }
    }
}

}  // namespace game::terrain
