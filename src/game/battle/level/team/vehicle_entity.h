#pragma once

#include <memory>

#include "game/battle/arena/updater_registration.h"
#include "game/battle/level/team/vehicle_actor.h"
#include "game/battle/level/team/vehicle_initialization_data.h"
#include "game/services/updater_service.h"

namespace game::content {
class IExternalGameSettingsService;
}

namespace game::vehicles {
class VehicleController;
class VehicleData;
}  // namespace game::vehicles

namespace game::level {

class Team;

// Keeps a vehicle at a fixed distance from its leader. Distances are world units along the surface line.
class VehicleFollower final : public engine::Owner, public services::IUpdatable {
public:
    static constexpr float MoveDistanceFullStopThreshold = 0.5f;
    static constexpr float MoveDistanceThreshold = 1.5f;

    void Initialize(vehicles::VehicleController& follower, vehicles::VehicleController& leader,
                    float distance);
    void Deinitialize();
    void CustomUpdate(float deltaTime) override;

    bool IsEnabled() const { return isEnabled; }
    void SetEnabled(bool value) { isEnabled = value; }

private:
    // Both are the vehicles' controllers, which the scene may take away first.
    engine::Ref<vehicles::VehicleController> followerController;
    engine::Ref<vehicles::VehicleController> followingController;
    float followingDistanceSpline = 0;  // Signed: where the follower keeps, from the leader.
    bool followAlreadyStopped = false;
    bool isEnabled = false;
    arena::UpdaterRegistration registration;
};

// A vehicle's place in its team: the vehicle's object, who drives it and what it was made from. Its team
// holds it until the level's scene unloads, whether the vehicle floats or not.
class VehicleEntity : public engine::Owner {
public:
    // Creates the vehicle's object and prepares it, so that its health is known.
    VehicleEntity(int teamId, int orderInTeam, std::shared_ptr<vehicles::VehicleData> vehicleData,
                  VehicleInitializationData vehicleInitData,
                  std::shared_ptr<VehicleCreationData> vehicleCreationData,
                  content::IExternalGameSettingsService& externalSettings, Team& team);
    VehicleEntity(const VehicleEntity&) = delete;
    ~VehicleEntity() override;

    void Initialize();
    void Deinitialize();

    vehicles::VehicleController& Controller() const { return *controller; }
    // False once the scene has taken the vehicle's object away.
    bool HasController() const { return static_cast<bool>(controller); }
    VehicleActor& Actor() const { return *actor; }
    VehicleFollower& Follower() { return follower; }
    Team& GetTeam() const { return team; }
    const VehicleCreationData& GetVehicleCreationData() const { return *vehicleCreationData; }
    vehicles::VehicleData& GetVehicleData() const { return *vehicleData; }
    const VehicleInitializationData& VehicleInitData() const { return vehicleInitData; }
    ActorType GetActorType() const;

    bool IsActing() const { return isActing; }
    void SetActing(bool value);
    void StartFollowing(vehicles::VehicleController& leader, float distance);
    void StopFollowing();

private:
    Team& team;
    std::shared_ptr<vehicles::VehicleData> vehicleData;  // Shared with the loader that fetched it.
    VehicleInitializationData vehicleInitData;
    std::shared_ptr<VehicleCreationData> vehicleCreationData;  // A shared matchmaking record.
    engine::Ref<vehicles::VehicleController> controller;
    std::unique_ptr<VehicleActor> actor;
    VehicleFollower follower;
    bool isActing = false;
};

// A ship's entry in its team; the computer gives it a ship's play.
class TankEntity final : public VehicleEntity {
public:
    using VehicleEntity::VehicleEntity;
};

}  // namespace game::level
