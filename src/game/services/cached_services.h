#pragma once

#include <memory>

#include "framework/container/service_provider.h"

// Forward declarations only: nearly every file of the game includes this one.
namespace framework {
class IStatisticsManager;
}  // namespace framework

namespace game::ads {
class IAdsPopupService;
}  // namespace game::ads

namespace game::analytics {
class ICustomAnalyticsService;
class IDataCollectorService;
}  // namespace game::analytics

namespace game::content {
class IAssetsLoader;
class IExternalGameSettingsService;
class IRemoteLoadingService;
class IScenesLoader;
}  // namespace game::content

namespace game::tutorials {
class ITutorialService;
}  // namespace game::tutorials

namespace game::level {
class ICommonModeService;
class ILevelManager;
class IRandomInsanityModeService;
}  // namespace game::level

namespace game::media {
class ILocalizationService;
class IMusicManager;
class IParticleSystemsManager;
class ISoundManager;
class ITapticService;
class ITouchService;
}  // namespace game::media

namespace game::meta {
class IAdViewsChestService;
class IArtifactsService;
class IChargesService;
class IChestService;
class IContentService;
class ICustomVehiclesService;
class IEquipmentMergeService;
class IEquipmentService;
class IExperienceBonusService;
class IGameService;
class IPlayerPrefsService;
class IPowerService;
class IProgressionRewardsService;
class IProgressionService;
class IStoreService;
class ITanksService;
class ITanksUpgradeService;
class IWeaponsService;
class IWeaponsUpgradeService;
}  // namespace game::meta

namespace game::services {

class ICrossFadeService;
class ICrossSceneUIService;
class IUiManager;
class IUpdaterService;

// Where the facade gets its services from.
class IServicesContainer : public framework::IServiceProvider {
public:
    virtual void InitServices() {}
};

// How game code reaches a service. Until start-up has bound it, the reference is false and using it throws;
// from the first answer on it is always the same.
//
// The game's start-up binds every service named here before the first screen shows, a start-up that fails
// stops the game, and a bound service stays until the engine goes. So the code that runs only in a started
// game (the flow's states, a battle, a started service) uses a service straight away: finding one absent
// there is a fault, and the throw reports it. Three services only give feedback, and may be absent wherever
// screens and props run without the game's start-up (a preview, the tools' battlefield stage, a test that
// starts a few services): SoundManager, MusicManager and TapticService. Their callers test for them, or play
// through media::PlayIfPresent, and then nothing happens. Any other service is tested only by code that may
// run when it cannot be there yet or any more:
// - a service's own start-up, and the ad networks' questions to the game, which see only the services that
//   started before them;
// - the application's frame, which runs from the first step;
// - a piece of interface that registers with the tutorials, which runs in previews too;
// - a screen or overlay that previews show without the game's start-up, for what it reads as it shows (the
//   charges and the tutorials a result screen asks about, the particles and touches of a battle overlay, the
//   prefs and charges the charges store is given);
// - the analytics, which report the figures they can find and never fail the action they report;
// - whatever undoes its subscriptions on destruction, which may run after the engine has let the services go.
namespace CachedServices {
// For tools and tests. By default, the services are those of framework::Services.
void OverrideServicesContainer(std::shared_ptr<IServicesContainer> newServicesContainer);

engine::Ref<IUiManager> UiManager();
engine::Ref<content::IScenesLoader> ScenesLoader();
engine::Ref<IUpdaterService> Updater();
engine::Ref<ICrossFadeService> CrossFade();
engine::Ref<ICrossSceneUIService> CrossSceneUI();
engine::Ref<level::ICommonModeService> CommonModeService();
engine::Ref<level::IRandomInsanityModeService> RandomInsanityModeService();

engine::Ref<content::IAssetsLoader> AssetsLoader();
engine::Ref<content::IExternalGameSettingsService> ExternalGameSettingsService();
engine::Ref<content::IRemoteLoadingService> RemoteLoadingService();

engine::Ref<meta::IGameService> Game();
engine::Ref<meta::ITanksService> Tanks();
engine::Ref<meta::ICustomVehiclesService> CustomVehicles();
engine::Ref<meta::IWeaponsService> Weapons();
engine::Ref<meta::IPlayerPrefsService> PlayerPrefs();
engine::Ref<meta::IContentService> Content();
engine::Ref<meta::IStoreService> StoreService();
engine::Ref<meta::IChestService> ChestService();
engine::Ref<meta::IProgressionService> ProgressionService();
engine::Ref<meta::IExperienceBonusService> ExperienceBonusService();
engine::Ref<meta::IPowerService> PowerService();
engine::Ref<meta::ITanksUpgradeService> TanksUpgrade();
engine::Ref<meta::IWeaponsUpgradeService> WeaponsUpgrade();
engine::Ref<meta::IProgressionRewardsService> ProgressionRewardsService();
engine::Ref<meta::IEquipmentService> EquipmentService();
engine::Ref<meta::IEquipmentMergeService> MergeService();
engine::Ref<meta::IArtifactsService> ArtifactsService();
engine::Ref<meta::IChargesService> ChargesService();
engine::Ref<meta::IAdViewsChestService> AdViewsChestService();

engine::Ref<media::ITouchService> TouchService();
engine::Ref<media::IParticleSystemsManager> ParticleSystemsManager();
engine::Ref<media::ITapticService> TapticService();
engine::Ref<media::ISoundManager> SoundManager();
engine::Ref<media::IMusicManager> MusicManager();
engine::Ref<media::ILocalizationService> Localization();

engine::Ref<level::ILevelManager> LevelManager();
engine::Ref<tutorials::ITutorialService> TutorialService();
engine::Ref<ads::IAdsPopupService> AdsPopupService();
engine::Ref<analytics::ICustomAnalyticsService> CustomAnalyticsService();
engine::Ref<analytics::IDataCollectorService> DataCollectorService();
engine::Ref<framework::IStatisticsManager> StatisticsManager();
}  // namespace CachedServices

}  // namespace game::services
