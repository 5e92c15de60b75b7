/*
 * Looks up the bound popups on each call and keeps no copy.
 */
#include "game/meta/rewards/reward_popups.h"

#include "framework/services.h"

namespace game::meta {

IRewardPopups& RewardPopups() {
    return *framework::Services::GetRequiredService<IRewardPopups>();
}

}  // namespace game::meta
