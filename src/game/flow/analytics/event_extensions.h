#pragma once

#include <string>

#include "game/enums.h"
#include "game/meta/rewards/content_item.h"

namespace game::analytics {

// The "result" text of a battle's result: "win", "lose", "draw" or "exit"; any other value, None too, is a
// draw.
namespace ResultNameExtension {
std::string Validate(LevelResultType levelResultType);
}  // namespace ResultNameExtension

// The "values_type" text of a reward: "tank_cards" for ship cards, "soft" for coins, else empty.
namespace CurrencyTypeExtension {
std::string GetCurrencyType(const meta::ContentReward& contentReward);
}  // namespace CurrencyTypeExtension

// The quantity of a reward: its count when it is counted, else 0.
namespace ContentRewardExtension {
int GetCount(const meta::ContentReward& contentReward);
}  // namespace ContentRewardExtension

}  // namespace game::analytics
