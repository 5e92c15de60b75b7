/*
 * Two switches turn an enum value into one of the GameFlowTransition constants. They keep no state
 * and have no fallback transition: a value without a case ends in an exception.
 */
#include "game/flow/helpers/type_converter.h"

#include <stdexcept>

#include "engine/core/enum.h"

#include "game/flow/game_flow_transition.h"

namespace game::flow {

const char* TypeConverter::GetTransitionForResult(LevelResultType levelResult) {
    switch (levelResult) {
        case LevelResultType::Success:
            return GameFlowTransition::ToLevelWinResult;
        case LevelResultType::Fail:
            return GameFlowTransition::ToLevelFailResult;
        case LevelResultType::Draw:
            return GameFlowTransition::ToLevelDrawResult;
        case LevelResultType::Exit:
            return GameFlowTransition::ToLevelExit;
        // LevelResultType::None, for one, lands here: a battle without a result has no screen to
        // go to.
        default:
            throw std::out_of_range("levelResult: no transition for the result " +
                                    engine::EnumName(levelResult));
    }
}

const char* TypeConverter::GetTransitionForGameMode(GameMode gameMode) {
    switch (gameMode) {
        case GameMode::Common:
            return GameFlowTransition::ToCommonLevel;
        case GameMode::RandomInsanity:
            return GameFlowTransition::ToRandomInsanityLevel;
        // GameMode::None lands here too, so a mode must have been chosen before this is asked.
        default:
            throw std::out_of_range("gameMode: no transition for the game mode " +
                                    engine::EnumName(gameMode));
    }
}

}  // namespace game::flow
