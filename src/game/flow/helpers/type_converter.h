#pragma once

#include "game/enums.h"

namespace game::flow {

// The flow's transitions for a battle's result and for a game mode.
namespace TypeConverter {
// A value without a transition throws std::out_of_range naming the argument and the value.
const char* GetTransitionForResult(LevelResultType levelResult);
const char* GetTransitionForGameMode(GameMode gameMode);
}  // namespace TypeConverter

}  // namespace game::flow
