#pragma once

#include "game/battle/level/matchmaking/matchmaking_data.h"

namespace game::flow {

// Both teams of the next common battle, from the common matchmaking over the game's services: the player's
// on the left, the computer's on the right.
level::MatchmakingData CommonMatchmakingData();

}  // namespace game::flow
