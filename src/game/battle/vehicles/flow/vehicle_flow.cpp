/*
 * Builds and drives the state machine of one vehicle: idle, push, move, brake, death and, if asked
 * for, shoot. Build checks the dependencies, creates the states, links them and enters idle; from
 * then on ExecuteTransition passes aliases to the sequencer, which follows the links. Some links
 * wait for an alias, while others depend on whether the vehicle is alive. The dependencies must
 * therefore be set before Build, and Build must come before the first transition.
 */
#include "game/battle/vehicles/flow/vehicle_flow.h"

#include <algorithm>
#include <cctype>

#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/team/team_meters.h"
#include "game/battle/vehicles/data/vehicle_data.h"
#include "game/battle/vehicles/flow/vehicle_states.h"
#include "game/battle/vehicles/motion/vehicle_motion.h"
#include "game/battle/vehicles/skin/vehicle_skin.h"
#include "game/battle/vehicles/sound/vehicle_sound.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/vehicles/vehicle_errors.h"
#include "game/services/sequencer/flow_sequencer.h"

namespace game::vehicles {

namespace {

struct TankStates {
    static constexpr auto Idle = "idle_state";
    static constexpr auto Push = "push_state";
    static constexpr auto Move = "move_state";
    static constexpr auto Brake = "brake_state";
    static constexpr auto Shoot = "shoot_state";
    static constexpr auto Death = "death_state";
};

// The states of a vehicle's flow; the sequencer owns them.
struct VehicleFlowStates {
    // Only the two states that Build needs afterwards: idle to start in, and move for IsMoving to
    // watch.
    IdleState& idle;
    MoveState& move;
};

// All states are created before any link is made, since the links refer to one another's states.
// The dependencies are dereferenced unchecked, so Build tests IsComplete first.
VehicleFlowStates CreateVehicleFlowStates(services::FlowSequencer& sequencer, const TankFlowDependencies& d,
                                          bool withShoot) {
    auto& idle = sequencer.CreateState<IdleState>(TankStates::Idle, *d.skin);
    auto& push = sequencer.CreateState<PushVehicleState>(TankStates::Push, *d.skin, *d.pushController,
                                                         *d.motionController, *d.terrainEvents,
                                                         d.getCurrentAimHandler);
    auto& move = sequencer.CreateState<MoveState>(
        TankStates::Move, *d.skin, *d.motionController, *d.fuelController, d.getCurrentAimTrajectory,
        *d.soundPlayer, *d.tapticPlayer, *d.vehicleEvents, *d.controller);
    auto& brake = sequencer.CreateState<BrakeState>(TankStates::Brake, *d.skin, *d.motionController);
    // Stays null for a flow without shooting, and the links to and from this state are then left
    // out.
    ShootState* shoot =
        withShoot ? &sequencer.CreateState<ShootState>(TankStates::Shoot, *d.levelFlowEvents, *d.controller)
                  : nullptr;
    auto& death = sequencer.CreateState<DeathState>(
        TankStates::Death, *d.controller, *d.skin, *d.explosionTemplate, *d.data->commonData->levelRoot,
        *d.soundPlayer, *d.tapticPlayer, *d.feedbackEvents, *d.terrainEvents, *d.vehicleEvents);

    const services::Predicate dead = d.isDead;
    // Captures its own copy of the predicate, because it goes on being called after this function
    // has returned.
    const services::Predicate alive = [dead] { return !dead(); };
    // Adds the link only when the shoot state exists, so idle, move and brake can share the same
    // call in both variants.
    const auto toShoot = [shoot](services::SequencerState& from) {
        if (shoot) {
            from.GoesTo(*shoot, std::string_view(VehicleFlowTransitions::ToShoot));
        }
    };

    idle.GoesTo(move, std::string_view(VehicleFlowTransitions::ToMove));
    toShoot(idle);
    idle.GoesTo(push, std::string_view(VehicleFlowTransitions::ToPush))
        .GoesTo(death, std::string_view(VehicleFlowTransitions::ToDeath));
    // A push ends in idle for a living vehicle; the link to death without a condition covers the
    // other outcome.
    push.GoesTo(idle, alive).GoesTo(death);
    // Move has no direct link to idle: a ship that stops passes through brake, which then decides
    // between idle and death.
    move.GoesTo(brake, std::string_view(VehicleFlowTransitions::ToBrake));
    toShoot(move);
    move.GoesTo(death, std::string_view(VehicleFlowTransitions::ToDeath));
    // A dead vehicle that stops goes down, rather than sailing on by the move request that follows idle.
    brake.GoesTo(death, services::TransitionPriority::High, dead)
        .GoesTo(idle, alive)
        .GoesTo(move, std::string_view(VehicleFlowTransitions::ToMove));
    toShoot(brake);
    // The link without a condition comes after the guarded ones, as the way out when none of them
    // applies.
    brake.GoesTo(death);
    if (shoot) {
        shoot->GoesTo(idle, alive).GoesTo(death);
    }
    return {idle, move};
}

}  // namespace

// Every dependency is required, the callbacks included, and one empty entry makes the whole set
// incomplete.
bool TankFlowDependencies::IsComplete() const {
    return skin && controller && data && vehicleEvents && motionController && pushController &&
           fuelController && explosionTemplate && soundPlayer && tapticPlayer && isDead && colorScheme &&
           terrainEvents && levelFlowEvents && feedbackEvents && getCurrentAimHandler &&
           getCurrentAimTrajectory;
}

SequencedVehicleFlow::SequencedVehicleFlow(const Texts& texts, std::string_view vehicleId, bool withShoot)
    : texts(texts),
      withShoot(withShoot),
      sequencer(services::FlowSequencer::Create(texts.sequencerPrefix + std::string(vehicleId))) {
    sequencer->SetLoggingEnabled(false);
}

SequencedVehicleFlow::~SequencedVehicleFlow() = default;

// False before Build too, as moveState is still null then.
bool SequencedVehicleFlow::IsMoving() const {
    return moveState && moveState->IsActive();
}

// Works once per flow. Both checks run before any state is created, so a refused call leaves the
// sequencer without states.
void SequencedVehicleFlow::Build() {
    if (isReady) {
        throw VehicleFlowException(texts.alreadyBuilt);
    }
    if (!dependencies.IsComplete()) {
        throw VehicleFlowException(texts.dependenciesNotSet);
    }
    const VehicleFlowStates states = CreateVehicleFlowStates(*sequencer, dependencies, withShoot);
    moveState = &states.move;
    // Set before idle is entered, so that a transition requested during that entry is not refused
    // by ExecuteTransition.
    isReady = true;
    sequencer->SetState(states.idle);
}

// Throws until Build has succeeded; after that, the alias is matched against the links of the
// state machine.
void SequencedVehicleFlow::ExecuteTransition(std::string_view alias) {
    if (!isReady) {
        throw VehicleFlowException(texts.notReady);
    }
    sequencer->ExecuteTransition(alias);
}

// Stops the sequencer but leaves isReady set, so a later Build on the same flow still throws.
void SequencedVehicleFlow::Deinitialize() {
    sequencer->Stop();
}

}  // namespace game::vehicles
