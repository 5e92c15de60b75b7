#pragma once

#include <string>

#include "engine/core/owner.h"
#include "framework/contracts/advertising.h"

namespace sdk::ads {

// The kit's own reading of the player's state, for a game that hands in none of its own: the level is the
// statistics manager's, the deletion the privacy manager's. With no entitlement service both purchase flags
// are false. Each source is looked up at each read; the first read that finds it starts relaying its news.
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
};

}  // namespace sdk::ads
