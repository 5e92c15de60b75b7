#pragma once

#include <map>
#include <string>
#include <vector>

#include "framework/contracts/advertising.h"

namespace sdk::ads {

using framework::AdAvailabilityParameter;
using framework::AdModule;
using framework::AdPlacementModel;
using framework::PlacementCheck;

// The names of the kit's availability rules.
namespace AdAvailabilityParameterType {
inline constexpr auto DefaultParameter = "Default";
inline constexpr auto NoActiveSubscription = "NoActiveSubscription";
inline constexpr auto NoShowingSubscription = "NoShowingSubscription";
inline constexpr auto NoActiveNoAds = "NoActiveNoAds";
inline constexpr auto PersonalDataNotDeleted = "PersonalDataNotDeleted";
inline constexpr auto DelayBetweenInterstitials = "DelayBetweenInterstitials";
inline constexpr auto MinLevelForIntestitialShowing = "MinLevelForIntestitialShowing";
inline constexpr auto GalleryOpenInterstitialAvailable = "GalleryOpenInterstitialAvailable";
inline constexpr auto GalleryCloseInterstitialAvailable = "GalleryCloseInterstitialAvailable";
inline constexpr auto SettingsOpenInterstitialAvailable = "SettingsOpenInterstitialAvailable";
inline constexpr auto SettingsCloseInterstitialAvailable = "SettingsCloseInterstitialAvailable";
inline constexpr auto AfterBackgroundInterstitialAvailable = "AfterBackgroundInterstitialAvailable";
inline constexpr auto BeforeResultInterstitialAvailable = "BeforeResultInterstitialAvailable";
inline constexpr auto AfterResultInterstitialAvailable = "AfterResultInterstitialAvailable";
inline constexpr auto InGameRestartInterstitialAvailable = "InGameRestartInterstitialAvailable";
inline constexpr auto NineChestInterstitialAvailable = "NineChestInterstitialAvailable";
inline constexpr auto InactivityInterstitialAvailable = "InactivityInterstitialAvailable";
inline constexpr auto InterstitialBetweenLevelSegmentsAvailable = "InterstitialBetweenLevelSegmentsAvailable";
inline constexpr auto DelayBetweenInactivityInterstitials = "DelayBetweenInactivityInterstitials";
inline constexpr auto CrossPromoAbTestDataExist = "CrossPromoAbTestDataExist";
inline constexpr auto UpdateCrossPromoDailyData = "UpdateCrossPromoDailyData";
inline constexpr auto CrossPromoPresentationOffset = "CrossPromoPresentationOffset";
inline constexpr auto CrossPromoDailyLimit = "CrossPromoDailyLimit";
inline constexpr auto DefaultCrossPromoAvailability = "DefaultCrossPromoAvailability";
inline constexpr auto MinLevelForBannerShowing = "MinLevelForBannerShowing";
}  // namespace AdAvailabilityParameterType

// Why an ad was refused.
namespace AdAvailabilityErrorType {
inline constexpr auto NoAdAvailable = "NoAdAvailable";
inline constexpr auto AdIsShowing = "AdIsShowing";
inline constexpr auto NoAdServiceAvailable = "NoAdServiceAvailable";
inline constexpr auto NoInternet = "NoInternet";
inline constexpr auto BlockedBy = "BlockedBy_";
}  // namespace AdAvailabilityErrorType

// The registry of rules, by format and name.
class AdAvailabilityParametersLib {
public:
    // Registers the rule, replacing one of the same format and name with a warning.
    void Add(const AdAvailabilityParameter& availabilityParameter);
    void Add(const std::vector<AdAvailabilityParameter>& availabilityParameters);
    // Throws std::out_of_range for a rule that is not registered.
    const AdAvailabilityParameter& GetAdAvailabilityParameter(AdModule adModule,
                                                              const std::string& key) const;

private:
    std::map<AdModule, std::map<std::string, AdAvailabilityParameter>> adParameters;
};

// One place in the game where an ad of one format may appear, with its ordered rules.
class AdPlacementSpec {
public:
    AdPlacementSpec(AdModule placementModule, std::string placementName,
                    std::vector<AdAvailabilityParameter> availabilityParameters = {},
                    PlacementCheck placementAvailabilityChecker = {});
    // Takes the base's format, its rules as they are now after the given ones, and both checkers.
    AdPlacementSpec(std::string placementName, const AdPlacementSpec& basePlacement,
                    std::vector<AdAvailabilityParameter> availabilityParameters = {},
                    PlacementCheck placementAvailabilityChecker = {});

    // Stops at the first failing rule and names it in BlockedByParameter; a refusing checker names nothing.
    bool IsAvailable();
    // Lower priority first; equal priorities keep their listed order.
    void SortAdAvailabilityParameters();

    AdModule PlacementModule() const { return placementModule; }
    const std::string& PlacementName() const { return placementName; }
    const std::string& BlockedByParameter() const { return blockedByParameter; }
    const std::vector<AdAvailabilityParameter>& AdAvailabilityParameters() const { return parameters; }

private:
    AdModule placementModule;
    std::string placementName;
    std::string blockedByParameter;
    std::vector<AdAvailabilityParameter> parameters;
    PlacementCheck checker;
};

// The registry of placements, by format and name. An unknown name of a format with a "Default" becomes a
// copy of it, kept for later requests.
class AdPlacementsController {
public:
    void AddPlacement(AdPlacementSpec placementSpec);
    AdPlacementSpec* GetPlacement(AdModule adModule, const std::string& placementName);
    bool IsAdModuleByPlacementAvailable(AdModule adModule, const std::string& placementName,
                                        std::string& errorDescription);

private:
    std::map<AdModule, std::map<std::string, AdPlacementSpec>> advertisingPlacements;
};

// Builds a placement from the game's description.
class AdPlacementBuilder {
public:
    AdPlacementBuilder(const AdAvailabilityParametersLib& availabilityParametersLib,
                       AdPlacementsController& placementsController)
        : availabilityParametersLib(availabilityParametersLib), placementsController(placementsController) {}

    // Throws std::invalid_argument when the base placement does not exist.
    AdPlacementSpec CreatePlacementSpec(const AdPlacementModel& placementModel) const;

private:
    const AdAvailabilityParametersLib& availabilityParametersLib;
    AdPlacementsController& placementsController;
};

// What a rewarded placement offers at a player level.
class AdsRewardedVideoPlacementsController {
public:
    AdsRewardedVideoPlacementsController() = default;
    explicit AdsRewardedVideoPlacementsController(std::map<std::string, framework::AbTestRvSettings> settings)
        : remoteRewardsSettings(std::move(settings)) {}

    // Throws std::invalid_argument for an unlisted placement or a level below 1.
    framework::RewardedVideoPlacementSettings GetPlacementSettings(const std::string& placement,
                                                                   int level) const;
    bool IsValidPlacement(const std::string& placement) const;
    static framework::AbTestRvSettings DefaultRewardSettings() { return {}; }

private:
    std::map<std::string, framework::AbTestRvSettings> remoteRewardsSettings;
};

}  // namespace sdk::ads
