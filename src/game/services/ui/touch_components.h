#pragma once

#include <map>
#include <string>

#include "engine/scene/component.h"

namespace game::services {

// Keeps an object that catches touches active for as long as anybody blocks. Blocks are counted by name.
class TouchBlockerController final : public engine::Component {
public:
    static void Describe(engine::Schema<TouchBlockerController>& schema);

    void Initialize();
    void Block(const std::string& id);
    void Unblock(const std::string& id);
    // Bypasses the count.
    void SetBlockerEnabled(bool value) { targetSceneObject->SetActive(value); }

private:
    engine::Ref<engine::SceneObject> targetSceneObject;
    std::map<std::string, int> blockers;
};

// Makes every graphic at or below its object catch touches, or let them through.
class RaycastTargetEnabler final : public engine::Component {
public:
    void EnableAll() { SetAll(true); }
    void DisableAll() { SetAll(false); }

private:
    void SetAll(bool isTouchable);
};

}  // namespace game::services
