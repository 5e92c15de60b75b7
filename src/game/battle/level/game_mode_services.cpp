/*
 * Decides whether each of two game modes is open by comparing the medal count from the progression
 * service with the threshold in the mode's config asset, both read afresh on each call.
 */
#include "game/battle/level/game_mode_services.h"

#include "engine/scene/schema.h"
#include "game/battle/level/level_configs.h"
#include "game/battle/level/random_insanity/random_insanity_mode_config.h"
#include "game/meta/progression/progression_service.h"
#include "game/services/cached_services.h"

namespace game::level {

void CommonModeService::Describe(engine::Schema<CommonModeService>& schema) {
    schema.Field("config", &CommonModeService::config);
}

bool CommonModeService::IsAvailable() const {
    const int medals = UnlockMedalsCount();
    // The sign test keeps a switched-off mode closed: with a count of -1, a player with 0 medals
    // would otherwise pass, as 0 >= -1.
    return medals >= 0 && services::CachedServices::ProgressionService()->MedalsCount() >= medals;
}

int CommonModeService::UnlockMedalsCount() const {
    return config->unlockMedalsCount;
}

void RandomInsanityModeService::Describe(engine::Schema<RandomInsanityModeService>& schema) {
    schema.Field("config", &RandomInsanityModeService::config);
}

bool RandomInsanityModeService::IsAvailable() const {
    return services::CachedServices::ProgressionService()->MedalsCount() >= config->UnlockMedalsCount();
}

}  // namespace game::level
