/*
 * Exposes the templates, delays and offsets of a vehicle's death to the schema, and derives the
 * explosion offset from an anchor in the skin.
 */
#include "game/battle/vehicles/skin/vehicle_death_config.h"

#include "engine/scene/schema.h"
#include "game/battle/terrain/explosion.h"

namespace game::vehicles {

void VehicleDeathConfig::Describe(engine::Schema<VehicleDeathConfig>& schema) {
    using C = VehicleDeathConfig;
    schema.Field("hasGrave", &C::hasGrave)
        .Field("graveTemplate", &C::graveTemplate)
        .Field("graveExplosionTemplate", &C::graveExplosionTemplate)
        .Field("deadTankExplosionDelay", &C::deadTankExplosionDelay)
        .Field("fatalityAnimationStartDelayAfterExplosion", &C::fatalityAnimationStartDelayAfterExplosion)
        .Field("fatalityCameraZoomDelayAfterExplosion", &C::fatalityCameraZoomDelayAfterExplosion)
        .Field("beforeCompleteDelay", &C::beforeCompleteDelay)
        .Field("graveExplosionOffset", &C::graveExplosionOffset);
}

// The offset is relative to the anchor's parent and drops the depth: an anchor at (1, 2, 5) gives
// (1, 2). It is read once, so moving the anchor later has no effect until the next call.
void VehicleDeathConfig::Initialize(const engine::SceneObject& deathExplosionAnchor) {
    const engine::Vec3 local = deathExplosionAnchor.LocalPosition();
    explosionOffset = engine::Vec2(local.x, local.y);
}

}  // namespace game::vehicles
