#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "game/battle/vehicles/ai/ai_behaviour.h"
#include "game/services/tasks.h"

namespace game::level {
class VehicleEntity;
}

namespace game::vehicles {

// Lets the computer play every vehicle whose actor is an AiActor. Between Initialize and Deinitialize it
// keeps one behaviour for each, made anew whenever vehicles are spawned.
class AiManager final : public engine::Component {
public:
    static void Describe(engine::Schema<AiManager>& schema);

    // Throws AiConfigException if a vehicle's difficulty has no config.
    void Initialize(arena::LevelFlowEvents& levelFlowEvents, terrain::TerrainSpline& terrainSpline,
                    const engine::Bounds& motionBounds, level::TeamManager& teamManager,
                    weapons::WeaponsManager& weaponsManager);
    void Deinitialize();

    // Starts the vehicle's turn, which then runs by itself. Throws AiTankException if it is not the
    // computer's.
    void Act(VehicleController& actingVehicle);

private:
    // A computer-driven vehicle of the battle, its behaviour and whom it fights.
    struct AiVehicle {
        engine::Ref<VehicleController> ownVehicle;
        // Shared: a turn under way holds it while a new spawn may drop the list.
        std::shared_ptr<IAiBehaviour> aiBehaviour;
        Vehicles opponentVehicles;
    };

    void RebuildAiVehicles();
    void DropAiVehicles();
    void TryAddAiVehicle(const level::VehicleEntity& entity, const Vehicles& opponents);
    engine::Task<> PlayTurn(AiVehicle aiVehicle, engine::CancellationToken token);

    engine::Asset<AiConfigs> aiConfigs;
    engine::Asset<AiMoveConfig> aiMoveConfig;
    engine::Asset<AiAimConfig> aiAimConfig;
    engine::Ref<AiGizmosDrawer> aiGizmosDrawer;

    AiBehaviourParameters battle;  // The parts that all behaviours have alike.
    std::vector<AiVehicle> aiVehicles;
    services::OptionalCancellation tokenSource;
};

}  // namespace game::vehicles
