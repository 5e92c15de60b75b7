#include "game/meta/rewards/reward.h"

#include <algorithm>
#include <boost/core/demangle.hpp>
#include <typeinfo>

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

const std::shared_ptr<Reward>& ChestContentReward::GetReward() const {
    if (!*drawn) {
        *drawn = services::CachedServices::Content()->GetPoolReward(item->ChestId());
    }
    return *drawn;
}

void ChestContentReward::ApplyPrize(analytics::EventSourceTypes eventSource) const {
    item->ApplyPrize(*GetReward(), eventSource);
}

std::optional<ContentReward> EntryOf(const std::shared_ptr<IContentItem>& item, int count) {
    if (auto countable = std::dynamic_pointer_cast<ICountableContentItem>(item)) {
        return CountableContentReward{std::move(countable), count};
    }
    if (auto uncountable = std::dynamic_pointer_cast<IUncountableContentItem>(item)) {
        return UncountableContentReward{std::move(uncountable)};
    }
    if (auto chest = std::dynamic_pointer_cast<IChestContentItem>(item)) {
        return ChestContentReward(std::move(chest));
    }
    return std::nullopt;
}

const IContentItem& ItemOf(const ContentReward& entry) {
    return std::visit([](const auto& kind) -> const IContentItem& { return kind.ContentItem(); }, entry);
}

std::string FormattedRewardString(const ContentReward& entry) {
    return std::visit([](const auto& kind) { return kind.FormattedRewardString(); }, entry);
}

std::string KindName(const ContentReward& entry) {
    return std::visit([](const auto& kind) { return boost::core::demangle(typeid(kind).name()); }, entry);
}

void Reward::RequireOpen(Action action) const {
    if (prizesAlreadyApplied) {
        throw ContentException(engine::Format(
            "Reward prizes have been already applied. Can't complete action: {0}", ActionName(action)));
    }
}

void Reward::AddItem(const std::shared_ptr<IContentItem>& item, int count) {
    RequireOpen(Action::AddItem);
    for (ContentReward& entry : items) {
        if (&ItemOf(entry) == item.get()) {
            if (auto* countable = std::get_if<CountableContentReward>(&entry)) {
                countable->count += count;
            }
            return;
        }
    }
    std::optional<ContentReward> entry = EntryOf(item, count);
    if (!entry) {
        throw ContentException(engine::Format("Unknown item type {0}", item ? item->Name() : "null"));
    }
    items.push_back(std::move(*entry));
}

void Reward::AddEntry(ContentReward entry) {
    RequireOpen(Action::AddItem);
    items.push_back(std::move(entry));
}

void Reward::SortItems() {
    RequireOpen(Action::SortItems);
    std::ranges::stable_sort(items, [](const ContentReward& a, const ContentReward& b) {
        return ItemOf(a).SortPriority() > ItemOf(b).SortPriority();
    });
}

void Reward::ApplyPrizes(analytics::EventSourceTypes eventSource) {
    RequireOpen(Action::ApplyPrizes);
    // Marked first, so that a prize that fails halfway cannot be granted a second time.
    prizesAlreadyApplied = true;
    for (const ContentReward& entry : items) {
        std::visit([eventSource](const auto& kind) { kind.ApplyPrize(eventSource); }, entry);
    }
}

}  // namespace game::meta
