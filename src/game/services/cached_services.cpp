/*
 * Connects game code to the service container. An accessor returns an empty Lookup, which turns
 * itself into the engine::Ref that the accessor declares; that conversion asks the container held
 * by Facade for the interface. By default the container is a thin wrapper round
 * framework::ServiceCache, and OverrideServicesContainer puts another in its place. Both paths go
 * through engine::Global<Facade>(), so an override affects the lookups made after it.
 */
#include "game/services/cached_services.h"

#include "engine/core/global.h"
#include "framework/services.h"

namespace game::services {
namespace {

using framework::ServiceObject;
using framework::TypeId;

// The default container. It adapts framework::ServiceCache to IServicesContainer and decides
// nothing itself. It keeps the inherited empty InitServices, because it has no services of its own
// to start.
class CachedServicesContainer final : public IServicesContainer {
public:
    ServiceObject Resolve(TypeId type) override { return cache.Resolve(type); }
    std::vector<ServiceObject> ResolveAll(TypeId type) override { return cache.ResolveAll(type); }

private:
    // The cache lives as long as this container, so whatever it has remembered goes with it once
    // an override has dropped the last share.
    framework::ServiceCache cache;
};

// The shared state behind the accessors. The initializer fills the pointer as the Facade is made,
// so a lookup needs no set-up call and no null test.
struct Facade {
    std::shared_ptr<IServicesContainer> container = std::make_shared<CachedServicesContainer>();
};

// Becomes a reference to whichever service its getter returns. The container owns the service; the Ref,
// which cannot dangle, holds no share of it.
struct Lookup {
    // T is deduced from the type being returned, so the accessors need not name their interface
    // twice.
    template <class T>
    operator engine::Ref<T>() const {
        return engine::Global<Facade>().container->GetService<T>();  // NOLINT(cppcoreguidelines-slicing)
    }
};

}  // namespace

// The argument must not be null, since it is used at once and by later lookups. The facade gives
// up its share of the former container, and references handed out earlier are not redirected to
// the new one.
void CachedServices::OverrideServicesContainer(std::shared_ptr<IServicesContainer> newServicesContainer) {
    // Installed before InitServices runs, so that a service which calls a CachedServices accessor
    // while it starts reaches the new container and not the former one.
    engine::Global<Facade>().container = std::move(newServicesContainer);
    engine::Global<Facade>().container->InitServices();
}

// clang-format off
engine::Ref<IUiManager> CachedServices::UiManager() { return Lookup(); }
// The declared return type alone picks the service: here T becomes content::IScenesLoader, so the
// call made is GetService<content::IScenesLoader>(). Changing that type changes what is looked up.
engine::Ref<content::IScenesLoader> CachedServices::ScenesLoader() { return Lookup(); }
engine::Ref<IUpdaterService> CachedServices::Updater() { return Lookup(); }
engine::Ref<ICrossFadeService> CachedServices::CrossFade() { return Lookup(); }
engine::Ref<ICrossSceneUIService> CachedServices::CrossSceneUI() { return Lookup(); }
engine::Ref<level::ICommonModeService> CachedServices::CommonModeService() { return Lookup(); }
engine::Ref<level::IRandomInsanityModeService> CachedServices::RandomInsanityModeService() { return Lookup(); }
engine::Ref<content::IAssetsLoader> CachedServices::AssetsLoader() { return Lookup(); }
engine::Ref<content::IExternalGameSettingsService> CachedServices::ExternalGameSettingsService() { return Lookup(); }
engine::Ref<content::IRemoteLoadingService> CachedServices::RemoteLoadingService() { return Lookup(); }
engine::Ref<meta::IGameService> CachedServices::Game() { return Lookup(); }
engine::Ref<meta::ITanksService> CachedServices::Tanks() { return Lookup(); }
engine::Ref<meta::ICustomVehiclesService> CachedServices::CustomVehicles() { return Lookup(); }
engine::Ref<meta::IWeaponsService> CachedServices::Weapons() { return Lookup(); }
engine::Ref<meta::IPlayerPrefsService> CachedServices::PlayerPrefs() { return Lookup(); }
engine::Ref<meta::IContentService> CachedServices::Content() { return Lookup(); }
engine::Ref<meta::IStoreService> CachedServices::StoreService() { return Lookup(); }
engine::Ref<meta::IChestService> CachedServices::ChestService() { return Lookup(); }
engine::Ref<meta::IProgressionService> CachedServices::ProgressionService() { return Lookup(); }
engine::Ref<meta::IExperienceBonusService> CachedServices::ExperienceBonusService() { return Lookup(); }
engine::Ref<meta::IPowerService> CachedServices::PowerService() { return Lookup(); }
engine::Ref<meta::ITanksUpgradeService> CachedServices::TanksUpgrade() { return Lookup(); }
engine::Ref<meta::IWeaponsUpgradeService> CachedServices::WeaponsUpgrade() { return Lookup(); }
engine::Ref<meta::IProgressionRewardsService> CachedServices::ProgressionRewardsService() { return Lookup(); }
engine::Ref<meta::IEquipmentService> CachedServices::EquipmentService() { return Lookup(); }
// The accessor's name plays no part in the lookup: this one asks for meta::IEquipmentMergeService.
engine::Ref<meta::IEquipmentMergeService> CachedServices::MergeService() { return Lookup(); }
engine::Ref<meta::IArtifactsService> CachedServices::ArtifactsService() { return Lookup(); }
engine::Ref<meta::IChargesService> CachedServices::ChargesService() { return Lookup(); }
engine::Ref<meta::IAdViewsChestService> CachedServices::AdViewsChestService() { return Lookup(); }
engine::Ref<media::ITouchService> CachedServices::TouchService() { return Lookup(); }
engine::Ref<media::IParticleSystemsManager> CachedServices::ParticleSystemsManager() { return Lookup(); }
engine::Ref<media::ITapticService> CachedServices::TapticService() { return Lookup(); }
engine::Ref<media::ISoundManager> CachedServices::SoundManager() { return Lookup(); }
engine::Ref<media::IMusicManager> CachedServices::MusicManager() { return Lookup(); }
engine::Ref<media::ILocalizationService> CachedServices::Localization() { return Lookup(); }
engine::Ref<level::ILevelManager> CachedServices::LevelManager() { return Lookup(); }
engine::Ref<tutorials::ITutorialService> CachedServices::TutorialService() { return Lookup(); }
engine::Ref<ads::IAdsPopupService> CachedServices::AdsPopupService() { return Lookup(); }
engine::Ref<analytics::ICustomAnalyticsService> CachedServices::CustomAnalyticsService() { return Lookup(); }
engine::Ref<analytics::IDataCollectorService> CachedServices::DataCollectorService() { return Lookup(); }
engine::Ref<framework::IStatisticsManager> CachedServices::StatisticsManager() { return Lookup(); }
// clang-format on

}  // namespace game::services
