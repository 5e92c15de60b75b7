#include "dormant/sdk/ads/ads_necessary_info.h"

#include "framework/contracts/privacy.h"
#include "framework/contracts/statistics_manager.h"
#include "framework/event_aggregator.h"
#include "framework/services.h"
#include "sdk/privacy/privacy_manager.h"

namespace sdk::ads {

bool AdsNecessaryInfoServiceImplementation::IsPersonalDataDeleted() const {
    const auto privacy = framework::Services::PrivacyManager();
    if (!privacy) {
        return false;
    }
    if (!isPrivacySubscribed) {
        isPrivacySubscribed = true;
        auto* self = const_cast<AdsNecessaryInfoServiceImplementation*>(this);
        framework::EventDispatcher::Subscribe<privacy::PrivacyPersonalDataDeletingDetected>(
            self, [self] { self->OnPersonalDataDeletingDetect.Raise(); });
    }
    return privacy->WasPersonalDataDeleted();
}

int AdsNecessaryInfoServiceImplementation::CurrentPlayerLevel() const {
    if (!statisticsManager) {
        const auto statistics = framework::Services::StatisticsManager();
        if (!statistics) {
            return -1;
        }
        statisticsManager = statistics;
        auto* self = const_cast<AdsNecessaryInfoServiceImplementation*>(this);
        statisticsManager->OnCurrentLevelChanged.Add(
            self, [self] { self->OnPlayerLevelUpdate.Raise(self->CurrentPlayerLevel()); });
    }
    return statisticsManager->CurrentLevelNumber();
}

}  // namespace sdk::ads
