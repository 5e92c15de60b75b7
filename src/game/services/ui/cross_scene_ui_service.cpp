/*
 * Holds a root object that comes from the schema. ClearAll destroys the root's children but not
 * the root, which can be filled again.
 */
#include "game/services/ui/cross_scene_ui_service.h"

#include "engine/scene/schema.h"

namespace game::services {

void CrossSceneUIService::Describe(engine::Schema<CrossSceneUIService>& schema) {
    schema.Field("objectsRoot", &CrossSceneUIService::objectsRoot);
}

void CrossSceneUIService::ClearAll() {
    for (engine::SceneObject* child : objectsRoot->Children()) {
        child->Destroy();
    }
}

}  // namespace game::services
