#pragma once

#include <memory>
#include <string>

#include "engine/core/task.h"
#include "framework/startup/initializable_service.h"
#include "game/services/ui/ui_item.h"
#include "game/services/ui/ui_item_type.h"

namespace game::services {

class UiItemManager;

// Shows and hides screens and popups by alias (see UiItemType). An item is made anew for every show, above
// all that are active, and destroyed when its hide ends; until then its alias cannot be shown again.
class IUiManager {
public:
    using ItemCheck = bool (*)(const UiBaseItem&);
    // Hands the item, of the checked type, its alias and settings.
    using ItemInitializer = engine::Action<UiBaseItem&>;

    virtual ~IUiManager() = default;
    virtual engine::Camera& UiCamera() const = 0;

    // Item is the item's class or a base of it that fixes its settings; the alias's template must hold one.
    // The callbacks come at the start and at the end of the show animation. Throws UiException.
    template <class Item>
    engine::Ref<Item> Show(const std::string& alias,
                           std::shared_ptr<typename Item::Settings> itemSettings = {},
                           engine::Action<> showCallback = {}, engine::Action<> shownCallback = {}) {
        const ItemCheck isOfType = [](const UiBaseItem& item) {
            return dynamic_cast<const Item*>(&item) != nullptr;
        };
        UiBaseItem& shown = ShowItem(
            alias, isOfType,
            [&alias, &itemSettings](UiBaseItem& item) {
                static_cast<Item&>(item).Initialize(alias, std::move(itemSettings));
            },
            std::move(showCallback), std::move(shownCallback));
        return static_cast<Item&>(shown);
    }

    // The same, inside the call, as a finished task that holds the item or the failure.
    template <class Item>
    engine::Task<engine::Ref<Item>> ShowAsync(const std::string& alias,
                                              std::shared_ptr<typename Item::Settings> itemSettings = {},
                                              engine::Action<> showCallback = {},
                                              engine::Action<> shownCallback = {}) {
        const engine::TaskSource<engine::Ref<Item>> result;
        try {
            result.SetResult(Show<Item>(alias, std::move(itemSettings), showCallback, shownCallback));
        } catch (...) {
            result.SetException(std::current_exception());
        }
        return result.GetTask();
    }

    // The second callback comes when the item is gone. With nothing to hide, both come at once.
    virtual void Hide(const std::string& alias, engine::Action<> hideCallback = {},
                      engine::Action<> hiddenCallback = {}) = 0;
    virtual void HideLast(engine::Action<> hideCallback = {}, engine::Action<> hiddenCallback = {}) = 0;

private:
    virtual UiBaseItem& ShowItem(const std::string& alias, ItemCheck isOfType, ItemInitializer initialize,
                                 engine::Action<> showCallback, engine::Action<> shownCallback) = 0;
};

// The game's IUiManager, made by the start-up queue from a template; the copy's object owns it.
class UiManager final : public engine::Component, public IUiManager, public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<IUiManager> InitQueue{23};

    static void Describe(engine::Schema<UiManager>& schema);

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;
    UiItemManager& ItemManager() const { return *itemManager; }

    engine::Camera& UiCamera() const override { return *uiCamera; }
    void Hide(const std::string& alias, engine::Action<> hideCallback,
              engine::Action<> hiddenCallback) override;
    void HideLast(engine::Action<> hideCallback, engine::Action<> hiddenCallback) override;

private:
    UiBaseItem& ShowItem(const std::string& alias, ItemCheck isOfType, ItemInitializer initialize,
                         engine::Action<> showCallback, engine::Action<> shownCallback) override;

    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<UiItemManager> itemManager;
};

}  // namespace game::services
