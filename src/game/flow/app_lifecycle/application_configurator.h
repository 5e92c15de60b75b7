#pragma once

#include <string>

#include "engine/assets/asset.h"
#include "engine/scene/template.h"

namespace framework {
class InitializationQueue;
}

namespace game::flow {

class LoaderScreenManager;

// The templates that the kit-facing and outside services are made from. A service without a field here
// is made without a template.
struct ExternalServicesStorage {
    static void Describe(engine::Schema<ExternalServicesStorage>& schema);

    engine::Template<> dummySoundManagerTemplate;
    engine::Template<> soundManagerTemplate;
    engine::Template<> uiManagerTemplate;
    engine::Template<> localizationServiceTemplate;
    engine::Template<> privacyManagerTemplate;
};

// The templates of the services that every scene of the game uses.
struct CommonGameServicesStorage {
    static void Describe(engine::Schema<CommonGameServicesStorage>& schema);

    engine::Template<> touchServiceTemplate;
    engine::Template<> tapticServiceTemplate;
    engine::Template<> particleSystemsManagerTemplate;
    engine::Template<> crossSceneUIServiceTemplate;
    engine::Template<> crossFadeServiceTemplate;
    engine::Template<> assetsLoaderTemplate;
    engine::Template<> scenesLoaderTemplate;
    engine::Template<> musicManagerTemplate;
    engine::Template<> remoteLoadingServiceTemplate;
};

// The templates of the garage's, the store's and the battle's services.
struct GameMechanicsServicesStorage {
    static void Describe(engine::Schema<GameMechanicsServicesStorage>& schema);

    engine::Template<> levelManagerTemplate;
    engine::Template<> gameServiceTemplate;
    engine::Template<> tanksServiceTemplate;
    engine::Template<> customVehiclesServiceTemplate;
    engine::Template<> tanksUpgradeServiceTemplate;
    engine::Template<> weaponsServiceTemplate;
    engine::Template<> externalGameSettingsService;
    engine::Template<> contentServiceTemplate;
    engine::Template<> adViewsChestServiceTemplate;
    engine::Template<> chestServiceTemplate;
    engine::Template<> progressionServiceTemplate;
    engine::Template<> experienceBonusServiceTemplate;
    engine::Template<> powerService;
    engine::Template<> commonModeServiceTemplate;
    engine::Template<> randomInsanityModeServiceTemplate;
    engine::Template<> artifactsServiceTemplate;
    engine::Template<> chargesServiceTemplate;
    engine::Template<> tutorialServiceTemplate;
};

// What the configurator is set up from: content/settings/application_config.json.
struct ApplicationConfig {
    static void Describe(engine::Schema<ApplicationConfig>& schema);

    std::string abTestProjectName;
    ExternalServicesStorage externalServicesStorage;
    CommonGameServicesStorage commonGameServicesStorage;
    GameMechanicsServicesStorage gameMechanicsServicesStorage;
};

// Fixes the application's run-time settings and queues every service of the game, in seven groups, on the
// process-wide start-up queue. The application manager makes it once; the launcher state configures it once.
class ApplicationConfigurator {
public:
    ApplicationConfigurator(engine::Asset<ApplicationConfig> appConfig,
                            LoaderScreenManager* loaderScreenManager);

    const ApplicationConfig& AppConfig() const { return *appConfig; }
    bool IsConfigured() const { return isConfigured; }
    framework::InitializationQueue& InitQueue() const;

    // Throws InitQueueException the second time.
    void Configure();
    void SubscribeToInitQueue();
    void UnsubscribeFromInitQueue();

private:
    void ConfigureApplicationSettings();
    void AddAnalyticsServices();
    void ConfigureCommonExternalServices();
    void ConfigureAbTestServices();
    void AddAdvertisingServices();
    void AddExternalGameServices();
    void AddCommonGameServices();
    void AddGameMechanicsServices();

    engine::Asset<ApplicationConfig> appConfig;
    engine::Ref<LoaderScreenManager> loaderScreenManager;
    bool isConfigured = false;
};

}  // namespace game::flow
