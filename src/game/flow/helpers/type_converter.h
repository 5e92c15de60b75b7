#pragma once

#include "game/enums.h"

namespace game::flow {

// The flow's transitions for a battle's result and for a game mode.
class TypeConverter {
public:
    // A value without a transition throws std::out_of_range naming the argument and the value.
    static const char* GetTransitionForResult(LevelResultType levelResult);
    static const char* GetTransitionForGameMode(GameMode gameMode);
};

}  // namespace game::flow
