#pragma once

#include <boost/describe/enum.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/analytics/analytics_ids.h"
#include "game/battle/level/matchmaking/matchmaking_data.h"
#include "game/enums.h"
#include "game/meta/equipment_data.h"
#include "game/meta/rewards/reward.h"

namespace game::level {

struct LevelRewardGeneratorDependencies;

// clang-format off
// A battle's common rewards name one type twice, or lack the type asked for.
struct LevelResultRewardException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

struct BaseLevelInitData;

// The kinds of common reward. Numbers 5 and 7 have no reward; hard currency has a key of its own, which no
// screen asks for.
enum class CommonRewardType {
    None = 0,
    Experience = 1,
    SoftCurrency = 2,
    Medals = 4,
    SurvivalStreakReward = 5,
    Charges = 6,
    TournamentPoints = 7,
    HardCurrency = 8,
};
BOOST_DESCRIBE_ENUM(CommonRewardType, None, Experience, SoftCurrency, Medals, SurvivalStreakReward, Charges,
                    TournamentPoints, HardCurrency)

// One reward of a finished battle. It can be granted once, then multiplied and the extra granted again.
class ILevelResultCommonReward {
public:
    virtual ~ILevelResultCommonReward() = default;
    virtual CommonRewardType Type() const = 0;
    virtual int Value() const = 0;
    virtual void Multiply(int multiplier) = 0;
    virtual void ApplyPrize(analytics::EventSourceTypes eventSourceType) = 0;
    virtual std::string ToString() const = 0;
};

// A reward whose total is what was granted plus what the next grant gives.
class BaseCommonReward : public ILevelResultCommonReward {
public:
    BaseCommonReward(std::shared_ptr<const level::LevelRewardGeneratorDependencies> dependencies, int amount)
        : dependencies(std::move(dependencies)), unappliedValue(amount) {}

    int Value() const override { return unappliedValue + appliedValue; }
    int UnappliedValue() const { return unappliedValue; }
    // The next grant makes the total `multiplier` times what was granted so far.
    void Multiply(int multiplier) override { unappliedValue = multiplier * appliedValue - appliedValue; }
    void ApplyPrize(analytics::EventSourceTypes eventSourceType) override;
    std::string ToString() const override;

protected:
    virtual void ApplyPrizeInternal(analytics::EventSourceTypes eventSourceType) = 0;
    const level::LevelRewardGeneratorDependencies& Dependencies() const { return *dependencies; }

private:
    // Shared with the generator that made this reward and every other reward it makes.
    std::shared_ptr<const level::LevelRewardGeneratorDependencies> dependencies;
    int appliedValue = 0;
    int unappliedValue;
};

// Coins.
class SoftCurrencyCommonReward final : public BaseCommonReward {
public:
    using BaseCommonReward::BaseCommonReward;
    CommonRewardType Type() const override { return CommonRewardType::SoftCurrency; }

protected:
    void ApplyPrizeInternal(analytics::EventSourceTypes eventSourceType) override;
};

// Gems.
class HardCurrencyCommonReward final : public BaseCommonReward {
public:
    using BaseCommonReward::BaseCommonReward;
    CommonRewardType Type() const override { return CommonRewardType::HardCurrency; }

protected:
    void ApplyPrizeInternal(analytics::EventSourceTypes eventSourceType) override;
};

// Medals, added to the player's progression.
class MedalsCommonReward final : public BaseCommonReward {
public:
    using BaseCommonReward::BaseCommonReward;
    CommonRewardType Type() const override { return CommonRewardType::Medals; }

protected:
    void ApplyPrizeInternal(analytics::EventSourceTypes eventSourceType) override;
};

// Experience of the player's current ship, which then levels up if it can without coins.
class ExperienceCommonReward final : public BaseCommonReward {
public:
    using BaseCommonReward::BaseCommonReward;
    CommonRewardType Type() const override { return CommonRewardType::Experience; }

protected:
    void ApplyPrizeInternal(analytics::EventSourceTypes eventSourceType) override;
};

// One play charge for a won battle, or none. It is granted once; multiplying it changes nothing. Throws
// meta::ChargeException for any other count.
class ChargesCommonReward final : public ILevelResultCommonReward {
public:
    ChargesCommonReward(std::shared_ptr<const level::LevelRewardGeneratorDependencies> dependencies,
                        int count);

    CommonRewardType Type() const override { return CommonRewardType::Charges; }
    int Value() const override { return value; }
    void Multiply(int /*multiplier*/) override {}
    void ApplyPrize(analytics::EventSourceTypes eventSourceType) override;
    std::string ToString() const override { return std::to_string(value); }

private:
    std::shared_ptr<const level::LevelRewardGeneratorDependencies> dependencies;
    int value;
};

// A battle's common rewards, in the order they were made.
using CommonRewards = std::vector<std::unique_ptr<ILevelResultCommonReward>>;

// Makes each kind of common reward over the generator's dependencies.
namespace CommonRewardFactory {
using Dependencies = std::shared_ptr<const level::LevelRewardGeneratorDependencies>;
std::unique_ptr<ILevelResultCommonReward> CreateMedalsReward(Dependencies dependencies, int count);
std::unique_ptr<ILevelResultCommonReward> CreateExperienceReward(Dependencies dependencies, int count);
std::unique_ptr<ILevelResultCommonReward> CreateSoftCurrencyReward(Dependencies dependencies, int count);
std::unique_ptr<ILevelResultCommonReward> CreateHardCurrencyReward(Dependencies dependencies, int count);
// One charge for a won battle, none for any other result.
std::unique_ptr<ILevelResultCommonReward> CreateChargesReward(Dependencies dependencies,
                                                              LevelResultType levelResultType);
}  // namespace CommonRewardFactory

// The common rewards of one battle, at most one of each type, in the order they were made, and a pool
// reward of content items. It owns the rewards.
class LevelResultRewards {
public:
    explicit LevelResultRewards(CommonRewards commonRewards);

    const meta::Reward& PoolRewardItems() const { return poolReward; }
    bool PoolRewardIsEmpty() const;
    bool HasCommonReward(CommonRewardType type) const { return Find(type) != nullptr; }
    // These three throw LevelResultRewardException for a type that the battle did not earn.
    int GetCommonRewardValue(CommonRewardType type) const;
    void MultiplyCommonReward(CommonRewardType type, int multiplier);
    void ApplyCommonReward(CommonRewardType type, analytics::EventSourceTypes eventSourceType);
    void ApplyCommonRewards(analytics::EventSourceTypes eventSourceType);
    void ApplyPoolReward(analytics::EventSourceTypes eventSourceType);
    std::string ToString() const;

private:
    ILevelResultCommonReward* Find(CommonRewardType type) const;
    ILevelResultCommonReward& Require(CommonRewardType type) const;

    meta::Reward poolReward;
    CommonRewards commonRewards;
};

// Lines of the reward table in the log.
void LogLevelResultRewards(std::string_view message);

// What a finished battle leaves behind for the flow and the result screens. Each mode derives its own.
struct LevelResultData {
    LevelResultData(LevelResultType resultType, std::shared_ptr<const level::BaseLevelInitData> initData,
                    level::MatchmakingData matchmakingData, std::unique_ptr<LevelResultRewards> rewards)
        : resultType(resultType),
          initData(std::move(initData)),
          matchmakingData(std::move(matchmakingData)),
          rewards(std::move(rewards)) {}
    virtual ~LevelResultData() = default;

    LevelResultType resultType;
    std::shared_ptr<const level::BaseLevelInitData> initData;  // The level's, shared.
    level::MatchmakingData matchmakingData;
    std::unique_ptr<LevelResultRewards> rewards;
};

// A common battle's result, with the artifacts that the player's leading ship wore.
struct CommonLevelResultData final : LevelResultData {
    CommonLevelResultData(LevelResultType resultType,
                          std::shared_ptr<const level::BaseLevelInitData> initData,
                          level::MatchmakingData matchmakingData, std::unique_ptr<LevelResultRewards> rewards,
                          std::vector<meta::ArtifactEquipmentData> activeArtifacts)
        : LevelResultData(resultType, std::move(initData), std::move(matchmakingData), std::move(rewards)),
          activeArtifacts(std::move(activeArtifacts)) {}

    std::vector<meta::ArtifactEquipmentData> activeArtifacts;  // Of the player's leading ship.
};

// A random insanity battle's result, which carries nothing of its own.
struct RandomInsanityLevelResultData final : LevelResultData {
    using LevelResultData::LevelResultData;
};

}  // namespace game::level
