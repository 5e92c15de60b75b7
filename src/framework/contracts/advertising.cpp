/*
 * Maps the rewarded-video records to their keys in the manifest and finds a placement's settings
 * by name. The three descriptions nest: the settings list holds placements, and each placement
 * holds its own reward lists and value.
 */
#include "framework/contracts/advertising.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/describe.h"
#include "engine/core/global.h"

namespace framework {

void AbTestRvSettings::Describe(engine::Schema<AbTestRvSettings>& schema) {
    schema.Field("RewardedMain", &AbTestRvSettings::rewardedMain)
        .Field("RewardedLoop", &AbTestRvSettings::rewardedLoop)
        .Field("RewardValue", &AbTestRvSettings::rewardValue);
}

void RvPlacementAbTestData::Describe(engine::Schema<RvPlacementAbTestData>& schema) {
    schema.Field("PlacementName", &RvPlacementAbTestData::placementName)
        .Field("RvSettings", &RvPlacementAbTestData::rvSettings);
}

void AbTestRewardSettingsData::Describe(engine::Schema<AbTestRewardSettingsData>& schema) {
    schema.Field("rewardedVideoAbSettings", &AbTestRewardSettingsData::rewardedVideoAbSettings);
}

AbTestRewardSettingsData& AbTestRewardSettingsData::Instance() {
    return engine::Global<AbTestRewardSettingsData>();
}

// Scans the list in order and compares names exactly, case included, so the earlier of two entries
// with one name wins. The caller gets a copy, which later changes to the list do not reach.
std::optional<RvPlacementAbTestData> AbTestRewardSettingsData::GetRvPlacementData(
    const std::string& placement) const {
    const auto found =
        std::ranges::find(rewardedVideoAbSettings, placement, &RvPlacementAbTestData::placementName);
    return found == rewardedVideoAbSettings.end() ? std::nullopt : std::optional(*found);
}

// While the list is empty, as it is by default, this throws for every name.
AbTestRvSettings AbTestRewardSettingsData::GetRvSettings(const std::string& placement) const {
    if (const auto entry = GetRvPlacementData(placement)) {
        return entry->rvSettings;
    }
    throw std::out_of_range("No rewarded video settings for the placement " + placement);
}

}  // namespace framework
