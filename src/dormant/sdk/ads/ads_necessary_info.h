#pragma once

#include <map>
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

// The kit's default ad settings, used when a game supplies no record of its own.
struct DefaultAdvertisingTestData final : framework::IInGameAdvertisingAbTestData {
    std::map<framework::AdModule, float> advertisingAvailabilityEventInfo{
        {framework::AdModule::RewardedVideo, 10},
        {framework::AdModule::Interstitial, 15},
        {framework::AdModule::Banner, 5}};
    int minLevelForBannerShowing = 0;
    int minLevelForInterstitialShowing = 0;
    float delayBetweenInterstitials = 30;  // Seconds.
    bool isNeedShowInactivityInterstitial = true;
    float delayBetweenInactivityInterstitials = 60;  // Seconds.

    int MinLevelForBannerShowing() const override { return minLevelForBannerShowing; }
    int MinLevelForInterstitialShowing() const override { return minLevelForInterstitialShowing; }
    float DelayBetweenInterstitials() const override { return delayBetweenInterstitials; }
    float DelayBetweenInactivityInterstitials() const override { return delayBetweenInactivityInterstitials; }
    bool IsNeedShowInactivityInterstitial() const override { return isNeedShowInactivityInterstitial; }
};

}  // namespace sdk::ads
