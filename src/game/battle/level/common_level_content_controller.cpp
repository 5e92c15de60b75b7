/*
 * Wires the battle's managers together by handing them the event hubs, the terrain and the colour
 * scheme. Initialize runs the private steps one after another; the terrain and the scheme travel
 * between them as arguments, while the hubs and the managers are shared as members. The hubs stay
 * owned here: Deinitialize shuts the managers down but leaves the hubs alive, so the getters that
 * return them still work afterwards.
 */
#include "game/battle/level/common_level_content_controller.h"

#include "engine/scene/schema.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/arena/feedback_events.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/affect_manager.h"
#include "game/battle/level/audio/audio_announcer.h"
#include "game/battle/level/backdrop/parallax_manager.h"
#include "game/battle/level/camera/camera_controller.h"
#include "game/battle/level/level_init_data.h"
#include "game/battle/level/observers/experience_observer.h"
#include "game/battle/level/observers/perfect_events.h"
#include "game/battle/level/observers/perfect_observer.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/objects/bonus_box/bonus_box_events.h"
#include "game/battle/objects/bonus_box/bonus_box_manager.h"
#include "game/battle/objects/debris_manager.h"
#include "game/battle/objects/terrain_object.h"
#include "game/battle/objects/terrain_objects_manager.h"
#include "game/battle/terrain/motion/motion_interpreter.h"
#include "game/battle/terrain/motion/motion_resolver.h"
#include "game/battle/terrain/spline_controller.h"
#include "game/battle/terrain/terrain_controller.h"
#include "game/battle/terrain/terrain_events.h"
#include "game/battle/terrain/terrain_managers.h"
#include "game/battle/terrain/water/water_area.h"
#include "game/battle/vehicles/ai/ai_manager.h"
#include "game/battle/vehicles/data/vehicle_data.h"
#include "game/battle/weapons/affects/affect_events.h"
#include "game/battle/weapons/auxiliary/weapon_camera_controller.h"
#include "game/battle/weapons/weapon_events.h"
#include "game/battle/weapons/weapons_manager.h"
#include "game/content/external_game_settings_service.h"
#include "game/meta/garage/experience_bonus_service.h"
#include "game/services/cached_services.h"

namespace game::level {

void CommonLevelContentController::Describe(engine::Schema<CommonLevelContentController>& schema) {
    schema.Field("cameraController", &CommonLevelContentController::cameraController)
        .Field("weaponsManager", &CommonLevelContentController::weaponsManager)
        .Field("affectManager", &CommonLevelContentController::affectManager)
        .Field("teamManager", &CommonLevelContentController::teamManager)
        .Field("terrainManager", &CommonLevelContentController::terrainManager)
        .Field("aiManager", &CommonLevelContentController::aiManager)
        .Field("backgroundController", &CommonLevelContentController::backgroundController)
        .Field("audioAnnouncer", &CommonLevelContentController::audioAnnouncer)
        .Field("debrisManager", &CommonLevelContentController::debrisManager)
        .Field("colorSchemeLoader", &CommonLevelContentController::colorSchemeLoader)
        .Field("experienceObserver", &CommonLevelContentController::experienceObserver)
        .Field("perfectObserver", &CommonLevelContentController::perfectObserver)
        .Field("terrainObjectsManager", &CommonLevelContentController::terrainObjectsManager)
        .Field("bonusBoxManager", &CommonLevelContentController::bonusBoxManager);
}

// The hubs are forward-declared in the header and held by unique_ptr, whose deleter needs the full
// types. Both definitions therefore sit here, after the includes.
CommonLevelContentController::CommonLevelContentController() = default;
CommonLevelContentController::~CommonLevelContentController() = default;

int CommonLevelContentController::TotalTerrainObjectsDestroyed() const {
    // A level without a terrain objects manager counts as zero destroyed.
    return terrainObjectsManager ? terrainObjectsManager->TotalTerrainObjectsDestroyed() : 0;
}

std::string CommonLevelContentController::TerrainId() const {
    return terrainManager ? terrainManager->TerrainId() : std::string();
}

void CommonLevelContentController::LoadColorScheme(const std::string& colorSchemeId) {
    // A derived controller can override this to choose another look. The loader already has its
    // storage at this point, and a current scheme must be set on return, because LoadColorSchemeOf
    // reads it straight afterwards.
    colorSchemeLoader->LoadById(colorSchemeId);
}

void CommonLevelContentController::Initialize(arena::LevelFlowEvents& levelFlowEvents,
                                              engine::SceneObject& levelRoot,
                                              const BaseLevelInitData& levelInitData) {
    // Raised before the first step, so that Deinitialize does not return early when a later step
    // has thrown.
    isInitialized = true;
    // The hubs come first because the steps below dereference them without a check.
    CreateEventHubs();
    terrain::TerrainController& terrain = GenerateBattlefield(levelInitData.levelConfigData, levelRoot);
    // Made apart from the other hubs. InitializeObservers is the step that dereferences it, so it
    // has to exist by then.
    perfectEvents = std::make_unique<PerfectEvents>();
    // The steps below share this one reference, so none of them may reload or unload the scheme
    // while the battle is being set up.
    const engine::Asset<arena::ColorScheme>& colorScheme =
        LoadColorSchemeOf(terrain, levelFlowEvents, levelInitData.levelConfigData);
    // Has to precede the weapons step, which takes the weapon camera controller from this camera
    // controller.
    cameraController->Initialize(*feedbackEvents, terrain.VisibleBounds());
    InitializeWeaponsAndAffects(terrain, levelFlowEvents, colorScheme);
    // Has to precede the next two steps: the terrain objects and the announcer take the list of
    // vehicle entities from the team manager.
    InitializeTeams(terrain, levelFlowEvents, levelRoot, levelInitData, colorScheme);
    InitializeSurroundings(terrain, levelFlowEvents, levelRoot, colorScheme);
    InitializeObservers(terrain, levelFlowEvents);
    // The physics queries see what was placed above at once: they bring moved colliders up to date
    // themselves.
}

void CommonLevelContentController::CreateEventHubs() {
    terrainEvents = std::make_unique<terrain::TerrainEvents>();
    weaponEvents = std::make_unique<weapons::WeaponEvents>();
    feedbackEvents = std::make_unique<arena::FeedbackEvents>();
    affectEvents = std::make_unique<weapons::AffectEvents>();
    terrainObjectEvents = std::make_unique<objects::TerrainObjectEvents>();
    bonusBoxEvents = std::make_unique<objects::BonusBoxEvents>();
}

terrain::TerrainController& CommonLevelContentController::GenerateBattlefield(
    const LevelConfigData& config, engine::SceneObject& levelRoot) {
    terrainManager->Initialize(config.terrainConfig->terrainsStorage, levelRoot);
    // The id is chosen between setting the storage and generating, since GenerateTerrain takes no
    // id of its own.
    terrainManager->TrySelectTerrainId(config.currentTerrainId);
    terrain::TerrainController& terrain = terrainManager->GenerateTerrain();
    // Deinitialize tests this reference. If generation throws before this line, it stays null and
    // the terrain's own teardown is skipped.
    terrainController = terrain;
    return terrain;
}

const engine::Asset<arena::ColorScheme>& CommonLevelContentController::LoadColorSchemeOf(
    terrain::TerrainController& terrain, arena::LevelFlowEvents& levelFlowEvents,
    const LevelConfigData& config) {
    // The look stored under the battlefield's id.
    colorSchemeLoader->Initialize(config.colorSchemeConfig->colorSchemesStorage);
    // The id is read back from the terrain manager and not from config.currentTerrainId, so the
    // look follows the battlefield that the manager reports after generating.
    LoadColorScheme(terrainManager->TerrainId());
    const engine::Asset<arena::ColorScheme>& colorScheme = colorSchemeLoader->CurrentColorScheme();
    // The terrain is generated in one step and initialized in another because this call needs the
    // scheme, and the scheme's id is known after generation.
    terrain.Initialize(levelFlowEvents, *terrainEvents, colorScheme.Shared());
    return colorScheme;
}

void CommonLevelContentController::InitializeWeaponsAndAffects(
    terrain::TerrainController& terrain, arena::LevelFlowEvents& levelFlowEvents,
    const engine::Asset<arena::ColorScheme>& colorScheme) {
    const terrain::TerrainBoundsHolder& bounds = terrain.BoundsHolder();
    // Designated initializers must follow the order in which the struct declares its members, so a
    // new member has to be inserted here at the matching place.
    weapons::BattleContext battle{
        .weaponBounds = bounds.weaponBounds,
        .weaponCameraController = cameraController->GetWeaponCameraController(),
        .levelFlowEvents = levelFlowEvents,
        .feedbackEvents = *feedbackEvents,
        .weaponEvents = *weaponEvents,
        .affectEvents = *affectEvents,
        .terrainEvents = *terrainEvents,
        .motionResolver = terrain.GetMotionResolver(),
        .motionInterpreter = terrain.GetMotionInterpreter(),
        .touchService = services::CachedServices::TouchService(),
        .waterArea = terrain.GetWaterArea(),
    };
    // The team manager is passed on before its own Initialize has run. The weapons manager may
    // keep the pointer but cannot count on finding vehicles through it during this call.
    weaponsManager->Initialize(battle, *services::CachedServices::ExternalGameSettingsService(),
                               colorScheme.Get(), teamManager.Get());
    // The bounds holder has several ranges that are easy to mix up: the debris takes levelBounds,
    // the weapons above take weaponBounds, and the vehicles and the computer opponent take
    // motionBounds.
    debrisManager->Initialize(*terrainEvents, bounds.levelBounds, colorScheme.Shared());
    // The terrain objects later ask this manager for its active ranges, so it is set up before
    // them.
    affectManager->Initialize(*affectEvents, terrain.GetMotionInterpreter(), *terrainEvents, levelFlowEvents);
}

void CommonLevelContentController::InitializeTeams(terrain::TerrainController& terrain,
                                                   arena::LevelFlowEvents& levelFlowEvents,
                                                   engine::SceneObject& levelRoot,
                                                   const BaseLevelInitData& levelInitData,
                                                   const engine::Asset<arena::ColorScheme>& colorScheme) {
    const vehicles::VehicleCommonData vehicleCommonData{
        .motionBounds = terrain.BoundsHolder().motionBounds,
        .levelRoot = levelRoot,
        .waterArea = terrain.GetWaterArea(),
        .motionResolver = terrain.GetMotionResolver(),
        .leftTeamStartPosition = terrain.LeftTankPosition(),
        .rightTeamStartPosition = terrain.RightTankPosition(),
    };
    // The AI manager is handed over here but initialized later, in InitializeObservers, so setting
    // up the teams must not depend on its being ready.
    VehicleInitializationData vehicles{
        .levelRoot = levelRoot,
        .aiManager = aiManager,
        .levelFlowEvents = levelFlowEvents,
        .feedbackEvents = *feedbackEvents,
        .terrainEvents = *terrainEvents,
        .colorScheme = colorScheme,
        .gameMode = levelInitData.mode,
    };
    // `vehicles` is moved from here and must not be read after this call.
    teamManager->Initialize(std::move(vehicles), vehicleCommonData, *affectEvents,
                            terrain.GetMotionResolver(), levelInitData.matchmakingData);
}

void CommonLevelContentController::InitializeSurroundings(
    terrain::TerrainController& terrain, arena::LevelFlowEvents& levelFlowEvents,
    engine::SceneObject& levelRoot, const engine::Asset<arena::ColorScheme>& colorScheme) {
    // A level without a backdrop, or a loader without a scheme, skips this block and the rest of
    // the battle is still set up. The check also guards the dereference of the scheme below.
    if (backgroundController && colorScheme) {
        arena::AnchorsContainer::SetGlobalPositionZ(backgroundController->Object(),
                                                    arena::AnchorType::Background);
        backgroundController->Initialize(*cameraController, *colorScheme);
    }
    // Optional as well. The box events hub exists even without this manager, which lets the
    // terrain objects below take it unconditionally.
    if (bonusBoxManager) {
        content::IExternalGameSettingsService& settings =
            *services::CachedServices::ExternalGameSettingsService();
        bonusBoxManager->Initialize(terrain.BoundsHolder(), *bonusBoxEvents,
                                    settings.BonusBoxGeneralSettings(), settings.BonusBoxSpawnSettings(),
                                    *teamManager);
    }
    // Comes after the teams, whose vehicle entities it needs, and after the affects, whose ranges
    // the callback reads.
    if (terrainObjectsManager) {
        // The affects' ranges are read at each call: animals keep out of the zones that burn now.
        terrainObjectsManager->Initialize(
            terrain.GetMotionInterpreter(), terrain.GetWaterArea(), teamManager->AllVehicleEntities(),
            [affects = affectManager] {
                // The lambda holds its own copy of the reference to the affect manager and not
                // `this`. If that reference is empty when the call comes, the answer is a default
                // set of ranges.
                return affects ? affects->ActiveAffectsRanges() : weapons::AffectRanges();
            },
            levelFlowEvents, *feedbackEvents, *terrainEvents, *bonusBoxEvents, *affectEvents,
            *terrainObjectEvents, colorScheme.Get(), levelRoot);
    }
}

void CommonLevelContentController::InitializeObservers(terrain::TerrainController& terrain,
                                                       arena::LevelFlowEvents& levelFlowEvents) {
    audioAnnouncer->Initialize(levelFlowEvents, *feedbackEvents, teamManager->AllVehicleEntities(),
                               teamManager->ActingTeam());
    // The opponent gets the same motionBounds that the vehicles got in InitializeTeams, so a
    // change to one range has to be made in both places.
    aiManager->Initialize(levelFlowEvents, terrain.SplineModule().GetTerrainSpline(),
                          terrain.BoundsHolder().motionBounds, *teamManager, *weaponsManager);
    // This observer and the perfect observer below are joined through perfectEvents, so both must
    // be given the same hub.
    experienceObserver->Initialize(*services::CachedServices::ExperienceBonusService(), *terrainObjectEvents,
                                   *perfectEvents, levelFlowEvents, *teamManager);
    perfectObserver->Initialize(levelFlowEvents, *perfectEvents, *teamManager);
}

void CommonLevelContentController::Deinitialize() {
    // Covers a call without any earlier Initialize as well as a second call, so the references
    // below are not touched in either case.
    if (!isInitialized) {
        return;
    }
    // Lowered before the teardown starts, so a call that comes back here during it returns at the
    // guard.
    isInitialized = false;
    experienceObserver->Deinitialize();
    colorSchemeLoader->Unload();
    if (terrainController) {
        terrainController->Deinitialize();
    }
    cameraController->Deinitialize();
    teamManager->Deinitialize();
    aiManager->Deinitialize();
    weaponsManager->Deinitialize();
    affectManager->Deinitialize();
    // The backdrop, the bonus boxes and the terrain objects are checked here just as in
    // InitializeSurroundings. The managers that are called without a check must be present in
    // every level that uses this controller.
    if (backgroundController) {
        backgroundController->Deinitialize();
    }
    if (bonusBoxManager) {
        bonusBoxManager->Deinitialize();
    }
    if (terrainObjectsManager) {
        terrainObjectsManager->Deinitialize();
    }
    audioAnnouncer->Deinitialize();
    debrisManager->Deinitialize();
    perfectObserver->Deinitialize();
    // Last, after the parts that were given the battlefield's bounds, motion or water have been
    // shut down.
    terrainManager->Deinitialize();
}

}  // namespace game::level
