/*
 * Answers two questions about a vehicle from its team's presentation settings and narrows a
 * creation record to its tank kind.
 */
#include "gui/battle/battle_gui_helpers.h"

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
    // The IsTank check is what makes the unchecked cast below valid. The pointer returned shares
    // ownership with the record passed in.
    if (!record || !record->IsTank()) {
        return nullptr;
    }
    return std::static_pointer_cast<game::level::TankCreationData>(record);
}

}  // namespace gui::battle
