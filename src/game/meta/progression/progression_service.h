#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/function.h"
#include "game/meta/meta_errors.h"

namespace game::content {
class ExternalEndlessConfig;
class ExternalProgressConfig;
}  // namespace game::content

namespace game::meta {

struct RankConfig;

// What one level of the road, or the endless loop after it, asks and pays. The progression service keeps
// one per level and one for the loop.
struct ProgressData {
    int level = 0;              // The index on the road; -1 for the endless loop.
    int startMedalsCount = 0;   // The previous level's target; 0 for level 0 and for the loop.
    int targetMedalsCount = 0;  // Medals for the next level; for the loop, for its reward.
    int rank = 0;               // The level's rank; the maximum rank for the loop.
    std::string nextRewardId;
    int nextRewardCount = 0;
};

// The progression road: medals earned in battles complete levels, each with a rank and a reward; past the
// last level the medals fill an endless loop that pays a fixed reward every so many medals.
class IProgressionService {
public:
    virtual ~IProgressionService() = default;

    // After medals were added, a reward recorded or the road reset.
    virtual engine::Event<>& OnUpdated() = 0;
    virtual int MedalsCount() const = 0;
    virtual int MaxMedalsCount() const = 0;
    virtual int Level() const = 0;  // Completed levels.
    virtual int MaxLevel() const = 0;
    virtual int Rank() const = 0;
    virtual int MaxRank() const = 0;
    virtual int EndlessMedalsCount() const = 0;
    virtual int EndlessLevelCounter() const = 0;
    virtual int ActualMedalsCount() const = 0;
    virtual int CollectedLoopRewardsCount() const = 0;
    virtual const ProgressData& ActualProgressData() const = 0;
    virtual const ProgressData& EndlessProgressData() const = 0;
    virtual const ProgressData& GetProgressData(int level) const = 0;
    virtual void AddMedals(int count) = 0;
    virtual void ResetAll() = 0;
    virtual int ClampEndlessLevelCounter(int endlessLevelCounter) const = 0;
    virtual const content::ExternalProgressConfig& GetProgressConfig(int level) const = 0;
    virtual const content::ExternalEndlessConfig& GetEndlessConfig() const = 0;
    virtual const RankConfig& GetRankConfig(int rank) const = 0;
    virtual void ForceUpdate() = 0;
};

// Which level rewards and endless rewards are collected. Granting a reward's content is the caller's work.
class IProgressionRewardsService {
public:
    virtual ~IProgressionRewardsService() = default;

    virtual bool IsEndlessRewardAvailable() const = 0;
    virtual std::optional<int> GetLastUncollectedRewardLevel() const = 0;
    // In ascending order; the predicate sees the level's reward id.
    virtual std::vector<int> GetUncollectedRewardLevels(
        const engine::Function<bool(const std::string&)>& predicate = {}) const = 0;
    virtual bool IsRewardCollected(int level) const = 0;
    virtual void CollectReward(int level) = 0;
    virtual void CollectEndlessReward() = 0;
};

}  // namespace game::meta
