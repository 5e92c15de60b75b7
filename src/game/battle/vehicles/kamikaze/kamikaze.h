#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/battle/arena/smooth_translation.h"
#include "game/battle/arena/updater_registration.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/level/team/vehicle_data_loader.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/vehicles/ai/ai_behaviour.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/battle/vehicles/data/vehicle_data.h"
#include "game/battle/vehicles/flow/vehicle_flow.h"
#include "game/battle/vehicles/motion/vehicle_motion.h"
#include "game/battle/vehicles/vehicle_controller.h"

namespace game::content {
class ExternalKamikadzeConfig;
}

namespace game::terrain {
class SplinePathRotation;
}

// The kamikaze boat: it sails toward the nearest opponent and blows itself up on contact with another team's
// vehicle. Its only attack is that explosion, a shot of its selected weapon from where it is.
namespace game::vehicles {

// The kamikaze's definition, a custom vehicle of content; its numbers come from its settings entry on every
// read. Shared by every kamikaze of the definition.
class KamikadzeConfig final : public CustomVehicleConfig {
public:
    static void Describe(engine::Schema<KamikadzeConfig>& schema);

    const content::ExternalKamikadzeConfig& ExternalKamikadzeConfig() const;
    const content::ExternalVehicleConfig& ExternalConfig() const override;
    // World units.
    float MinMoveDistance() const;
    float MaxMoveDistance() const;
    float Speed() const override;
    // Its team's fuel is its drive: the greatest it may be given is its longest drive.
    float MaxFuelAmount() const override { return MaxMoveDistance(); }
    // Fuel is spent at the speed's rate, so an amount of fuel is a distance.
    float FuelReductionRatio() const override { return Speed(); }
    TankType GetTankType() const override { return TankType::Light; }
    VehicleType GetVehicleType() const override { return VehicleType::Kamikadze; }
    TankRarity Rarity() const override { return TankRarity::Common; }
    int MaxLevel() const override { return 1; }
    game::InventoryType GetInventoryType() const override { return game::InventoryType::Static; }
    std::shared_ptr<IAiBehaviour> GetAiBehaviour(const AiBehaviourParameters& parameters) const override;
    std::unique_ptr<level::VehicleDataLoader> GetVehicleLoader(
        std::shared_ptr<const VehicleCommonData> commonData,
        std::shared_ptr<const level::VehicleCreationData> creationData,
        meta::IVehiclesService& vehicles) const override;
    std::unique_ptr<level::VehicleEntity> GetVehicleEntity(
        int teamId, int orderInTeam, std::shared_ptr<VehicleData> vehicleData,
        const level::VehicleInitializationData& initializationData,
        std::shared_ptr<level::VehicleCreationData> creationData,
        content::IExternalGameSettingsService& externalSettings, level::Team& team) const override;
    std::unique_ptr<level::VehicleCreationData> GetCreationData(
        const level::VehicleCreationData& overridingData) const override;
};

// A kamikaze's data; it accepts only a kamikaze's definition.
class KamikadzeData final : public VehicleData {
private:
    bool Accepts(const meta::VehicleConfig& candidate) const override;
};

// A kamikaze's own kind of creation record; its distances are its definition's.
struct KamikadzeCreationData : level::VehicleCreationData {};

// Assembles the data of a vehicle outside the garage: its definition from the custom vehicles, its weapons
// and its skin.
template <class Data>
class CustomVehicleDataLoader final : public level::VehicleDataLoader {
public:
    using VehicleDataLoader::VehicleDataLoader;
    void FetchData() override;
};

using KamikadzeDataLoader = CustomVehicleDataLoader<KamikadzeData>;
using CustomTankDataLoader = CustomVehicleDataLoader<CustomTankData>;

// A kamikaze's entry in its team; the team owns it.
class KamikadzeEntity final : public level::VehicleEntity {
public:
    using VehicleEntity::VehicleEntity;
};

// Raises its event on every physics step in which its shooter overlaps a vehicle of another team.
class ShooterCollisionDetector final : public engine::Component, public services::IFixedUpdatable {
public:
    engine::Event<> onCollided;

    static void Describe(engine::Schema<ShooterCollisionDetector>& schema);

    void Initialize();
    void Deinitialize();
    void CustomFixedUpdate(float fixedDeltaTime) override;
    bool IsActive() const { return isActive; }
    void SetActive(bool value) { isActive = value; }

private:
    engine::ContactFilter contactFilter;
    engine::Ref<VehicleController> shooter;
    bool isActive = true;
    engine::Physics::Colliders collisionResults;
    int teamId = 0;  // The shooter's, as Initialize found it.
    arena::UpdaterRegistration registration;
};

// Sails along the ground line only: no water motion.
class KamikadzeMotionController final : public VehicleMotionController {
public:
    static void Describe(engine::Schema<KamikadzeMotionController>& schema);

    terrain::MovementDirection MovementDirection() const override;
    float Speed() const override;
    float TopSpeed() const override;
    float DynamicSpeedMultiplier() const override;
    void SetDynamicSpeedMultiplier(float value) override;
    engine::Vec3 Position() const override;

    void Initialize(float speed, float startPosition, terrain::MotionResolver& motionResolver,
                    arena::AnchorType anchorType, terrain::TerrainEvents& terrainEvents,
                    VehicleSoundPlayer& soundPlayer, AimHandlerGetter getCurrentAimHandler) override;
    void Move() override;
    void Brake() override;
    void SetSpeedDirection(float direction) override;
    void CustomUpdate(float deltaTime) override;

private:
    engine::Ref<terrain::SplinePathRotation> splinePathRotation;
    arena::SmoothTranslationConfig rotationConfig;
};

// The root of a kamikaze: a vehicle that drives a random distance between its definition's two and whose
// only shot is its own explosion. Its entity creates and owns it, as for every vehicle.
class KamikadzeController final : public VehicleController {
public:
    static void Describe(engine::Schema<KamikadzeController>& schema);

    void Initialize() override;
    void Deinitialize() override;
    float MinMoveDistance() const;
    float MaxMoveDistance() const;
    // One drive's worth of team fuel, between the two distances.
    void SetRandomDistanceFuel();
    // Starts the shot of the selected weapon from here; the template wires it to the contact.
    void Explode();

protected:
    std::unique_ptr<IVehicleFlow> CreateFlow() override;

private:
    const KamikadzeConfig& Definition() const;

    engine::Ref<ShooterCollisionDetector> collisionDetector;
    int cameraPriority = 2000;  // Of the camera that follows its explosion.
};

// The kamikaze's flow: it has no shoot state.
class KamikadzeFlow final : public SequencedVehicleFlow {
public:
    explicit KamikadzeFlow(std::string_view vehicleId)
        : SequencedVehicleFlow({.sequencerPrefix = "Kamikadze - ",
                                .alreadyBuilt = "Kamikadze Flow has already built",
                                .dependenciesNotSet = "Dependencies not set for kamikadze flow builder",
                                .notReady = "Kamikadze Flow not ready"},
                               vehicleId, false) {}
};

// The computer's play of a kamikaze: a random drive toward the nearest living opponent, then the end of its
// action. The explosion comes from the contact, not from here.
class KamikadzeAiBehaviour final : public engine::Owner, public IAiBehaviour {
public:
    static constexpr float StuckMaxTime = 4;  // Seconds of game time without progress.

    explicit KamikadzeAiBehaviour(const AiBehaviourParameters& parameters);

    engine::Task<> Act(Vehicles opponents, engine::CancellationToken token) override;
    void AbandonTurn() override;
    void Deinitialize() override;
    // The ground point of the nearest; turns the unit's aim toward it. The earlier one wins a tie.
    engine::Vec2 SelectClosestMovePosition(const Vehicles& opponents);

private:
    // Within the move configuration's threshold, in a straight line.
    bool IsMoveTargetReached(engine::Vec2 targetPosition) const;
    engine::Task<> MoveToPosition(engine::Vec2 target, engine::CancellationToken token);

    engine::Asset<AiMoveConfig> moveConfigs;
    engine::Ref<KamikadzeController> kamikadze;
    engine::Ref<terrain::TerrainSpline> terrainSpline;
    float startPosition = 0;  // World units along the surface line, as the turn began.
};

}  // namespace game::vehicles
