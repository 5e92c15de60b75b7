/*
 * Runs one battle from its start data to its teardown and gives the rest of the game a single
 * point of access to it. Initialize brings up the anchors, then the content, then the turn flow
 * that the derived mode builds; Deinitialize takes them down in reverse. Apart from TurnFlow, the
 * getters here forward to the content controller and keep no copy of their own.
 */
#include "game/battle/level/level.h"

#include "engine/scene/schema.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/arena/feedback_events.h"
#include "game/battle/level/camera/camera_controller.h"
#include "game/battle/level/common_level_content_controller.h"
#include "game/battle/level/flow/level_flow_builder.h"
#include "game/battle/level/level_init_data.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/objects/bonus_box/bonus_box_manager.h"
#include "game/battle/objects/level_objects_controller.h"
#include "game/battle/terrain/terrain_controller.h"
#include "game/battle/weapons/affects/affect_events.h"

namespace game::level {

void BaseLevel::Describe(engine::Schema<BaseLevel>& schema) {
    schema.Field("anchorsContainer", &BaseLevel::anchorsContainer)
        .Field("commonLevelContentController", &BaseLevel::commonLevelContentController);
}

// Defined here and not in the header, because destroying the unique_ptr to ILevelFlowBuilder needs
// the complete type, which the header only declares.
BaseLevel::BaseLevel() = default;
BaseLevel::~BaseLevel() = default;

void BaseLevel::Initialize(std::shared_ptr<const BaseLevelInitData> levelInitData) {
    initData = std::move(levelInitData);
    // Set before the steps below, so that Deinitialize still does its work if one of them throws.
    isInitialized = true;
    anchorsContainer->Initialize();
    commonLevelContentController->Initialize(levelFlowEvents, Object(), *initData);
    // The content comes first because a builder made with TurnDependencies takes the team manager,
    // camera and terrain objects from it.
    levelFlowBuilder = CreateLevelFlowBuilder();
    levelFlowBuilder->Build();
    levelFlowBuilder->Run();
    PostInitialize();
}

void BaseLevel::Deinitialize() {
    if (!isInitialized) {
        return;
    }
    // Cleared before the teardown, so a call made again from within it returns at once.
    isInitialized = false;
    // The flow stops before the content whose objects it was given. The builder itself is kept, so
    // TurnFlow still returns its sequencer afterwards.
    if (levelFlowBuilder) {
        levelFlowBuilder->Deinitialize();
    }
    commonLevelContentController->Deinitialize();
    anchorsContainer->Deinitialize();
}

LevelFlowDependencies BaseLevel::TurnDependencies(bool withSupplies) {
    CommonLevelContentController& content = Content();
    // A level objects controller of another type comes out of the dynamic_cast as null, and the
    // bonus box manager is null without supplies, so the turn code has to allow for both.
    return LevelFlowDependencies{
        .teamManager = content.GetTeamManager(),
        .cameraController = content.GetCameraController(),
        .levelFlowEvents = levelFlowEvents,
        .feedbackEvents = content.GetFeedbackEvents(),
        .affectEvents = content.GetAffectEvents(),
        .levelObjectsController = dynamic_cast<objects::LevelObjectsController*>(
            content.GetTerrainController()->GetLevelObjectsController()),
        .bonusBoxManager = withSupplies ? content.GetBonusBoxManager() : nullptr,
    };
}

services::FlowSequencer* BaseLevel::TurnFlow() const {
    return levelFlowBuilder ? &levelFlowBuilder->Sequencer() : nullptr;
}

TeamManager& BaseLevel::GetTeamManager() const {
    return Content().GetTeamManager();
}

engine::Camera& BaseLevel::MainCamera() const {
    return Content().GetCameraController().MainCamera();
}

terrain::TerrainController& BaseLevel::Terrain() const {
    return *Content().GetTerrainController();
}

weapons::AffectEvents& BaseLevel::GetAffectEvents() const {
    return Content().GetAffectEvents();
}

PerfectEvents& BaseLevel::GetPerfectEvents() const {
    return Content().GetPerfectEvents();
}

const std::string& BaseLevel::CurrentColorSchemeId() const {
    return Content().GetColorSchemeLoader().CurrentColorSchemeId();
}

const engine::Asset<arena::ColorScheme>& BaseLevel::CurrentColorScheme() const {
    return Content().GetColorSchemeLoader().CurrentColorScheme();
}

int BaseLevel::TotalTerrainObjectsDestroyed() const {
    return Content().TotalTerrainObjectsDestroyed();
}

objects::BonusBoxEvents& BaseLevel::GetBonusBoxEvents() const {
    return Content().GetBonusBoxEvents();
}

std::string BaseLevel::TerrainId() const {
    return Content().TerrainId();
}

}  // namespace game::level
