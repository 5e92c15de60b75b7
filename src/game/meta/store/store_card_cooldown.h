#pragma once

#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/schema_fwd.h"

namespace game::meta {

class StorePrefs;

// How long a card stays locked after a purchase: a short while, or long once bought so often in a day.
struct StoreCardCooldownConfig {
    static void Describe(engine::Schema<StoreCardCooldownConfig>& schema);

    int cooldownMinutes = 10;
    int cooldownHours = 12;
    int maxCountPerDay = 3;
};

// The rest of one store entry after its purchases, read from what the store prefs keep of it (its last use
// and the day's count). The card locks and unlocks by it, and the store's badges leave out an entry while
// it rests. Times are local.
class StoreItemCooldown {
public:
    StoreItemCooldown(const StorePrefs& prefs, std::string storeId, const StoreCardCooldownConfig& config)
        : prefs(prefs), storeId(std::move(storeId)), config(config) {}

    std::optional<engine::DateTime> LastUsage() const;
    bool IsReachedMaxUsagesPerDay() const;
    // False while no use is stored.
    bool IsExpired() const;
    // When the stored rest ends; none while no use is stored.
    std::optional<engine::DateTime> End() const;
    // A use is stored and its rest has not run out.
    bool IsRunning() const { return LastUsage() && !IsExpired(); }

private:
    const StorePrefs& prefs;
    std::string storeId;
    const StoreCardCooldownConfig& config;
};

}  // namespace game::meta
