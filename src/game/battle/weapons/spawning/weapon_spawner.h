#pragma once

#include "engine/core/enum.h"
#include "engine/scene/template.h"
#include "game/battle/weapons/weapon_component.h"

namespace game::weapons {

class AbstractMotion;
class Weapon;
class WeaponGroupCameraWrapper;

// What a spawn algorithm is handed by its spawner: the data of the stage and the camera group of the shot.
struct SpawnSettings {
    const WeaponComponentData* weaponComponentData = nullptr;
    engine::Ref<WeaponGroupCameraWrapper> groupCameraWrapper;
};

// Decides what follows a stage: how many children, where, aimed how and when; or which affect. Its spawner
// drives it, not the weapon's holder.
class BaseSpawnAlgorithm : public engine::Component {
public:
    engine::Event<> OnCompleted;  // After the last child of a spawn.

    static void Describe(engine::Schema<BaseSpawnAlgorithm>& schema);

    virtual void SetExternalSettings(const content::ExternalWeaponSettings& settings) {}
    virtual void Initialize(const SpawnSettings& settings) { spawnSettings = settings; }
    // Completes the tweens that have the algorithm as their id.
    virtual void Deinitialize();

    // By default, at the algorithm's own position.
    virtual void Spawn() { Spawn(ContactData{Object().Position2(), {}}); }
    virtual void Spawn(const ContactData& contact) = 0;

protected:
    // These throw WeaponException outside a use.
    const WeaponComponentData& Data() const;
    const ShotData& Shot() const { return *Data().shotData; }

    bool IsInUse() const { return spawnSettings.weaponComponentData != nullptr; }
    const ShotIterationData& CurrentIteration() const;

    // The child is created and launched inside the call.
    void RequestChild(const engine::Template<Weapon>& weaponTemplate, engine::Vec2 position,
                      engine::Vec2 aimVector, const Payload& payload, int inheritedDamage = 0) const;
    void ActivateGroupCamera() const;

private:
    SpawnSettings spawnSettings;
};

// Starts a weapon's next stage, through its algorithm, when the template's events ask.
class WeaponSpawner final : public WeaponComponent, public IExternalSettingsReceiver {
public:
    static void Describe(engine::Schema<WeaponSpawner>& schema);

    void SetExternalSettings(const content::ExternalWeaponSettings& settings) override;
    void Spawn() { Algorithm().Spawn(); }
    void SpawnAt(const ContactData& contact) { Algorithm().Spawn(contact); }
    // A template without an algorithm fails at its first spawn.
    bool IsSpawnAlgorithmReferenceIsNull() const { return !spawnAlgorithm; }

private:
    void OnInitialize() override;
    void OnDeinitialize() override;
    BaseSpawnAlgorithm& Algorithm() const;
    void OnAlgorithmCompleted();

    bool isNeedSpawnOnInit = false;
    engine::Ref<WeaponGroupCameraWrapper> groupCameraWrapper;
    engine::Ref<BaseSpawnAlgorithm> spawnAlgorithm;
    engine::Event<const WeaponComponentData&> onCompleted;
};

// Where a child's aim vector comes from.
struct SpawnAngleSettings {
    enum class AngleMode {
        None,
        PreservePrevious,
        SetCurrentVelocityDirection,
        SetAbsoluteAngle = 4,
        CopyTransformAngle,
        RandomAngle,  // Between straight right and straight up.
    };
    BOOST_DESCRIBE_NESTED_ENUM(AngleMode, None, PreservePrevious, SetCurrentVelocityDirection,
                               SetAbsoluteAngle, CopyTransformAngle, RandomAngle)

    AngleMode angleMode = AngleMode::PreservePrevious;
    engine::Ref<AbstractMotion> motion;
    engine::Vec2 absoluteDirection{0};
    bool sideRelatedAbsoluteDirection = true;      // Mirrors it when the motion flies left.
    bool inheritCurrentVelocityMultiplier = true;  // Keeps the motion's share of full power.
    engine::Ref<engine::SceneObject> transformToCopyRotation;

    static void Describe(engine::Schema<SpawnAngleSettings>& schema);

    // The child's aim, from the aim of the stage that spawns it.
    engine::Vec2 GetAngleVector(engine::Vec2 previousAngle) const;
};

}  // namespace game::weapons
