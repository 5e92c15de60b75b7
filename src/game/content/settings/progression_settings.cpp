/*
 * Reads the levels of the progression road and the endless loop after them, and answers questions
 * about the road as a whole. The level list and the loop are both optional when read, and their
 * absence shows up as an exception at the first use. Levels are identified by their position in
 * the list, so reordering the document changes their numbers and the ids that GetProgressConfig
 * builds from them.
 */
#include "game/content/settings/progression_settings.h"

#include <fmt/format.h>

#include <algorithm>
#include <ranges>

#include "engine/core/describe.h"

namespace game::content {
namespace {

constexpr auto ContainerName = "ProgressionSettingsContainer";

}  // namespace

void ExternalProgressConfig::Describe(engine::Schema<ExternalProgressConfig>& schema) {
    schema.Field("Exp", &ExternalProgressConfig::medals)
        .Field("Rank", &ExternalProgressConfig::rank)
        .Field("Name", &ExternalProgressConfig::rewardId)
        .Field("Count", &ExternalProgressConfig::rewardCount, AmountLimits);
}

void ExternalEndlessConfig::Describe(engine::Schema<ExternalEndlessConfig>& schema) {
    schema.Field("Exp", &ExternalEndlessConfig::medals)
        .Field("MaxCounter", &ExternalEndlessConfig::maxCounter)
        .Field("Name", &ExternalEndlessConfig::rewardId)
        .Field("Count", &ExternalEndlessConfig::rewardCount, AmountLimits)
        .Field("Enabled", &ExternalEndlessConfig::enabled)
        .Field("MaxExp", &ExternalEndlessConfig::maxMedals);
}

void ProgressionSettingsContainer::Describe(engine::Schema<ProgressionSettingsContainer>& schema) {
    schema.Base<BaseExternalSettingsContainer>()
        .Field(ConfigsJsonKey, &ProgressionSettingsContainer::configs)
        .Field(EndlessConfigJsonKey, &ProgressionSettingsContainer::endlessConfig);
}

const std::vector<ExternalProgressConfig>& ProgressionSettingsContainer::Configs() const {
    return RequiredMember(configs, ConfigsJsonKey, ContainerName);
}

void ProgressionSettingsContainer::RequireLevels() const {
    // Tells two failures apart: a missing list already throws inside Configs(), and a list without
    // entries throws below.
    if (Configs().empty()) {
        throw ExternalSettingsException("No progression configs found");
    }
}

int ProgressionSettingsContainer::MaxLevel() const {
    // Called for their exceptions alone. The order decides which error is reported: missing levels
    // first, then a missing endless config, then an empty list. A road without an endless config
    // therefore has no maximum level.
    Configs();
    EndlessConfig();
    RequireLevels();
    // The index of the last level: 10 entries give 9.
    return static_cast<int>(Configs().size()) - 1;
}

int ProgressionSettingsContainer::MaxRank() const {
    // Must come first, as std::ranges::max is undefined on an empty range.
    RequireLevels();
    // Takes the maximum rather than the last entry, so ranks need not be sorted: 1, 3, 2 gives 3.
    // An entry without a rank throws.
    return std::ranges::max(Configs() | std::views::transform(&ExternalProgressConfig::LevelRank));
}

int ProgressionSettingsContainer::MaxMedalsCount() const {
    const std::vector<ExternalProgressConfig>& levels = Configs();
    if (levels.empty()) {
        return 0;
    }
    return std::ranges::max(levels | std::views::transform(&ExternalProgressConfig::MedalsCountForNextLevel));
}

const ExternalProgressConfig& ProgressionSettingsContainer::GetProgressConfig(int index) const {
    const std::vector<ExternalProgressConfig>& levels = Configs();
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        throw ExternalSettingsException(fmt::format("Index {} was out of range", index));
    }
    const ExternalProgressConfig& level = levels[static_cast<std::size_t>(index)];
    // The id is written into the stored level on access, so a level that was not fetched this way
    // has not been given one here. Three digits are a minimum width: 12 becomes "012" and 1000
    // stays "1000", each followed by the reward id.
    level.SetId(fmt::format("{:03}{}", index, level.RewardId()));
    if (!level.IsIdValid()) {
        throw ExternalSettingsException("Invalid id ");
    }
    return level;
}

const ExternalEndlessConfig& ProgressionSettingsContainer::EndlessConfig() const {
    return RequiredMember(endlessConfig, EndlessConfigJsonKey, ContainerName);
}

}  // namespace game::content
