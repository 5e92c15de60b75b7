/*
 * Decides whether an ad may be shown at a named placement, and which rewarded-video state a level
 * gets. Availability rules are collected per ad module, copied into placement specs by the
 * builder, and the specs are then stored per module and name. An availability query finds the
 * spec, or derives one from the module's default placement, and runs its rules followed by its
 * optional checker. Rules must be in the library, and base placements in the controller, before a
 * spec that refers to them is built. The rewarded-video lookup at the end is separate and works
 * from its own settings by placement.
 */
#include "sdk/ads/ad_placements.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/enum.h"
#include "engine/core/text.h"
#include "framework/custom_debug.h"

namespace sdk::ads {

// Names are unique per module, and adding one again replaces the rule with a warning. Specs hold
// copies of their rules, so those already built keep the earlier rule.
void AdAvailabilityParametersLib::Add(const AdAvailabilityParameter& availabilityParameter) {
    auto& rules = adParameters[availabilityParameter.parameterModule];
    const auto found = rules.find(availabilityParameter.parameterName);
    if (found == rules.end()) {
        rules.emplace(availabilityParameter.parameterName, availabilityParameter);
        return;
    }
    framework::CustomDebug::LogWarning(
        engine::Format("Update {0} ", engine::EnumName(availabilityParameter.parameterModule)) +
        "placement " + availabilityParameter.parameterName + " availability");
    found->second = availabilityParameter;
}

void AdAvailabilityParametersLib::Add(const std::vector<AdAvailabilityParameter>& availabilityParameters) {
    for (const AdAvailabilityParameter& parameter : availabilityParameters) {
        Add(parameter);
    }
}

// Throws on an unknown key, and CreatePlacementSpec lets that exception through, so a misspelled
// rule name stops the build of the spec instead of silently dropping the rule.
const AdAvailabilityParameter& AdAvailabilityParametersLib::GetAdAvailabilityParameter(
    AdModule adModule, const std::string& key) const {
    const auto rules = adParameters.find(adModule);
    if (rules == adParameters.end() || !rules->second.contains(key)) {
        throw std::out_of_range("The given key '" + key + "' of " + engine::EnumName(adModule) +
                                " was not present in the availability parameters.");
    }
    return rules->second.at(key);
}

AdPlacementSpec::AdPlacementSpec(AdModule placementModule, std::string placementName,
                                 std::vector<AdAvailabilityParameter> availabilityParameters,
                                 PlacementCheck placementAvailabilityChecker)
    : placementModule(placementModule),
      placementName(std::move(placementName)),
      parameters(std::move(availabilityParameters)),
      checker(std::move(placementAvailabilityChecker)) {
    SortAdAvailabilityParameters();
}

// Derives a placement under a new name within the base's module. Rules and checker are copied, so
// replacing the base later does not change this spec.
AdPlacementSpec::AdPlacementSpec(std::string placementName, const AdPlacementSpec& basePlacement,
                                 std::vector<AdAvailabilityParameter> availabilityParameters,
                                 PlacementCheck placementAvailabilityChecker)
    : placementModule(basePlacement.placementModule),
      placementName(std::move(placementName)),
      parameters(std::move(availabilityParameters)) {
    // Own rules go in ahead of the base's; the sort is stable, so at equal priority the own rule
    // is tested first and is the one reported.
    parameters.insert(parameters.end(), basePlacement.parameters.begin(), basePlacement.parameters.end());
    SortAdAvailabilityParameters();
    PlacementCheck own = std::move(placementAvailabilityChecker);
    PlacementCheck base = basePlacement.checker;
    if (own || base) {
        checker = [own, base](const std::string& placement) {
            bool isAvailable = true;
            if (own) {
                isAvailable = own(placement);
            }
            if (base) {
                // The base checker is called even when the own one has refused, because it stands
                // on the left of the &&. Both get the derived placement's name, not the base's.
                isAvailable = base(placement) && isAvailable;
            }
            return isAvailable;
        };
    }
}

// Stops at the first rule that refuses and keeps its name for BlockedByParameter. If only the
// checker refuses, that name stays empty.
bool AdPlacementSpec::IsAvailable() {
    blockedByParameter.clear();
    for (const AdAvailabilityParameter& parameter : parameters) {
        if (!parameter.IsAvailable(placementName)) {
            blockedByParameter = parameter.parameterName;
            return false;
        }
    }
    return checker ? checker(placementName) : true;
}

// Lower priority values come first: rules A(2), B(1), C(2) are tested as B, A, C.
void AdPlacementSpec::SortAdAvailabilityParameters() {
    std::ranges::stable_sort(parameters, {}, &AdAvailabilityParameter::priority);
}

// A spec with the same module and name is replaced.
void AdPlacementsController::AddPlacement(AdPlacementSpec placementSpec) {
    auto& placements = advertisingPlacements[placementSpec.PlacementModule()];
    // The key is a separate copy, so it does not depend on the spec being moved from in the next
    // statement.
    const std::string name = placementSpec.PlacementName();
    placements.insert_or_assign(name, std::move(placementSpec));
}

// Returns the stored spec itself, or null for an unknown module or name. It uses find so that a
// query does not create an empty entry for the module.
AdPlacementSpec* AdPlacementsController::GetPlacement(AdModule adModule, const std::string& placementName) {
    const auto placements = advertisingPlacements.find(adModule);
    if (placements == advertisingPlacements.end()) {
        return nullptr;
    }
    const auto found = placements->second.find(placementName);
    return found == placements->second.end() ? nullptr : &found->second;
}

// On success errorDescription is left untouched. Missing configuration is logged as an error,
// while a refusal by the placement itself is only returned to the caller.
bool AdPlacementsController::IsAdModuleByPlacementAvailable(AdModule adModule,
                                                            const std::string& placementName,
                                                            std::string& errorDescription) {
    const auto placements = advertisingPlacements.find(adModule);
    std::string error;
    if (placements == advertisingPlacements.end() || placements->second.empty()) {
        error = engine::Format("Can't find {0} placement for {1}", engine::EnumName(adModule), placementName);
    } else {
        AdPlacementSpec* placement = GetPlacement(adModule, placementName);
        if (!placement) {
            if (adModule == AdModule::Interstitial) {
                framework::CustomDebug::LogWarning(engine::Format("Can't find {0} placement for {1}. ",
                                                                  engine::EnumName(adModule), placementName) +
                                                   "Default placements configuration will be used");
            }
            if (AdPlacementSpec* defaultPlacement =
                    GetPlacement(adModule, framework::AdPlacementType::DefaultPlacement)) {
                // The default's copy is stored under the requested name, so later queries find it
                // directly and its rules are checked against that name.
                AddPlacement(AdPlacementSpec(placementName, *defaultPlacement));
                placement = GetPlacement(adModule, placementName);
            } else {
                error = engine::Format("Can't find {0} placement for {1}", engine::EnumName(adModule),
                                       framework::AdPlacementType::DefaultPlacement);
            }
        }
        if (placement) {
            if (placement->IsAvailable()) {
                return true;
            }
            // Empty when the checker, not a rule, refused.
            errorDescription = placement->BlockedByParameter();
            return false;
        }
    }
    errorDescription = error;
    framework::CustomDebug::LogError(error);
    return false;
}

// Only builds the spec; adding it to the controller is left to the caller. A missing or empty base
// name gives a standalone placement.
AdPlacementSpec AdPlacementBuilder::CreatePlacementSpec(const AdPlacementModel& placementModel) const {
    std::vector<AdAvailabilityParameter> rules;
    for (const std::string& key : placementModel.availabilityParametersKeys) {
        rules.push_back(
            availabilityParametersLib.GetAdAvailabilityParameter(placementModel.placementModule, key));
    }
    const std::string base = placementModel.existedPlacementName.value_or("");
    if (base.empty()) {
        return AdPlacementSpec(placementModel.placementModule, placementModel.placementName, std::move(rules),
                               placementModel.placementAvailabilityChecker);
    }
    const AdPlacementSpec* basePlacement =
        placementsController.GetPlacement(placementModel.placementModule, base);
    if (!basePlacement) {
        throw std::invalid_argument(
            engine::Format("{0} placement with name ", engine::EnumName(placementModel.placementModule)) +
            base + " doesn't exist");
    }
    return AdPlacementSpec(placementModel.placementName, *basePlacement, std::move(rules),
                           placementModel.placementAvailabilityChecker);
}

// Levels count from 1: the main list is used up first, then the loop list repeats. With 3 main and
// 2 loop entries, level 3 gives main[2], level 4 loop[0], level 5 loop[1] and level 6 loop[0]
// again. The reward is the same at every level.
framework::RewardedVideoPlacementSettings AdsRewardedVideoPlacementsController::GetPlacementSettings(
    const std::string& placement, int level) const {
    IsValidPlacement(placement);
    // Must come before the cast to size_t, where a negative level would turn into a huge index.
    if (level <= 0) {
        throw std::invalid_argument("Not valid level for " + placement);
    }
    const framework::AbTestRvSettings& settings = remoteRewardsSettings.at(placement);
    const auto& main = settings.rewardedMain;
    const auto& loop = settings.rewardedLoop;
    framework::RewardedVideoShowingAdsState state = framework::RewardedVideoShowingAdsState::None;
    const auto index = static_cast<std::size_t>(level);
    if (index <= main.size()) {
        // Past the main list with an empty loop the state stays None; the emptiness test also
        // keeps the modulo from dividing by zero.
        state = main[index - 1];
    } else if (!loop.empty()) {
        state = loop[(index - main.size() - 1) % loop.size()];
    }
    return {.showAdsState = state, .reward = settings.rewardValue};
}

// Never returns false: an unknown placement throws, which is why GetPlacementSettings can ignore
// the result.
bool AdsRewardedVideoPlacementsController::IsValidPlacement(const std::string& placement) const {
    if (!remoteRewardsSettings.contains(placement)) {
        throw std::invalid_argument("Placement " + placement + " is not valid");
    }
    return true;
}

}  // namespace sdk::ads
