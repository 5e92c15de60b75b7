#pragma once

#include <climits>
#include <string>
#include <vector>

#include "game/content/settings/settings_container.h"

namespace game::content {

// One line of a reward pool, as the document gives it. Its current chance and what is left of it belong to
// the player, and are kept by the reward pool by line id.
class RewardItem {
public:
    static void Describe(engine::Schema<RewardItem>& schema);

    const std::string& Id() const { return id; }
    bool IsIdValid() const { return !id.empty(); }
    void ValidateId() const;

    const std::string& Type() const;   // "ITEM", or "LIST" for another pool.
    const std::string& Field() const;  // The id of that item or pool.
    int ValueMin() const { return valueMin; }
    int ValueMax() const { return valueMax; }
    int Weight() const { return weight; }
    int RankMin() const { return rankMin; }
    int RankMax() const { return rankMax; }

    // In percent.
    int DefaultProbability() const { return defaultProbability; }
    std::optional<int> ProbabilityIncrease() const { return probabilityIncrease; }  // After each miss.
    int DefaultAvailableAmount() const { return defaultAvailableAmount; }

private:
    std::string id;
    std::string type;
    std::string field;
    int defaultProbability = 100;
    std::optional<int> probabilityIncrease;
    int defaultAvailableAmount = 1;
    int valueMin = 1;
    int valueMax = 1;
    int weight = 1;
    int rankMin = INT_MIN;
    int rankMax = INT_MAX;
};

// A reward pool. It counts as limited unless one of its two sizes is -1, so an unlimited pool must say so.
class ExternalPoolItemsConfig : public IdentifiedRecord {
public:
    static constexpr auto TypeBase = "BASE";
    static constexpr auto TypeCycle = "CYCLE";
    static constexpr auto TypeOnePass = "ONE_PASS";
    static constexpr int DropSizeUnlimitedValue = -1;

    static void Describe(engine::Schema<ExternalPoolItemsConfig>& schema);

    const std::vector<RewardItem>& Items() const { return Required(items, "Items"); }
    const std::string& Type() const;

    bool UseDropSizeLimit() const;
    std::optional<int> DropSizeMin() const { return UseDropSizeLimit() ? dropSizeMin : std::nullopt; }
    std::optional<int> DropSizeMax() const { return UseDropSizeLimit() ? dropSizeMax : std::nullopt; }
    // From the minimum up to but not including the maximum; the minimum when they are equal.
    int GetRandomDropCount() const;

    void ValidateDropSize() const;
    void ValidateItems() const;

private:
    std::optional<std::vector<RewardItem>> items;
    std::optional<std::string> type = TypeBase;
    std::optional<int> dropSizeMin;
    std::optional<int> dropSizeMax;
};

// Every reward pool, by id.
class PoolItemsContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<PoolItemsContainer>& schema);

    const auto& Lists() const { return RequiredMember(lists, "Lists", "PoolItemsContainer"); }

private:
    Table<std::string, ExternalPoolItemsConfig> lists;
};

// The rest describes chests by skin and list. No shipped document has this form.

// A chest: the skin that it shows and the pool that it draws from.
class ExternalPoolConfig : public IdentifiedRecord {
public:
    static void Describe(engine::Schema<ExternalPoolConfig>& schema);

    const std::string& SkinId() const;
    const std::string& ListId() const;

private:
    std::string skinId;
    std::string listId;
};

// The chests by id.
struct PoolConfigContainer : BaseExternalSettingsContainer {
    static void Describe(engine::Schema<PoolConfigContainer>& schema);

    engine::OrderedMap<std::string, ExternalPoolConfig> chests;
};

// A plain list of item ids.
struct ItemIdsContainer : BaseExternalSettingsContainer {
    static void Describe(engine::Schema<ItemIdsContainer>& schema);

    std::vector<std::string> items;
};

}  // namespace game::content
