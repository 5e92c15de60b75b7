#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "game/battle/weapons/contact_data.h"
#include "game/battle/weapons/weapon_errors.h"

namespace game::arena {
class FeedbackEvents;
class LevelFlowEvents;
struct ColorScheme;
}  // namespace game::arena

namespace game::content {
class ExternalWeaponSettings;
}

namespace game::media {
class ITouchService;
}

namespace game::terrain {
class MotionInterpreter;
class MotionResolver;
class TerrainEvents;
class WaterArea;
}  // namespace game::terrain

// A weapon is a template full of small components, wired to each other's events. Its objects are pooled, and
// every use takes the components through the contracts below in this order: Prepare, SetExternalSettings,
// ApplyColorScheme, Initialize, ApplyArtifacts, Launch, the steps, Deinitialize. Within a stage they run in
// the template's order.
namespace game::weapons {

class AffectEvents;
class IShooter;
class ShotData;
class WeaponCameraController;
class WeaponEvents;
struct ShotIterationData;
struct UpgradeData;

// The parts of the battle that weapons act on.
struct BattleContext {
    engine::Bounds weaponBounds;
    engine::Ref<WeaponCameraController> weaponCameraController;
    engine::Ref<arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<arena::FeedbackEvents> feedbackEvents;
    engine::Ref<WeaponEvents> weaponEvents;
    engine::Ref<AffectEvents> affectEvents;
    engine::Ref<terrain::TerrainEvents> terrainEvents;
    engine::Ref<terrain::MotionResolver> motionResolver;
    engine::Ref<terrain::MotionInterpreter> motionInterpreter;
    engine::Ref<media::ITouchService> touchService;
    engine::Ref<terrain::WaterArea> waterArea;
};

// Everything that one use of a weapon object knows. The weapon keeps it in place until it has been
// deinitialized.
struct WeaponComponentData : BattleContext {
    engine::Ref<engine::SceneObject> weaponParent;  // Under which weapons and their effects live.
    std::shared_ptr<ShotData> shotData;             // Its current iteration is this object's.
    // Made once for the weapon, shared with its damage dealers and explosions.
    std::shared_ptr<const UpgradeData> upgradeData;
    std::vector<engine::Ref<IShooter>> teamShooters;       // The acting team, living or not.
    std::vector<engine::Ref<IShooter>> opponentsShooters;  // The living of the other team.
};

// Also called on the template itself, so that it can predict its flight.
class IExternalSettingsReceiver {
public:
    virtual ~IExternalSettingsReceiver() = default;
    virtual void SetExternalSettings(const content::ExternalWeaponSettings& settings) = 0;
};

// Hears of each new use of the weapon, with that use's data.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize(const WeaponComponentData& data) = 0;
};

// While one says no, a spent weapon object is parked instead of being pooled.
class IPoolBlockerComponent {
public:
    virtual ~IPoolBlockerComponent() = default;
    virtual bool CanReturnToPool() const = 0;
};

// The base of components that need the data of the current use. Tweens that have one as their id end with the
// use. For a call in every physics step, also implement services::IFixedUpdatable.
class WeaponComponent : public engine::Component, public IInitializable {
public:
    void Initialize(const WeaponComponentData& componentData) override;
    virtual void Deinitialize();

protected:
    // The data is there during both.
    virtual void OnInitialize() {}
    virtual void OnDeinitialize() {}

    bool IsInUse() const { return data != nullptr; }
    // These throw WeaponException outside a use.
    const WeaponComponentData& Data() const;
    const ShotData& Shot() const { return *Data().shotData; }
    const ShotIterationData& Iteration() const;

    engine::Vec2 Position() const { return Object().Position2(); }
    ContactData ContactHere() const { return {Position(), {}}; }

private:
    const WeaponComponentData* data = nullptr;
};

// A weapon component that the template's events switch on and off, through "isActive". Every use starts from
// the authored value.
class ActivatableComponent : public WeaponComponent {
public:
    static void Describe(engine::Schema<ActivatableComponent>& schema);

    bool IsActive() const { return isActive; }
    virtual void SetActive(bool value) { isActive = value; }
    void Deinitialize() override;

protected:
    void OnCreated() override { initialActiveState = isActive; }

private:
    bool isActive = true;
    bool initialActiveState = true;
};

}  // namespace game::weapons
