/*
 * Lowers narrow spikes and evens out a terrain line around an object that has moved or landed.
 * Both events lead to `Smooth`, which cuts spikes, then pulls nearby samples towards their local
 * mean, then has the line fix its peaks. One record gathers the changes of these steps and goes to
 * the refresh callback at the end. World distances are turned into sample counts through the
 * line's segment width, and ranges are clamped to the ends of the line.
 */
#include "game/battle/terrain/shaping/terrain_smoother.h"

#include "engine/scene/schema.h"
#include "game/battle/terrain/terrain_spline.h"

namespace game::terrain {

using engine::Vec2;
using engine::Vec3;

void TerrainSmoothSettings::Describe(engine::Schema<TerrainSmoothSettings>& schema) {
    schema.Field("enableSmoothing", &TerrainSmoothSettings::enableSmoothing)
        .Field("smoothRange", &TerrainSmoothSettings::smoothRange)
        .Field("smoothWeights", &TerrainSmoothSettings::smoothWeights)
        .Field("smoothSteps", &TerrainSmoothSettings::smoothSteps)
        .Field("landingSmoothMultiplier", &TerrainSmoothSettings::landingSmoothMultiplier)
        .Field("terrainSmoothFactor", &TerrainSmoothSettings::terrainSmoothFactor);
}

void TerrainSmoother::Describe(engine::Schema<TerrainSmoother>& schema) {
    schema.Field("cutSpikeRange", &TerrainSmoother::cutSpikeRange)
        .Field("cutSpikeIterations", &TerrainSmoother::cutSpikeIterations)
        .Field("smoothAfterCut", &TerrainSmoother::smoothAfterCut)
        .Field("cutSmoothIterations", &TerrainSmoother::cutSmoothIterations)
        .Field("spikeWidth", &TerrainSmoother::spikeWidth)
        .Field("spikeAngle", &TerrainSmoother::spikeAngle)
        .Field("spikeAddHeight", &TerrainSmoother::spikeAddHeight)
        .Field("spikeSmoothSteps", &TerrainSmoother::spikeSmoothSteps);
}

// The line and the events are kept for later calls, so both must outlive the subscription that
// `Deinitialize` ends.
void TerrainSmoother::Initialize(TerrainEvents& events, TerrainSpline& spline,
                                 engine::Action<TerrainRefreshData&> refresh) {
    terrainEvents = events;
    terrainSpline = spline;
    terrainRefreshMethod = std::move(refresh);
    events.OnObjectMoved.Add(this, &TerrainSmoother::Smooth);
    events.OnObjectLanded.Add(this, &TerrainSmoother::SmoothLanding);
}

void TerrainSmoother::Deinitialize() {
    if (terrainEvents) {
        terrainEvents->OnObjectMoved.RemoveAll(this);
        terrainEvents->OnObjectLanded.RemoveAll(this);
    }
}

// A landing event carries no multiplier, so the settings supply it.
void TerrainSmoother::SmoothLanding(Vec3 position, const TerrainSmoothSettings& settings) {
    Smooth(position, settings.landingSmoothMultiplier, settings);
}

void TerrainSmoother::Smooth(Vec3 position, float multiplier, const TerrainSmoothSettings& settings) {
    // Switching smoothing off also leaves spikes uncut and the callback uncalled.
    if (!settings.enableSmoothing) {
        return;
    }
    TerrainRefreshData record(terrainSpline->SplinePointsCount(),
                              TerrainRefreshData::SourceType::TerrainSmoother);
    // Spikes go first, so that they do not raise the means taken below.
    CutSpikes(position, record);

    // Limited to 0 to 1, so a large multiplier alone cannot push a sample past its mean.
    const float strength = engine::Clamp01(settings.terrainSmoothFactor * multiplier);
    const IndexRange range = RangeAround(position.x, settings.smoothRange);
    for (int i = range.first; i <= range.last; ++i) {
        const Vec2 point = PositionOf(i);
        // 1 right under the object and 0 at the edge of the range: with a range of 4, a sample 1
        // away gets (1 - 4) / (0 - 4) = 0.75. The curve turns this into a weight.
        const float closeness = engine::InverseLerp(settings.smoothRange, 0, std::abs(point.x - position.x));
        const float share = settings.smoothWeights.Evaluate(closeness) * strength;
        // With a share of 0.2, a height of 10 and a mean of 8 give 9.6. The lerp is unclamped, so
        // curve values outside 0 to 1 carry through.
        terrainSpline->MovePoint(
            i, engine::LerpUnclamped(point.y, MeanHeightAround(i, settings.smoothSteps), share), record);
    }

    // Samples moved by the peak fix join the same record, so the callback learns of them too.
    record.Merge(terrainSpline->FixSplinePeaks(record, record.Source()));
    terrainRefreshMethod(record);
}

// Scans for a steep climb followed by a steep drop. The range is widened by one spike width on
// each side so that a spike standing on its edge is seen whole, and it stops one sample short of
// both ends because each step reads both neighbours. Further iterations scan the heights left by
// the one before.
void TerrainSmoother::CutSpikes(Vec2 position, TerrainRefreshData& record) {
    const int width = SamplesIn(spikeWidth);
    const IndexRange near = RangeAround(position.x, cutSpikeRange);
    const int first = std::max(near.first - width, 1);
    const int last = std::min(near.last + width, terrainSpline->SplinePointsCount() - 2);
    for (int iteration = 0; iteration < cutSpikeIterations; ++iteration) {
        std::optional<int> start;
        for (int i = first; i <= last; ++i) {
            const float incoming = engine::SignedAngle({1, 0}, PositionOf(i) - PositionOf(i - 1));
            const float outgoing = engine::SignedAngle({1, 0}, PositionOf(i + 1) - PositionOf(i));
            // The climb starts here, so the next sample is the first raised one. A later climb
            // before any drop replaces it. With steep steps in the heights 0, 0, 5, 5, 0, 0,
            // sample 1 sets the start to 2 and sample 4 ends the drop.
            if (incoming <= spikeAngle && outgoing > spikeAngle) {
                start = i + 1;
            } else if (start && incoming < -spikeAngle && outgoing >= -spikeAngle) {
                // Wider rises count as hills and stay. A spike width of 3 over segments of 0.25
                // allows fewer than 12 steps from start to end.
                if (i - *start < width) {
                    ProcessSpikeCut({*start, i}, position.y, record);
                }
                start.reset();
            }
        }
    }
}

void TerrainSmoother::ProcessSpikeCut(IndexRange spike, float objectY, TerrainRefreshData& record) {
    // The higher of the two samples just outside the spike. An object below that level leaves the
    // spike alone.
    const float shoulder = std::max(PositionOf(spike.first - 1).y, PositionOf(spike.last + 1).y);
    if (objectY < shoulder) {
        return;
    }
    for (int i = spike.first; i <= spike.last; ++i) {
        // Only ever lowers: with a shoulder at 10 and 2 added, 15 becomes 12 while 11 stays.
        terrainSpline->MovePoint(i, std::min(PositionOf(i).y, shoulder + spikeAddHeight), record);
    }
    // Counting starts at 1, so a setting of 3 makes two passes.
    for (int pass = 1; smoothAfterCut && pass < cutSmoothIterations; ++pass) {
        // The means are all taken before any sample moves, so a pass works from one set of heights
        // and does not depend on direction.
        std::vector<float> heights;
        for (int i = spike.first; i < spike.last; ++i) {
            heights.push_back(MeanHeightAround(i, spikeSmoothSteps));
        }
        for (int i = spike.first; i < spike.last; ++i) {
            terrainSpline->MovePoint(i, heights[i - spike.first], record);
        }
    }
}

TerrainSmoother::IndexRange TerrainSmoother::RangeAround(float x, float reach) const {
    const auto [before, after] =
        terrainSpline->GetPointIndicesFromDistance(terrainSpline->GetDistanceFromPositionX(x));
    return {std::max(before - SamplesIn(reach), 0),
            std::min(after + SamplesIn(reach), terrainSpline->SplinePointsCount() - 1)};
}

int TerrainSmoother::SamplesIn(float width) const {
    return engine::CeilToInt(width / terrainSpline->SegmentWidth());
}

Vec2 TerrainSmoother::PositionOf(int index) const {
    return terrainSpline->SplinePoints()[index].position;
}

// The mean includes the sample itself. Near an end the window shrinks and so does the divisor:
// index 1 with 4 steps averages samples 0 to 5, six in all.
float TerrainSmoother::MeanHeightAround(int index, int steps) const {
    const int first = std::max(index - steps, 0);
    const int last = std::min(index + steps, terrainSpline->SplinePointsCount() - 1);
    float sum = 0;
    for (int i = first; i <= last; ++i) {
        sum += PositionOf(i).y;
    }
    return sum / static_cast<float>(last - first + 1);
}

}  // namespace game::terrain
