/*
 * Works out from a stored last use and usage count whether a store entry still rests and when that
 * rest ends, with the usage count choosing between the minute and the hour length.
 */
#include "game/meta/store/store_card_cooldown.h"

#include "engine/core/clock.h"
#include "engine/scene/schema.h"
#include "game/meta/prefs/store_prefs.h"

namespace game::meta {

void StoreCardCooldownConfig::Describe(engine::Schema<StoreCardCooldownConfig>& schema) {
    schema.Field("cooldownMinutes", &StoreCardCooldownConfig::cooldownMinutes)
        .Field("cooldownHours", &StoreCardCooldownConfig::cooldownHours)
        .Field("maxCountPerDay", &StoreCardCooldownConfig::maxCountPerDay);
}

std::optional<engine::DateTime> StoreItemCooldown::LastUsage() const {
    return prefs.GetLastCooldownUsageDate(storeId);
}

bool StoreItemCooldown::IsReachedMaxUsagesPerDay() const {
    return prefs.GetCooldownUsagesPerDay(storeId) >= config.maxCountPerDay;
}

// The comparison is strict, so the rest still runs at the exact moment End names. With the default
// settings, a second use at 12:00 rests through 12:10, while a third reaches the limit of 3 and
// rests until midnight.
bool StoreItemCooldown::IsExpired() const {
    const std::optional<engine::DateTime> last = LastUsage();
    if (!last) {
        return false;
    }
    const engine::TimeSpan since = engine::Time().Now() - *last;
    return IsReachedMaxUsagesPerDay() ? since.TotalHours() > config.cooldownHours
                                      : since.TotalMinutes() > config.cooldownMinutes;
}

// Must choose between hours and minutes by the same test as IsExpired, or the end shown would
// disagree with the unlocking.
std::optional<engine::DateTime> StoreItemCooldown::End() const {
    const std::optional<engine::DateTime> last = LastUsage();
    if (!last) {
        return std::nullopt;
    }
    return IsReachedMaxUsagesPerDay() ? last->AddHours(config.cooldownHours)
                                      : last->AddMinutes(config.cooldownMinutes);
}

}  // namespace game::meta
