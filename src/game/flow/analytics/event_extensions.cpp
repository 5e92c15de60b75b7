/*
 * Maps battle results and rewards to the texts and numbers that analytics events carry; the
 * functions keep no state, and input they do not recognise becomes a draw, an empty text or 0.
 */
#include "game/flow/analytics/event_extensions.h"

#include <variant>

#include "game/analytics/analytics_ids.h"
#include "game/meta/rewards/content_items.h"
#include "game/meta/rewards/reward.h"

namespace game::analytics {

std::string ResultNameExtension::Validate(LevelResultType levelResultType) {
    switch (levelResultType) {
        case LevelResultType::Success:
            return EventResultValue::Win;
        case LevelResultType::Fail:
            return EventResultValue::Lose;
        case LevelResultType::Exit:
            return EventResultValue::Exit;
        default:
            return EventResultValue::Draw;
    }
}

std::string CurrencyTypeExtension::GetCurrencyType(const meta::ContentReward& contentReward) {
    // The generic last lambda takes each kind not named above it. All three spell out std::string
    // because std::visit needs one return type.
    return std::visit(
        meta::Overloaded{
            [](const meta::TankCardItem*) -> std::string { return UserCurrencyTypes::TankCards; },
            [](const meta::CurrencyItem* item) -> std::string {
                return item->GetCurrencyType() == CurrencyType::Soft ? UserCurrencyTypes::Soft : "";
            },
            [](const auto*) -> std::string { return ""; },
        },
        meta::ItemOf(contentReward).Kind());
}

int ContentRewardExtension::GetCount(const meta::ContentReward& contentReward) {
    // get_if gives null for any other alternative instead of throwing.
    const auto* countable = std::get_if<meta::CountableContentReward>(&contentReward);
    return countable ? countable->count : 0;
}

}  // namespace game::analytics
