/*
 * Serves a battle's experience as one total and as separate amounts by cause, with the config and
 * the battle's working state held in one service. Deeds go into a list and amounts into a table
 * keyed by bonus type. The getters read that table, so they report what the last filling left
 * there. The helper keeps no state of its own beyond a reference to the config.
 */
#pragma once

#include <map>
#include <vector>

#include "engine/scene/component.h"
#include "framework/startup/initializable_service.h"
#include "game/meta/garage/experience_bonus_service.h"
#include "game/meta/garage/experience_config.h"

namespace game::meta {

// Fills a battle's bonus table from its result and deeds, by the experience config it is made over.
class ExperienceBonusHelper {
public:
    // Keeps a reference, not a copy: the config must outlive the helper, and a later change to the
    // config shows in the next filling.
    explicit ExperienceBonusHelper(const ExperienceConfig& config) : config(config) {}

    // Adds to what the table holds: the result's entry is set, the deeds' entries grow.
    void FillLevelExperienceBonuses(std::map<ExperienceBonusType, int>& table,
                                    const std::vector<meta::ProgressionAction>& actions,
                                    LevelResultType levelResult, bool isFirstVictoryPerDay) const;

private:
    const ExperienceConfig& config;
};

// The battle's experience, by the experience config of its template; the service container owns it.
class ExperienceBonusService final : public engine::Component,
                                     public IExperienceBonusService,
                                     public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<IExperienceBonusService> InitQueue{2999};

    static void Describe(engine::Schema<ExperienceBonusService>& schema);

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

    int CurrentLevelExperienceBonus() const override { return currentLevelExperienceBonus; }
    void RegisterLevelAction(const meta::ProgressionAction& action) override;
    void CalculateLevelExperienceBonus(LevelResultType levelResult, const std::string& tankId) override;
    void MultiplyLevelExperienceBonus(float multiplier) override;
    void ResetLevelExperienceBonus() override;
    // A type without an entry reads as 0 here, so a caller cannot tell "not earned" from "earned
    // nothing".
    int GetWinExperienceBonus() const override { return Entry(ExperienceBonusType::ResultWin).value_or(0); }
    int GetLoseExperienceBonus() const override { return Entry(ExperienceBonusType::ResultLose).value_or(0); }
    int GetDestructionExperienceBonus() const override {
        return Entry(ExperienceBonusType::Deconstruction).value_or(0);
    }
    int GetPerfectShotsExperienceBonus() const override {
        return Entry(ExperienceBonusType::PerfectShot).value_or(0);
    }
    // Passes the missing entry on instead of turning it into 0, so the caller can tell the two
    // cases apart.
    std::optional<int> GetEnemyDamagedExperienceBonus() const override {
        return Entry(ExperienceBonusType::EnemyDamaged);
    }
    int GetPerfectShotsCounter() const override { return perfectShotsCounter; }
    void ApplyArtifacts(const std::vector<content::ArtifactData>& artifacts) override;

    const ExperienceConfig& Config() const { return experienceConfig; }

private:
    std::optional<int> Entry(ExperienceBonusType type) const;

    ExperienceConfig experienceConfig;
    std::vector<meta::ProgressionAction> registeredLevelActions;
    std::map<ExperienceBonusType, int> levelExperienceBonuses;
    int perfectShotsCounter = 0;
    // Bound to this object's own config. A copied helper would go on reading the config of the
    // service it was copied from.
    ExperienceBonusHelper bonusHelper{experienceConfig};
    int currentLevelExperienceBonus = 0;
};

}  // namespace game::meta
