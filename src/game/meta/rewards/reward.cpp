/*
 * Lists content items as typed entries (counted, single or chest) and grants them in list order.
 * An item picks its own entry kind through EntryOf, and the free functions look into an entry with
 * std::visit, so callers need not know the kind. Chest entries get their contents from the content
 * service on first use. Adding and sorting must come before ApplyPrizes, which closes the list for
 * good.
 */
#include "game/meta/rewards/reward.h"

#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/text.h"
#include "game/analytics/analytics_ids.h"
#include "game/meta/rewards/content_service.h"
#include "game/services/cached_services.h"

namespace game::meta {

// The draw is stored only after the service returns, so a call that throws leaves it empty and the
// next one tries again. The method can be const because it changes the shared Draw, not the entry.
const std::shared_ptr<Reward>& ChestContentReward::GetReward() const {
    if (!draw->reward) {
        draw->reward = services::CachedServices::Content()->GetPoolReward(item->ChestId());
    }
    return draw->reward;
}

// Draws the contents now if nothing has asked for them yet.
void ChestContentReward::ApplyPrize(analytics::EventSourceTypes eventSource) const {
    item->ApplyPrize(*GetReward(), eventSource);
}

// An item that overrides nothing lands here, and AddItem then refuses it.
std::optional<ContentReward> IContentItem::EntryOf(const std::shared_ptr<IContentItem>&, int) {
    return std::nullopt;
}

// Each kind holds the item through the interface it is granted by; the aliasing pointer shares `self`'s
// ownership.
std::optional<ContentReward> ICountableContentItem::EntryOf(const std::shared_ptr<IContentItem>& self,
                                                            int count) {
    // `self` must own this very item, or the entry would keep another object alive while pointing
    // at this one.
    return CountableContentReward{std::shared_ptr<ICountableContentItem>(self, this), count};
}

std::optional<ContentReward> IUncountableContentItem::EntryOf(const std::shared_ptr<IContentItem>& self,
                                                              int) {
    return UncountableContentReward{std::shared_ptr<IUncountableContentItem>(self, this)};
}

std::optional<ContentReward> IChestContentItem::EntryOf(const std::shared_ptr<IContentItem>& self, int) {
    return ChestContentReward(std::shared_ptr<IChestContentItem>(self, this));
}

std::optional<ContentReward> EntryOf(const std::shared_ptr<IContentItem>& item, int count) {
    if (!item) {
        return std::nullopt;
    }
    return item->EntryOf(item, count);
}

const IContentItem& ItemOf(const ContentReward& entry) {
    return std::visit([](const auto& kind) -> const IContentItem& { return kind.ContentItem(); }, entry);
}

std::string FormattedRewardString(const ContentReward& entry) {
    return std::visit([](const auto& kind) { return kind.FormattedRewardString(); }, entry);
}

std::string KindName(const ContentReward& entry) {
    return std::visit([](const auto& kind) { return std::string(kind.kindName); }, entry);
}

void Reward::RequireOpen(Action action) const {
    if (prizesAlreadyApplied) {
        throw ContentException(engine::Format(
            "Reward prizes have been already applied. Can't complete action: {0}", engine::EnumName(action)));
    }
}

// Items match by address, not by name. With 30 listed, adding 20 leaves one entry of 50, and the
// sum saturates instead of overflowing. Adding a listed single item or chest again changes
// nothing. Null matches no entry and ends in the exception.
void Reward::AddItem(const std::shared_ptr<IContentItem>& item, int count) {
    RequireOpen(Action::AddItem);
    for (ContentReward& entry : items) {
        if (&ItemOf(entry) == item.get()) {
            if (auto* countable = std::get_if<CountableContentReward>(&entry)) {
                countable->count = engine::SaturatingAdd(countable->count, count);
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

// Never merges, unlike AddItem, so an item can end up listed twice.
void Reward::AddEntry(ContentReward entry) {
    RequireOpen(Action::AddItem);
    items.push_back(std::move(entry));
}

void Reward::SortItems() {
    RequireOpen(Action::SortItems);
    // Stable, so entries of equal priority keep the order in which they were added.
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
