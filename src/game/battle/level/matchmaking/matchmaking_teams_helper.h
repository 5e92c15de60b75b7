#pragma once

#include <array>
#include <utility>

#include "game/battle/vehicles/vehicle_enums.h"
#include "game/enums.h"

// Who sails which side of a battle, and where each side faces. Other sides than left and right throw
// MatchmakingException.
namespace game::level::MatchmakingTeamsHelper {

// Who sails each side when the developer overrides leave it alone.
inline constexpr std::array<std::pair<TeamType, ActorType>, 2> DefaultVehicleActorsLayout{{
    {TeamType::Left, ActorType::Player},
    {TeamType::Right, ActorType::Ai},
}};

// The developer overrides may hand a side to the player or to the computer.
ActorType OverrideActorType(TeamType team, ActorType actorType);
// The player sails the left side and the computer the right, unless the overrides say otherwise.
ActorType GetVehicleActorType(TeamType team);
// Each side faces the other.
vehicles::VehicleDirection GetTankDirection(TeamType team);
// The base plus a draw from the lower offset up to, not including, the upper, kept within 0 and the maximum.
int GetAiRank(int minOffset, int maxOffset, int baseRank, int maxRank);

}  // namespace game::level::MatchmakingTeamsHelper
