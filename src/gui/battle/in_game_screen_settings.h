#pragma once

#include <string>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/core/owner.h"
#include "game/enums.h"
#include "game/services/asset_link.h"

namespace engine {
class Camera;
}

namespace game::arena {
class LevelFlowEvents;
}  // namespace game::arena

namespace game::level {
class ILevelManager;
class PerfectEvents;
class TeamManager;
class VehicleEntity;
}  // namespace game::level

namespace game::media {
class ILocalizationService;
}

namespace game::weapons {
class AffectEvents;
}

namespace gui::battle {

// Where the aim read-out sits: beside the acting ship, kept inside the box in which ships move.
struct AimInfoOverlaySettings {
    engine::Bounds tankMotionBounds;  // World units.
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Camera> levelMainCamera;
    engine::Ref<game::arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<game::level::TeamManager> teamManager;
};

// The cameras through which a ship's own bar follows it.
struct HpInfoOverlaySettings {
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::Camera> levelMainCamera;
};

// The ships that get a pointer when they sail out of view, by side, and the cameras to find them with. The
// entities are the team manager's, which the level keeps until the screen has hidden.
struct PointersSettings {
    std::vector<game::level::VehicleEntity*> leftEntities;
    std::vector<game::level::VehicleEntity*> rightEntities;
    engine::Ref<engine::Camera> levelMainCamera;
    engine::Ref<engine::Camera> uiCamera;
};

// What the team health bars show. The functions read the battle's records when the screen asks.
struct HpBarSettings {
    engine::Ref<game::level::TeamManager> teamManager;
    engine::Function<int()> getLeftVehicleLevel;
    engine::Function<int()> getRightVehicleLevel;
    engine::Function<std::string()> getLeftVehicleNameKey;
    engine::Function<std::string()> getRightVehicleNameKey;
    // The sides' card pictures (`TankCardAssets`), for their portraits; none keeps the template's picture.
    engine::Function<game::services::AssetLink()> getLeftShipCardAssets;
    engine::Function<game::services::AssetLink()> getRightShipCardAssets;
    engine::Ref<game::arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<game::media::ILocalizationService> localizationService;
};

// What the in-battle screen reads of the running battle, and how it reports. The gameplay state fills it.
struct InGameScreenSettings {
    engine::Action<> onShown;
    engine::Action<> onMenuButtonClicked;
    engine::Action<> onExitButtonClicked;
    game::LevelType levelType = game::LevelType::None;
    engine::Ref<game::level::TeamManager> teamManager;
    engine::Ref<game::arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<game::weapons::AffectEvents> affectEvents;
    engine::Ref<game::level::PerfectEvents> perfectEvents;
    engine::Ref<engine::Camera> uiCamera;
    AimInfoOverlaySettings aimOverlaySettings;
    HpInfoOverlaySettings hpOverlaySettings;
    PointersSettings pointersSettings;
    engine::Ref<game::media::ILocalizationService> localizationService;
    engine::Ref<game::level::ILevelManager> levelManager;
};

// "In_Game_Screen"'s record adds the two health bars.
struct CommonInGameScreenSettings : InGameScreenSettings {
    HpBarSettings hpBarSettings;
};

}  // namespace gui::battle
