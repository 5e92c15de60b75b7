#include "game/meta/rewards/reward.h"

#include <algorithm>

#include "engine/core/text.h"
#include "game/analytics/analytics_ids.h"
#include "game/meta/rewards/content_service.h"
#include "game/services/cached_services.h"

namespace game::meta {

namespace {

const char* ActionName(Reward::Action action) {
    switch (action) {
        case Reward::Action::AddItem:
            return "AddItem";
        case Reward::Action::SortItems:
            return "SortItems";
        case Reward::Action::ApplyPrizes:
            return "ApplyPrizes";
        default:
            return "None";
    }
}

}  // namespace

std::string CountableContentReward::FormattedRewardString() const {
    return item->GetFormattedRewardString(count);
}
void CountableContentReward::ApplyPrize(analytics::EventSourceTypes eventSource) {
    item->ApplyPrize(count, eventSource);
}

std::string UncountableContentReward::FormattedRewardString() const {
    return item->GetFormattedRewardString();
}
void UncountableContentReward::ApplyPrize(analytics::EventSourceTypes eventSource) {
    item->ApplyPrize(eventSource);
}

std::string ChestContentReward::FormattedRewardString() const {
    return item->GetFormattedRewardString();
}

Reward& ChestContentReward::GetReward() {
    if (!reward) {
        reward = services::CachedServices::Content()->GetPoolReward(item->ChestId());
    }
    return *reward;
}

void ChestContentReward::ApplyPrize(analytics::EventSourceTypes eventSource) {
    item->ApplyPrize(GetReward(), eventSource);
}

void Reward::RequireOpen(Action action) const {
    if (prizesAlreadyApplied) {
        throw ContentException(engine::Format(
            "Reward prizes have been already applied. Can't complete action: {0}", ActionName(action)));
    }
}

void Reward::AddItem(const std::shared_ptr<IContentItem>& item, int count) {
    RequireOpen(Action::AddItem);
    for (const auto& entry : items) {
        if (&entry->ContentItem() == item.get()) {
            if (auto* countable = dynamic_cast<CountableContentReward*>(entry.get())) {
                countable->SetCount(countable->Count() + count);
            }
            return;
        }
    }
    if (auto countable = std::dynamic_pointer_cast<ICountableContentItem>(item)) {
        items.push_back(std::make_shared<CountableContentReward>(std::move(countable), count));
    } else if (auto uncountable = std::dynamic_pointer_cast<IUncountableContentItem>(item)) {
        items.push_back(std::make_shared<UncountableContentReward>(std::move(uncountable)));
    } else if (auto chest = std::dynamic_pointer_cast<IChestContentItem>(item)) {
        items.push_back(std::make_shared<ChestContentReward>(std::move(chest)));
    } else {
        throw ContentException(engine::Format("Unknown item type {0}", item ? item->Name() : "null"));
    }
}

void Reward::AddEntry(std::shared_ptr<IContentReward> entry) {
    RequireOpen(Action::AddItem);
    items.push_back(std::move(entry));
}

void Reward::SortItems() {
    RequireOpen(Action::SortItems);
    std::ranges::stable_sort(items, [](const auto& a, const auto& b) {
        return a->ContentItem().SortPriority() > b->ContentItem().SortPriority();
    });
}

void Reward::ApplyPrizes(analytics::EventSourceTypes eventSource) {
    RequireOpen(Action::ApplyPrizes);
    // Marked first, so that a prize that fails halfway cannot be granted a second time.
    prizesAlreadyApplied = true;
    for (const auto& entry : items) {
        entry->ApplyPrize(eventSource);
    }
}

}  // namespace game::meta
