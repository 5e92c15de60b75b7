#pragma once

#include "engine/scene/component.h"
#include "framework/startup/initializable_service.h"

namespace game::services {

// A place for pieces of interface that outlive scene changes.
class ICrossSceneUIService {
public:
    virtual ~ICrossSceneUIService() = default;
    virtual engine::SceneObject& Root() const = 0;
    virtual void ClearAll() = 0;
};

// The game's ICrossSceneUIService, made by the start-up queue from a template; the copy's object owns it.
class CrossSceneUIService final : public engine::Component, public ICrossSceneUIService {
public:
    static constexpr framework::InitQueueService<ICrossSceneUIService> InitQueue{-299};

    static void Describe(engine::Schema<CrossSceneUIService>& schema);

    engine::SceneObject& Root() const override { return *objectsRoot; }
    void ClearAll() override;

private:
    engine::Ref<engine::SceneObject> objectsRoot;
};

}  // namespace game::services
