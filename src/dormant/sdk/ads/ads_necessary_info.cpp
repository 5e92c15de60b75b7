/*
 * Answers questions about the player from services looked up at each call and passes their changes
 * on as its own events. The getters do the subscribing, so a change is relayed only after the
 * matching getter has once found its service.
 */
#include "dormant/sdk/ads/ads_necessary_info.h"

#include <algorithm>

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
    // The subscription is with the dispatcher, not the manager, so one flag serves even if the
    // manager is replaced.
    if (!isPrivacySubscribed) {
        isPrivacySubscribed = true;
        framework::EventDispatcher::Subscribe<privacy::PrivacyPersonalDataDeletingDetected>(
            this, [this] { OnPersonalDataDeletingDetect.Raise(); });
    }
    return privacy->WasPersonalDataDeleted();
}

int AdsNecessaryInfoServiceImplementation::CurrentPlayerLevel() const {
    const auto statistics = framework::Services::StatisticsManager();
    if (!statistics) {
        return -1;
    }
    const auto subscriptions = statistics->OnCurrentLevelChanged.Subscriptions();
    // Asks the manager itself instead of keeping a flag, so a new manager gets its own
    // subscription.
    const bool heard = std::ranges::any_of(
        subscriptions, [this](const auto& subscription) { return subscription.owner == GetLifetime(); });
    if (!heard) {
        statistics->OnCurrentLevelChanged.Add(this,
                                              [this] { OnPlayerLevelUpdate.Raise(CurrentPlayerLevel()); });
    }
    return statistics->CurrentLevelNumber();
}

}  // namespace sdk::ads
