#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "game/battle/terrain/motion/terrain_motion.h"
#include "game/battle/vehicles/motion/vehicle_motion.h"
#include "game/battle/vehicles/skin/vehicle_death_config.h"
#include "game/battle/vehicles/vehicle_enums.h"
#include "game/battle/weapons/weapon.h"
#include "game/enums.h"

namespace engine {
class Animator;
class Collider;
class Rig;
class SpriteRenderer;
class Tween;
}  // namespace engine

namespace game::arena {
class CollisionReporter2D;
struct ColorScheme;
}  // namespace game::arena

namespace game::media {
class ParticleSystemWrappers;
}  // namespace game::media

namespace game::vehicles {

class FreezeOverlayController;
class TankSkinEffectsController;
class VehicleController;
class VehicleSoundPlayer;
struct VehicleEvents;

// Shakes a sinking hull until it is healed or gone.
class VehicleSkinShaker final : public engine::Component {
public:
    static void Describe(engine::Schema<VehicleSkinShaker>& schema);

    void TryShaking(float maxHealth, float currentHealth);
    void ResetShaking();
    void Deinitialize() { ResetShaking(); }

private:
    engine::Vec2 deathShakeStrength{0.5f, 0.25f};  // World units.
    int deathShakeVibrato = 50;                    // Shakes a second.
};

// The points on a skin where shots start, one for each kind of spawn point. The skin's template wires them.
class WeaponSpawnAnchorsContainer final : public engine::Component {
public:
    static void Describe(engine::Schema<WeaponSpawnAnchorsContainer>& schema);

    engine::SceneObject& GetAnchor(weapons::WeaponSpawnPointType type) const;

private:
    engine::Ref<engine::SceneObject> overWaterWeaponSpawnAnchor;  // The muzzle.
    engine::Ref<engine::SceneObject> underWaterWeaponSpawnAnchor;
    engine::Ref<engine::SceneObject> defaultTransformAnchor;
};

// Shows how battered a ship is: the hull's damage overlay and the smoke of each state, from a quarter of its
// health to full. Only ships of the garage catalogue have the overlays.
class VehicleSkinDamage final : public engine::Component {
public:
    // The smoke of one damage state.
    struct SkinDamageVFX {
        SkinDamageState damageState = SkinDamageState::Health_100;
        engine::Ref<media::ParticleSystemWrappers> systemWrappers;

        static void Describe(engine::Schema<SkinDamageVFX>& schema);
    };

    // The rig skins that one side's ships wear, whichever skin was drawn for them, so that the two columns
    // read apart: blue for the left, red for the right.
    struct SideSkins {
        TeamType team = TeamType::None;
        std::string wholeSkinName;
        std::string tornSkinName;

        static void Describe(engine::Schema<SideSkins>& schema);
    };

    static void Describe(engine::Schema<VehicleSkinDamage>& schema);

    void Initialize(VehicleController& vehicleController, VehicleEvents& events);
    void Deinitialize();
    SkinDamageState CurrentState() const { return currentSkinDamageState; }
    // The first state above the health in percent, rounded up; full above three quarters.
    static SkinDamageState StateFor(int healthPoints, int maxHealthPoints);

private:
    void HandleVehicleDamaged();
    void ApplyState(SkinDamageState state);
    // The side's own names where it has them, else the skin's.
    const std::string& WholeSkinName() const;
    const std::string& TornSkinName() const;
    const SideSkins* OwnSideSkins() const;

    engine::Ref<engine::SpriteRenderer> skinSprite;
    std::vector<SkinDamageVFX> skinDamageVfxes;
    // The rig skins of the torn sails, worn from half health down; empty where the rig has none.
    std::string tornSkinName;
    std::string wholeSkinName;
    std::vector<SideSkins> sideSkins;
    engine::Ref<engine::Rig> rig;

    engine::Ref<VehicleEvents> vehicleEvents;
    engine::Ref<VehicleController> controller;
    SkinDamageState currentSkinDamageState = SkinDamageState::Health_100;
    int currentDamageVfx = -1;
};

// The visible body of a combat vehicle and the root of its skin template, as its controller and flow states
// drive it.
class VehicleSkinBase : public engine::Component {
public:
    static void Describe(engine::Schema<VehicleSkinBase>& schema);

    void SetFrozen(bool value);
    VehicleDirection GetVehicleDirection() const { return vehicleDirection; }
    // Mirrors the skin.
    void SetVehicleDirection(VehicleDirection value);
    const VehicleDeathConfig& DeathConfig() const { return deathConfig; }
    engine::Collider& Collider() const { return *skinCollider; }
    engine::SceneObject& PointerAnchor() const { return *pointerAnchor; }
    arena::CollisionReporter2D* CollisionReporter() const { return collisionReporter2D.Get(); }
    // Null when the skin has no player of its own.
    VehicleSoundPlayer* SoundPlayer() const { return overridenSoundPlayer.Get(); }
    void SpawnEffects(std::string_view effectId);
    void StopEffects(std::string_view effectId);
    void KillEffects(std::string_view effectId);
    void Idle(bool isLoop, engine::Action<> onComplete = {});
    void Bounce();
    void Stop(terrain::MovementDirection movementDirection, bool isLoop, engine::Action<> onComplete = {});
    void Move(bool isLoop, engine::Action<> onComplete = {});
    void SetActive(bool active);
    void Initialize(engine::Layer layer, const arena::ColorScheme* colorScheme,
                    VehicleController& vehicleController, VehicleEvents& vehicleEvents);
    void Deinitialize();
    void Shoot(bool isLoop, engine::Action<> onComplete = {});
    // Starts the death shake once the health is gone.
    void TryShake(float maxHealth, float currentHealth);
    void ResetShake();
    void SetMuzzleAngle(engine::Vec2 aimVector);
    // Throws VehicleException for a type without an anchor.
    engine::SceneObject& GetWeaponSpawnPosition(weapons::WeaponSpawnPointType type) const;

    const std::string& GetStopAnimationName(terrain::MovementDirection direction) const;
    // For the developers: the bounce, one squash of it, and one effect by id at a time.
    void PlayBounce() { Bounce(); }
    engine::Tween GetBounceTween(float targetScaleY, float duration);
    void SpawnEffect(std::string_view effectId) { SpawnEffects(effectId); }
    void StopEffect(std::string_view effectId) { StopEffects(effectId); }
    void KillEffect(std::string_view effectId) { KillEffects(effectId); }

private:
    void PlayAnimation(const std::string& name, bool isLoop, engine::Action<> onComplete);

    engine::Ref<engine::Rig> skeletonAnimation;
    engine::Ref<engine::Animator> engineAnimation;  // May be absent.
    engine::Ref<engine::SceneObject> muzzleBone;    // Drives the gun bone.
    engine::Ref<arena::CollisionReporter2D> collisionReporter2D;
    engine::Ref<engine::Collider> skinCollider;
    engine::Ref<VehicleSkinShaker> shaker;
    BounceSettings bounceSettings;
    engine::Ref<TankSkinEffectsController> effectsController;
    engine::Ref<FreezeOverlayController> freezeOverlayController;
    VehicleDeathConfig deathConfig;
    engine::Ref<engine::SceneObject> deathExplosionAnchor;
    engine::Ref<WeaponSpawnAnchorsContainer> weaponSpawnAnchorsContainer;
    engine::Ref<engine::SceneObject> pointerAnchor;
    engine::Ref<VehicleSkinDamage> vehicleSkinDamage;
    std::string moveAnimationName = "move";
    std::string stopAnimationName = "stop";
    std::string stopBackAnimationName = "stop_back";
    std::string shootAnimationName = "shoot";
    engine::Ref<VehicleSoundPlayer> overridenSoundPlayer;
    VehicleDirection vehicleDirection = VehicleDirection::Right;
};

// A ship's skin: the base skin with nothing of its own, named for content.
class TankSkin final : public VehicleSkinBase {
public:
    static void Describe(engine::Schema<TankSkin>& schema);
};

}  // namespace game::vehicles
