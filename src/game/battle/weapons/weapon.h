#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/weapons/ai_hints.h"
#include "game/battle/weapons/combatants.h"
#include "game/battle/weapons/motion/motion.h"

namespace game::services {
class IFixedUpdatable;
}

namespace game::content {
class IArtifactsApplier;
struct ArtifactData;
}  // namespace game::content

namespace game::weapons {

class ScreenTouchActivator;
class WeaponColorSchemeSwitcher;
class WeaponDamageDealer;

// Where on the shooter a weapon leaves.
enum class WeaponSpawnPointType { None, TankGun, TankCenter, ShipBottom };
BOOST_DESCRIBE_ENUM(WeaponSpawnPointType, None, TankGun, TankCenter, ShipBottom)

// The components of a weapon's tree that its holder sorts: all but the weapon and the holder themselves, in
// their order. The second form also leaves out those of `excludeForcedList`, and keeps each component once,
// at its first place.
std::vector<engine::Component*> GetFilteredComponents(const std::vector<engine::Component*>& components);
std::vector<engine::Component*> GetFilteredComponents(
    const std::vector<engine::Component*>& components,
    const std::vector<engine::Component*>& excludeForcedList);

// Sorts the components of a weapon's tree by the contracts they implement, once, so that each stage of a use
// is a loop over one list.
class WeaponComponentsHolder final : public engine::Component {
public:
    // Each unit between a ship and the middle of its column changes its launch speed by a tenth of this.
    static constexpr float WeaponSpreadMultiplier = 0.02f;

    void Prepare();
    void SetExternalSettings(const content::ExternalWeaponSettings& settings);
    void ApplyColorScheme(const arena::ColorScheme& scheme);
    void Initialize(const WeaponComponentData& data);
    void ApplyArtifacts(const std::vector<content::ArtifactData>& artifacts);
    void Launch(const ShotData& shot);
    void CustomFixedUpdate(float fixedDeltaTime);
    void CustomLateUpdate(float deltaTime);
    void Deinitialize();
    bool CanReturnToPool() const;

    const std::vector<AbstractMotion*>& Motions() const { return Sorted().motions; }
    const std::vector<WeaponDamageDealer*>& DamageDealers() const { return Sorted().damageDealers; }
    const std::vector<ScreenTouchActivator*>& AutoActivates() const { return Sorted().autoActivates; }

private:
    // They are all part of the template, and so live as long as the holder.
    struct Lists {
        std::vector<IExternalSettingsReceiver*> externalSettingsReceivers;
        std::vector<WeaponColorSchemeSwitcher*> colorSchemeReceivers;
        std::vector<IInitializable*> initables;
        std::vector<content::IArtifactsApplier*> artifactsAppliers;
        std::vector<AbstractMotion*> motions;
        std::vector<services::IFixedUpdatable*> fixedUpdatables;
        std::vector<WeaponComponent*> deinitializables;
        std::vector<IPoolBlockerComponent*> poolBlockers;
        std::vector<WeaponDamageDealer*> damageDealers;
        std::vector<ScreenTouchActivator*> autoActivates;
    };

    const Lists& Sorted() const;

    mutable std::optional<Lists> lists;
};

// The root of one stage of a weapon. The weapons manager makes an object from it for each iteration of a
// shot, and the turn waits until that object excludes itself from the shot, unless it is a delayed-action
// weapon.
//
// The template itself predicts flights and solves aims, once it has been given its settings.
class Weapon final : public engine::Component, public ITrajectoryPredictable {
public:
    static void Describe(engine::Schema<Weapon>& schema);

    const std::string& ExternalSettingsId() const { return externalSettingsId; }
    bool IsExternalSettingsIdNullOrEmpty() const { return externalSettingsId.empty(); }
    bool UseDevExternalSettings() const { return useDevExternalSettings; }
    arena::AnchorType GetAnchorType() const { return anchorType; }
    WeaponSpawnPointType SpawnPointType() const { return spawnPointType; }
    bool CanHarmAnimal() const { return isCanHarmAnimals; }
    bool IsDelayedActionWeapon() const { return isDelayedActionWeapon; }
    bool CanDealDamage() const { return !DamageDealers().empty(); }
    // Null when it has none.
    const OverrideAiConfig* GetOverrideAiConfig() const { return overrideAiConfig.Get(); }
    const AiAimCorrection* GetAiAimCorrection() const { return GetComponent<AiAimCorrection>(); }

    WeaponComponentsHolder& ComponentsHolder() const;
    const std::vector<WeaponDamageDealer*>& DamageDealers() const {
        return ComponentsHolder().DamageDealers();
    }
    const std::vector<AbstractMotion*>& MotionComponents() const { return ComponentsHolder().Motions(); }
    const std::vector<ScreenTouchActivator*>& AutoActivates() const {
        return ComponentsHolder().AutoActivates();
    }

    // The first motion. These four throw WeaponException for a weapon without one.
    AbstractMotion& MainMotion() const;
    float MaxAimAngleFromShipNormal() const { return MainMotion().MaxAimAngleFromShipNormal(); }
    TrajectoryViewType GetTrajectoryViewType() const { return MainMotion().GetTrajectoryViewType(); }
    engine::Vec2 PredictTrajectoryAtTime(float time, engine::Vec2 aimVector) const override;

    // Throws WeaponException for a template without a settings id, or one that asks for developer settings.
    void ValidateExternalSettingsInfo() const;
    void Prepare() { ComponentsHolder().Prepare(); }
    void SetExternalSettings(const content::ExternalWeaponSettings& settings);
    void Initialize(WeaponComponentData data);
    void Launch(const ShotData& shot);
    void Deinitialize();

    // Lets the turn go on without this object. Only the first call of a use counts.
    void ExcludeFromShot();
    // Excludes it, and has the manager remove it in its next step.
    void PrepareToDestroy();
    bool IsReadyToDestroy() const { return isReadyToDestroy; }
    // A disabled weapon stays in the battle, but neither moves nor steps its components.
    bool IsFixedUpdateDisabled() const { return isFixedUpdateDisabled; }
    void SetFixedUpdateDisabled(bool value) { isFixedUpdateDisabled = value; }

private:
    bool useDevExternalSettings = false;
    std::string externalSettingsId;
    arena::AnchorType anchorType = arena::AnchorType::OverTerrain;
    WeaponSpawnPointType spawnPointType = WeaponSpawnPointType::TankGun;
    bool isCanHarmAnimals = true;
    bool isDelayedActionWeapon = false;
    engine::Asset<OverrideAiConfig> overrideAiConfig;

    mutable engine::Ref<WeaponComponentsHolder> componentsHolder;
    WeaponComponentData weaponData;
    bool isAlreadyExcludedFromShot = false;
    bool isReadyToDestroy = false;
    bool isFixedUpdateDisabled = false;
};

}  // namespace game::weapons
