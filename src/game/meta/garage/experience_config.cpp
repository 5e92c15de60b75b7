/*
 * Binds the experience numbers to their names in the schema and turns the reset times from texts
 * into a sorted list. The list is worked out once and then kept, so texts changed after the first
 * successful call have no effect on it.
 */
#include "game/meta/garage/experience_config.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/text.h"
#include "game/meta/meta_errors.h"

namespace game::meta {

void ExperienceConfig::Describe(engine::Schema<ExperienceConfig>& schema) {
    schema.Field("winBonus", &ExperienceConfig::winBonus)
        .Field("loseBonus", &ExperienceConfig::loseBonus)
        .Field("perfectShotBonus", &ExperienceConfig::perfectShotBonus)
        .Field("enemyHpChunkForBonus", &ExperienceConfig::enemyHpChunkForBonus)
        .Field("enemyHpExperienceForChunk", &ExperienceConfig::enemyHpExperienceForChunk)
        .Field("deconstructionAnimalBonus", &ExperienceConfig::deconstructionAnimalBonus)
        .Field("deconstructionInanimateBonus", &ExperienceConfig::deconstructionInanimateBonus)
        .Field("deconstructionBonusLimit", &ExperienceConfig::deconstructionBonusLimit)
        .Field("enableFirstBattleWinMultiplier", &ExperienceConfig::enableFirstBattleWinMultiplier)
        .Field("firstBattleWinMultiplier", &ExperienceConfig::firstBattleWinMultiplier)
        .Field("multipliedRewardResetTimeSpans", &ExperienceConfig::multipliedRewardResetTimeSpans)
        .Field("applicableArtifactsIds", &ExperienceConfig::applicableArtifactsIds);
}

const std::vector<engine::TimeSpan>& ExperienceConfig::MultipliedRewardResetTimeSpans() const {
    // The cache is mutable because a const method fills it. It stays empty until a whole list has
    // been parsed.
    if (!parsedResetTimeSpans) {
        if (multipliedRewardResetTimeSpans.empty()) {
            throw ProgressionException("multipliedRewardResetTimeSpans is empty");
        }
        // Collected in a local list, so a bad text that throws midway leaves the cache unset and
        // the next call starts again.
        std::vector<engine::TimeSpan> spans;
        for (const std::string& text : multipliedRewardResetTimeSpans) {
            const auto span = engine::TimeSpan::Parse(text);
            if (!span) {
                throw engine::FormatException("String '" + text +
                                              "' was not recognized as a valid TimeSpan.");
            }
            spans.push_back(*span);
        }
        // The config may list the times in any order: "18:00:00", "6:00:00" is returned as 6:00,
        // 18:00. Equal times are kept twice.
        std::ranges::sort(spans);
        parsedResetTimeSpans = std::move(spans);
    }
    return *parsedResetTimeSpans;
}

}  // namespace game::meta
