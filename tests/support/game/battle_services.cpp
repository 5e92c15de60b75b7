/*
 * Sets up the parts of a battle test that lie outside the engine: the queue of services, the link
 * from engine phases to the updater, and the overrides that describe two emulated sides. The three
 * functions do not call each other. The handlers that StepUpdaterWithEngine adds do need the
 * updater service that QueueBattleServices queues, so the queue must be applied before the engine
 * runs those phases.
 */
#include "support/game/battle_services.h"

#include <string>

#include "engine/core/clock.h"
#include "engine/engine.h"
#include "game/battle/level/level_manager.h"
#include "game/content/assets_loader.h"
#include "game/content/settings_service.h"
#include "game/media/dummy_sound_manager.h"
#include "game/media/particle_systems_manager.h"
#include "game/media/sound_manager.h"
#include "game/media/taptic_service.h"
#include "game/media/touch_service.h"
#include "game/meta/charges_service.h"
#include "game/meta/garage/catalogue_services.h"
#include "game/meta/garage/equipment_service.h"
#include "game/meta/garage/equipment_services.h"
#include "game/meta/garage/experience_bonus_services.h"
#include "game/meta/garage/game_services.h"
#include "game/meta/garage/power_services.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/tanks_services.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/progression/progression_services.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "game/services/ui/ui_manager.h"
#include "game/services/updater_service.h"

namespace support {

using namespace game;

framework::InitializationQueue& QueueBattleServices(std::string_view tanksService) {
    // Each call adds to the same start-up queue and hands it on, so the services stand in the
    // order written here and whatever a caller adds to the returned reference comes after them. Of
    // the template paths, just that of the tanks service can be replaced by a test; it is copied
    // into a string because the parameter is a view.
    return services::StartUpQueue()
        .AddService<services::UpdaterService>()
        .AddService<content::ExternalGameSettingsService>(
            engine::Template<>("services/external_game_settings_service"))
        .AddService<meta::PlayerPrefsService>()
        .AddService<meta::TanksService>(engine::Template<>(std::string(tanksService)))
        .AddService<meta::TanksUpgradeService>(engine::Template<>("services/tanks_upgrade_service"))
        .AddService<meta::WeaponsService>(engine::Template<>("services/weapons_service"))
        .AddService<meta::ArtifactsService>(engine::Template<>("services/artifacts_service"))
        .AddService<meta::EquipmentService>()
        .AddService<meta::PowerService>(engine::Template<>("services/power_service"))
        .AddService<meta::GameService>(engine::Template<>("services/game_service"))
        .AddService<meta::ProgressionService>(engine::Template<>("services/progression_service"))
        .AddService<meta::ExperienceBonusService>(engine::Template<>("services/experience_bonus_service"))
        .AddService<meta::ChargesService>(engine::Template<>("services/charges_service"))
        .AddService<media::SoundManager>(engine::Template<>("services/sound_manager"))
        .AddService<media::DummySoundManager>(engine::Template<>("services/dummy_sound_manager"))
        .AddService<services::UiManager>(engine::Template<>("services/ui_manager"))
        .AddService<media::TouchService>(engine::Template<>("services/touch_service"))
        .AddService<media::TapticService>(engine::Template<>("services/taptic_service"))
        .AddService<media::ParticleSystemsManager>(engine::Template<>("services/particle_systems_manager"))
        .AddService<content::AssetsLoader>(engine::Template<>("services/assets_loader"))
        .AddService<level::LevelManager>(engine::Template<>("services/level_manager"));
}

void StepUpdaterWithEngine(engine::Engine& engine, const engine::Owner* owner) {
    // The updater is looked up on every call, not captured, so these handlers may be added before
    // the service exists. The fixed pass gets the constant step, while the update and late passes
    // below get the time of the current frame.
    engine.On(engine::Phase::FixedUpdate).Add(owner, [] {
        services::CachedServices::Updater()->CustomFixedUpdate(engine::Clock::FixedDelta);
    });
    engine.On(engine::Phase::Update).Add(owner, [] {
        services::CachedServices::Updater()->CustomUpdate(engine::Time().Delta());
    });
    engine.On(engine::Phase::LateUpdate).Add(owner, [] {
        services::CachedServices::Updater()->CustomLateUpdate(engine::Time().Delta());
    });
}

void SetUpEmulatedSides() {
    overrides::OverrideDevContentProperties& overrides = overrides::DevOverrides();
    overrides.isBattleEmulatorActive = true;
    // Both sides get the same difficulty, rank, level and gun, so the battle differs between them
    // in ship and skin alone.
    for (auto* side : {&overrides.left, &overrides.right}) {
        side->isPlayerControlled = false;
        side->aiDifficulty = 8;
        side->aiRank = 1;
        side->tankUpgradesLevel = 1;
        side->tankPromotion = 0;
        // A fresh value drops whatever equipment was set before and makes sure there is one to
        // reach through the arrow, here and in the skin lines after the loop.
        side->emulatorEquipment = overrides::EmulatorEquipment{};
        side->emulatorEquipment->weaponsIds = {"deck_gun"};
    }
    overrides.left.tankId = "sloop";
    overrides.left.emulatorEquipment->skinId = "sloop_blue";
    overrides.right.tankId = "tug";
    overrides.right.emulatorEquipment->skinId = "tug_blue";
}

}  // namespace support
