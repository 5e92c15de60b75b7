/*
 * Joins the game's modules into one program: it gathers their component types and preference keys,
 * installs the desktop's versions of outside services and instantiates the boot template.
 * Session's constructor declares the keys, opens the store, registers the types and installs the
 * host, in that order. StartGame is a separate step, which the player's program takes once the
 * session exists.
 */
#include "app/game_setup.h"

#include "app/command_line.h"

#include <array>
#include <iterator>

#include "engine/core/describe.h"
#include "engine/device/device.h"
#include "engine/engine_types.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "engine/storage/preference_key.h"
#include "framework/framework_types.h"
#include "game/ads/ab_test_records.h"
#include "game/ads/rate_us_service.h"
#include "game/battle/arena/arena_types.h"
#include "game/battle/arena/effects/effect_types.h"
#include "game/battle/level/backdrop/parallax_manager.h"
#include "game/battle/level/level_types.h"
#include "game/battle/objects/objects_types.h"
#include "game/battle/terrain/terrain_types.h"
#include "game/battle/vehicles/vehicle_types.h"
#include "game/battle/weapons/weapon_types.h"
#include "game/content/content_types.h"
#include "game/content/remote/remote_protocol.h"
#include "game/content/settings_service.h"
#include "game/flow/analytics/event_data_mediator.h"
#include "game/flow/app_lifecycle/application_manager.h"
#include "game/flow/flow_types.h"
#include "game/media/media_types.h"
#include "game/meta/meta_types.h"
#include "game/meta/prefs/player_prefs_keys.h"
#include "game/services/fades/fade_controllers.h"
#include "game/services/service_types.h"
#include "game/services/util/player_prefs_helper.h"
#include "gui/gui_types.h"
#include "host/analytics_log.h"
#include "host/desktop_mediation.h"
#include "host/desktop_plugins.h"
#include "platform/advertising_identifier.h"
#include "platform/native/native_plugins.h"
#include "platform/native/thread_dispatcher.h"
#include "platform/statistics_manager.h"
#include "sdk/ab_tests/ab_test_service.h"
#include "sdk/ads/ad_controllers.h"
#include "sdk/ads/mediation_facility.h"
#include "sdk/analytics/analytics_backend.h"
#include "sdk/analytics/attribution.h"
#include "sdk/analytics/common_events.h"
#include "sdk/privacy/privacy_manager.h"
#include "sdk/sdk_types.h"

namespace app {

// Each module adds its own types to the one registry, so a new module needs a call here before
// content can name its types. Session calls this before it loads the window's icon.
void RegisterAllTypes() {
    engine::TypeRegistry& types = engine::Types();
    engine::RegisterEngineTypes(types);
    framework::RegisterFrameworkTypes(types);
    sdk::RegisterSdkTypes(types);
    game::services::RegisterServiceTypes(types);
    game::ads::RegisterAdsTypes(types);
    game::content::RegisterContentTypes(types);
    game::media::RegisterMediaTypes(types);
    game::meta::RegisterMetaTypes(types);
    game::arena::RegisterEffectTypes(types);
    game::weapons::RegisterWeaponTypes(types);
    game::objects::RegisterObjectTypes(types);
    game::terrain::RegisterTerrainTypes(types);
    game::arena::RegisterArenaTypes(types);
    game::level::RegisterBackdropTypes(types);
    game::level::RegisterLevelTypes(types);
    game::vehicles::RegisterVehicleTypes(types);
    game::flow::RegisterFlowTypes(types);
    gui::RegisterGuiTypes(types);
}

// Copies the modules' lists one after another into the vector it returns. A module that starts to
// store a new key must have it listed here or in a list that this function reads, because Session
// declares nothing else to the store. Duplicates are not filtered out.
std::vector<engine::PreferenceKey> StoredKeys() {
    std::vector<engine::PreferenceKey> keys = game::meta::PlayerPrefsKeys::StoredKeys();
    // Takes vectors and arrays alike, as std::begin and std::end cover both. A temporary argument
    // lives until the call is over.
    const auto add = [&keys](const auto& more) { keys.insert(keys.end(), std::begin(more), std::end(more)); };
    add(game::flow::ApplicationManager::StoredKeys());
    // These are roots, not whole keys: each is combined with the helper's prefix, and the result
    // goes in the list.
    for (const engine::PreferenceKey& root : {game::content::ExternalGameSettingsPrefs::ForceBuiltInKeyRoot,
                                              game::content::RemoteLoadingServicePrefs::VersionsKeyRoot,
                                              game::content::RemoteLoadingServicePrefs::ManifestsKeyRoot,
                                              game::analytics::EventDataMediator::FavoriteTanksKeyRoot,
                                              game::services::LoaderController::LoaderIndexKeyRoot}) {
        keys.push_back(root.After(game::services::PlayerPrefsHelper::Prefix));
    }
    add(std::array{game::ads::RateUsSettings::WasGameRatedKey, game::ads::RateUsSettings::WasRateUsShownKey});
    add(sdk::privacy::NxPrivacyManager::StoredKeys());
    add(sdk::ab_tests::AbTestService::StoredKeys());
    add(sdk::ads::StoredKeys());
    add(std::array{sdk::analytics::NxAttributionManager::ConversionDataSaveKey,
                   sdk::analytics::NxAttributionManager::AttributionIdKey,
                   sdk::analytics::CommonGameAnalyticsTracker::FirstLaunchKey});
    add(platform::StatisticsManager::StoredKeys);
    add(std::array{platform::DeviceInfo::DeviceIdKey, host::AnalyticsLog::InstallationIdKey,
                   engine::Device::IdentifierKey});
    return keys;
}

void StartGame() {
    // Set before the template is instantiated, so that the boot scene's components can read the
    // version from their first moment.
    game::flow::AppInfo().version = Version();
    engine::Scenes().MarkToSurvive(engine::Template<>("scenes/boot").Instantiate());
}

// Runs for each new Session, so a second attempt at starting gets fresh host objects. This
// function keeps no pointer to them, which leaves their lifetime to the receivers.
void InstallHost(const std::filesystem::path& dataFolder) {
    platform::ThreadDispatcher::Initialize();
    platform::InstallNativePlugins(std::make_shared<host::DesktopPlugins>());
    sdk::analytics::InstallAnalyticsBackend(std::make_shared<host::AnalyticsLog>(dataFolder));
    sdk::ads::InstallMediationFacility(std::make_shared<host::DesktopMediation>());
}

}  // namespace app
