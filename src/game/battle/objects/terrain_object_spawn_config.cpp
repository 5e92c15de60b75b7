/*
 * Ties the spawn settings of terrain objects, and the weighted templates nested in them, to the
 * names their schemas use.
 */
#include "game/battle/objects/terrain_object_spawn_config.h"

#include "engine/scene/schema.h"

namespace game::objects {

void TerrainObjectSpawnConfig::WeightedTemplate::Describe(engine::Schema<WeightedTemplate>& schema) {
    // "template" is a keyword in C++, so the member behind that name has to be called something
    // else.
    schema.Field("weight", &WeightedTemplate::weight).Field("template", &WeightedTemplate::objectTemplate);
}

void TerrainObjectSpawnConfig::Describe(engine::Schema<TerrainObjectSpawnConfig>& schema) {
    // Each name is paired with a member by hand: two members of one type, if swapped, would still
    // compile and fill each other's values.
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

}  // namespace game::objects
