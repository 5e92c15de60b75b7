#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "game/battle/arena/level_flow_events.h"

namespace engine {
class Camera;
}

namespace game::arena {
class AnchorsContainer;
struct ColorScheme;
}  // namespace game::arena

namespace game::objects {
class BonusBoxEvents;
}

namespace game::services {
class FlowSequencer;
}

namespace game::terrain {
class TerrainController;
}

namespace game::weapons {
class AffectEvents;
}

namespace game::level {

class CommonLevelContentController;
class ILevelFlowBuilder;
struct LevelFlowDependencies;
class PerfectEvents;
class TeamManager;
struct BaseLevelInitData;
struct LevelResultData;

// The root of a battle's scene, and how screens, analytics and the game flow read the running battle. It owns
// the flow hub, the content and the turn flow. A game mode derives from it to name the battle, wire its turns
// and make its result. It serves one battle, and everything it hands out lasts until the scene unloads.
class BaseLevel : public engine::Component {
public:
    static void Describe(engine::Schema<BaseLevel>& schema);

    BaseLevel();
    ~BaseLevel() override;

    // The battle is running when this returns.
    void Initialize(std::shared_ptr<const BaseLevelInitData> levelInitData);
    // Safe to repeat.
    void Deinitialize();

    virtual std::string Type() const = 0;
    virtual std::string LevelName() const = 0;
    // Every call draws the rewards anew.
    virtual std::shared_ptr<LevelResultData> GetResultData(LevelResultType levelResult) = 0;

    const std::shared_ptr<const BaseLevelInitData>& InitData() const { return initData; }
    arena::LevelFlowEvents& GetLevelFlowEvents() { return levelFlowEvents; }
    CommonLevelContentController& Content() const { return *commonLevelContentController; }
    // Null before Initialize.
    services::FlowSequencer* TurnFlow() const;
    TeamManager& GetTeamManager() const;
    engine::Camera& MainCamera() const;
    terrain::TerrainController& Terrain() const;
    weapons::AffectEvents& GetAffectEvents() const;
    PerfectEvents& GetPerfectEvents() const;
    const std::string& CurrentColorSchemeId() const;
    const engine::Asset<arena::ColorScheme>& CurrentColorScheme() const;
    std::string TerrainId() const;
    int TotalTerrainObjectsDestroyed() const;
    objects::BonusBoxEvents& GetBonusBoxEvents() const;

protected:
    virtual std::unique_ptr<ILevelFlowBuilder> CreateLevelFlowBuilder() = 0;
    // What the turn states work with, from the content; a mode without supply drops leaves out their manager.
    LevelFlowDependencies TurnDependencies(bool withSupplies);
    virtual void PostInitialize() {}

private:
    engine::Ref<arena::AnchorsContainer> anchorsContainer;
    engine::Ref<CommonLevelContentController> commonLevelContentController;

    std::shared_ptr<const BaseLevelInitData> initData;  // Shared with the level manager and the results.
    arena::LevelFlowEvents levelFlowEvents;
    std::unique_ptr<ILevelFlowBuilder> levelFlowBuilder;
    bool isInitialized = false;
};

}  // namespace game::level
