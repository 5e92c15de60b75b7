#pragma once

#include <memory>

#include "engine/core/function.h"

namespace game::meta {

class Reward;

// Shows a granted reward to the player: the ship cards show an unlock so, and the store each purchase. The
// exit callback runs once the popup has closed; granting the reward is the caller's work. The popups stand
// above the meta, so they answer this, and the game binds their answer in the service container as it
// configures its services.
class IRewardPopups {
public:
    using ExitCallback = engine::Action<>;

    virtual ~IRewardPopups() = default;
    // A reward of one entry, in the popup that its item chooses.
    virtual void ShowPopupForSingleReward(std::shared_ptr<Reward> reward, ExitCallback exitCallback) = 0;
    // A reward of several entries.
    virtual void ShowPopupForMultipleReward(std::shared_ptr<Reward> reward, ExitCallback exitCallback) = 0;
};

// The popups bound in the service container. Throws std::logic_error when none are.
IRewardPopups& RewardPopups();

}  // namespace game::meta
