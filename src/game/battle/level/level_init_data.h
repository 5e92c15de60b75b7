#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/core/function.h"
#include "game/battle/level/matchmaking/matchmaking_data.h"

namespace game::arena {
struct ColorSchemeConfig;
}  // namespace game::arena

namespace game::terrain {
struct TerrainConfig;
}

namespace game::level {

// Where a battle takes place. The colour scheme's id serves the screens around the battle; the level itself
// takes the scheme of its terrain.
struct LevelConfigData {
    std::string currentColorSchemeId;
    std::string currentTerrainId;
    engine::Asset<arena::ColorSchemeConfig> colorSchemeConfig;
    engine::Asset<terrain::TerrainConfig> terrainConfig;
};

// How a battle reaches the game flow.
struct LevelCallbackSettings {
    engine::Action<> OnInGameScreenShown;
    engine::Action<LevelResultType> OnFinishRequested;
    engine::Action<> OnSettingsRequested;
    engine::Action<> OnExitLevelRequested;
};

// Everything that a battle is created from. Each game mode derives its own.
struct BaseLevelInitData {
    BaseLevelInitData(GameMode mode, LevelConfigData levelConfigData, MatchmakingData matchmakingData,
                      std::shared_ptr<LevelCallbackSettings> levelCallbackSettings)
        : mode(mode),
          levelConfigData(std::move(levelConfigData)),
          matchmakingData(std::move(matchmakingData)),
          levelCallbackSettings(std::move(levelCallbackSettings)) {}
    virtual ~BaseLevelInitData() = default;

    GameMode mode;
    LevelConfigData levelConfigData;
    MatchmakingData matchmakingData;
    // The game flow's, shared with the level states that fire them.
    std::shared_ptr<LevelCallbackSettings> levelCallbackSettings;
};

// A common battle is created from the common data alone.
struct CommonLevelInitData final : BaseLevelInitData {
    CommonLevelInitData(LevelConfigData levelConfigData, MatchmakingData matchmakingData,
                        std::shared_ptr<LevelCallbackSettings> levelCallbackSettings)
        : BaseLevelInitData(GameMode::Common, std::move(levelConfigData), std::move(matchmakingData),
                            std::move(levelCallbackSettings)) {}
};

}  // namespace game::level
