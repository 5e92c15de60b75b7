#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/schema_fwd.h"

namespace game::meta {

// The numbers from which a battle's ship experience is computed.
struct ExperienceConfig {
    int winBonus = 50;
    int loseBonus = 10;
    int perfectShotBonus = 10;
    int enemyHpChunkForBonus = 10;  // Per cent of an opponent's health.
    int enemyHpExperienceForChunk = 1;
    int deconstructionAnimalBonus = 2;
    int deconstructionInanimateBonus = 1;
    int deconstructionBonusLimit = 10;
    bool enableFirstBattleWinMultiplier = false;
    float firstBattleWinMultiplier = 2;
    std::vector<std::string> multipliedRewardResetTimeSpans;  // Times of day, "h:mm:ss".
    std::vector<std::string> applicableArtifactsIds;

    static void Describe(engine::Schema<ExperienceConfig>& schema);

    // Parsed and sorted on first use. Throws ProgressionException for an empty list, engine::FormatException
    // for a text that is no time of day.
    const std::vector<engine::TimeSpan>& MultipliedRewardResetTimeSpans() const;

private:
    mutable std::optional<std::vector<engine::TimeSpan>> parsedResetTimeSpans;
};

}  // namespace game::meta
