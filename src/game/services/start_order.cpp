/*
 * Passes the shared initialization queue a list of service names that ranks services of equal
 * number, and returns that queue. The names are plain strings, so the compiler does not notice
 * when one no longer matches its service.
 */
#include "game/services/start_order.h"

namespace game::services {

framework::InitializationQueue& StartUpQueue() {
    // Only the position in the list is passed on; the numbers are comments that mark the groups. A
    // service that moves to another number should therefore move to that group here too.
    return framework::InitializationQueue::Instance().SetOrderOfEquals({
        // -300
        "RemoteLoadingService",
        "SystemPopupService",
        "CrossFadeService",
        // -100
        "NxPrivacyManager",
        "PlayerPrefsService",
        // 1
        "AssetsLoader",
        "AnalyticsProcessor",
        "LocalizationService",
        // 3
        "RemoteAvailabilityService",
        "SamplingService",
        // 23
        "DummySoundManager",
        "UiManager",
        // 25
        "InactivityAdsService",
        "TouchService",
        // 100
        "LevelManager",
        "ParticleSystemsManager",
        "TapticService",
        // 500
        "TanksUpgradeService",
        "EquipmentService",
        "EquipmentMergeService",
        "TutorialService",
        "ArtifactsService",
        "TanksService",
        "WeaponsService",
        "WeaponsUpgradeService",
        // 2999
        "ProgressionRewardsService",
        "ExperienceBonusService",
        // 3000
        "AdViewsChestService",
        "ContentService",
        // 3100
        "CommonModeService",
        "RandomInsanityModeService",
    });
}

}  // namespace game::services
