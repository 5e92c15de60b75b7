/*
 * Passes the calls of IUiManager on to the item manager, which keeps the list of active items.
 */
#include "game/services/ui/ui_manager.h"

#include "engine/render/camera.h"
#include "engine/scene/schema.h"
#include "game/services/ui/ui_item_manager.h"

namespace game::services {

void UiManager::Describe(engine::Schema<UiManager>& schema) {
    schema.Field("uiCamera", &UiManager::uiCamera).Field("itemManager", &UiManager::itemManager);
}

void UiManager::InitializeService(framework::IServiceContainer&, OnComplete onComplete, OnError) {
    // An exception from a repeated alias leaves here before onComplete is called.
    itemManager->Initialize();
    onComplete();
}

UiBaseItem& UiManager::ShowItem(const std::string& alias, ItemCheck isOfType, ItemInitializer initialize,
                                engine::Action<> showCallback, engine::Action<> shownCallback) {
    // The initializer made by IUiManager::Show refers to that call's own parameters, so it has to
    // run before this returns and must not be stored.
    return itemManager->Show(alias, isOfType, std::move(initialize), showCallback, shownCallback);
}

void UiManager::Hide(const std::string& alias, engine::Action<> hideCallback,
                     engine::Action<> hiddenCallback) {
    itemManager->Hide(alias, hideCallback, hiddenCallback);
}

void UiManager::HideLast(engine::Action<> hideCallback, engine::Action<> hiddenCallback) {
    itemManager->HideLast(hideCallback, hiddenCallback);
}

}  // namespace game::services
