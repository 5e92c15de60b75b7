/*
 * Binds the scripted opponents of battles to their document keys and finds one by battle number. A
 * look-up takes two steps: IndexByLevel walks the list and maps battle numbers to list positions,
 * then GetOverrideByLevel follows the position back into the list. The index is built anew for
 * each look-up, so it cannot fall out of step with the list, at the price of a full walk.
 */
#include "game/content/settings/matchmaking_settings.h"

#include <fmt/format.h>

#include "engine/core/describe.h"

namespace game::content {

void MatchmakingLevelOverride::Describe(engine::Schema<MatchmakingLevelOverride>& schema) {
    schema.Field("Battle", &MatchmakingLevelOverride::battle)
        .Field("TankId", &MatchmakingLevelOverride::tankId)
        .Field("AiLevel", &MatchmakingLevelOverride::aiLevel)
        .Field("ShipLevel", &MatchmakingLevelOverride::shipLevel)
        .Field("HpMultiplier", &MatchmakingLevelOverride::health)
        .Field("DamageMultiplier", &MatchmakingLevelOverride::damage)
        .Field("ArmorMultiplier", &MatchmakingLevelOverride::armor)
        .Field("Power", &MatchmakingLevelOverride::power)
        .Field("WeaponIds", &MatchmakingLevelOverride::weaponIds);
}

// Reads through the accessors, so a record that lacks one of the printed numbers or the weapon
// list throws instead of leaving a gap.
std::string MatchmakingLevelOverride::ToString() const {
    return fmt::format("{}: {}, {}: {}, ", "Level", Level(), "OverrideTankId", OverrideTankId()) +
           fmt::format("{}: {}, {}: {}, ", "AiLevel", AiLevel(), "HealthMultiplier", HealthMultiplier()) +
           fmt::format("{}: {}, {}: {}, ", "DamageMultiplier", DamageMultiplier(), "ArmorMultiplier",
                       ArmorMultiplier()) +
           fmt::format("{}: {}, {}: {}", "Power", Power(), "WeaponIds", fmt::join(WeaponIds(), ","));
}

void MatchmakingLevelOverridesContainer::Describe(
    engine::Schema<MatchmakingLevelOverridesContainer>& schema) {
    schema.Base<BaseExternalSettingsContainer>().Field("Configs",
                                                       &MatchmakingLevelOverridesContainer::configs);
}

engine::OrderedMap<int, std::size_t> MatchmakingLevelOverridesContainer::IndexByLevel() const {
    if (!configs) {
        throw std::invalid_argument("The matchmaking level overrides have no \"Configs\"");
    }
    engine::OrderedMap<int, std::size_t> index;
    for (std::size_t i = 0; i < configs->size(); ++i) {
        // Throws when the battle number is already taken. Battles 1, 2 and 5, in that list order,
        // map to positions 0, 1 and 2.
        index.Add((*configs)[i].Level(), i);
    }
    return index;
}

const MatchmakingLevelOverride& MatchmakingLevelOverridesContainer::GetOverrideByLevel(int level) const {
    const engine::OrderedMap<int, std::size_t> index = IndexByLevel();
    // Null means that no entry names this battle. The reference returned below points into the
    // list, not into the local index, so it stays usable after the call.
    if (const std::size_t* found = index.Find(level)) {
        return (*configs)[*found];
    }
    throw ExternalSettingsException(fmt::format("No override exists for level {}", level));
}

}  // namespace game::content
