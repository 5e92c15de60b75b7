#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/arena/updater_registration.h"
#include "game/battle/terrain/motion/terrain_motion.h"
#include "game/battle/vehicles/vehicle_contracts.h"
#include "game/battle/vehicles/vehicle_enums.h"
#include "game/battle/vehicles/vehicle_events.h"
#include "game/battle/weapons/combatants.h"
#include "game/battle/weapons/damage/damage.h"
#include "game/enums.h"
#include "game/services/updater_service.h"

namespace game::arena {
class LevelFlowEvents;
}  // namespace game::arena

namespace game::level {
class Team;
class TeamFuelController;
struct VehiclePresentationSettings;
struct VehicleInitializationData;
}  // namespace game::level

namespace game::objects {
class BonusEffectComponentsImplementor;
}  // namespace game::objects

namespace game::terrain {
class FloatingObject;
class WaterArea;
}  // namespace game::terrain

namespace game::weapons {
class AffectController;
class ShotData;
class Weapon;
}  // namespace game::weapons

namespace game::vehicles {

class AimTrajectoriesContainer;
class BaseAimHandler;
class BaseAimTrajectory;
class BaseWeaponsInventory;
class DamageAnnouncersManager;
class ExplosionController;
class IVehicleFlow;
class VehicleSkinBase;
class RecoilProcessor;
struct TankFlowDependencies;
class VehicleData;
class VehicleDamageReceiver;
class VehicleImpactsHelper;
class VehicleMotionController;
class VehiclePushController;
class VehiclePushReceiver;
class VehicleSoundPlayer;
class VehicleTapticPlayer;
class WaterSplash;
class WeaponsInventoriesContainer;

// The root of every combat vehicle of a battle: the vehicle as the rest of the battle sees it. It holds no
// rules of its own; it sequences the parts that its template wired (motion, flow, damage receiver, push,
// skin, inventory, aim, sound, affects, floating) and raises the vehicle's events. Its vehicle entity calls
// Prepare at once and Initialize later; from then on the updater steps it until Deinitialize.
//
// A request that the vehicle's current state does not offer is dropped silently, never queued.
class VehicleController : public engine::Component,
                          public weapons::ITeamMember,
                          public weapons::IShooter,
                          public IAimSource,
                          public weapons::IArmoredDamageReceiver,
                          public IMoveDirectionDelegate,
                          public services::IUpdatable,
                          public weapons::IMineTrigger,
                          public weapons::IDrivenVehicle {
public:
    static void Describe(engine::Schema<VehicleController>& schema);

    VehicleController();
    ~VehicleController() override;

    // The vehicle entity calls Prepare, Initialize and Deinitialize in that order. Prepare wires the vehicle
    // and makes its skin, so that its health is known; it registers nothing for updates.
    void Prepare(int teamId, int orderInTeam, ActorType actorType, std::shared_ptr<VehicleData> data,
                 const level::VehicleInitializationData& initializationData,
                 const level::VehiclePresentationSettings& presentationSettings,
                 level::TeamFuelController& fuelController);
    // Builds the inventory, the aim pair, the flow and the move check, and registers with the updater.
    virtual void Initialize();
    virtual void Deinitialize();
    void CustomUpdate(float deltaTime) override;

    int TeamId() const override { return teamId; }
    int OrderInTeam() const override { return orderInTeam; }
    // Its place among the team's living vehicles, which the team renumbers after every loss.
    void SetOrderInTeam(int value) { orderInTeam = value; }
    ActorType GetActorType() const override { return actorType; }
    engine::SceneObject& SceneTransform() const override { return Object(); }
    engine::Collider* GetCollider() const override;
    terrain::ITerrainMotion* Motion() const override;
    // Empty without data.
    std::string VehicleId() const;
    std::string SkinId() const;
    VehicleData& Data() const;
    bool HasData() const { return data != nullptr; }
    const std::shared_ptr<VehicleData>& SharedData() const { return data; }
    void SetData(std::shared_ptr<VehicleData> value) { data = std::move(value); }
    const level::VehicleInitializationData& InitializationData() const;
    const level::VehiclePresentationSettings& PresentationSettings() const;
    VehicleEvents& ReadOnlyVehicleEvents() const { return *vehicleEvents; }
    VehicleSkinBase& CurrentSkin() const;
    bool HasSkin() const { return currentSkin != nullptr; }
    // The skin's own sound player when it has one.
    VehicleSoundPlayer& SoundPlayer() const;
    VehicleTapticPlayer& TapticPlayer() const { return *tapticPlayer; }
    VehicleMotionController& MotionController() const { return *motionController; }
    VehiclePushController& PushController() const { return *pushController; }
    terrain::FloatingObject& FloatingObjectController() const { return *floatingObjectController; }
    weapons::AffectController& AffectableComponent() const { return *affectController; }
    level::TeamFuelController* FuelController() const { return fuelController.Get(); }
    arena::AnchorType GetAnchorType() const { return anchorType; }
    const engine::Template<ExplosionController>& ExplosionTemplate() const { return explosionTemplate; }

    // Health and armour are held by the damage receiver.
    bool IsEmptyHealthPoints() const override;
    int CurrentHealthPoints() const override;
    int MaxHealthPoints() const;
    int HealthPoints() const { return CurrentHealthPoints(); }
    float ArmorMultiplier() const override;
    VehicleDamageReceiver& DamageReceiver() const { return *damageReceiver; }
    // Where a supply box's boosters reach the vehicle's parts.
    objects::BonusEffectComponentsImplementor& BonusEffectImplementor() const;
    bool IsDead() const { return isDead; }
    bool IsAlive() const;
    // Not dead, and out of health: its team kills such vehicles.
    bool IsReadyToDie() const;

    // Sounds "Damage", then hands the record to the damage receiver.
    void ApplyDamage(const weapons::DamageData& damageData) override;
    void ApplyFatalDamage() override;
    void Heal(int healValue);
    // The reaction to every change of health: the number, the shake, the effects and the lethal check.
    virtual void ProcessDamage(const weapons::DamageData& damageData);
    // Every incoming record passes through the modifier first. Reset makes the receiver its own modifier.
    void SetDamageModifier(IDamageModifier& damageModifier);
    void ResetDamageModifier();

    bool CanReceiveWeapons() const;
    BaseWeaponsInventory& WeaponsInventory() const { return *weaponsInventory; }
    void RefreshWeapons();
    // The skin's spawn point for the selected weapon, and its world position.
    engine::SceneObject& WeaponSpawnAnchor() const;
    engine::Vec3 AimStartPoint() const override;
    // World position of the skin's pointer anchor.
    engine::Vec3 CenterPosition() const;
    void PlayShootAnimation() override;

    // Driving directions are signed: negative to the left.
    void StartMove(float direction);
    void FinishMove();
    // Drives toward the target without fuel or input; for weapons that drag vehicles.
    void StartForcedMove(engine::SceneObject& destination) override;
    void FinishForcedMove() override;
    bool IsMoving() const;
    bool IsMovementBlocked() const { return isMovementBlocked; }
    // Only a change is stored and announced; it freezes or thaws the skin.
    void SetMovementBlocked(bool value);
    void RemoveMovementBlock() override { SetMovementBlocked(false); }
    void SetMoveDirectionCheck(IMoveDirectionDelegate& delegate);
    void ResetMoveDirectionCheck();
    // A box test ahead of the vehicle: a wall of static ground or two colliders stop it.
    bool IsDirectionEnabled(float direction) override;
    // The farthest point along the ground that the fuel left reaches.
    engine::Vec3 GetMaxMovementPosition(terrain::MovementDirection movementDirection) const;
    float SplinePosition() const;
    float Speed() const;
    // World units that the team's fuel still drives.
    float AvailableMoveDistance() const;
    terrain::MovementDirection MovementDirection() const;
    VehicleDirection Direction() const override;

    bool IsInfiniteFuel() const { return isInfiniteFuel; }
    void SetInfiniteFuel(bool value) { isInfiniteFuel = value; }
    bool IsActing() const { return isActing; }
    void SetActing(bool value) { isActing = value; }

    // The aim vector is a world direction whose length is the share of full power.
    engine::Vec2 AimVector() const override { return aimVector; }
    // Stores it, turns the skin to face it and redraws the trajectory at once.
    void SetAimVector(engine::Vec2 value) override;
    // A screen drag.
    void MoveAim(engine::Vec2 delta);
    void SetAim(engine::Vec2 worldAimVector);
    void ResetAim();
    // The aim handler's answer with the new world aim vector.
    void UpdateAim(engine::Vec2 worldAimVector) override;
    BaseAimHandler* CurrentAimHandler() const { return currentAimHandler.Get(); }
    BaseAimTrajectory* CurrentAimTrajectory() const { return currentAimTrajectory.Get(); }

    bool IsControlsEnabled() const { return isControlsEnabled; }
    void SetControlsEnabled(bool value);
    bool IsAimVisible() const { return isAimVisible; }
    void SetAimVisible(bool value);

    // What the battle tutorial may hold back: asking to shoot, changing the aim and redrawing its trajectory.
    bool canRequestShot = true;
    bool canModifyAim = true;
    bool shouldRedrawAim = true;

    void RequestShot(float teamRelativePosition);
    void FinishAction();
    // Fires when it has health and is not dead; the shoot state builds the shot.
    void DoShot();
    bool HasShootRequest() const { return hasShootRequest; }
    // Signed horizontal offset from the team's centre, stored by RequestShot.
    float VehicleOffsetFromTeamCenter() const { return vehicleOffsetFromTeamCenter; }
    std::optional<float>
        xRayDamageMultiplier;  // For its shots; the x-ray mode, which would set it, never starts.

    void Kill();
    // The grave's answer at the end of its sequence.
    void CompleteVehicleDeath();
    // The death state's call when the vehicle blows up.
    virtual void OnExplode() {}

protected:
    virtual std::unique_ptr<IVehicleFlow> CreateFlow() = 0;
    // This vehicle's own parts and events, for the states of a new flow.
    TankFlowDependencies FlowDependencies();
    IVehicleFlow& Flow() const { return *flow; }
    VehicleEvents& Events() const { return *vehicleEvents; }
    arena::LevelFlowEvents& LevelEvents() const { return *levelFlowEvents; }
    bool HasLevelEvents() const { return static_cast<bool>(levelFlowEvents); }

private:
    void PrepareSkin();
    void ReconfigureAimPair();
    std::pair<BaseAimHandler*, BaseAimTrajectory*> GetCurrentTrajectory() const;
    void HandlePushRequested(float pushForce, engine::Vec2 hitPoint);
    void HandleTurnStarted(level::Team& team);
    void HandleWeaponSelected(BaseWeaponsInventory& inventory);

    // Wired in the template.
    engine::Ref<engine::SceneObject> skinRoot;  // The tilted transform of the floating object.
    engine::Ref<AimTrajectoriesContainer> aimTrajectoriesContainer;
    engine::Ref<WeaponsInventoriesContainer> weaponsInventoriesContainer;
    engine::Ref<DamageAnnouncersManager> damageAnnouncersManager;
    engine::Template<ExplosionController> explosionTemplate;
    arena::AnchorType anchorType = arena::AnchorType::Vehicle;
    engine::Ref<VehicleMotionController> motionController;
    engine::Ref<VehicleDamageReceiver> damageReceiver;
    engine::Ref<VehiclePushController> pushController;
    engine::Ref<VehiclePushReceiver> pushReceiver;
    engine::Ref<VehicleSoundPlayer> soundPlayer;
    engine::Ref<VehicleTapticPlayer> tapticPlayer;
    engine::Ref<VehicleImpactsHelper> impactsHelper;
    engine::Ref<weapons::AffectController> affectController;
    engine::Ref<terrain::FloatingObject> floatingObjectController;
    engine::Ref<WaterSplash> waterSplash;
    engine::Ref<objects::BonusEffectComponentsImplementor> bonusEffectComponentsImplementor;

    // Runtime.
    std::unique_ptr<IVehicleFlow> flow;
    engine::Ref<VehicleSkinBase> currentSkin;
    std::unique_ptr<VehicleEvents> vehicleEvents;
    engine::Vec2 aimVector{0};
    bool isControlsEnabled = false;
    bool isAimVisible = false;
    bool isDead = false;
    bool isMovementBlocked = false;
    bool hasShootRequest = false;
    bool isInfiniteFuel = false;
    bool isActing = false;
    IMoveDirectionDelegate* moveDirectionDelegate = this;
    int teamId = 0;
    int orderInTeam = 0;
    ActorType actorType = ActorType::None;
    std::shared_ptr<VehicleData> data;  // Shared with its entity and its flow.
    std::unique_ptr<level::VehicleInitializationData> initializationData;
    const level::VehiclePresentationSettings* presentationSettings = nullptr;
    engine::Ref<arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<level::TeamFuelController> fuelController;
    engine::Ref<BaseWeaponsInventory> weaponsInventory;
    engine::Ref<BaseAimHandler> currentAimHandler;
    engine::Ref<BaseAimTrajectory> currentAimTrajectory;
    float vehicleOffsetFromTeamCenter = 0;  // World units.
    engine::ContactFilter moveCheckFilter;
    engine::Physics::Colliders moveCheckHits;  // Reused by every move check.
    // The box of the move check, in world units: from the skin's collider as Initialize found it.
    engine::Vec2 moveCheckerSize{0};
    arena::UpdaterRegistration registration;
};

// A ship: it floats, recoils from every shot of the battle and may pick up supply boxes.
class TankController final : public VehicleController {
public:
    static void Describe(engine::Schema<TankController>& schema);

    TankController();
    ~TankController() override;

    void Initialize() override;
    void Deinitialize() override;
    void ProcessDamage(const weapons::DamageData& damageData) override;
    void OnExplode() override;
    // A developer's shortcut to sinking.
    void TestFatal() { ApplyFatalDamage(); }

    engine::Event<terrain::WaterArea*> onRecoilRequest;  // When any shot of the battle starts.
    engine::Event<terrain::WaterArea*> onExplode;
    engine::Event<const weapons::VehicleDamageHandleData&> onDamageAccept;

protected:
    std::unique_ptr<IVehicleFlow> CreateFlow() override;

private:
    void HandleShotStarted(const std::shared_ptr<weapons::ShotData>& shot);
    void HandleShootCompleted(level::Team& team);
    terrain::WaterArea* WaterArea() const;

    engine::Vec3 recoilVelocity{0};  // A template may set it; nothing reads it.
    std::unique_ptr<RecoilProcessor> recoilProcessor;
};

}  // namespace game::vehicles
