#pragma once

#include <memory>
#include <stdexcept>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"
#include "framework/startup/initializable_service.h"
#include "game/battle/level/level_analytics_helper.h"
#include "game/enums.h"
#include "game/services/util/loggers.h"
#include "sdk/analytics/common_events.h"

namespace game::arena {
struct ColorSchemesStorage;
}  // namespace game::arena

namespace game::terrain {
struct TerrainsStorage;
}

namespace game::level {

class BaseLevel;
struct BaseLevelInitData;
struct LevelConfig;
struct LevelResultData;
struct LevelSequenceConfig;
struct MatchmakingConfig;

// clang-format off
struct IncorrectLevelSceneException : std::runtime_error { IncorrectLevelSceneException() : runtime_error("Level scene cannot be loaded.") {} };
struct WrongTypeOfLevelException : std::runtime_error { WrongTypeOfLevelException() : runtime_error("Wrong type of Level for this script.") {} };
// clang-format on

// The service through which a battle exists: it loads the level's scene, keeps the level current, passes on
// its finish and unloads it again. A finish destroys nothing; the game flow decides what follows.
class ILevelManager {
public:
    engine::Event<BaseLevel&> OnLevelCreated;
    engine::Event<BaseLevel&, LevelResultType> OnLevelFinished;
    engine::Event<BaseLevel&> OnLevelDestroyed;  // While the level is still whole.

    virtual ~ILevelManager() = default;

    virtual GameMode NextGameMode() const = 0;
    // Null between battles.
    virtual BaseLevel* CurrentLevel() const = 0;
    virtual LevelType CurrentLevelType() const = 0;
    virtual const LevelConfig& CurrentLevelConfig() const = 0;
    virtual const std::shared_ptr<const BaseLevelInitData>& CurrentLevelInitData() const = 0;
    // Set by CompleteLevel and by DestroyCurrentLevel respectively; null again once the next level exists.
    virtual const std::shared_ptr<LevelResultData>& LastPlayedLevelResultData() const = 0;
    virtual const std::shared_ptr<LevelResultData>& CurrentLevelResultData() const = 0;
    virtual const MatchmakingConfig& GetMatchmakingConfig() const = 0;
    virtual const arena::ColorSchemesStorage& GetColorSchemesStorage() const = 0;
    virtual const terrain::TerrainsStorage& GetTerrainsStorage() const = 0;

    // The data's mode chooses the scene, and the scene says which kind of level it is.
    virtual engine::Task<> CreateLevel(std::shared_ptr<const BaseLevelInitData> levelInitData,
                                       engine::CancellationToken cancellationToken = {}) = 0;
    virtual engine::Task<> DestroyCurrentLevel(LevelResultType levelResult,
                                               engine::CancellationToken cancellationToken = {}) = 0;
    // Counts the battle as played and draws its rewards.
    virtual void CompleteLevel(LevelResultType levelResult) = 0;
    virtual void SendLevelStartAnalytics() = 0;
    virtual void SendLevelFinishAnalytics(sdk::analytics::CommonEvents::LevelResult reason) = 0;
};

// The level manager of the services' scene. It lives as long as the services, and holds the current battle's
// scene handle, its start data and the last results.
class LevelManager final : public engine::Component,
                           public ILevelManager,
                           public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<ILevelManager> InitQueue{100};
    // Every level scene is loaded beside the scenes already there.
    static constexpr engine::SceneLoadMode DefaultSceneLoadingParams = engine::SceneLoadMode::Additive;

    static void Describe(engine::Schema<LevelManager>& schema);

    GameMode NextGameMode() const override { return nextGameMode; }
    void SetNextGameMode(GameMode gameMode) { nextGameMode = gameMode; }
    BaseLevel* CurrentLevel() const override { return currentLevel.Get(); }
    LevelType CurrentLevelType() const override { return currentLevelType; }
    const LevelConfig& CurrentLevelConfig() const override;
    const std::shared_ptr<const BaseLevelInitData>& CurrentLevelInitData() const override {
        return currentLevelInitData;
    }
    const std::shared_ptr<LevelResultData>& LastPlayedLevelResultData() const override {
        return lastPlayedLevelResultData;
    }
    const std::shared_ptr<LevelResultData>& CurrentLevelResultData() const override {
        return currentLevelResultData;
    }
    const MatchmakingConfig& GetMatchmakingConfig() const override { return *matchmakingConfig; }
    const arena::ColorSchemesStorage& GetColorSchemesStorage() const override { return *colorSchemesStorage; }
    const terrain::TerrainsStorage& GetTerrainsStorage() const override { return *terrainsStorage; }

    engine::Task<> CreateLevel(std::shared_ptr<const BaseLevelInitData> levelInitData,
                               engine::CancellationToken cancellationToken) override;
    engine::Task<> DestroyCurrentLevel(LevelResultType levelResult,
                                       engine::CancellationToken cancellationToken) override;
    void CompleteLevel(LevelResultType levelResult) override;
    void SendLevelStartAnalytics() override;
    void SendLevelFinishAnalytics(sdk::analytics::CommonEvents::LevelResult reason) override;

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;
    // Common, unless the emulator runs; a common battle is the tutorial's while the tutorial asks for it.
    static LevelType GetLevelType(GameMode gameMode);

private:
    void HandleLevelFinished(LevelResultType result);
    BaseLevel& RequireCurrentLevel() const;

    engine::Asset<LevelSequenceConfig> levelSequenceConfig;
    engine::Asset<MatchmakingConfig> matchmakingConfig;
    engine::Asset<arena::ColorSchemesStorage> colorSchemesStorage;
    engine::Asset<terrain::TerrainsStorage> terrainsStorage;

    GameMode nextGameMode = GameMode::None;
    LevelType currentLevelType = LevelType::None;
    engine::SceneHandle currentLevelScene;
    engine::Ref<BaseLevel> currentLevel;
    std::shared_ptr<const BaseLevelInitData> currentLevelInitData;  // Shared with the level and its results.
    std::shared_ptr<LevelResultData> lastPlayedLevelResultData;  // Shared with the result states and screens.
    std::shared_ptr<LevelResultData> currentLevelResultData;     // The same.
    services::SimpleLogger logger{"LevelManager"};  // The steps of a level's creation, under --log.
};

}  // namespace game::level
