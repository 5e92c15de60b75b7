#pragma once

#include "engine/scene/component.h"
#include "game/battle/terrain/terrain_events.h"

namespace game::terrain {

class TerrainSpline;

// Wears down the surface line under things that move or land on it: it cuts narrow spikes and averages the
// rest. It works only between `Initialize` and `Deinitialize`, and no battle starts it.
class TerrainSmoother final : public engine::Component {
public:
    static void Describe(engine::Schema<TerrainSmoother>& schema);

    void Initialize(TerrainEvents& events, TerrainSpline& spline,
                    engine::Action<TerrainRefreshData&> refresh);
    void Deinitialize();

private:
    // Samples of the line, both ends included.
    struct IndexRange {
        int first = 0;
        int last = 0;
    };

    void Smooth(engine::Vec3 position, float multiplier, const TerrainSmoothSettings& settings);
    void SmoothLanding(engine::Vec3 position, const TerrainSmoothSettings& settings);
    void CutSpikes(engine::Vec2 position, TerrainRefreshData& record);
    void ProcessSpikeCut(IndexRange spike, float objectY, TerrainRefreshData& record);

    IndexRange RangeAround(float x, float reach) const;
    int SamplesIn(float width) const;
    engine::Vec2 PositionOf(int index) const;
    float MeanHeightAround(int index, int steps) const;

    // Widths and heights are world units, the angle degrees.
    float cutSpikeRange = 1.2f;
    int cutSpikeIterations = 3;
    bool smoothAfterCut = true;
    int cutSmoothIterations = 3;
    float spikeWidth = 3;
    float spikeAngle = 60;
    float spikeAddHeight = 2;  // What a cut spike keeps above its shoulders.
    int spikeSmoothSteps = 4;

    engine::Ref<TerrainEvents> terrainEvents;
    engine::Ref<TerrainSpline> terrainSpline;
    engine::Action<TerrainRefreshData&> terrainRefreshMethod;
};

}  // namespace game::terrain
