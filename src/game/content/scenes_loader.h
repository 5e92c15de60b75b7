#pragma once

#include <memory>

#include "engine/assets/asset_reference.h"
#include "engine/scene/component.h"
#include "framework/startup/initializable_service.h"
#include "game/services/tasks.h"

namespace game::content {

// Loads and unloads scenes through the assets loader, one at a time: a new operation silences the callback of
// the one before.
class IScenesLoader {
public:
    // The reference holds the scene loaded through it, so the running load or unload, and a fade waiting to
    // start one, share it with the caller until they end.
    using Reference = std::shared_ptr<engine::AssetReference>;

    virtual ~IScenesLoader() = default;
    virtual void Show(Reference sceneReference, engine::Action<engine::SceneHandle> sceneLoadedCallback = {},
                      bool shouldFadeOut = false) = 0;
    // With `shouldFadeIn`, only once the screen is covered.
    virtual void Hide(Reference scene, engine::Action<> sceneUnloadedCallback = {},
                      bool shouldFadeIn = false) = 0;
};

// The game's IScenesLoader, made by the start-up queue from a template; the copy's object owns it.
class ScenesLoader final : public engine::Component, public IScenesLoader {
public:
    static constexpr framework::InitQueueService<IScenesLoader> InitQueue{50};

    static void Describe(engine::Schema<ScenesLoader>& schema);

    void Show(Reference sceneReference, engine::Action<engine::SceneHandle> sceneLoadedCallback,
              bool shouldFadeOut) override;
    void Hide(Reference scene, engine::Action<> sceneUnloadedCallback, bool shouldFadeIn) override;

private:
    engine::Task<> Load(Reference scene, engine::Action<engine::SceneHandle> callback, bool shouldFadeOut);
    engine::Task<> Unload(Reference scene, engine::Action<> callback);

    services::OptionalCancellation cancellationTokenSource;
};

}  // namespace game::content
