/*
 * Loads reward pools from JSON and checks how they are grouped into tiers, then how each missing
 * part is reported. Tiers are addressed by their position in the grouping, not by the "Tier"
 * number in the JSON.
 */
#include "game/content/settings/result_reward_settings.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/describe.h"

namespace game::content {
namespace {

// Only settings exceptions become text; one of another type escapes and fails the test.
std::string FailureOf(const auto& read) {
    try {
        read();
    } catch (const ExternalSettingsException& error) {
        return error.what();
    }
    return "no failure";
}

TEST(LevelResultPoolRewards, GroupsTiersByFirstMentionAndNamesWhatIsMissing) {
    // The tier numbers first appear in the order 2, 0, 1, so they take positions 0, 1 and 2.
    // Position 0 holds both "a" and "c", though "b" stands between them.
    auto pools = ParseContainer<LevelResultPoolRewardsContainer>(R"({ "Configs": [
        { "Id": "a", "Tier": 2, "NextIds": [ { "Id": "x" }, { "Weight": 1 } ] },
        { "Id": "b", "Tier": 0 },
        { "Id": "c", "Tier": 2 },
        { "Tier": 1 } ] })");
    pools->Initialize();
    ASSERT_EQ(pools->TotalTiers(), 3);
    EXPECT_EQ(pools->GetReward(0, "c").Id(), "c");
    EXPECT_EQ(pools->GetReward(0, "").Id(), "a");
    // Position 2 is the last of three, so the next tier wraps round to 0.
    EXPECT_EQ(pools->GetNextTier(2), 0);

    const LevelResultPoolReward& first = pools->GetReward(0, "");
    // The first entry has an Id but no Weight and the second the reverse, so each getter has one
    // entry to fail on.
    const std::vector<WeightedPoolId>& next = first.NextPoolIds();
    const std::vector<std::pair<std::string, std::function<void()>>> failures = {
        {"TierCooldownMinutes is null", [&] { pools->TierCooldownMinutes(); }},
        {"Id is null", [&] { pools->GetReward(2, "").Id(); }},
        {"NextPoolIdsJson is null", [&] { pools->GetReward(1, "").GetNextRandomPoolId(); }},
        {"Weight is null", [&] { next[0].Weight(); }},
        {"PoolId is null", [&] { next[1].PoolId(); }},
        {"Tier out of range: 3", [&] { pools->GetReward(3, "a"); }},
        {"Couldn't find reward with id z on tier 0", [&] { pools->GetReward(0, "z"); }},
    };
    for (const auto& [message, read] : failures) {
        EXPECT_EQ(FailureOf(read), message);
    }

    // With no tiers at all the next tier cannot be counted.
    auto empty = ParseContainer<LevelResultPoolRewardsContainer>(R"({ "Configs": [] })");
    empty->Initialize();
    EXPECT_EQ(FailureOf([&] { empty->GetNextTier(0); }), "Tier list is empty");
}

}  // namespace
}  // namespace game::content
