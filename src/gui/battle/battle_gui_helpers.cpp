#include "gui/battle/battle_gui_helpers.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/level/team/vehicle_presentation_settings.h"

namespace gui::battle {

bool IsControlsVisible(const game::level::VehicleEntity& entity) {
    return entity.GetTeam().PresentationSettings()->isControlsVisible;
}

bool IsAimInfoVisible(const game::level::VehicleEntity& entity) {
    return entity.GetTeam().PresentationSettings()->isAimInfoVisible;
}

std::shared_ptr<game::level::TankCreationData> AsTankRecord(
    const std::shared_ptr<game::level::VehicleCreationData>& record) {
    if (!record || !record->IsTank()) {
        return nullptr;
    }
    return std::static_pointer_cast<game::level::TankCreationData>(record);
}

engine::Vec2 ClampLength(engine::Vec2 value, float maxLength) {
    const float length = engine::Length(value);
    return length > maxLength && length > 0 ? value * (maxLength / length) : value;
}

void SetPressed(engine::Button& button, bool value) {
    if (auto* animator = button.Object().GetComponent<engine::Animator>()) {
        animator->SetBool("pressed", value);
    }
}

}  // namespace gui::battle
