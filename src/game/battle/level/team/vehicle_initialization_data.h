#pragma once

#include <vector>

#include "engine/scene/template.h"
#include "game/battle/level/team/vehicle_presentation_settings.h"

namespace game::arena {
class FeedbackEvents;
class LevelFlowEvents;
struct ColorScheme;
}  // namespace game::arena

namespace game::terrain {
class TerrainEvents;
}

namespace game::vehicles {
class AiManager;
}

namespace game::level {

// What every vehicle of one battle shares.
struct VehicleInitializationData {
    engine::Ref<engine::SceneObject> levelRoot;  // The parent of everything that the battle creates.
    engine::Ref<vehicles::AiManager> aiManager;
    engine::Template<> controllerTemplate;
    std::vector<VehiclePresentationSettingsByActorType> presentationSettingsByActorTypes;
    engine::Ref<arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<arena::FeedbackEvents> feedbackEvents;
    engine::Ref<terrain::TerrainEvents> terrainEvents;
    engine::Asset<arena::ColorScheme> colorScheme;
    GameMode gameMode = GameMode::None;
};

}  // namespace game::level
