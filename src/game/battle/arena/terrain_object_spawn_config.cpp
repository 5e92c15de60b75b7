/*
 * Describes the placement settings to the schema and picks which template goes on a given place.
 * The pick is a weighted draw in which the weights depend on where the place lies.
 */
#include "game/battle/arena/terrain_object_spawn_config.h"

#include <algorithm>
#include <utility>
#include "engine/scene/schema.h"

#include "engine/core/random.h"

namespace game::arena {

void TerrainObjectSpawnConfig::WeightedTemplate::Describe(engine::Schema<WeightedTemplate>& schema) {
    schema.Field("weight", &WeightedTemplate::weight).Field("template", &WeightedTemplate::objectTemplate);
}

void TerrainObjectSpawnConfig::Describe(engine::Schema<TerrainObjectSpawnConfig>& schema) {
    schema.Field("templates", &TerrainObjectSpawnConfig::templates)
        .Field("chanceCurveY", &TerrainObjectSpawnConfig::chanceCurveY)
        .Field("chanceCurveX", &TerrainObjectSpawnConfig::chanceCurveX)
        .Field("maxAmount", &TerrainObjectSpawnConfig::maxAmount)
        .Field("pointGenerationStep", &TerrainObjectSpawnConfig::pointGenerationStep)
        .Field("minimalPathDistance", &TerrainObjectSpawnConfig::minimalPathDistance)
        .Field("tfRange", &TerrainObjectSpawnConfig::tfRange)
        .Field("nearbyNoSpawnExtents", &TerrainObjectSpawnConfig::nearbyNoSpawnExtents)
        .Field("maxSlopeAngle", &TerrainObjectSpawnConfig::maxSlopeAngle);
}

engine::Template<> TerrainObjectSpawnConfig::GetNextTemplate(engine::Vec2 tf) const {
    std::vector<std::pair<const WeightedTemplate*, float>> weighted;
    float total = 0;
    for (const WeightedTemplate& entry : templates) {
        // The place (0.2, 0.6) reads every curve at 0.4. A curve that dips below zero counts as
        // zero, so it cannot shrink the total.
        const float weight = std::max(0.f, entry.weight.Evaluate((tf.x + tf.y) * 0.5f));
        if (weight >= 0.01f) {
            weighted.emplace_back(&entry, weight);
            total += weight;
        }
    }
    if (weighted.empty()) {
        return {};
    }
    // Weights 1 and 3 split a total of 4: a draw of 0.5 gives the target 2, which passes the first
    // sum of 1 and stops at the second, 4.
    const float target = engine::Random().Value() * total;
    float runningSum = 0;
    for (const auto& [entry, weight] : weighted) {
        runningSum += weight;
        if (target <= runningSum) {
            return entry->objectTemplate;
        }
    }
    // Reached only if no running sum caught the target; the last candidate then stands in, so a
    // non-empty list still yields an entry.
    return weighted.back().first->objectTemplate;
}

}  // namespace game::arena
