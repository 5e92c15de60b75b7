#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/math.h"
#include "engine/core/owner.h"
#include "engine/core/task.h"
#include "game/battle/vehicles/ai/ai_config.h"

namespace game::arena {
class LevelFlowEvents;
}  // namespace game::arena

namespace game::level {
class Team;
class TeamManager;
}  // namespace game::level

namespace game::terrain {
class TerrainSpline;
}

namespace game::weapons {
class WeaponsManager;
}

namespace game::vehicles {

class AiGizmosDrawer;
class VehicleController;

using Vehicles = std::vector<engine::Ref<VehicleController>>;

// What a behaviour is told about its vehicle and the battle.
struct AiBehaviourParameters {
    AiConfig aiConfig;
    engine::Asset<AiMoveConfig> moveConfigs;
    engine::Asset<AiAimConfig> aimConfigs;
    engine::Ref<arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<level::TeamManager> teamManager;
    engine::Ref<level::Team> team;
    engine::Ref<VehicleController> ownVehicle;
    engine::Ref<terrain::TerrainSpline> terrainSpline;
    engine::Bounds motionBounds;
    engine::Ref<weapons::WeaponsManager> weaponsManager;
    engine::Ref<AiGizmosDrawer> aiGizmosDrawer;
};

// Plays one vehicle's turns. Implementations are Owners.
class IAiBehaviour {
public:
    virtual ~IAiBehaviour() = default;

    // The list may hold opponents that have died since it was made.
    virtual engine::Task<> Act(Vehicles opponents, engine::CancellationToken token) = 0;
    // Ends the turn in the simplest way, after Act has failed.
    virtual void AbandonTurn() = 0;
    virtual void Deinitialize() = 0;
};

// Those that still have health.
Vehicles LivingAmong(const Vehicles& vehicles);

// The computer's play of a ship.
std::shared_ptr<IAiBehaviour> CreateTankAiBehaviour(const AiBehaviourParameters& parameters);

}  // namespace game::vehicles
