/*
 * Registers the components of a battle level with the engine's type registry, each under a string
 * equal to its class name. One call to RegisterLevelTypes adds them all, in a single chain.
 */
#include "game/battle/level/level_types.h"

#include "engine/core/describe.h"
#include "game/battle/level/affect_manager.h"
#include "game/battle/level/audio/audio_announcer.h"
#include "game/battle/level/camera/camera_controller.h"
#include "game/battle/level/common_level.h"
#include "game/battle/level/common_level_content_controller.h"
#include "game/battle/level/game_mode_services.h"
#include "game/battle/level/level.h"
#include "game/battle/level/level_manager.h"
#include "game/battle/level/observers/experience_observer.h"
#include "game/battle/level/observers/perfect_observer.h"
#include "game/battle/level/random_insanity/random_insanity_level.h"
#include "game/battle/level/team/team_manager.h"

namespace game::level {

void RegisterLevelTypes(engine::TypeRegistry& types) {
    // The names are literals, so renaming a class leaves its registered name as it was until the
    // string is edited too. A new level component needs its own Add in this chain and its header
    // among the includes, since each type is passed as a template argument.
    types.Add<AffectManager>("AffectManager")
        .Add<CommonModeService>("CommonModeService")
        .Add<RandomInsanityModeService>("RandomInsanityModeService")
        .Add<CameraController>("CameraController")
        .Add<TankCameraController>("TankCameraController")
        .Add<IntroCameraController>("IntroCameraController")
        .Add<AudioAnnouncer>("AudioAnnouncer")
        .Add<PerfectObserver>("PerfectObserver")
        .Add<ExperienceObserver>("ExperienceObserver")
        .Add<TeamManager>("TeamManager")
        .Add<CommonLevelContentController>("CommonLevelContentController")
        .Add<CommonLevel>("CommonLevel")
        .Add<RandomInsanityLevel>("RandomInsanityLevel")
        .Add<LevelManager>("LevelManager");
}

}  // namespace game::level
