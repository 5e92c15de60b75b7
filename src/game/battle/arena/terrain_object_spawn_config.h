#pragma once

#include <vector>

#include "engine/core/curve.h"
#include "engine/scene/template.h"
#include "game/services/util/min_max.h"

namespace game::arena {

// Where, and how many, objects of one kind are placed on the ground at random. Curves run over 0 to 1,
// across the terrain's bounds.
struct TerrainObjectSpawnConfig {
    // One template that may be placed, and how likely it is along the way.
    struct WeightedTemplate {
        engine::Curve weight = engine::Curve::Constant(1);
        engine::Template<> objectTemplate;

        static void Describe(engine::Schema<WeightedTemplate>& schema);
    };

    std::vector<WeightedTemplate> templates;  // Each weight curve runs over the mean of a place's two shares.
    engine::Curve chanceCurveY;
    engine::Curve chanceCurveX;
    int maxAmount = 10;
    engine::Vec2 pointGenerationStep{2};  // World units between the candidate places of the grid.
    float minimalPathDistance = 10;       // A piece of ground with a shorter outline gets nothing.
    services::MinMaxVector2 tfRange{engine::Vec2(0.02f), engine::Vec2(0.98f)};  // The grid, in the world.
    // Half the width and height, in world units, of the box around each object placed (and each place
    // excluded) in which no other is placed.
    engine::Vec2 nearbyNoSpawnExtents{5};
    float maxSlopeAngle = 30;  // Degrees from level; steeper ground gets nothing.

    static void Describe(engine::Schema<TerrainObjectSpawnConfig>& schema);

    // `tf` is a place as shares of the terrain's bounds; empty when no template may stand there.
    engine::Template<> GetNextTemplate(engine::Vec2 tf) const;
};

// One asset type for each kind, so that a colour scheme's three links cannot be crossed.
struct AnimalsSpawnConfig : TerrainObjectSpawnConfig {};
struct ExplosiveBarrelsSpawnConfig : TerrainObjectSpawnConfig {};
struct FoliageSpawnConfig : TerrainObjectSpawnConfig {};

}  // namespace game::arena
