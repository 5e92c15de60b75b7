/*
 * Builds a matchmaking manager from the level manager's config for a single call and keeps
 * nothing, so each preparation starts from the config of that moment.
 */
#include "game/flow/level_sequence/common_matchmaking.h"

#include "game/battle/level/level_manager.h"
#include "game/battle/level/matchmaking/common_matchmaking.h"
#include "game/services/cached_services.h"

namespace game::flow {

level::MatchmakingData CommonMatchmakingData() {
    const auto levelManager = services::CachedServices::LevelManager();
    return level::CommonMatchmakingManager(levelManager->GetMatchmakingConfig()).GetMatchmakingData();
}

}  // namespace game::flow
