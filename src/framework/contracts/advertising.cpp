#include "framework/contracts/advertising.h"

#include "engine/core/describe.h"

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

}  // namespace framework
