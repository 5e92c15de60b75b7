#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "game/content/configs/artifacts.h"
#include "game/enums.h"
#include "game/meta/garage/progression_actions.h"
#include "game/meta/meta_errors.h"

namespace game::meta {

enum class ExperienceBonusType {
    None,
    ResultWin,
    ResultLose,
    Deconstruction,
    PerfectShot,
    EnemyDamaged,
    FirstVictoryPerDay
};

// The experience that the player's ship earns in one battle. The battle registers its deeds; at the end the
// result calculates the bonus, the ship's artifacts raise it, the flow reads it and resets the service.
class IExperienceBonusService : public content::IArtifactsApplier {
public:
    virtual int CurrentLevelExperienceBonus() const = 0;
    virtual void RegisterLevelAction(const meta::ProgressionAction& action) = 0;
    // Starts from an empty table each time, so a second calculation gives the same result.
    virtual void CalculateLevelExperienceBonus(LevelResultType levelResult, const std::string& tankId) = 0;
    virtual void MultiplyLevelExperienceBonus(float multiplier) = 0;
    virtual void ResetLevelExperienceBonus() = 0;
    virtual int GetWinExperienceBonus() const = 0;
    virtual int GetLoseExperienceBonus() const = 0;
    virtual int GetDestructionExperienceBonus() const = 0;
    virtual int GetPerfectShotsExperienceBonus() const = 0;
    virtual std::optional<int> GetEnemyDamagedExperienceBonus() const = 0;
    virtual int GetPerfectShotsCounter() const = 0;
};

}  // namespace game::meta
