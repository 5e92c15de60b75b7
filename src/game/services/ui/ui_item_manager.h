#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/services/asset_link.h"
#include "game/services/ui/ui_manager.h"

namespace game::services {

// What the item managers tell the rooms that follow the interface from outside it: the analytics report each
// screen and popup shown.
struct UiItemEvents {
    engine::Event<const std::string&> OnItemShown;  // An item's alias, once its show has started.
};

UiItemEvents& UiEvents();

// Where the template of one screen or popup is, by its alias.
struct ItemTemplateInfo {
    std::string key;  // An alias.
    AssetLink resource;

    static void Describe(engine::Schema<ItemTemplateInfo>& schema);
};

// Does the UI manager's work: it creates, stacks and removes the items.
class UiItemManager final : public engine::Component {
public:
    static void Describe(engine::Schema<UiItemManager>& schema);

    // Throws UiException when an alias is listed twice.
    void Initialize() const;

    UiBaseItem& Show(const std::string& alias, IUiManager::ItemCheck isOfType,
                     const IUiManager::ItemInitializer& initialize, engine::Action<> showCallback,
                     engine::Action<> shownCallback);
    void Hide(const std::string& alias, engine::Action<> hideCallback, engine::Action<> hiddenCallback);
    void HideLast(engine::Action<> hideCallback, engine::Action<> hiddenCallback);

    // Oldest first, from before an item's show starts until its hide has ended.
    std::vector<UiBaseItem*> ActiveItems() const;

private:
    const AssetLink& LinkOf(const std::string& alias) const;
    UiBaseItem* FindActive(const std::string& alias) const;
    UiBaseItem& CreateItem(const std::string& alias) const;
    int NextSortingOrder() const;
    void HideItem(UiBaseItem* item, engine::Action<> hideCallback, engine::Action<> hiddenCallback);
    void Remove(UiBaseItem& item);

    int startSortingOrder = 100;
    std::string sortingLayerName;
    engine::Ref<engine::SceneObject> activeItemsRoot;
    int sortingOrderChangeStep = 100;
    std::vector<ItemTemplateInfo> itemTemplates;
    std::vector<engine::Ref<UiBaseItem>> activeItems;
};

}  // namespace game::services
