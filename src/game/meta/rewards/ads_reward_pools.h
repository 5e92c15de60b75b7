#pragma once

#include <string>
#include <vector>

namespace game::meta {

// The reward pools that the rewarded-ads popup's slots draw from, which the content service's diagnostics
// try. The ad popups stand above the meta and answer, and the game binds their answer in the service
// container as it configures its services.
class IAdsRewardPools {
public:
    virtual ~IAdsRewardPools() = default;
    virtual const std::vector<std::string>& RewardPools() const = 0;
};

}  // namespace game::meta
