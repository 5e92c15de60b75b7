#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/enum.h"
#include "game/analytics/analytics_ids.h"
#include "game/meta/rewards/content_item.h"

namespace game::meta {

// An item granted in a quantity, with the quantity.
struct CountableContentReward {
    static constexpr const char* kindName = "game::meta::CountableContentReward";

    // An item of the content database, shared with it and every reward that lists it.
    std::shared_ptr<ICountableContentItem> item;
    int count = 0;

    const IContentItem& ContentItem() const { return *item; }
    std::string FormattedRewardString() const { return item->GetFormattedRewardString(count); }
    void ApplyPrize(analytics::EventSourceTypes eventSource) const { item->ApplyPrize(count, eventSource); }
};

// An item granted once.
struct UncountableContentReward {
    static constexpr const char* kindName = "game::meta::UncountableContentReward";

    // An item of the content database, shared with it and every reward that lists it.
    std::shared_ptr<IUncountableContentItem> item;

    const IContentItem& ContentItem() const { return *item; }
    std::string FormattedRewardString() const { return item->GetFormattedRewardString(); }
    void ApplyPrize(analytics::EventSourceTypes eventSource) const { item->ApplyPrize(eventSource); }
};

// A chest and what it holds, drawn from its pool the first time it is asked for and then kept, so that what
// the popup shows is what applying grants. Copies of the entry share the draw.
class ChestContentReward {
public:
    static constexpr const char* kindName = "game::meta::ChestContentReward";

    explicit ChestContentReward(std::shared_ptr<IChestContentItem> item) : item(std::move(item)) {}

    const IContentItem& ContentItem() const { return *item; }
    const IChestContentItem& Chest() const { return *item; }
    std::string FormattedRewardString() const { return item->GetFormattedRewardString(); }
    void ApplyPrize(analytics::EventSourceTypes eventSource) const;
    const std::shared_ptr<Reward>& GetReward() const;

private:
    // What the chest drew: no reward until the first request, then kept for the chest's popup too.
    struct Draw {
        std::shared_ptr<Reward> reward;
    };

    // An item of the content database, shared with it and every reward that lists it.
    std::shared_ptr<IChestContentItem> item;
    // Shared by the entry's copies, so that each shows and grants the one draw.
    std::shared_ptr<Draw> draw = std::make_shared<Draw>();
};

// The entry that lists the item: counted, once, or as a chest; none for an item of another kind.
std::optional<ContentReward> EntryOf(const std::shared_ptr<IContentItem>& item, int count);
const IContentItem& ItemOf(const ContentReward& entry);
std::string FormattedRewardString(const ContentReward& entry);
// The qualified name of the entry's kind, for error messages.
std::string KindName(const ContentReward& entry);

// An ordered list of content items with their quantities, built once and applied once. It is always held by
// shared_ptr, because its identity is shared: whoever grants it applies it once the popup that shows it has
// closed, and the two hold the one reward until then, as a chest's popup and the chest's entry hold its draw.
class Reward {
public:
    enum class Action { None, AddItem, SortItems, ApplyPrizes };
    BOOST_DESCRIBE_NESTED_ENUM(Action, None, AddItem, SortItems, ApplyPrizes)

    const std::vector<ContentReward>& Items() const { return items; }
    int ItemsCount() const { return static_cast<int>(items.size()); }
    bool IsEmpty() const { return items.empty(); }

    // An item already listed gains the count if countable, and is otherwise listed once.
    // These three throw ContentException once the prizes are applied.
    void AddItem(const std::shared_ptr<IContentItem>& item, int count);
    // Lists an entry of another reward as it stands, so that a chest keeps what it drew.
    void AddEntry(ContentReward entry);
    void SortItems();  // Highest sort priority first.
    void ApplyPrizes(analytics::EventSourceTypes eventSource);

private:
    void RequireOpen(Action action) const;

    std::vector<ContentReward> items;
    bool prizesAlreadyApplied = false;
};

}  // namespace game::meta
