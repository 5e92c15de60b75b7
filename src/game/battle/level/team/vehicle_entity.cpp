/*
 * Binds a vehicle's controller to the actor that gives it orders and to a follower that keeps its
 * place in the column. The constructor leaves the entity not acting; Initialize then sets the
 * weapon levels and starts the controller. SetActing chooses who steers: either the actor may act
 * or the follower is enabled. An enabled follower compares its place with the leader's on each
 * update and starts or finishes moves to close the gap.
 */
#include "game/battle/level/team/vehicle_entity.h"

#include <cmath>

#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/level/team/team.h"
#include "game/battle/vehicles/actors/vehicle_actors.h"
#include "game/battle/vehicles/data/vehicle_data.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/services/object_creator.h"

namespace game::level {
namespace {

constexpr float Tolerance = 1e-5f;

}  // namespace

// Does not unregister first, so a follower already in use has to go through Deinitialize before
// this, as StartFollowing does.
void VehicleFollower::Initialize(vehicles::VehicleController& follower, vehicles::VehicleController& leader,
                                 float distance) {
    followerController = follower;
    followingController = leader;
    followingDistanceSpline = distance;
    followAlreadyStopped = false;
    registration.Register(*this);
}

void VehicleFollower::Deinitialize() {
    registration.Unregister(*this);
    // Ends a move that may still be running, since no later update would stop it.
    if (followerController) {
        followerController->FinishMove();
    }
    followerController = nullptr;
    followingController = nullptr;
}

void VehicleFollower::CustomUpdate(float) {
    if (!isEnabled || !followerController || !followingController) {
        return;
    }
    vehicles::VehicleController& follower = *followerController;
    if (follower.IsMovementBlocked() || !follower.IsAlive()) {
        return;
    }
    // The distance is signed: with the leader at 50 and a distance of -10 the target is 40, so a
    // follower at 30 has an offset of 10 and moves in the positive direction.
    const float target = followingController->SplinePosition() + followingDistanceSpline;
    const float offset = target - follower.SplinePosition();
    const float gap = std::abs(offset);
    // Starting and stopping have separate thresholds. A gap that meets neither condition changes
    // nothing, so a moving ship keeps moving and a resting one stays at rest, without jitter
    // around a single limit.
    if (gap > MoveDistanceThreshold + Tolerance) {
        followAlreadyStopped = false;
        follower.StartMove(offset > 0 ? 1.f : -1.f);
        follower.SetAim(followingController->AimVector());
    } else if (!followAlreadyStopped && gap <= MoveDistanceFullStopThreshold + Tolerance) {
        // The flag makes this one call per stop, not one per update; the next start clears it.
        follower.FinishMove();
        followAlreadyStopped = true;
    }
}

VehicleEntity::VehicleEntity(int teamId, int orderInTeam, std::shared_ptr<vehicles::VehicleData> vehicleData,
                             VehicleInitializationData vehicleInitData,
                             std::shared_ptr<VehicleCreationData> vehicleCreationData,
                             content::IExternalGameSettingsService& externalSettings, Team& team)
    : team(team),
      vehicleData(std::move(vehicleData)),
      vehicleInitData(std::move(vehicleInitData)),
      vehicleCreationData(std::move(vehicleCreationData)) {
    // The parameters bear the members' names and have been moved from, so the members are reached
    // through `this`.
    controller = services::ObjectCreator::CreateObject<vehicles::VehicleController>(
        this->vehicleInitData.controllerTemplate, this->vehicleInitData.levelRoot.Get());
    if (this->vehicleCreationData->actorType == ActorType::Ai) {
        actor =
            std::make_unique<vehicles::AiActor>(*this->vehicleInitData.aiManager, *controller,
                                                this->vehicleCreationData->aiDifficulty, externalSettings);
    } else {
        actor = std::make_unique<vehicles::PlayerActor>(externalSettings);
    }
    // Upgrades go into the data before Prepare hands that same data to the controller.
    actor->SetupUpgrades(*this->vehicleData, *this->vehicleCreationData);
    controller->Prepare(teamId, orderInTeam, this->vehicleCreationData->actorType, this->vehicleData,
                        this->vehicleInitData, *team.PresentationSettings(), team.FuelController());
    SetActing(false);
}

VehicleEntity::~VehicleEntity() = default;

ActorType VehicleEntity::GetActorType() const {
    return vehicleCreationData->actorType;
}

void VehicleEntity::Initialize() {
    // Weapon levels are set before the controller initializes, on the data it already shares.
    actor->SetupWeaponLevels(*vehicleData, *vehicleCreationData);
    controller->Initialize();
}

void VehicleEntity::Deinitialize() {
    // The follower goes first, because its shutdown still calls FinishMove on the controller.
    follower.Deinitialize();
    if (controller) {
        controller->Deinitialize();
    }
}

void VehicleEntity::SetActing(bool value) {
    actor->SetCanAct(value);
    follower.SetEnabled(!value);
    if (controller) {
        controller->SetActing(value);
    }
    isActing = value;
}

void VehicleEntity::StartFollowing(vehicles::VehicleController& leader, float distance) {
    // Drops the former leader and its registration, so that following anew does not register the
    // follower twice.
    follower.Deinitialize();
    follower.Initialize(*controller, leader, distance);
}

void VehicleEntity::StopFollowing() {
    follower.Deinitialize();
}

}  // namespace game::level
