/*
 * Fills the start-up queue with the game's services, group by group, when Configure is called.
 * Groups that need settings first have a configurator build them, then register the result in the
 * service container, and only then queue the services. Templates for many services come from the
 * ApplicationConfig asset, whose fields the Describe functions name. The A/B test and advertising
 * settings point at the same process-wide records, so values filled through one are seen through
 * the other. The loader screen is optional and learns the queue's size once the last group is in.
 */
#include "game/flow/app_lifecycle/application_configurator.h"

#include <memory>

#include "engine/core/clock.h"
#include "engine/scene/schema.h"
#include "framework/services.h"
#include "framework/singletons.h"
#include "framework/startup/initialization_queue.h"
#include "game/ads/ab_test_records.h"
#include "game/ads/ad_placement_type.h"
#include "game/ads/ads_popup_service.h"
#include "game/ads/custom_advertising_necessary_info.h"
#include "game/ads/inactivity_ads_service.h"
#include "game/analytics/custom_analytics_service.h"
#include "game/battle/level/game_mode_services.h"
#include "game/battle/level/level_manager.h"
#include "game/battle/vehicles/data/custom_vehicles_services.h"
#include "game/content/assets_loader.h"
#include "game/content/remote/remote_loading_service.h"
#include "game/content/scenes_loader.h"
#include "game/content/settings_service.h"
#include "game/flow/analytics/data_collector_service.h"
#include "game/flow/app_lifecycle/configurators.h"
#include "game/flow/app_lifecycle/loader_screen_manager.h"
#include "game/flow/flow_errors.h"
#include "game/media/dummy_sound_manager.h"
#include "game/media/localization_service.h"
#include "game/media/music_manager.h"
#include "game/media/particle_systems_manager.h"
#include "game/media/sound_manager.h"
#include "game/media/taptic_service.h"
#include "game/media/touch_service.h"
#include "game/meta/charges_service.h"
#include "game/meta/garage/catalogue_services.h"
#include "game/meta/garage/equipment_services.h"
#include "game/meta/garage/experience_bonus_services.h"
#include "game/meta/garage/game_services.h"
#include "game/meta/garage/power_services.h"
#include "game/meta/garage/tanks_services.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/progression/progression_services.h"
#include "game/meta/rewards/ad_views_chest_service.h"
#include "game/meta/rewards/content_services.h"
#include "game/meta/store/store_services.h"
#include "game/services/fades/cross_fade_service.h"
#include "game/services/start_order.h"
#include "game/services/ui/cross_scene_ui_service.h"
#include "game/services/ui/ui_manager.h"
#include "game/services/updater_service.h"
#include "game/tutorials/tutorial_service.h"
#include "gui/helpers/reward_popup_helper.h"
#include "platform/advertising_identifier.h"
#include "platform/data_state.h"
#include "platform/in_app_update.h"
#include "platform/scheduler.h"
#include "platform/statistics_manager.h"
#include "platform/system_popup_service.h"
#include "sdk/ab_tests/ab_test_service.h"
#include "sdk/ab_tests/events_sampling_service.h"
#include "sdk/ads/ad_simulation.h"
#include "sdk/ads/advertising_manager.h"
#include "sdk/ads/mediation.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/analytics/analytics_processor.h"
#include "sdk/analytics/attribution.h"
#include "sdk/analytics/cloud_analytics.h"
#include "sdk/privacy/privacy_manager.h"
#include "sdk/privacy/tracking.h"

namespace game::flow {

namespace {

// A process-wide record, put in a list that owns its other entries: the list must not own this one.
template <class Record>
std::shared_ptr<Record> Unowned(Record& record) {
    // The aliasing constructor with an empty owner gives a pointer to the record that counts no
    // references and deletes nothing. The record must therefore outlive every copy. A weak_ptr
    // made from it would already count as expired, so holders must keep the shared_ptr itself.
    return std::shared_ptr<Record>(std::shared_ptr<void>(), &record);
}

}  // namespace

// Each text is paired with a member pointer, and the two are independent: renaming the member
// leaves the described name as it was, while changing the text changes the name under which the
// field is known.
void ExternalServicesStorage::Describe(engine::Schema<ExternalServicesStorage>& schema) {
    schema.Field("dummySoundManagerTemplate", &ExternalServicesStorage::dummySoundManagerTemplate)
        .Field("soundManagerTemplate", &ExternalServicesStorage::soundManagerTemplate)
        .Field("uiManagerTemplate", &ExternalServicesStorage::uiManagerTemplate)
        .Field("localizationServiceTemplate", &ExternalServicesStorage::localizationServiceTemplate)
        .Field("privacyManagerTemplate", &ExternalServicesStorage::privacyManagerTemplate);
}

// Describing a template here queues nothing. A new service also needs its own AddService call in
// AddCommonGameServices.
void CommonGameServicesStorage::Describe(engine::Schema<CommonGameServicesStorage>& schema) {
    schema.Field("touchServiceTemplate", &CommonGameServicesStorage::touchServiceTemplate)
        .Field("tapticServiceTemplate", &CommonGameServicesStorage::tapticServiceTemplate)
        .Field("particleSystemsManagerTemplate", &CommonGameServicesStorage::particleSystemsManagerTemplate)
        .Field("crossSceneUIServiceTemplate", &CommonGameServicesStorage::crossSceneUIServiceTemplate)
        .Field("crossFadeServiceTemplate", &CommonGameServicesStorage::crossFadeServiceTemplate)
        .Field("assetsLoaderTemplate", &CommonGameServicesStorage::assetsLoaderTemplate)
        .Field("scenesLoaderTemplate", &CommonGameServicesStorage::scenesLoaderTemplate)
        .Field("musicManagerTemplate", &CommonGameServicesStorage::musicManagerTemplate)
        .Field("remoteLoadingServiceTemplate", &CommonGameServicesStorage::remoteLoadingServiceTemplate);
}

// externalGameSettingsService and powerService lack the Template ending of their neighbours, yet
// are handed to AddService in the same way. Their texts must keep the short form to stay in step
// with the members.
void GameMechanicsServicesStorage::Describe(engine::Schema<GameMechanicsServicesStorage>& schema) {
    using Storage = GameMechanicsServicesStorage;
    schema.Field("levelManagerTemplate", &Storage::levelManagerTemplate)
        .Field("gameServiceTemplate", &Storage::gameServiceTemplate)
        .Field("tanksServiceTemplate", &Storage::tanksServiceTemplate)
        .Field("customVehiclesServiceTemplate", &Storage::customVehiclesServiceTemplate)
        .Field("tanksUpgradeServiceTemplate", &Storage::tanksUpgradeServiceTemplate)
        .Field("weaponsServiceTemplate", &Storage::weaponsServiceTemplate)
        .Field("externalGameSettingsService", &Storage::externalGameSettingsService)
        .Field("contentServiceTemplate", &Storage::contentServiceTemplate)
        .Field("adViewsChestServiceTemplate", &Storage::adViewsChestServiceTemplate)
        .Field("chestServiceTemplate", &Storage::chestServiceTemplate)
        .Field("progressionServiceTemplate", &Storage::progressionServiceTemplate)
        .Field("experienceBonusServiceTemplate", &Storage::experienceBonusServiceTemplate)
        .Field("powerService", &Storage::powerService)
        .Field("commonModeServiceTemplate", &Storage::commonModeServiceTemplate)
        .Field("randomInsanityModeServiceTemplate", &Storage::randomInsanityModeServiceTemplate)
        .Field("artifactsServiceTemplate", &Storage::artifactsServiceTemplate)
        .Field("chargesServiceTemplate", &Storage::chargesServiceTemplate)
        .Field("tutorialServiceTemplate", &Storage::tutorialServiceTemplate);
}

// The three storages are nested values, each with a Describe of its own, so a field added to one
// of them is described there and not here.
void ApplicationConfig::Describe(engine::Schema<ApplicationConfig>& schema) {
    schema.Field("abTestProjectName", &ApplicationConfig::abTestProjectName)
        .Field("externalServicesStorage", &ApplicationConfig::externalServicesStorage)
        .Field("commonGameServicesStorage", &ApplicationConfig::commonGameServicesStorage)
        .Field("gameMechanicsServicesStorage", &ApplicationConfig::gameMechanicsServicesStorage);
}

// The loader screen may be null, and each use tests for that. It is not owned, so it has to
// outlive this object. The config gets no such test: Configure reads through it at once and needs
// it set.
ApplicationConfigurator::ApplicationConfigurator(engine::Asset<ApplicationConfig> appConfig,
                                                 LoaderScreenManager* loaderScreenManager)
    : appConfig(std::move(appConfig)), loaderScreenManager(loaderScreenManager) {}

// The queue is shared and does not belong to the configurator. Adding, counting and subscribing
// all go through this one accessor, so they work on the same queue.
framework::InitializationQueue& ApplicationConfigurator::InitQueue() const {
    return services::StartUpQueue();
}

void ApplicationConfigurator::Configure() {
    // A second run would add the same services again, so it is refused before anything is touched.
    // The flag belongs to this object and not to the shared queue.
    if (isConfigured) {
        throw InitQueueException("Initialization queue has already configured");
    }
    ConfigureApplicationSettings();
    AddAnalyticsServices();
    ConfigureCommonExternalServices();
    ConfigureAbTestServices();
    AddAdvertisingServices();
    AddExternalGameServices();
    AddCommonGameServices();
    AddGameMechanicsServices();
    // The size is read after the last group has been added; taken earlier, it would leave out the
    // groups still to come. A group added to Configure later belongs above this point.
    if (loaderScreenManager) {
        loaderScreenManager->SetInitQueueSize(InitQueue().ServicesCount());
    }
    // Set only when all groups are in, so an exception on the way leaves it false.
    isConfigured = true;
}

// Kept apart from Configure, so the caller decides when the screen begins to listen. Without a
// loader screen this does nothing.
void ApplicationConfigurator::SubscribeToInitQueue() {
    if (loaderScreenManager) {
        loaderScreenManager->SubscribeOnInitQueue(InitQueue());
    }
}

// The counterpart of SubscribeToInitQueue, made on the same shared queue; a loader screen that
// goes away first must be unsubscribed before that.
void ApplicationConfigurator::UnsubscribeFromInitQueue() {
    if (loaderScreenManager) {
        loaderScreenManager->UnsubscribeFromInitQueue(InitQueue());
    }
}

void ApplicationConfigurator::ConfigureApplicationSettings() {
    // A desktop never sleeps while a window is open, and loading has no thread to raise.
    engine::Time().SetTargetFrameRate(60);
}

// The bridges that the analytics processor starts: attribution first, then cloud analytics.
std::shared_ptr<sdk::analytics::AnalyticsManagerSettings> AnalyticsConfigurator::GetConfig() {
    auto settings = std::make_shared<sdk::analytics::AnalyticsManagerSettings>();
    // Each bridge receives its own settings singleton at construction. The list replaces whatever
    // the new settings object held, so a further bridge has to be added inside these braces.
    settings->services = {
        std::make_shared<sdk::analytics::AttributionAnalyticsServiceImplementor>(
            framework::ScriptableSingleton<sdk::analytics::NxAttributionSettings>::Instance()),
        std::make_shared<sdk::analytics::CloudAnalyticsServiceImplementor>(
            framework::ScriptableSingleton<sdk::analytics::NxCloudAnalyticsSettings>::Instance())};
    return settings;
}

void ApplicationConfigurator::AddAnalyticsServices() {
    using sdk::analytics::AnalyticsManagerSettings;
    AnalyticsConfigurator configurator;
    // Configure comes before Config, which hands over the settings. The configurator itself is a
    // local and ends with this method, while the settings live on through the shared pointer given
    // to the container.
    configurator.Configure();
    // Registered under its own concrete type, which is why the same name stands twice: once as the
    // contract and once as the implementation. It is in the container before the services of this
    // group are queued.
    framework::Services::CreateServiceSingleton<AnalyticsManagerSettings, AnalyticsManagerSettings>(
        configurator.Config());
    // Only concrete types are listed. DataCollectorService, for one, names the contract it serves,
    // IDataCollectorService, in its own InitQueue constant.
    InitQueue()
        .AddService<sdk::analytics::AnalyticsManager>()
        .AddService<sdk::analytics::AnalyticsProcessor>()
        .AddService<analytics::DataCollectorService>()
        .AddService<analytics::CustomAnalyticsService>()
        .AddService<analytics::CustomAnalyticsProcessor>();
}

void ApplicationConfigurator::ConfigureCommonExternalServices() {
    // A reference into the asset, not a copy, so it is good only while appConfig holds that asset.
    const ExternalServicesStorage& storage = appConfig->externalServicesStorage;
    // Of these eight services only privacy and localization take a template; the others are added
    // by type alone.
    InitQueue()
        .AddService<platform::AdvertisingIdentifierService>()
        .AddService<sdk::privacy::NxPrivacyManager>(storage.privacyManagerTemplate)
        .AddService<sdk::privacy::AtTrackingManager>()
        .AddService<platform::DataStateService>()
        .AddService<platform::Scheduler>()
        .AddService<platform::SystemPopupService>()
        .AddService<platform::StatisticsManager>()
        .AddService<media::LocalizationService>(storage.localizationServiceTemplate);
}

// The records that the A/B manifest may change, in the order in which they are filled.
std::shared_ptr<sdk::ab_tests::AbTestServiceSettings> AbTestConfigurator::GetConfig() {
    auto settings = std::make_shared<sdk::ab_tests::AbTestServiceSettings>();
    // Comes from abTestProjectName in the application config, passed in through the constructor.
    settings->projectName = ProjectName;
    // The first three are process-wide instances that other code reaches through Instance(), so
    // the list must point at those very objects: filling a copy would leave the other readers with
    // the old values. The other six are created here and owned by the list.
    settings->SetTestData({Unowned<framework::IAbTestData>(ads::AbTestData::Instance()),
                           Unowned<framework::IAbTestData>(ads::AdvertisingAbTestData::Instance()),
                           Unowned<framework::IAbTestData>(framework::AbTestRewardSettingsData::Instance()),
                           std::make_shared<framework::RemoteAvailabilityAbTestData>(),
                           std::make_shared<framework::AbTestPopupData>(),
                           std::make_shared<framework::SamplingAbTestData>(),
                           std::make_shared<ads::ProductAnalyticsSamplingAbTestData>(),
                           std::make_shared<ads::CustomModulesSamplingAbTestData>(),
                           std::make_shared<platform::InAppUpdateAbTestData>()});
    return settings;
}

void ApplicationConfigurator::ConfigureAbTestServices() {
    // Unlike the analytics and advertising configurators, this one needs a value from the asset,
    // so appConfig must be set by now.
    AbTestConfigurator configurator(appConfig->abTestProjectName);
    configurator.Configure();
    framework::Services::CreateServiceSingleton<sdk::ab_tests::AbTestServiceSettings,
                                                sdk::ab_tests::AbTestServiceSettings>(configurator.Config());
    // The settings are already registered at this point, with the list of records complete, so the
    // services queued here can find them in the container.
    InitQueue()
        .AddService<sdk::ab_tests::EventsSamplingService>()
        .AddService<sdk::ab_tests::AbTestService>()
        .AddService<platform::RemoteAvailabilityService>();
}

std::shared_ptr<framework::AdvertisingManagerSettings> AdvertisingConfigurator::GetConfig() {
    using framework::AdModule;
    namespace Placement = framework::AdPlacementType;
    auto settings = std::make_shared<framework::AdvertisingManagerSettings>();
    settings->advertisingInfo = std::make_shared<ads::CustomAdvertisingNecessaryInfo>();
    // Two ad providers are offered side by side, the mediation and the simulated one; this code
    // makes no choice between them.
    settings->adServices = {std::make_shared<sdk::ads::MediationAdvertisingServiceImplementor>(),
                            std::make_shared<sdk::ads::EditorAdvertisingServiceImplementor>(
                                sdk::ads::AdvertisingEditorSettings::Instance())};
    // Taken as a pointer so that the checks below can capture it by value. It stays good after
    // this method returns because the record is process-wide, whereas capturing a local by
    // reference would not.
    ads::AdvertisingAbTestData* advertising = &ads::AdvertisingAbTestData::Instance();
    // These are the same two objects that the A/B configurator lists as IAbTestData, seen here
    // through their advertising interface. Unowned is needed again, since neither may be deleted
    // with the settings.
    settings->abTestData = {
        Unowned<framework::IAdvertisingAbTestData>(*advertising),
        Unowned<framework::IAdvertisingAbTestData>(framework::AbTestRewardSettingsData::Instance())};
    // Each check reads its flag when it is called, not now, so a value that the A/B test fills in
    // later still counts. The text argument is ignored: the module and the parameter name already
    // pick the check.
    settings->adAvailabilityParameters = {
        {.parameterModule = AdModule::Interstitial,
         .parameterName = ads::AdAvailabilityParameterType::DebugInterstitial,
         .check = [advertising](const std::string&) { return advertising->isNeedShowDebugInterstitial; }},
        {.parameterModule = AdModule::Interstitial,
         .parameterName = ads::AdAvailabilityParameterType::ResultScreenInterstitial,
         .check = [advertising](const std::string&) {
             return advertising->isNeedShowResultScreenInterstitial;
         }}};
    // Builds a placement that keeps its own name but is tied to the default one. For
    // DebugRewardedVideo the result holds the RewardedVideo module, that name, and
    // DefaultPlacement as the existing placement.
    const auto onDefault = [](AdModule module, const char* name) {
        return framework::AdPlacementModel{.placementModule = module,
                                           .placementName = name,
                                           .existedPlacementName = Placement::DefaultPlacement};
    };
    // The module must suit the placement: two entries here are interstitials and two are rewarded
    // videos. All four share the default placement through the helper.
    settings->advertisingPlacements = {
        onDefault(AdModule::Interstitial, ads::AdPlacementType::DebugInterstitial),
        onDefault(AdModule::RewardedVideo, ads::AdPlacementType::DebugRewardedVideo),
        onDefault(AdModule::RewardedVideo, ads::AdPlacementType::ResultScreenRvButtonFormat),
        onDefault(AdModule::Interstitial, ads::AdPlacementType::ResultScreenInterstitial)};
    return settings;
}

void ApplicationConfigurator::AddAdvertisingServices() {
    // Building the settings already touches the process-wide ad and reward records, so those
    // instances exist from here on at the latest.
    AdvertisingConfigurator configurator;
    configurator.Configure();
    framework::Services::CreateServiceSingleton<framework::AdvertisingManagerSettings,
                                                framework::AdvertisingManagerSettings>(configurator.Config());
    // One manager is queued for all ad modules; the providers, checks and placements reach it
    // through the settings registered above, not as arguments.
    InitQueue().AddService<sdk::ads::AdvertisingManager>();
}

void ApplicationConfigurator::AddExternalGameServices() {
    const ExternalServicesStorage& storage = appConfig->externalServicesStorage;
    // The meta shows the rewards that it grants through the popups, which stand above it.
    framework::Services::CreateServiceSingleton<meta::IRewardPopups, gui::helpers::RewardPopups>(
        std::make_shared<gui::helpers::RewardPopups>());
    // Both sound managers are queued, each with a template of its own, and nothing here picks one
    // over the other.
    InitQueue()
        .AddService<media::DummySoundManager>(storage.dummySoundManagerTemplate)
        .AddService<media::SoundManager>(storage.soundManagerTemplate)
        .AddService<services::UiManager>(storage.uiManagerTemplate);
}

void ApplicationConfigurator::AddCommonGameServices() {
    const CommonGameServicesStorage& storage = appConfig->commonGameServicesStorage;
    // The nine templates of the storage are each used once. The updater, the inactivity ads, the
    // store and the two equipment services take none, so they have no field in
    // CommonGameServicesStorage.
    InitQueue()
        .AddService<services::UpdaterService>()
        .AddService<ads::InactivityAdsService>()
        .AddService<media::TouchService>(storage.touchServiceTemplate)
        .AddService<media::TapticService>(storage.tapticServiceTemplate)
        .AddService<media::ParticleSystemsManager>(storage.particleSystemsManagerTemplate)
        .AddService<services::CrossSceneUIService>(storage.crossSceneUIServiceTemplate)
        .AddService<services::CrossFadeService>(storage.crossFadeServiceTemplate)
        .AddService<content::AssetsLoader>(storage.assetsLoaderTemplate)
        .AddService<content::ScenesLoader>(storage.scenesLoaderTemplate)
        .AddService<media::MusicManager>(storage.musicManagerTemplate)
        .AddService<meta::StoreService>()
        .AddService<content::RemoteLoadingService>(storage.remoteLoadingServiceTemplate)
        .AddService<meta::EquipmentService>()
        .AddService<meta::EquipmentMergeService>();
}

void ApplicationConfigurator::AddGameMechanicsServices() {
    // The storage has eighteen templates and each is passed on below. Several names are close,
    // such as tanksServiceTemplate and tanksUpgradeServiceTemplate, so a new line needs care to
    // pair the service with its own field.
    const GameMechanicsServicesStorage& storage = appConfig->gameMechanicsServicesStorage;
    // Player preferences, weapon upgrades, ad popups and progression rewards are added without a
    // template; the other eighteen services get theirs from the asset.
    InitQueue()
        .AddService<meta::PlayerPrefsService>()
        .AddService<level::LevelManager>(storage.levelManagerTemplate)
        .AddService<meta::GameService>(storage.gameServiceTemplate)
        .AddService<meta::ContentService>(storage.contentServiceTemplate)
        .AddService<meta::AdViewsChestService>(storage.adViewsChestServiceTemplate)
        .AddService<content::ExternalGameSettingsService>(storage.externalGameSettingsService)
        .AddService<meta::TanksService>(storage.tanksServiceTemplate)
        .AddService<vehicles::CustomVehiclesService>(storage.customVehiclesServiceTemplate)
        .AddService<meta::WeaponsService>(storage.weaponsServiceTemplate)
        .AddService<meta::TanksUpgradeService>(storage.tanksUpgradeServiceTemplate)
        .AddService<meta::WeaponsUpgradeService>()
        .AddService<meta::ChestService>(storage.chestServiceTemplate)
        .AddService<meta::ProgressionService>(storage.progressionServiceTemplate)
        .AddService<meta::ExperienceBonusService>(storage.experienceBonusServiceTemplate)
        .AddService<meta::PowerService>(storage.powerService)
        .AddService<ads::AdsPopupService>()
        .AddService<meta::ProgressionRewardsService>()
        .AddService<level::CommonModeService>(storage.commonModeServiceTemplate)
        .AddService<level::RandomInsanityModeService>(storage.randomInsanityModeServiceTemplate)
        .AddService<meta::ArtifactsService>(storage.artifactsServiceTemplate)
        .AddService<meta::ChargesService>(storage.chargesServiceTemplate)
        .AddService<tutorials::TutorialService>(storage.tutorialServiceTemplate);
    // The meta asks, through contracts of its own, the tutorial and the ad popups, which stand above it.
    framework::Services::CreateServiceSingleton<meta::ITutorialCompletion, tutorials::TutorialCompletion>(
        std::make_shared<tutorials::TutorialCompletion>());
    // Like the tutorial contract above, this object is created at once and put straight into the
    // container instead of being added to InitQueue(). The meta code depends only on the
    // interface, which keeps it from including the ads code that implements it.
    framework::Services::CreateServiceSingleton<meta::IAdsRewardPools, ads::AdsRewardPools>(
        std::make_shared<ads::AdsRewardPools>());
}

}  // namespace game::flow
