#pragma once

#include "game/battle/arena/updater_registration.h"
#include "game/battle/terrain/marks/debris.h"

namespace engine {
class RigidBody;
}

namespace game::arena {
struct ColorScheme;
}

namespace game::objects {

class TerrainObjectDamageReceiver;
class TerrainObjectPushReceiver;

// Debris that tumbles, comes to rest and is kicked about by later blasts.
class BaseRigidBodyDebris : public terrain::IDebris, public services::IUpdatable {
public:
    static void Describe(engine::Schema<BaseRigidBodyDebris>& schema);

    void Initialize(const engine::Bounds& bounds, engine::Vec3 position, float angle) override;
    void Deinitialize() override;
    void Launch(engine::Vec2 velocity) override;
    void CustomUpdate(float deltaTime) override { CheckBounds(deltaTime); }

private:
    void Push(float pushForce, engine::Vec2 hitPoint, float pushForceFraction);

    engine::Ref<engine::RigidBody> body;
    engine::Ref<objects::TerrainObjectPushReceiver> pushReceiver;
    float pushMultiplier = 3.5f;
    float torqueMultiplier = 0.45f;
    float gravityMultiplier = 10;
    arena::UpdaterRegistration registration;
};

// A stone that stays where it comes to rest, in the location's stone sprite.
class PersistentStone final : public BaseRigidBodyDebris {
public:
    StoneKind Stone() const override { return StoneKind::Persistent; }
    void InitializeColorScheme(const arena::ColorScheme& colorScheme) override { ShowStoneOf(colorScheme); }
};

// A splinter that fades after a while, unless a blast breaks it first.
class Stick final : public BaseRigidBodyDebris {
public:
    // How long a splinter lasts, and how likely a blast breaks it first.
    struct Lifespan {
        float fadeOutDelay = 0;  // Both in seconds.
        float fadeOutDuration = 0;
        float destroyChanceOnHitByExplosion = 0;
    };

    // Its sprite's alpha while it lasts, and once it has faded.
    static constexpr float InitialAlpha = 1;
    static constexpr float FadeOutAlpha = 0;

    static void Describe(engine::Schema<Stick>& schema);

    using BaseRigidBodyDebris::Initialize;
    void Initialize(const engine::Bounds& bounds, engine::Vec3 position, float angle, Lifespan span);
    void Deinitialize() override;
    void Launch(engine::Vec2 velocity) override;

private:
    void RiskBreaking();

    engine::Ref<objects::TerrainObjectDamageReceiver> damageReceiver;
    Lifespan lifespan;
};

}  // namespace game::objects
