/*
 * Checks how the rewards of a finished level are granted, multiplied and validated. A counting
 * reward stands where a service would be called, so the tests see how much was really granted and
 * not just the value shown. The central rule is the order of calls: a reward is applied first and
 * multiplied afterwards, and a later apply grants just the difference. The remaining tests cover
 * the limits of a charges reward, the range of tier indexes and the log tags of the two
 * generators.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/analytics/analytics_ids.h"
#include "game/battle/level/level_result_data.h"
#include "game/battle/level/rewards/level_reward_generators.h"
#include "game/meta/meta_errors.h"
#include "game/meta/rewards/reward.h"
#include "support/engine_test.h"

namespace {

using game::level::CommonRewardType;
using game::level::LevelResultRewards;

// Medals that count what was granted, in place of the progression service.
class CountedReward final : public game::level::BaseCommonReward {
public:
    // The base gets a null service because the override below touches nothing but the counter. The
    // counter is kept by reference, so it has to outlive the reward.
    CountedReward(int amount, int& granted) : BaseCommonReward(nullptr, amount), granted(granted) {}
    CommonRewardType Type() const override { return CommonRewardType::Medals; }

protected:
    // Adds the part not granted yet, so a repeated apply adds 0, and an apply after doubling 30 to
    // 60 adds 30.
    void ApplyPrizeInternal(game::analytics::EventSourceTypes) override { granted += UnappliedValue(); }

private:
    int& granted;
};

// The container takes ownership of the one medals reward, and the caller keeps the counter to
// watch the grants.
LevelResultRewards MakeRewards(int amount, int& granted) {
    game::level::CommonRewards rewards;
    rewards.push_back(std::make_unique<CountedReward>(amount, granted));
    return LevelResultRewards(std::move(rewards));
}

TEST(LevelResultRewards, DoublingGrantsWhatWasGrantedOnceMore) {
    int granted = 0;
    LevelResultRewards rewards = MakeRewards(30, granted);
    EXPECT_EQ(rewards.GetCommonRewardValue(CommonRewardType::Medals), 30);
    rewards.ApplyCommonRewards(game::analytics::EventSourceTypes::CommonLevel);
    rewards.ApplyCommonRewards(game::analytics::EventSourceTypes::CommonLevel);  // Nothing is left to grant.
    EXPECT_EQ(granted, 30);
    EXPECT_EQ(rewards.GetCommonRewardValue(CommonRewardType::Medals), 30);

    // Doubling the 30 already granted makes the value 60 and leaves 30 to apply. The second
    // doubling starts from 60, so it leaves 60 more and the total becomes 120.
    rewards.MultiplyCommonReward(CommonRewardType::Medals, 2);
    rewards.ApplyCommonReward(CommonRewardType::Medals, game::analytics::EventSourceTypes::Ads);
    EXPECT_EQ(granted, 60);
    EXPECT_EQ(rewards.GetCommonRewardValue(CommonRewardType::Medals), 60);
    rewards.MultiplyCommonReward(CommonRewardType::Medals, 2);
    rewards.ApplyCommonReward(CommonRewardType::Medals, game::analytics::EventSourceTypes::Ads);
    EXPECT_EQ(granted, 120);
}

// The factor works on what has been granted, which is still 0 here: 0 x 2 leaves nothing for the
// apply that follows, and the 30 earned are not paid either. Code that grants a reward has to do
// so before multiplying it.
TEST(LevelResultRewards, MultiplyingBeforeGrantingGrantsNothing) {
    int granted = 0;
    LevelResultRewards rewards = MakeRewards(30, granted);
    rewards.MultiplyCommonReward(CommonRewardType::Medals, 2);
    rewards.ApplyCommonRewards(game::analytics::EventSourceTypes::CommonLevel);
    EXPECT_EQ(granted, 0);
}

TEST(LevelResultRewards, AnUnearnedTypeIsAnError) {
    int granted = 0;
    LevelResultRewards rewards = MakeRewards(30, granted);
    // Asking whether the type was earned is the query that does not throw; reading or multiplying
    // a missing type does.
    EXPECT_FALSE(rewards.HasCommonReward(CommonRewardType::SoftCurrency));
    EXPECT_THROW(rewards.GetCommonRewardValue(CommonRewardType::SoftCurrency),
                 game::level::LevelResultRewardException);
    EXPECT_THROW(rewards.MultiplyCommonReward(CommonRewardType::SoftCurrency, 2),
                 game::level::LevelResultRewardException);
}

// A charge is earned by a win only, and a charges reward holds one at most.
TEST(LevelResultRewards, AChargesRewardHoldsOneChargeAtMost) {
    using game::level::CommonRewardFactory::CreateChargesReward;
    const std::pair<game::LevelResultType, int> cases[] = {{game::LevelResultType::Success, 1},
                                                           {game::LevelResultType::Fail, 0},
                                                           {game::LevelResultType::Draw, 0},
                                                           {game::LevelResultType::Exit, 0}};
    for (const auto& [result, charges] : cases) {
        const auto reward = CreateChargesReward(nullptr, result);
        reward->Multiply(3);
        EXPECT_EQ(reward->Value(), charges) << "multiplying changes nothing";
        EXPECT_EQ(reward->Type(), CommonRewardType::Charges);
    }
    // The constructor accepts 0 and 1, so the nearest value on either side, 2 and -1, is refused.
    EXPECT_THAT([] { game::level::ChargesCommonReward(nullptr, 2); },
                testing::ThrowsMessage<game::meta::ChargeException>("Incorrect charges count (count: 2)"));
    EXPECT_THROW(game::level::ChargesCommonReward(nullptr, -1), game::meta::ChargeException);
}

TEST(LevelResultRewards, ARewardTierMustBeOneOfTheList) {
    using game::level::BaseLevelRewardGenerator;
    // Tiers count from zero, so 0 and 2 are the two ends of a list of three and pass without an
    // exception, while 3 is already outside.
    BaseLevelRewardGenerator::ValidateTier(0, 3);
    BaseLevelRewardGenerator::ValidateTier(2, 3);
    EXPECT_THAT([] { BaseLevelRewardGenerator::ValidateTier(3, 3); },
                testing::ThrowsMessage<game::level::LevelResultRewardException>(
                    "Current reward index is out of range: 3 / 3"));
    EXPECT_THROW(BaseLevelRewardGenerator::ValidateTier(-1, 3), game::level::LevelResultRewardException);
    // An empty list has no valid tier, not even 0.
    EXPECT_THROW(BaseLevelRewardGenerator::ValidateTier(0, 0), game::level::LevelResultRewardException);
}

class LevelRewardGenerators : public support::EngineTest {};

TEST_F(LevelRewardGenerators, TagTheirLinesWithTheirMode) {
    std::vector<std::string> lines;
    GetEngine().OnLog.Add(this, [&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    const game::level::CommonLevelRewardGenerator common(nullptr);
    const game::level::RandomInsanityLevelRewardGenerator randomInsanity(nullptr);
    common.Logger().Log("a");
    randomInsanity.Logger().LogWarning("b");
    ASSERT_EQ(lines.size(), 2u);
    // The comparison covers the end of the line: the mode's tag, the closing colour mark and the
    // message. Whatever the logger puts in front is left free.
    EXPECT_THAT(lines[0], testing::EndsWith("[Common level reward generator]</color> >>> a"));
    EXPECT_THAT(lines[1], testing::EndsWith("[Random insanity level reward generator]</color> >>> b"));
}

}  // namespace
