#pragma once

#include "game/battle/vehicles/vehicle_contracts.h"

namespace game::weapons {
class IDamageReceiver;
}

namespace game::tutorials {

struct TutorialGameConfig;

// Bends the damage that one vehicle of a tutorial battle takes, by the tutorial's config. The tutorial's
// manager bends both teams' damage itself, so nothing in the game makes one of these. Both the receiver and
// the config must outlive it.
class BaseTutorialDamageModifier : public vehicles::IDamageModifier {
public:
    BaseTutorialDamageModifier(const weapons::IDamageReceiver& damageReceiver,
                               const TutorialGameConfig& tutorialGameConfig)
        : damageReceiver(damageReceiver), tutorialGameConfig(tutorialGameConfig) {}

protected:
    // The record with both amounts set to `damage`.
    static weapons::DamageData WithDamage(const weapons::DamageData& damageData, int damage);

    const weapons::IDamageReceiver& damageReceiver;
    const TutorialGameConfig& tutorialGameConfig;
};

// The player's side: a hit passes unless it would leave less than the config's minimum health, in which case
// it takes the health down to that minimum (and nothing from a hull already below it).
class TutorialLeftTeamDamageModifier final : public BaseTutorialDamageModifier {
public:
    using BaseTutorialDamageModifier::BaseTutorialDamageModifier;
    weapons::DamageData ModifyDamage(const weapons::DamageData& damageData) override;
};

// The computer's side: the first hit deals the current health times the config's first-damage value, and
// every later hit nothing.
class TutorialRightTeamDamageModifier final : public BaseTutorialDamageModifier {
public:
    using BaseTutorialDamageModifier::BaseTutorialDamageModifier;
    weapons::DamageData ModifyDamage(const weapons::DamageData& damageData) override;
    bool IsDamageModifiedOnce() const { return isDamageModifiedOnce; }

private:
    bool isDamageModifiedOnce = false;
};

}  // namespace game::tutorials
