#pragma once

#include <variant>
#include <vector>

namespace game::meta {

struct ExperienceConfig;

// The deeds in a battle that earn the player's ship experience, which the battle hands to the experience
// bonus service.

// A perfect shot landed.
struct PerfectShotProgressionAction {
    int GetExperienceBonus(const ExperienceConfig& config) const;
};

// An animal or a prop destroyed.
struct DeconstructionProgressionAction {
    bool isAnimal = false;

    int GetExperienceBonus(const ExperienceConfig& config) const;
};

// Worth nothing alone: the aggregator adds them up.
struct EnemyDamagedAction {
    float damage = 0;     // Health points taken.
    float initialHp = 0;  // The opponent's full health points.
};

using ProgressionAction =
    std::variant<PerfectShotProgressionAction, DeconstructionProgressionAction, EnemyDamagedAction>;

// Pays for every full chunk of an opponent's health that the player has taken.
class EnemyDamagedActionAggregator {
public:
    void AddAction(const EnemyDamagedAction& action) { actions.push_back(action); }
    int GetExperienceBonus(const ExperienceConfig& config) const;

private:
    std::vector<EnemyDamagedAction> actions;
};

}  // namespace game::meta
