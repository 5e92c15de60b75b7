/*
 * Adds the arena's components to the type registry, each under a string equal to its class name.
 * The bases ComponentTarget and BaseColorSchemeChanger get no entry of their own; the target field
 * is described through CollisionReporter2D's schema.
 */
#include "game/battle/arena/arena_types.h"

#include "engine/core/describe.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/arena/collision_reporter.h"
#include "game/battle/arena/color_changer.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/arena/color_scheme_changers.h"

namespace game::arena {

// The changers from BloodColorChanger on have no fields to describe, but still need their names
// here. DecalLineColorChanger is registered like the others although applying a scheme to it does
// nothing.
void RegisterArenaTypes(engine::TypeRegistry& types) {
    types.Add<AnchorsContainer>("AnchorsContainer")
        .Add<CollisionReporter2D>("CollisionReporter2D")
        .Add<ColorChanger>("ColorChanger")
        .Add<ColorSchemeLoader>("ColorSchemeLoader")
        .Add<ColorSchemeChangersController>("ColorSchemeChangersController")
        .Add<BloodColorChanger>("BloodColorChanger")
        .Add<DecalCrackColorChanger>("DecalCrackColorChanger")
        .Add<DecalSpotColorChanger>("DecalSpotColorChanger")
        .Add<DecalLineColorChanger>("DecalLineColorChanger")
        .Add<DustColorChanger>("DustColorChanger")
        .Add<RockColorChanger>("RockColorChanger")
        .Add<StoneMaterialChanger>("StoneMaterialChanger")
        .Add<TerrainDrillDustColorChanger>("TerrainDrillDustColorChanger")
        .Add<TerrainDrillTrailColorChanger>("TerrainDrillTrailColorChanger");
}

}  // namespace game::arena
