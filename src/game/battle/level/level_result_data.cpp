/*
 * Keeps a finished battle's common rewards and grants, multiplies, logs and looks them up by type.
 * LevelResultRewards owns the rewards and finds one by walking the list, so no type may occur
 * twice. BaseCommonReward splits an amount into a granted and a pending part, and ApplyPrize moves
 * the pending part over. The value-reading, multiplying and granting methods go through Require,
 * which throws for a type that is not there.
 */
#include "game/battle/level/level_result_data.h"

#include <fmt/format.h>

#include "engine/core/enum.h"
#include "engine/core/log.h"
#include "game/analytics/analytics_ids.h"
#include "game/meta/rewards/reward.h"

namespace game::level {
void LogLevelResultRewards(std::string_view message) {
    engine::LogInfo(fmt::format("[Level result rewards] {}", message));
}

// ApplyPrizeInternal runs before the counts change, so UnappliedValue still gives this grant's
// amount, and a throw leaves both counts as they were. A reward of 100 becomes 100 granted and 0
// pending; Multiply(3) then makes 200 pending, and the second grant brings the total to 300.
void BaseCommonReward::ApplyPrize(analytics::EventSourceTypes eventSourceType) {
    ApplyPrizeInternal(eventSourceType);
    appliedValue += unappliedValue;
    unappliedValue = 0;
}

std::string BaseCommonReward::ToString() const {
    return fmt::format("{}+{}={}", unappliedValue, appliedValue, Value());
}

LevelResultRewards::LevelResultRewards(CommonRewards rewards) {
    for (auto& reward : rewards) {
        // Checked before the move, while reward still points to an object.
        if (Find(reward->Type())) {
            throw LevelResultRewardException(
                fmt::format("Common reward of type {} is given twice", engine::EnumName(reward->Type())));
        }
        commonRewards.push_back(std::move(reward));
    }
}

bool LevelResultRewards::PoolRewardIsEmpty() const {
    return poolReward.IsEmpty();
}

ILevelResultCommonReward* LevelResultRewards::Find(CommonRewardType type) const {
    for (const auto& reward : commonRewards) {
        if (reward->Type() == type) {
            return reward.get();
        }
    }
    return nullptr;
}

ILevelResultCommonReward& LevelResultRewards::Require(CommonRewardType type) const {
    if (ILevelResultCommonReward* reward = Find(type)) {
        return *reward;
    }
    throw LevelResultRewardException(
        fmt::format("Common reward of type {} is not present", engine::EnumName(type)));
}

int LevelResultRewards::GetCommonRewardValue(CommonRewardType type) const {
    return Require(type).Value();
}

// For a BaseCommonReward the grant has to come first: Multiply works from the granted part, so
// with nothing granted the pending amount becomes 0.
void LevelResultRewards::MultiplyCommonReward(CommonRewardType type, int multiplier) {
    LogLevelResultRewards(
        fmt::format("Multiplying common reward {} by {}", engine::EnumName(type), multiplier));
    Require(type).Multiply(multiplier);
}

void LevelResultRewards::ApplyCommonReward(CommonRewardType type,
                                           analytics::EventSourceTypes eventSourceType) {
    ILevelResultCommonReward& reward = Require(type);
    LogLevelResultRewards(
        fmt::format("Applying common reward {}: {}", engine::EnumName(type), reward.ToString()));
    reward.ApplyPrize(eventSourceType);
}

void LevelResultRewards::ApplyCommonRewards(analytics::EventSourceTypes eventSourceType) {
    for (const auto& reward : commonRewards) {
        ApplyCommonReward(reward->Type(), eventSourceType);
    }
}

std::string LevelResultRewards::ToString() const {
    std::string common;
    for (const auto& reward : commonRewards) {
        common += (common.empty() ? "" : ",") + reward->ToString();
    }
    return fmt::format("Common: {}. Pool: {} items", common, poolReward.ItemsCount());
}

}  // namespace game::level
