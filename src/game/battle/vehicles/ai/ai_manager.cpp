/*
 * Keeps one behaviour for each living computer vehicle and plays that vehicle's turn through it.
 * Initialize gathers what the behaviours share, then builds the list, which is built afresh
 * whenever vehicles spawn. Act looks up the acting vehicle and starts PlayTurn under the manager's
 * cancellation token, and Deinitialize cancels that token and shuts the behaviours down.
 */
#include "game/battle/vehicles/ai/ai_manager.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/terrain/terrain_spline.h"
#include "game/battle/vehicles/actors/vehicle_actors.h"
#include "game/battle/vehicles/ai/ai_gizmos.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/weapons/weapons_manager.h"
#include "game/meta/garage/custom_vehicles_service.h"
#include "game/services/cached_services.h"

namespace game::vehicles {

void AiGizmosDrawer::Describe(engine::Schema<AiGizmosDrawer>& schema) {
    // Only the label shift is described; the markers are gathered while the game runs.
    schema.Field("weightLabelShift", &AiGizmosDrawer::weightLabelShift);
}

void AiManager::Describe(engine::Schema<AiManager>& schema) {
    schema.Field("aiConfigs", &AiManager::aiConfigs)
        .Field("aiMoveConfig", &AiManager::aiMoveConfig)
        .Field("aiAimConfig", &AiManager::aiAimConfig)
        .Field("aiGizmosDrawer", &AiManager::aiGizmosDrawer);
}

void AiManager::Initialize(arena::LevelFlowEvents& levelFlowEvents, terrain::TerrainSpline& terrainSpline,
                           const engine::Bounds& motionBounds, level::TeamManager& teamManager,
                           weapons::WeaponsManager& weaponsManager) {
    // What all behaviours have in common is filled in once. The config, team and vehicle differ
    // for each and are added to a copy in TryAddAiVehicle.
    battle.levelFlowEvents = levelFlowEvents;
    battle.terrainSpline = terrainSpline;
    battle.motionBounds = motionBounds;
    battle.teamManager = teamManager;
    battle.weaponsManager = weaponsManager;
    battle.moveConfigs = aiMoveConfig;
    battle.aimConfigs = aiAimConfig;
    battle.aiGizmosDrawer = aiGizmosDrawer;
    services::RenewCancellation(tokenSource);
    if (aiGizmosDrawer) {
        aiGizmosDrawer->Initialize();
    }
    levelFlowEvents.OnVehiclesSpawned.Add(this, &AiManager::RebuildAiVehicles);
    // Covers vehicles that spawned before the subscription. It reads battle.teamManager, so it has
    // to follow the assignments above.
    RebuildAiVehicles();
}

void AiManager::Deinitialize() {
    // Empty before the first Initialize and after an earlier Deinitialize. Unsubscribing comes
    // first, so that no spawn can rebuild the list during the shutdown.
    if (battle.levelFlowEvents) {
        battle.levelFlowEvents->OnVehiclesSpawned.Remove(this, &AiManager::RebuildAiVehicles);
    }
    services::SafeCancelAndDispose(tokenSource);
    // The entries stay in the list, so a later Initialize deinitializes the same behaviours again
    // through DropAiVehicles. A behaviour's Deinitialize must therefore bear being repeated.
    for (const AiVehicle& vehicle : aiVehicles) {
        vehicle.aiBehaviour->Deinitialize();
    }
    battle.levelFlowEvents = nullptr;
    battle.terrainSpline = nullptr;
    battle.teamManager = nullptr;
    battle.weaponsManager = nullptr;
    if (aiGizmosDrawer) {
        aiGizmosDrawer->Deinitialize();
    }
}

void AiManager::DropAiVehicles() {
    // Behaviours still listen to their team and the battle: let go of those first.
    for (const AiVehicle& vehicle : aiVehicles) {
        vehicle.aiBehaviour->Deinitialize();
    }
    aiVehicles.clear();
}

void AiManager::RebuildAiVehicles() {
    DropAiVehicles();
    level::TeamManager& teamManager = *battle.teamManager;
    // Called once for each side with the roles swapped. With one of two left vehicles dead and
    // three living on the right, a left behaviour gets three opponents and a right one gets one.
    const auto buildSide = [this](const std::vector<level::VehicleEntity*>& own,
                                  const std::vector<level::VehicleEntity*>& others) {
        Vehicles opponents;
        for (level::VehicleEntity* entity : others) {
            if (!entity->Controller().IsDead()) {
                opponents.emplace_back(&entity->Controller());
            }
        }
        for (level::VehicleEntity* entity : own) {
            if (!entity->Controller().IsDead()) {
                TryAddAiVehicle(*entity, opponents);
            }
        }
    };
    buildSide(teamManager.LeftTeamEntities(), teamManager.RightTeamEntities());
    buildSide(teamManager.RightTeamEntities(), teamManager.LeftTeamEntities());
}

void AiManager::TryAddAiVehicle(const level::VehicleEntity& entity, const Vehicles& opponents) {
    if (entity.Actor().GetActorType() != ActorType::Ai) {
        return;
    }
    // The cast is unchecked and rests on the test above: any actor that reports ActorType::Ai must
    // be an AiActor.
    const auto& actor = static_cast<const AiActor&>(entity.Actor());
    AiBehaviourParameters parameters = battle;
    // Throws AiConfigException when content has no entry for this difficulty or the entry fails
    // its check.
    parameters.aiConfig = aiConfigs->GetConfig(actor.AiDifficulty());
    parameters.team = &entity.GetTeam();
    parameters.ownVehicle = &entity.Controller();

    std::shared_ptr<IAiBehaviour> behaviour;
    if (dynamic_cast<const level::TankEntity*>(&entity)) {
        behaviour = CreateTankAiBehaviour(parameters);
    } else if (auto customVehicles = services::CachedServices::CustomVehicles()) {
        behaviour = customVehicles->GetAiBehaviour(entity.GetVehicleCreationData().id, parameters);
    }
    if (!behaviour) {
        throw std::runtime_error("Unknown vehicle type");
    }
    aiVehicles.push_back(AiVehicle{&entity.Controller(), std::move(behaviour), opponents});
}

void AiManager::Act(VehicleController& actingVehicle) {
    for (const AiVehicle& vehicle : aiVehicles) {
        if (vehicle.ownVehicle.Get() == &actingVehicle) {
            // The entry is passed by value, so the turn keeps its own opponents and its hold on
            // the behaviour even if a spawn clears the list meanwhile.
            services::RunAsyncCancellationSilently(
                PlayTurn(vehicle, tokenSource ? tokenSource->Token() : engine::CancellationToken()));
            return;
        }
    }
    // Vehicles of human players and those dead at the last rebuild have no entry, so they end up
    // here.
    throw AiTankException("AiVehicle is missing form AiManager list.");
}

engine::Task<> AiManager::PlayTurn(AiVehicle aiVehicle, engine::CancellationToken token) {
    std::exception_ptr failure;
    try {
        co_await aiVehicle.aiBehaviour->Act(aiVehicle.opponentVehicles, token);
    } catch (...) {
        failure = std::current_exception();
    }
    // A cancelled turn is not a failed one: its exception goes on to the runner in Act, with no
    // error logged and no call to AbandonTurn.
    if (!failure || engine::IsCancellation(failure)) {
        if (failure) {
            std::rethrow_exception(failure);
        }
        co_return;
    }
    // A failed turn must still end, or the battle would wait for ever.
    engine::LogError("The computer's turn failed: " + engine::MessageOf(failure));
    // Outside the try block, so an exception from here leaves PlayTurn.
    aiVehicle.aiBehaviour->AbandonTurn();
}

}  // namespace game::vehicles
