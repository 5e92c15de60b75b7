/*
 * Moves thrown pieces and asks for their removal. Initialize places a piece and makes it live,
 * Launch gives a stone its speed, and fixed updates carry it until it touches something or leaves
 * the level. Deinitialize ends that life, so the same object can be initialized again.
 */
#include "game/battle/terrain/marks/debris.h"

#include "engine/animation/tween.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/color_scheme.h"

namespace game::terrain {

void IDebris::Describe(engine::Schema<IDebris>& schema) {
    schema.Field("sprite", &IDebris::sprite).Field("boundsCheckInterval", &IDebris::boundsCheckInterval);
}

void IDebris::Initialize(const engine::Bounds& bounds, engine::Vec3 position, float angle) {
    levelBounds = bounds;
    boundsCheckTimer = boundsCheckInterval;
    Object().SetPosition(position);
    Object().SetRotation(angle);
    isLive = true;
}

void IDebris::Deinitialize() {
    isLive = false;
}

// A request does not clear the live flag; Deinitialize does, and later requests are then ignored.
void IDebris::RequestDestroy() {
    if (isLive) {
        OnDestroy.Raise(*this);
    }
}

void IDebris::CheckBounds(float deltaTime) {
    // The timer counts down. With an interval of 1 and steps of 0.25, four calls bring it to 0 and
    // the fifth checks.
    if (boundsCheckTimer <= 0) {
        boundsCheckTimer = boundsCheckInterval;
        const engine::Vec3 position = Object().Position();
        // The level's own depth replaces the piece's, so only x and y decide.
        if (!levelBounds.Contains({position.x, position.y, levelBounds.center.z})) {
            RequestDestroy();
        }
    } else {
        boundsCheckTimer -= deltaTime;
    }
}

void IDebris::ShowStoneOf(const arena::ColorScheme& colorScheme) {
    if (sprite && colorScheme.debrisStoneSprite) {
        sprite->SetSprite(colorScheme.debrisStoneSprite);
    }
}

void TemporaryStone::Describe(engine::Schema<TemporaryStone>& schema) {
    schema.Base<IDebris>()
        .Field("stoneCollider", &TemporaryStone::stoneCollider)
        .Field("contactFilter", &TemporaryStone::contactFilter)
        .Field("gravity", &TemporaryStone::gravity);
}

void TemporaryStone::Initialize(const engine::Bounds& bounds, engine::Vec3 position, float angle) {
    IDebris::Initialize(bounds, position, angle);
    registration.Register(*this);
}

void TemporaryStone::Deinitialize() {
    registration.Unregister(*this);
    IDebris::Deinitialize();
}

void TemporaryStone::CustomFixedUpdate(float fixedDeltaTime) {
    if (!IsLive()) {
        return;
    }
    // Speed changes before the move: at a step of 0.02, gravity of -125 adds -2.5 to it.
    speed += gravity * fixedDeltaTime;
    const engine::Vec2 centre = Object().Position2() + stoneCollider->Offset();
    if (engine::GetPhysics().AnyOverlapCircle(centre, stoneCollider->Radius(), contactFilter)) {
        RequestDestroy();
        // The listener may already have taken the stone back, so it must not be moved any more.
        // The bounds check comes last for the same reason.
        return;
    }
    Object().SetPosition(Object().Position2() + speed * fixedDeltaTime);
    CheckBounds(fixedDeltaTime);
}

}  // namespace game::terrain
