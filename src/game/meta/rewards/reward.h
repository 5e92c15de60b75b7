#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/analytics/analytics_ids.h"
#include "game/meta/rewards/content_item.h"

namespace game::meta {

// One entry of a reward.
class IContentReward {
public:
    virtual ~IContentReward() = default;
    virtual const IContentItem& ContentItem() const = 0;
    virtual std::string FormattedRewardString() const = 0;
    virtual void ApplyPrize(analytics::EventSourceTypes eventSource) = 0;
};

class CountableContentReward final : public IContentReward {
public:
    CountableContentReward(std::shared_ptr<ICountableContentItem> item, int count)
        : item(std::move(item)), count(count) {}

    const IContentItem& ContentItem() const override { return *item; }
    std::string FormattedRewardString() const override;
    void ApplyPrize(analytics::EventSourceTypes eventSource) override;
    int Count() const { return count; }
    void SetCount(int value) { count = value; }

private:
    std::shared_ptr<ICountableContentItem> item;
    int count;
};

class UncountableContentReward final : public IContentReward {
public:
    explicit UncountableContentReward(std::shared_ptr<IUncountableContentItem> item)
        : item(std::move(item)) {}

    const IContentItem& ContentItem() const override { return *item; }
    std::string FormattedRewardString() const override;
    void ApplyPrize(analytics::EventSourceTypes eventSource) override;

private:
    std::shared_ptr<IUncountableContentItem> item;
};

// A chest and what it holds, drawn from its pool the first time it is asked for and then kept, so that what
// the popup shows is what applying grants.
class ChestContentReward final : public IContentReward {
public:
    explicit ChestContentReward(std::shared_ptr<IChestContentItem> item) : item(std::move(item)) {}

    const IContentItem& ContentItem() const override { return *item; }
    std::string FormattedRewardString() const override;
    void ApplyPrize(analytics::EventSourceTypes eventSource) override;
    Reward& GetReward();

private:
    std::shared_ptr<IChestContentItem> item;
    std::shared_ptr<Reward> reward;
};

// An ordered list of content items with their quantities, built once and applied once.
class Reward {
public:
    enum class Action { None, AddItem, SortItems, ApplyPrizes };

    const std::vector<std::shared_ptr<IContentReward>>& Items() const { return items; }
    int ItemsCount() const { return static_cast<int>(items.size()); }
    bool IsEmpty() const { return items.empty(); }
    bool PrizesAlreadyApplied() const { return prizesAlreadyApplied; }

    // An item already listed gains the count if countable, and is otherwise listed once.
    // These three throw ContentException once the prizes are applied.
    void AddItem(const std::shared_ptr<IContentItem>& item, int count);
    // Lists an entry of another reward as it stands, so that a chest keeps what it drew.
    void AddEntry(std::shared_ptr<IContentReward> entry);
    void SortItems();  // Highest sort priority first.
    void ApplyPrizes(analytics::EventSourceTypes eventSource);

private:
    void RequireOpen(Action action) const;

    std::vector<std::shared_ptr<IContentReward>> items;
    bool prizesAlreadyApplied = false;
};

}  // namespace game::meta
