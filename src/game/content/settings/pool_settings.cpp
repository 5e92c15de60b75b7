/*
 * Reads reward pools and their lines from settings documents, and checks them. Reading does not
 * run the checks: ValidateDropSize and ValidateItems have to be called on a pool, and they throw
 * at the first problem found. Accessors guard the texts that must be present, treating an empty
 * one as unset. The two drop sizes are optional numbers in which -1 means unlimited, and the
 * comparisons below rely on how an empty optional compares.
 */
#include "game/content/settings/pool_settings.h"

#include <fmt/format.h>

#include "engine/core/describe.h"
#include "engine/core/random.h"

namespace game::content {

void RewardItem::Describe(engine::Schema<RewardItem>& schema) {
    schema.Field("ProbabilityId", &RewardItem::id)
        .Field("Type", &RewardItem::type)
        .Field("Field", &RewardItem::field)
        .Field("Probability", &RewardItem::defaultProbability)
        .Field("probability_up", &RewardItem::probabilityIncrease)
        .Field("AvailableAmount", &RewardItem::defaultAvailableAmount)
        .Field("ValueMin", &RewardItem::valueMin, AmountLimits)
        .Field("ValueMax", &RewardItem::valueMax, AmountLimits)
        .Field("Weight", &RewardItem::weight)
        .Field("RankMin", &RewardItem::rankMin)
        .Field("RankMax", &RewardItem::rankMax);
}

void RewardItem::ValidateId() const {
    // The message can't say which line is at fault, since the id that would name it is the thing
    // that is missing.
    if (!IsIdValid()) {
        throw ExternalSettingsException("Invalid id");
    }
}

const std::string& RewardItem::Type() const {
    if (type.empty()) {
        throw ExternalSettingsException(ParameterNotSetMessage(id, "Type"));
    }
    return type;
}

const std::string& RewardItem::Field() const {
    if (field.empty()) {
        throw ExternalSettingsException(ParameterNotSetMessage(id, "Field"));
    }
    return field;
}

void ExternalPoolItemsConfig::Describe(engine::Schema<ExternalPoolItemsConfig>& schema) {
    schema.Field("Items", &ExternalPoolItemsConfig::items)
        .Field("Type", &ExternalPoolItemsConfig::type)
        .Field("DropSizeMin", &ExternalPoolItemsConfig::dropSizeMin)
        .Field("DropSizeMax", &ExternalPoolItemsConfig::dropSizeMax);
}

const std::string& ExternalPoolItemsConfig::Type() const {
    // A pool starts out as BASE, so this throws only after the type has been emptied or replaced
    // by an empty text.
    if (!type || type->empty()) {
        throw ExternalSettingsException(ParameterNotSetMessage(Id(), "Type"));
    }
    return *type;
}

bool ExternalPoolItemsConfig::UseDropSizeLimit() const {
    // An empty optional is unequal to -1, so an unset size counts as limited: unset and 5 gives
    // true, while -1 and 5 gives false.
    return dropSizeMin != DropSizeUnlimitedValue && dropSizeMax != DropSizeUnlimitedValue;
}

int ExternalPoolItemsConfig::GetRandomDropCount() const {
    if (!dropSizeMin) {
        throw ExternalSettingsException(fmt::format("DropSizeMin is not set for pool {}", Id()));
    }
    if (!dropSizeMax) {
        throw ExternalSettingsException(fmt::format("DropSizeMax is not set for pool {}", Id()));
    }
    // Equal sizes skip the draw because the range between them would be empty: 3 and 3 gives 3,
    // while 2 and 4 gives 2 or 3. UseDropSizeLimit is not consulted, so -1 and -1 comes back as
    // -1.
    return *dropSizeMin == *dropSizeMax ? *dropSizeMin : engine::Random().Range(*dropSizeMin, *dropSizeMax);
}

void ExternalPoolItemsConfig::ValidateDropSize() const {
    // An unset size is not equal to 0 and passes; GetRandomDropCount is what refuses it.
    if (dropSizeMin == 0 || dropSizeMax == 0) {
        throw ExternalSettingsException(fmt::format("Zero drop size set for reward pool with id {}", Id()));
    }
    // The tests for a value are needed: an empty optional compares less than any number, so
    // without them an unset size would be refused here as invalid.
    if ((dropSizeMin && *dropSizeMin < -1) || (dropSizeMax && *dropSizeMax < -1)) {
        throw ExternalSettingsException(
            fmt::format("Invalid drop size set for reward pool with id {}", Id()));
    }
    // Compared only when both are set. Equal sizes pass and give a fixed count.
    if (dropSizeMin && dropSizeMax && *dropSizeMin > *dropSizeMax) {
        throw ExternalSettingsException(fmt::format("Min drop size is greater than max. id: {}", Id()));
    }
}

void ExternalPoolItemsConfig::ValidateItems() const {
    // A missing list throws in Items(), while an empty one passes.
    for (const RewardItem& item : Items()) {
        item.ValidateId();
    }
}

void PoolItemsContainer::Describe(engine::Schema<PoolItemsContainer>& schema) {
    schema.Base<BaseExternalSettingsContainer>().Field("Lists", &PoolItemsContainer::lists);
}

void ExternalPoolConfig::Describe(engine::Schema<ExternalPoolConfig>& schema) {
    schema.Field("SkinId", &ExternalPoolConfig::skinId).Field("ListId", &ExternalPoolConfig::listId);
}

const std::string& ExternalPoolConfig::SkinId() const {
    if (skinId.empty()) {
        throw ExternalSettingsException(ParameterNotSetMessage(Id(), "SkinId"));
    }
    return skinId;
}

const std::string& ExternalPoolConfig::ListId() const {
    if (listId.empty()) {
        throw ExternalSettingsException(ParameterNotSetMessage(Id(), "ListId"));
    }
    return listId;
}

void PoolConfigContainer::Describe(engine::Schema<PoolConfigContainer>& schema) {
    schema.Base<BaseExternalSettingsContainer>().Field("Chests", &PoolConfigContainer::chests);
}

void ItemIdsContainer::Describe(engine::Schema<ItemIdsContainer>& schema) {
    schema.Base<BaseExternalSettingsContainer>().Field("Items", &ItemIdsContainer::items);
}

}  // namespace game::content
