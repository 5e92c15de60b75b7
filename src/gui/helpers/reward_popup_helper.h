#pragma once

#include <memory>
#include <string>

#include "engine/core/function.h"
#include "engine/core/owner.h"
#include "game/meta/rewards/reward_popups.h"

namespace gui::helpers {

// Chooses and shows the popup that presents a granted reward. The exit callback runs once the closed popup
// is hidden, so it may show the same popup again; granting the reward is the caller's work.
namespace RewardPopupHelper {
using ExitCallback = engine::Action<>;

// A reward of one entry: the popup is chosen by its item (a chest opens the chest popup). Throws
// gui::popups::RewardPopupException for no reward or one without entries.
void ShowPopupForSingleReward(std::shared_ptr<game::meta::Reward> reward, ExitCallback exitCallback = {});
// The alias that ShowPopupForSingleReward shows for this reward, by its first entry.
std::string SingleRewardAlias(const game::meta::Reward& reward);
void ShowRewardPopup(std::shared_ptr<game::meta::Reward> reward, const std::string& alias,
                     ExitCallback exitCallback = {});
// Shows nothing, and never calls back, unless the first entry is a chest.
void ShowChestReward(std::shared_ptr<game::meta::Reward> reward, ExitCallback exitCallback = {});
// A ship unlocked at a rank has a popup of its own.
void ShowRankReward(std::shared_ptr<game::meta::Reward> reward, int rank, ExitCallback exitCallback = {});
void ShowTankRewardPopup(std::shared_ptr<game::meta::Reward> reward, int rank,
                         ExitCallback exitCallback = {});
// A reward of several entries, in "Multiple_Reward_Popup".
void ShowPopupForMultipleReward(std::shared_ptr<game::meta::Reward> reward, ExitCallback exitCallback = {});
}  // namespace RewardPopupHelper

// The meta's way to these popups: the game binds it in the service container as it configures its services.
class RewardPopups final : public engine::Owner, public game::meta::IRewardPopups {
public:
    void ShowPopupForSingleReward(std::shared_ptr<game::meta::Reward> reward,
                                  ExitCallback exitCallback) override {
        RewardPopupHelper::ShowPopupForSingleReward(std::move(reward), std::move(exitCallback));
    }
    void ShowPopupForMultipleReward(std::shared_ptr<game::meta::Reward> reward,
                                    ExitCallback exitCallback) override {
        RewardPopupHelper::ShowPopupForMultipleReward(std::move(reward), std::move(exitCallback));
    }
};

}  // namespace gui::helpers
