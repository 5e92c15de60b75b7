#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "engine/scene/template.h"
#include "game/battle/objects/terrain_object.h"
#include "game/battle/objects/terrain_object_damage.h"
#include "game/battle/weapons/combatants.h"
#include "game/content/configs/artifacts.h"
#include "game/enums.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game::arena {
class ExplosiveBarrelEvents;
}  // namespace game::arena

namespace game::services {
class FlowSequencer;
}

namespace game::terrain {
class IDebris;
class MotionInterpreter;
class TerrainEvents;
}  // namespace game::terrain

namespace game::weapons {
class Weapon;
}  // namespace game::weapons

namespace game::objects {

class TerrainObjectDamageReceiver;
class TerrainObjectStaticMotionController;

// Who a barrel stands for when its events report it: the plain environment.
class ExplosiveBarrelShooter final : public EnvironmentShooter<ActorType::Environment> {
public:
    static void Describe(engine::Schema<ExplosiveBarrelShooter>& schema);
};

// What the barrel's events carry: the weapon it stands for and where it stood.
struct ExplosiveBarrelData {
    engine::Ref<weapons::IShooter> shooter;
    std::string weaponId;
    int weaponLevel = 1;
    WeaponRarity weaponRarity = WeaponRarity::None;
    std::optional<float> weaponDamageMultiplier;
    std::vector<content::ArtifactData> artifacts;
    engine::Template<weapons::Weapon> selectedWeaponTemplate;
    engine::Vec2 position{0};
    engine::Vec2 aimVector{0};
};

// The barrel's rig. Nothing in a battle calls it: the barrel goes up at once.
class ExplosiveBarrelAnimationController final : public engine::Component {
public:
    static constexpr auto CollisionTrigger = "Collision";

    engine::Event<> OnExploded;

    static void Describe(engine::Schema<ExplosiveBarrelAnimationController>& schema);

    engine::SceneObject* RotationBoneTransform() const { return barrelBone.Get(); }
    void ResetAnimation();
    // The rig works out its pose from the clip's time whenever a bone is read or the barrel is drawn, so
    // there is no pose left to bring up to date.
    void ForceUpdateAnimation() {}
    void Explode();
    void Die() { OnExploded.Raise(); }

private:
    engine::Ref<engine::Animator> skinSkeleton;
    engine::Ref<engine::SceneObject> barrelBone;
};

class ExplosiveBarrel;

// The barrel's two states: standing, and going up.
class ExplosiveBarrelFlow {
public:
    // The transitions of the flow, by name.
    struct Transitions {
        static constexpr auto ToIdle = "to_idle";
        static constexpr auto ToExplode = "to_explode";
    };

    ExplosiveBarrelFlow(const std::string& id, ExplosiveBarrelSoundsPlayer& soundsPlayer,
                        TerrainObjectDamageDealer& damageDealer, engine::Action<> onExploded);
    ~ExplosiveBarrelFlow();

    void ExecuteTransition(const char* transition);
    std::string CurrentStateAlias() const;
    void Deinitialize();

private:
    std::shared_ptr<services::FlowSequencer> sequencer;  // Shared: it keeps itself alive while it runs.
};

// A barrel laid by hand in a battlefield's template: any hit sets it off at once, a blast that hurts and
// pushes everything near, and sets off the barrels in reach in the same step. A crater that tips it over
// too far takes it away quietly. Ships driving into it do nothing, and it earns nobody experience.
class ExplosiveBarrel final : public BaseTerrainObject {
public:
    static void Describe(engine::Schema<ExplosiveBarrel>& schema);

    ExplosiveBarrel();
    ~ExplosiveBarrel() override;

    void Initialize(terrain::TerrainEvents& terrainEvents, arena::ExplosiveBarrelEvents& barrelEvents,
                    terrain::MotionInterpreter& motionInterpreter, engine::SceneObject* vfxRoot,
                    float maxSlopeAngle);
    void Deinitialize(bool killVfx) override;
    engine::Vec2 BoundsSize() const override;
    void ResetCollision();
    void PerformDestroy(bool createDestroyVfx);

    // Empty before Initialize and after Deinitialize.
    std::string CurrentStateAlias() const { return flow ? flow->CurrentStateAlias() : std::string(); }

private:
    void CheckSlopeAngle();
    void DamageReceiver_OnDamaged();
    void Collision_OnCollisionEnter(const TerrainObjectCollision::Colliders&) {}
    // Tells the barrels hub, then ends the barrel without a second effect.
    void OnBarrelExplodedCallback();

    engine::Ref<engine::SceneObject> skin;
    engine::Ref<ExplosiveBarrelShooter> shooter;
    engine::Ref<TerrainObjectStaticMotionController> motion;
    engine::Ref<TerrainObjectCollision> collision;
    engine::Ref<TerrainObjectDamageReceiver> damageReceiver;
    // World units a second: each piece flies at up to x either way and up to y upwards.
    engine::Vec2 debrisRandomVelocity{12, 24};
    std::vector<engine::Template<terrain::IDebris>> debrisTemplates;
    engine::Ref<TerrainObjectDamageDealer> damageDealer;
    std::string weaponId;
    int weaponLevel = 1;
    engine::Template<weapons::Weapon> weaponTemplate;
    engine::Ref<ExplosiveBarrelAnimationController> explosiveBarrelAnimationController;
    engine::Ref<ExplosiveBarrelSoundsPlayer> explosiveBarrelSoundsPlayer;
    float maxSlopeAngle = 30;  // Degrees from straight up, exclusive.

    std::optional<ExplosiveBarrelData> data;
    std::unique_ptr<ExplosiveBarrelFlow> flow;
    engine::Ref<arena::ExplosiveBarrelEvents> explosiveBarrelEvents;
    engine::Ref<terrain::TerrainEvents> terrainEvents;
};

}  // namespace game::objects
