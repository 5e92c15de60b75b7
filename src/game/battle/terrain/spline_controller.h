#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "game/battle/terrain/terrain_spline.h"

namespace engine {
class Destructible;
}

namespace game::terrain {

// The authored curve along the top of the ground: a polyline from left to right, lifted wherever one of
// the listed grounds stands above it. An island is thus drawn once and the curve follows.
class SplinePath final : public engine::Component {
public:
    static void Describe(engine::Schema<SplinePath>& schema);

    void Initialize();
    bool IsInitialized() const { return !approximation.empty(); }

    // Both in world space.
    std::vector<engine::Vec2> ControlPoints() const;
    const std::vector<engine::Vec2>& Approximation() const { return approximation; }

private:
    std::vector<engine::Vec2> points;
    std::vector<engine::Ref<engine::Destructible>> drapedOver;
    std::vector<engine::Vec2> approximation;
};

// Builds the battle's surface line from the curve, and owns it.
class SplineController final : public engine::Component {
public:
    static void Describe(engine::Schema<SplineController>& schema);

    SplinePath& Spline() const { return *splinePath; }
    // Throws until `CompactSpline` has built it.
    TerrainSpline& GetTerrainSpline() const;

    void CompactSpline();
    void Refresh(std::span<const int> affectedPointsIndices);
    std::optional<TerrainRefreshData> FixSplinePeaks(TerrainRefreshData& refreshData,
                                                     TerrainRefreshData::SourceType source);
    // For tools: tells the terrain's listeners that every sample may have moved.
    void RecalculateSpline();

private:
    engine::Ref<SplinePath> splinePath;
    float segmentWidth = 0.25f;  // World units of X between two samples of the line.
    std::unique_ptr<TerrainSpline> terrainSpline;
};

}  // namespace game::terrain
