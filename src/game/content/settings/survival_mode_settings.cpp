/*
 * Binds the survival record's JSON names to its members and picks rewards and difficulties out of
 * their lists by position. Schedule, repair and unlock values have defaults, whereas the two lists
 * are required once something reads them. Both lookups check the range first and throw
 * ExternalSettingsException instead of reading past the end.
 */
#include "game/content/settings/survival_mode_settings.h"

#include <fmt/format.h>

#include "engine/core/describe.h"

namespace game::content {

void ExternalSurvivalModeDifficultyConfig::Describe(
    engine::Schema<ExternalSurvivalModeDifficultyConfig>& schema) {
    using C = ExternalSurvivalModeDifficultyConfig;
    // The two percent members hold whole percents, which their accessors divide by 100: a
    // WinStreakPercentMultiplier of 50 is read as 0.5. If it is absent, the accessor returns 0.2
    // undivided.
    schema.Field("TanksCount", &C::tanksCount)
        .Field("MaxStreak", &C::maxStreak)
        .Field("BaseRewardPercent", &C::baseRewardPercent)
        .Field("WinStreakPercentMultiplier", &C::winStreakPercent)
        .Field("WinReward", &C::winReward, AmountLimits)
        .Field("LooseReward", &C::looseReward, AmountLimits)
        .Field("DestroyedVehicleReward", &C::destroyedVehicleReward, AmountLimits);
}

// The document's "Name" fills the key, yet the error for a missing one calls it "Key".
void ExternalSurvivalModeRewardConfig::Describe(engine::Schema<ExternalSurvivalModeRewardConfig>& schema) {
    schema.Field("Price", &ExternalSurvivalModeRewardConfig::price, AmountLimits)
        .Field("Name", &ExternalSurvivalModeRewardConfig::key)
        .Field("Count", &ExternalSurvivalModeRewardConfig::count, AmountLimits);
}

void SurvivalModeSettingsContainer::Describe(engine::Schema<SurvivalModeSettingsContainer>& schema) {
    using C = SurvivalModeSettingsContainer;
    schema.Base<BaseExternalSettingsContainer>()
        .Field("StartHour", &C::startHour)
        .Field("CooldownHours", &C::cooldownHours)
        .Field("HoursDuration", &C::hoursDuration)
        .Field("AvailableRepairsCount", &C::availableRepairsCount)
        .Field("UnlockPrice", &C::unlockPrice, AmountLimits)
        .Field("RepairPrice", &C::repairPrice, AmountLimits)
        .Field("RepairValue", &C::repairValue)
        .Field("Rewards", &C::rewards)
        .Field("Difficulties", &C::difficulties);
}

const ExternalSurvivalModeRewardConfig& SurvivalModeSettingsContainer::GetRewardConfig(int index) const {
    const auto& all = Rewards();
    // The sign is tested before the cast to size_t below, which would turn -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(all.size())) {
        throw ExternalSettingsException(fmt::format("Index {} was out of range", index));
    }
    return all[static_cast<std::size_t>(index)];
}

const ExternalSurvivalModeDifficultyConfig& SurvivalModeSettingsContainer::GetDifficultyConfig(
    SurvivalModeDifficulty difficulty) const {
    const auto& all = RequiredMember(difficulties, "Difficulties", ClassName);
    // None has no entry, so the list starts at Easy: Easy (1) reads entry 0 and Hard (3) reads
    // entry 2. None becomes -1 and throws, as does Hard when the list holds only two entries. The
    // message gives this shifted index, not the enum's value.
    const int index = static_cast<int>(difficulty) - 1;
    if (index < 0 || index >= static_cast<int>(all.size())) {
        throw ExternalSettingsException(fmt::format("Index {} was out of range", index));
    }
    return all[static_cast<std::size_t>(index)];
}

}  // namespace game::content
