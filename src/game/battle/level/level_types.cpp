#include "engine/core/describe.h"
#include "game/battle/level/anchors_container.h"
#include "game/battle/level/audio/audio_announcer.h"
#include "game/battle/level/camera/camera_controller.h"
#include "game/battle/level/camera/weapon_camera_controller.h"
#include "game/battle/level/color_scheme.h"
#include "game/battle/level/level.h"

namespace game::level {

void RegisterLevelTypes(engine::TypeRegistry& types) {
    types.Add<AnchorsContainer>("AnchorsContainer")
        .Add<CameraController>("CameraController")
        .Add<TankCameraController>("TankCameraController")
        .Add<IntroCameraController>("IntroCameraController")
        .Add<WeaponCameraController>("WeaponCameraController")
        .Add<AudioAnnouncer>("AudioAnnouncer")
        .Add<ColorSchemeLoader>("ColorSchemeLoader");
}

}  // namespace game::level
