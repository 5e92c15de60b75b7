#pragma once

#include <string>
#include <string_view>

// The progression road as stored: medals, level, rank, collected rewards and the endless loop beyond the
// last level. The maxima are fixed when it is made. Failures are ProgressionExceptions.
namespace game::meta {

// The road's maxima, from the progression settings.
struct ProgressionPrefsLimits {
    int maxLevel = 0;
    int maxRank = 0;
    int maxMedals = 0;
    int maxEndlessCounter = 0;
    int maxEndlessMedals = 0;
    int endlessMedalsPerReward = 0;
};

// The medals and the collected road rewards; the player prefs service owns it.
class ProgressionPrefs {
public:
    explicit ProgressionPrefs(const ProgressionPrefsLimits& limits) : limits(limits) {}

    int MedalsCount() const;
    int Level() const;
    int Rank() const;
    int EndlessMedalsCount() const;
    int EndlessLevelCounter() const;

    // Returns the stored medals; what passes the maximum goes to the endless medals.
    int AddMedals(int count);
    int SetLevel(int level);  // Both return the clamped value they store.
    int SetRank(int rank);

    // The number of level rewards collected, despite the name; the endless rewards are counted apart.
    int CollectedLoopRewardsCount() const;
    void CollectReward(std::string_view id);
    bool IsRewardCollected(std::string_view id) const;
    void CollectEndlessReward();
    // Keeps the number of collected endless rewards.
    void Reset();

private:
    int CollectedEndlessRewardsCount() const;

    ProgressionPrefsLimits limits;
};

}  // namespace game::meta
