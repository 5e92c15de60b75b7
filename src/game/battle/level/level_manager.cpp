/*
 * Creates a battle's level, keeps it as the current one and tears it down. CreateLevel picks the
 * level type, loads its scene, finds the level component and initializes it; from then on the
 * level's finish event passes through HandleLevelFinished to the manager's own event.
 * CompleteLevel counts the battle and stores its result, and DestroyCurrentLevel unloads the
 * scene. Methods that act on the current level get it from RequireCurrentLevel, so they throw when
 * there is none.
 */
#include "game/battle/level/level_manager.h"

#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/enum.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/level/level.h"
#include "game/battle/level/level_configs.h"
#include "game/battle/level/level_init_data.h"
#include "game/battle/level/matchmaking/matchmaking_config.h"
#include "game/battle/terrain/terrain_managers.h"
#include "game/content/assets_loader.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"
#include "game/services/scenes/scene_extensions.h"
#include "game/tutorials/tutorial_service.h"

namespace game::level {

void LevelManager::Describe(engine::Schema<LevelManager>& schema) {
    schema.Field("levelSequenceConfig", &LevelManager::levelSequenceConfig)
        .Field("matchmakingConfig", &LevelManager::matchmakingConfig)
        .Field("colorSchemesStorage", &LevelManager::colorSchemesStorage)
        .Field("terrainsStorage", &LevelManager::terrainsStorage);
}

// There is nothing to wait for, so completion is reported before this returns.
void LevelManager::InitializeService(framework::IServiceContainer&, OnComplete onComplete, OnError) {
    onComplete();
}

namespace {

int PlayedBattlesCount() {
    return services::CachedServices::PlayerPrefs()->Common().PlayedBattlesCount();
}

}  // namespace

LevelType LevelManager::GetLevelType(GameMode gameMode) {
    // The battle emulator wins over the requested mode, so even RandomInsanity gets the common
    // level.
    if (overrides::DevOverrides().isBattleEmulatorActive) {
        return LevelType::Common;
    }
    switch (gameMode) {
        case GameMode::RandomInsanity:
            return LevelType::RandomInsanity;
        case GameMode::Common: {
            // Without a tutorial service the common level is chosen.
            const auto tutorial = services::CachedServices::TutorialService();
            return tutorial && tutorial->ShouldLoadTutorialLevel() ? LevelType::Tutorial : LevelType::Common;
        }
        default:
            throw std::out_of_range(
                "gameMode: " + engine::Format("Unexpected game mode type: {0}", engine::EnumName(gameMode)));
    }
}

const LevelConfig& LevelManager::CurrentLevelConfig() const {
    const int played = PlayedBattlesCount();
    if (overrides::DevOverrides().isBattleEmulatorActive) {
        const auto& levels = levelSequenceConfig->levelConfigs;
        // The emulator leaves out the tutorial levels and subtracts nothing for them: 4 played
        // battles and 3 levels give index 4 % 3 = 1.
        return levels.at(played % static_cast<int>(levels.size()));
    }
    return levelSequenceConfig->GetCurrentLevelConfig(played);
}

BaseLevel& LevelManager::RequireCurrentLevel() const {
    if (!currentLevel) {
        throw std::logic_error("There is no level");
    }
    return *currentLevel;
}

engine::Task<> LevelManager::CreateLevel(std::shared_ptr<const BaseLevelInitData> levelInitData,
                                         engine::CancellationToken cancellationToken) {
    logger.AddLog("Level creation started");
    currentLevelType = GetLevelType(levelInitData->mode);
    const services::SceneReference scene =
        services::CachedServices::AssetsLoader()->Storage().levelScenesStorage.GetSceneReference(
            currentLevelType);
    logger.AddLog("Scene loading started");
    currentLevelScene = co_await services::LoadScene(scene, DefaultSceneLoadingParams, cancellationToken);
    logger.AddLog("Scene loaded");

    engine::SceneObject* root = currentLevelScene.Root();
    BaseLevel* level = root ? root->GetComponent<BaseLevel>() : nullptr;
    // The level may sit on the root or on one of its direct children; deeper objects are not
    // searched, and the first match wins. A scene without a root ends in the exception below.
    for (std::size_t i = 0; root && !level && i < root->Children().size(); ++i) {
        level = root->Children()[i]->GetComponent<BaseLevel>();
    }
    if (!level) {
        throw IncorrectLevelSceneException();
    }
    // Set before Initialize, so that RequireCurrentLevel already works while the battle starts up.
    currentLevel = level;
    logger.AddLog("Level initialization started");
    level->Initialize(levelInitData);
    logger.AddLog("Level initialized");
    logger.FlushLogs();
    // The previous battle's results last until here, so they can still be read after its scene is
    // gone.
    lastPlayedLevelResultData.reset();
    currentLevelResultData.reset();
    currentLevelInitData = std::move(levelInitData);
    level->GetLevelFlowEvents().OnLevelFinished.Add(this, &LevelManager::HandleLevelFinished);
    // Listeners receive a level whose turn flow has already been run.
    OnLevelCreated.Raise(*level);
}

void LevelManager::HandleLevelFinished(LevelResultType result) {
    meta::CommonPrefs& prefs = services::CachedServices::PlayerPrefs()->Common();
    // Stored before the event is raised, so its listeners already read the new date.
    prefs.SetLastBattleCompletedDate(engine::Time().Now().Date());
    OnLevelFinished.Raise(RequireCurrentLevel(), result);
}

void LevelManager::CompleteLevel(LevelResultType levelResult) {
    BaseLevel& level = RequireCurrentLevel();
    meta::CommonPrefs& prefs = services::CachedServices::PlayerPrefs()->Common();
    // Raised before the result is made, so a result that reads the count includes this battle.
    // From here on CurrentLevelConfig works with the new count too.
    prefs.SetPlayedBattlesCount(prefs.PlayedBattlesCount() + 1);
    lastPlayedLevelResultData = level.GetResultData(levelResult);
}

engine::Task<> LevelManager::DestroyCurrentLevel(LevelResultType levelResult,
                                                 engine::CancellationToken cancellationToken) {
    BaseLevel& level = RequireCurrentLevel();
    currentLevelInitData.reset();
    // Made before Deinitialize, since the result comes from the level itself.
    currentLevelResultData = level.GetResultData(levelResult);
    level.GetLevelFlowEvents().OnLevelFinished.Remove(this, &LevelManager::HandleLevelFinished);
    // Listeners are told while the level's content is still up; the steps below take it down.
    OnLevelDestroyed.Raise(level);
    level.Deinitialize();
    co_await services::UnloadScene(currentLevelScene, cancellationToken);
    // Cleared only after the unload finishes; from here RequireCurrentLevel throws until
    // CreateLevel sets another level.
    currentLevel = nullptr;
    currentLevelType = LevelType::None;
    currentLevelScene = {};
}

void LevelManager::SendLevelStartAnalytics() {
    LevelAnalyticsHelper::SendLevelStartAnalytics(RequireCurrentLevel().LevelName());
}

// Reads the played count, so it matches the start event only if it comes before CompleteLevel;
// after it, the first fight's end would go out as tutor_fight_2_end.
void LevelManager::SendLevelFinishAnalytics(sdk::analytics::CommonEvents::LevelResult reason) {
    LevelAnalyticsHelper::SendLevelFinishAnalytics(RequireCurrentLevel().LevelName(), reason);
}

}  // namespace game::level
