/*
 * Prices a battle's deeds by the experience config: a fixed amount for a perfect shot or a
 * destroyed object, and an amount per chunk of health for damage to opponents.
 */
#include "game/meta/garage/progression_actions.h"

#include <cmath>
#include <vector>

#include "game/meta/garage/experience_config.h"

namespace game::meta {

int PerfectShotProgressionAction::GetExperienceBonus(const ExperienceConfig& config) const {
    return config.perfectShotBonus;
}

int DeconstructionProgressionAction::GetExperienceBonus(const ExperienceConfig& config) const {
    return isAnimal ? config.deconstructionAnimalBonus : config.deconstructionInanimateBonus;
}

int EnemyDamagedActionAggregator::GetExperienceBonus(const ExperienceConfig& config) const {
    // Opponents of different health are chunked apart, in the order they were first hit.
    std::vector<std::pair<float, float>> damageByInitialHp;
    for (const EnemyDamagedAction& action : actions) {
        auto group = damageByInitialHp.begin();
        // Groups by exact full health, so two opponents of equal health share one sum.
        while (group != damageByInitialHp.end() && group->first != action.initialHp) {
            ++group;
        }
        if (group == damageByInitialHp.end()) {
            damageByInitialHp.emplace_back(action.initialHp, 0.f);
            group = damageByInitialHp.end() - 1;
        }
        group->second += action.damage;
    }
    int bonus = 0;
    for (const auto& [initialHp, damage] : damageByInitialHp) {
        // Either value at zero or below would make the division meaningless, so such a group earns
        // nothing.
        if (initialHp <= 0 || config.enemyHpChunkForBonus <= 0) {
            continue;
        }
        // Rounding down comes after the hits are added up. With a chunk of 10 per cent and 200
        // health, hits of 35 and 19 make 54, or 2.7 chunks, and pay for 2; taken singly they would
        // pay for 1.
        const int chunks =
            static_cast<int>(std::floor(damage / initialHp / config.enemyHpChunkForBonus * 100));
        bonus += chunks * config.enemyHpExperienceForChunk;
    }
    return bonus;
}

}  // namespace game::meta
