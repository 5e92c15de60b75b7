#pragma once

#include <string>

#include "engine/core/owner.h"
#include "framework/contracts/advertising.h"
#include "framework/contracts/statistics_manager.h"

namespace sdk::ads {

// The kit's own reading of the player's state, for a game that hands in none of its own: the level is the
// statistics manager's, the deletion the privacy manager's. With no entitlement service both purchase flags
// are false. Each source is looked up at its first read and relayed from then on.
class AdsNecessaryInfoServiceImplementation final : public engine::Owner,
                                                    public framework::IAdvertisingNecessaryInfo {
public:
    explicit AdsNecessaryInfoServiceImplementation(std::string noAdsIdentifier)
        : noAdsIdentifier(std::move(noAdsIdentifier)) {}

    bool IsSubscriptionActive() const override { return false; }
    bool IsNoAdsActive() const override { return false; }
    bool IsPersonalDataDeleted() const override;
    // −1 without a statistics manager.
    int CurrentPlayerLevel() const override;

private:
    std::string noAdsIdentifier;
    mutable bool isPrivacySubscribed = false;
    mutable engine::Ref<framework::IStatisticsManager> statisticsManager;
};

}  // namespace sdk::ads
