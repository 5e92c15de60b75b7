/*
 * Turns authored battle settings into choices: the coins a result pays, the level to play and the
 * vehicles of a wave. The Describe methods bind fields to names in a schema, and the other config
 * methods only read those fields. GetRarityOrderedTankIds builds a wave by calling GetTankId once
 * per enemy, which narrows the pool by what was already picked and hands it to GetRandomWeightedId
 * for the draw. The custom vehicle methods go straight to that draw.
 */
#include "game/battle/level/level_configs.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/enum.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/meta/garage/tanks_service.h"
#include "game/services/cached_services.h"

namespace game::level {

GameModeException::GameModeException(GameMode targetMode, const std::string& message)
    : runtime_error(engine::EnumName(targetMode) + ": " + message) {}

void CommonModeConfig::Describe(engine::Schema<CommonModeConfig>& schema) {
    schema.Field("unlockMedalsCount", &CommonModeConfig::unlockMedalsCount)
        .Field("winSoftCurrencyBonusMin", &CommonModeConfig::winSoftCurrencyBonusMin)
        .Field("winSoftCurrencyBonusMax", &CommonModeConfig::winSoftCurrencyBonusMax)
        .Field("loseSoftCurrencyBonusMin", &CommonModeConfig::loseSoftCurrencyBonusMin)
        .Field("loseSoftCurrencyBonusMax", &CommonModeConfig::loseSoftCurrencyBonusMax);
}

namespace {

// From the minimum up to, not including, the maximum; the minimum when the two meet.
int DrawBonus(int min, int max) {
    // A maximum below the minimum also gives the minimum: 20 and 10 pay 20, while 10 and 15 pay 10
    // to 14.
    return max > min ? engine::Random().Range(min, max) : min;
}

}  // namespace

int CommonModeConfig::TryGetSoftCurrencyBonus(LevelResultType levelResult) const {
    switch (levelResult) {
        case LevelResultType::Success:
            return DrawBonus(winSoftCurrencyBonusMin, winSoftCurrencyBonusMax);
        case LevelResultType::Fail:
        case LevelResultType::Draw:
            return DrawBonus(loseSoftCurrencyBonusMin, loseSoftCurrencyBonusMax);
        case LevelResultType::Exit:
            return 0;
        default:
            // A result without a case above stops the payout with an exception instead of quietly
            // paying nothing.
            throw GameModeException(GameMode::Common, engine::Format("Unexpected level result passed: {0}",
                                                                     engine::EnumName(levelResult)));
    }
}

void CommonLevelConfig::Describe(engine::Schema<CommonLevelConfig>& schema) {
    schema.Field("successResultSoftCurrencyBonus", &CommonLevelConfig::successResultSoftCurrencyBonus)
        .Field("failResultSoftCurrencyBonus", &CommonLevelConfig::failResultSoftCurrencyBonus)
        .Field("drawResultSoftCurrencyBonus", &CommonLevelConfig::drawResultSoftCurrencyBonus)
        .Field("exitResultSoftCurrencyBonus", &CommonLevelConfig::exitResultSoftCurrencyBonus)
        .Field("currencyApplicableArtifactsIds", &CommonLevelConfig::currencyApplicableArtifactsIds);
}

void LevelConfig::Describe(engine::Schema<LevelConfig>& schema) {
    schema.Field("levelNumber", &LevelConfig::levelNumber)
        .Field("leftTankPosition", &LevelConfig::leftTankPosition)
        .Field("rightTankPosition", &LevelConfig::rightTankPosition);
}

void LevelSequenceConfig::Describe(engine::Schema<LevelSequenceConfig>& schema) {
    schema.Field("tutorialLevelConfigs", &LevelSequenceConfig::tutorialLevelConfigs)
        .Field("levelConfigs", &LevelSequenceConfig::levelConfigs);
}

// Expects a count of zero or more, as it serves as an index. The returned reference points into
// this config's own lists.
const LevelConfig& LevelSequenceConfig::GetCurrentLevelConfig(int playedBattlesCount) const {
    const int tutorials = static_cast<int>(tutorialLevelConfigs.size());
    if (playedBattlesCount < tutorials) {
        return tutorialLevelConfigs[playedBattlesCount];
    }
    // Without this test an empty list would make the remainder below divide by zero.
    if (levelConfigs.empty()) {
        throw std::out_of_range("The level sequence lists no levels");
    }
    // With 2 tutorial levels and 3 others, a count of 2 gives index 0, 4 gives index 2, and 5 goes
    // back to 0.
    return levelConfigs[(playedBattlesCount - tutorials) % static_cast<int>(levelConfigs.size())];
}

void VehiclePoolConfig::Describe(engine::Schema<VehiclePoolConfig>& schema) {
    // These names start with a capital, unlike those of the other schemas here, so they can't be
    // inferred from the members' spelling.
    schema.Field("HorizontalGroupId", &VehiclePoolConfig::horizontalGroupId)
        .Field("Id", &VehiclePoolConfig::id)
        .Field("Probability", &VehiclePoolConfig::probability);
}

void WaveConfig::Describe(engine::Schema<WaveConfig>& schema) {
    schema.Field("vehicleType", &WaveConfig::vehicleType)
        .Field("enemiesCount", &WaveConfig::enemiesCount)
        .Field("powerReductionFactor", &WaveConfig::powerReductionFactor)
        .Field("aiDifficultyRange", &WaveConfig::aiDifficultyRange)
        .Field("enemiesPool", &WaveConfig::enemiesPool);
}

namespace {

// Epic and legendary form one group, so an epic vehicle in a wave also keeps out a legendary one.
bool IsHighRarity(TankRarity rarity) {
    return rarity == TankRarity::Epic || rarity == TankRarity::Legendary;
}

}  // namespace

// Walks the pool with a running sum and takes the first entry whose sum reaches the draw. Weights
// 1, 3 and 6 total 10; a draw of 3.5 passes the first sum, 1, and stops at the second, 4.
std::string WaveConfig::GetRandomWeightedId(const std::vector<VehiclePoolConfig>& pool) {
    if (pool.empty()) {
        throw std::invalid_argument("pool: Value cannot be an empty pool.");
    }
    float total = 0;
    for (const VehiclePoolConfig& entry : pool) {
        total += entry.probability;
    }
    const float draw = engine::Random().Range(0.f, total);
    float sum = 0;
    // Adding in the same order as above brings the last sum up to the total, so a draw at the very
    // top still finds an entry.
    for (const VehiclePoolConfig& entry : pool) {
        sum += entry.probability;
        // The weight test keeps out an entry of weight 0 that comes first when the draw is exactly
        // 0.
        if (draw <= sum && entry.probability > 0) {
            return entry.id;
        }
    }
    // Reached when every weight is 0, because the loop then passes over each entry.
    throw std::invalid_argument("Pool length and probabilities must be greater than 0");
}

// Takes the pool by value because it erases from it; the caller's pool stays whole for the next
// pick. The first pick of a wave is unrestricted.
std::string WaveConfig::GetTankId(std::vector<VehiclePoolConfig> pool, const std::vector<std::string>& chosen,
                                  const RarityOf& rarityOf) const {
    if (!chosen.empty()) {
        const bool hasHighRarity =
            std::ranges::any_of(chosen, [&](const std::string& id) { return IsHighRarity(rarityOf(id)); });
        std::erase_if(pool, [&](const VehiclePoolConfig& entry) {
            // In a wave of 4, a vehicle already picked three times leaves the pool, so the fourth
            // has to be another.
            const bool almostFullWave = std::ranges::count(chosen, entry.id) >= enemiesCount - 1;
            return almostFullWave || (hasHighRarity && IsHighRarity(rarityOf(entry.id)));
        });
    }
    // The filter can erase every entry, as with a pool of one vehicle and a wave of two, and the
    // draw then throws.
    return GetRandomWeightedId(pool);
}

std::vector<std::string> WaveConfig::GetRarityOrderedTankIds(std::vector<std::string>& excludeIds,
                                                             const RarityOf& rarityOf) const {
    const RarityOf rarity = rarityOf ? rarityOf : RarityOf([](const std::string& id) {
        return services::CachedServices::Tanks()->GetTankConfig(id)->Rarity();
    });
    std::vector<VehiclePoolConfig> pool;
    // Filtered once for all the picks, and before excludeIds is overwritten below.
    std::ranges::copy_if(enemiesPool, std::back_inserter(pool), [&](const VehiclePoolConfig& entry) {
        return std::ranges::find(excludeIds, entry.id) == excludeIds.end();
    });
    std::vector<std::string> chosen;
    for (int i = 0; i < enemiesCount; ++i) {
        chosen.push_back(GetTankId(pool, chosen, rarity));
    }
    // Stored in pick order with repeats. The assignment waits until the whole wave is drawn, so a
    // throw during the picks leaves the caller's list as it was.
    excludeIds = chosen;
    // Compares the enum's numeric values, so the result depends on the order in which TankRarity
    // lists them. Vehicles of equal rarity keep their pick order.
    std::ranges::stable_sort(chosen, {}, [&](const std::string& id) { return static_cast<int>(rarity(id)); });
    return chosen;
}

// Each draw uses the full pool, so one vehicle may fill the wave and rarity sets no limit. A count
// of 0 gives an empty list without looking at the pool.
std::vector<std::string> WaveConfig::GetCustomVehicleIds() const {
    std::vector<std::string> ids;
    for (int i = 0; i < enemiesCount; ++i) {
        ids.push_back(GetRandomWeightedId(enemiesPool));
    }
    return ids;
}

std::string WaveConfig::GetCustomVehicleId() const {
    return GetRandomWeightedId(enemiesPool);
}

}  // namespace game::level
