/*
 * Creates, stacks and removes the active interface items. Show runs its steps in a fixed order:
 * refuse an alias that is already active, load and copy its template, check the type, give the
 * copy its place in the stack, initialize it, and only then list it in activeItems and start its
 * show. Hide and HideLast differ only in how they pick the item and then share HideItem, which
 * waits for the item's hide to end before Remove drops it. Searches go through ActiveItems, which
 * leaves out empty references.
 */
#include "game/services/ui/ui_item_manager.h"

#include <algorithm>

#include "engine/core/global.h"
#include "engine/scene/schema.h"
#include "framework/custom_debug.h"
#include "game/services/object_creator.h"
#include "game/services/ui/ui_exception.h"
#include "game/services/util/loggers.h"

namespace game::services {

using engine::Format;
using framework::CustomDebug;

UiItemEvents& UiEvents() {
    return engine::Global<UiItemEvents>();
}

void ItemTemplateInfo::Describe(engine::Schema<ItemTemplateInfo>& schema) {
    schema.Field("key", &ItemTemplateInfo::key).Field("resource", &ItemTemplateInfo::resource);
}

void UiItemManager::Describe(engine::Schema<UiItemManager>& schema) {
    schema.Field("startSortingOrder", &UiItemManager::startSortingOrder)
        .Field("sortingLayerName", &UiItemManager::sortingLayerName)
        .Field("activeItemsRoot", &UiItemManager::activeItemsRoot)
        .Field("sortingOrderChangeStep", &UiItemManager::sortingOrderChangeStep)
        .Field("itemTemplates", &UiItemManager::itemTemplates);
}

void UiItemManager::Initialize() const {
    for (const ItemTemplateInfo& entry : itemTemplates) {
        // Every entry counts itself once, so only a count above 1 is a repeat: keys A, B, A give 2
        // at the first A and throw. LinkOf relies on this, as it takes the first match.
        if (std::ranges::count(itemTemplates, entry.key, &ItemTemplateInfo::key) > 1) {
            throw UiException("Items container cannot has any duplicates.");
        }
    }
}

UiBaseItem& UiItemManager::Show(const std::string& alias, IUiManager::ItemCheck isOfType,
                                const IUiManager::ItemInitializer& initialize, engine::Action<> showCallback,
                                engine::Action<> shownCallback) {
    if (FindActive(alias)) {
        throw UiException("Ui item has already showing (alias: " + alias + ")");
    }
    UiBaseItem& item = CreateItem(alias);
    try {
        if (!isOfType(item)) {
            throw UiException(Format("Argument types mismatching (Ui Item: \"{0}\").", alias));
        }
        // The order is computed before the item joins activeItems, so the item does not count
        // itself.
        item.SetSortingOrder(NextSortingOrder());
        item.SetSortingLayerName(sortingLayerName);
        initialize(item);
    } catch (...) {
        // Nothing could ever hide it, and it would swallow every touch.
        ObjectCreator::DestroyObject(item.Object());
        throw;
    }
    // Listed after initialize, which hands the item the alias that FindActive compares, and before
    // item.Show, so code run from the show callback already finds the item active.
    activeItems.emplace_back(item);
    item.Show(std::move(showCallback), std::move(shownCallback));
    item.SetInteractable(true);
    UiEvents().OnItemShown.Raise(alias);
    return item;
}

void UiItemManager::Hide(const std::string& alias, engine::Action<> hideCallback,
                         engine::Action<> hiddenCallback) {
    HideItem(FindActive(alias), hideCallback, hiddenCallback);
}

void UiItemManager::HideLast(engine::Action<> hideCallback, engine::Action<> hiddenCallback) {
    // New items are appended, so the last one here is the most recently shown.
    const std::vector<UiBaseItem*> items = ActiveItems();
    HideItem(items.empty() ? nullptr : items.back(), hideCallback, hiddenCallback);
}

std::vector<UiBaseItem*> UiItemManager::ActiveItems() const {
    std::vector<UiBaseItem*> items;
    for (const auto& item : activeItems) {
        if (item) {
            items.push_back(item.Get());
        }
    }
    return items;
}

const AssetLink& UiItemManager::LinkOf(const std::string& alias) const {
    const auto entry = std::ranges::find(itemTemplates, alias, &ItemTemplateInfo::key);
    if (entry == itemTemplates.end()) {
        throw UiException(Format("Template for the Ui item \"{0}\" doesn't set!", alias));
    }
    return entry->resource;
}

UiBaseItem* UiItemManager::FindActive(const std::string& alias) const {
    const std::vector<UiBaseItem*> items = ActiveItems();
    const auto found = std::ranges::find(items, alias, &UiBaseItem::Alias);
    return found == items.end() ? nullptr : *found;
}

UiBaseItem& UiItemManager::CreateItem(const std::string& alias) const {
    const Stopwatch loading;
    const engine::Template<> source = LinkOf(alias).GetAsset<engine::SceneObject>();
    CustomDebug::LogFormat("UI - Load resource sync - {0} - {1:F0} ms", alias,
                           loading.Elapsed().TotalMilliseconds());
    // Checked on the template itself, before any copy is made, so this failure leaves no object
    // behind to destroy.
    if (!source->GetComponent<UiBaseItem>()) {
        throw UiException(Format(R"(Template "{0}" doesn't contain "IUiItem" component (item alias: "{1}").)",
                                 source.Id(), alias));
    }

    const Stopwatch creation;
    const auto item = ObjectCreator::CreateObject<UiBaseItem>(source, activeItemsRoot.Get());
    item->Object().SetName(alias);
    CustomDebug::LogFormat("UI - Create object - {0} - {1:F0} ms", alias,
                           creation.Elapsed().TotalMilliseconds());
    return *item;
}

// Orders sit on a grid of sortingOrderChangeStep above startSortingOrder, and the new item goes
// one step above the highest active one. With 100 and 100, the first item gets 200 and the next
// 300; if the 200 one then goes, the next is 400, but if the 300 one goes, 300 is used again. A
// step of 0 skips the division and gives every item startSortingOrder.
int UiItemManager::NextSortingOrder() const {
    const std::vector<UiBaseItem*> items = ActiveItems();
    int highestIndex = 0;
    if (!items.empty() && sortingOrderChangeStep != 0) {
        const int highest = std::ranges::max(items, {}, &UiBaseItem::SortingOrder)->SortingOrder();
        highestIndex = (highest - startSortingOrder) / sortingOrderChangeStep;
    }
    return startSortingOrder + (highestIndex + 1) * sortingOrderChangeStep;
}

void UiItemManager::HideItem(UiBaseItem* item, engine::Action<> hideCallback,
                             engine::Action<> hiddenCallback) {
    // Null means that no active item had the alias, or that HideLast found none.
    if (!item) {
        hideCallback();
        hiddenCallback();
        return;
    }
    item->SetInteractable(false);
    // The item stays in activeItems while it hides, so its order still counts in NextSortingOrder;
    // Remove runs before hiddenCallback, so that callback no longer finds it listed.
    item->Hide(std::move(hideCallback), {this, [this, item, hiddenCallback] {
                                             Remove(*item);
                                             hiddenCallback();
                                         }});
}

void UiItemManager::Remove(UiBaseItem& item) {
    // A Deinitialize that hides its own alias again must find nothing to hide.
    if (std::erase_if(activeItems, [&](const auto& active) { return active.Get() == &item; }) > 0) {
        ObjectCreator::DestroyObject(item.Object());
        LinkOf(item.Alias()).Dispose();
        item.Deinitialize();
    }
}

}  // namespace game::services
