#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/function.h"
#include "engine/scene/template.h"
#include "game/services/sequencer/sequencer_state.h"

namespace game::arena {
class FeedbackEvents;
class LevelFlowEvents;
struct ColorScheme;
}  // namespace game::arena

namespace game::level {
class TeamFuelController;
}  // namespace game::level

namespace game::services {
class FlowSequencer;
}

namespace game::terrain {
class TerrainEvents;
}

namespace game::vehicles {

class BaseAimHandler;
class BaseAimTrajectory;
class ExplosionController;
class VehicleSkinBase;
class VehicleController;
class VehicleData;
class VehicleMotionController;
class VehiclePushController;
class VehicleSoundPlayer;
class VehicleTapticPlayer;
struct VehicleEvents;

// The aliases of a vehicle flow's transitions.
struct VehicleFlowTransitions {
    static constexpr auto ToMove = "to_move";
    static constexpr auto ToAim = "to_aim";  // No flow offers it.
    static constexpr auto ToShoot = "to_shoot";
    static constexpr auto ToPush = "to_push";
    static constexpr auto ToDeath = "to_death";
    static constexpr auto ToIdle = "to_idle";  // No flow offers it.
    static constexpr auto ToBrake = "to_brake";
};

// What a vehicle is doing: standing, sailing, braking, firing, being pushed or dying. Push, brake and shoot
// finish inside their own entry, so between two calls a flow rests in idle, move or death. A request that the
// current state does not offer is dropped.
class IVehicleFlow {
public:
    virtual ~IVehicleFlow() = default;

    virtual bool IsMoving() const = 0;
    // Throws VehicleFlowException when built twice or when a dependency is missing.
    virtual void Build() = 0;
    // Throws VehicleFlowException before Build.
    virtual void ExecuteTransition(std::string_view alias) = 0;
    virtual void Deinitialize() = 0;
};

// Everything that the states of a ship's flow need. None is owned.
struct TankFlowDependencies {
    std::shared_ptr<VehicleData> data;  // The controller's, shared with its entity.
    engine::Ref<VehicleSkinBase> skin;
    engine::Ref<VehicleController> controller;
    engine::Ref<VehicleEvents> vehicleEvents;
    engine::Ref<arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<arena::FeedbackEvents> feedbackEvents;
    engine::Ref<terrain::TerrainEvents> terrainEvents;
    engine::Ref<VehicleMotionController> motionController;
    engine::Ref<VehiclePushController> pushController;
    engine::Ref<level::TeamFuelController> fuelController;
    engine::Function<BaseAimHandler*()> getCurrentAimHandler;
    engine::Function<BaseAimTrajectory*()> getCurrentAimTrajectory;
    const engine::Template<ExplosionController>* explosionTemplate = nullptr;
    engine::Ref<VehicleSoundPlayer> soundPlayer;
    engine::Ref<VehicleTapticPlayer> tapticPlayer;
    const arena::ColorScheme* colorScheme = nullptr;  // Required, though no state reads it.
    engine::Function<bool()> isDead;

    bool IsComplete() const;
};

class MoveState;

// A vehicle's flow over a sequencer of its own: idle, push, move, brake, shoot for a vehicle that fires, and
// death, the last of them final. The vehicle controller owns the flow, the flow its sequencer and the
// sequencer the states. Each kind names itself in the sequencer's name and in the flow's failures.
class SequencedVehicleFlow : public IVehicleFlow {
public:
    struct Texts {
        const char* sequencerPrefix;  // Put before the vehicle's id.
        const char* alreadyBuilt;
        const char* dependenciesNotSet;
        const char* notReady;
    };

    ~SequencedVehicleFlow() override;

    TankFlowDependencies dependencies;

    bool IsReady() const { return isReady; }
    bool IsMoving() const override;
    void Build() override;
    void ExecuteTransition(std::string_view alias) override;
    void Deinitialize() override;
    services::FlowSequencer& Sequencer() const { return *sequencer; }

protected:
    SequencedVehicleFlow(const Texts& texts, std::string_view vehicleId, bool withShoot);

private:
    Texts texts;
    bool withShoot;
    std::shared_ptr<services::FlowSequencer> sequencer;  // Shared: it keeps itself alive while it runs.
    MoveState* moveState = nullptr;                      // Owned by the sequencer.
    bool isReady = false;
};

// The flow of a ship.
class TankFlow final : public SequencedVehicleFlow {
public:
    explicit TankFlow(std::string_view vehicleId)
        : SequencedVehicleFlow({.sequencerPrefix = "Tank - ",
                                .alreadyBuilt = "Tank Flow has already built",
                                .dependenciesNotSet = "Dependencies not set for tank flow builder",
                                .notReady = "Tank Flow not ready"},
                               vehicleId, true) {}
};

}  // namespace game::vehicles
