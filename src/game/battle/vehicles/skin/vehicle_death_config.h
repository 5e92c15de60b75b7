#pragma once

#include "engine/core/math.h"
#include "engine/core/schema_fwd.h"
#include "engine/scene/template.h"

namespace game::terrain {
class Explosion;
}

namespace game::vehicles {

// How a skin goes down, and what it leaves. Times are seconds of game time.
struct VehicleDeathConfig {
    bool hasGrave = true;
    engine::Template<> graveTemplate;
    engine::Template<terrain::Explosion> graveExplosionTemplate;
    float deadTankExplosionDelay = 1.5f;
    float fatalityAnimationStartDelayAfterExplosion = 1.1f;
    float fatalityCameraZoomDelayAfterExplosion = 2.1f;
    float beforeCompleteDelay = 0;  // After the explosion, when there is no grave.
    engine::Vec2 graveExplosionOffset{0, 4};
    engine::Vec2 explosionOffset{0};  // From the vehicle; set by Initialize.

    static void Describe(engine::Schema<VehicleDeathConfig>& schema);

    void Initialize(const engine::SceneObject& deathExplosionAnchor);
};

}  // namespace game::vehicles
