#pragma once

#include "engine/scene/component.h"
#include "game/battle/arena/updater_registration.h"
#include "game/services/updater_service.h"

namespace engine {
class TargetGroup;
}

namespace game::weapons {

class WeaponGroupTarget;

// Keeps the list of what the weapon camera frames: shells, blasts and mines about to blow. A light default
// target trails the group's centre, so that the view stays where the last shell ended.
class WeaponCameraController final : public engine::Component, public services::IUpdatable {
public:
    static constexpr int BaseWeaponCameraPriority = 2000;

    static void Describe(engine::Schema<WeaponCameraController>& schema);

    void Initialize();
    void Deinitialize();
    void CustomUpdate(float deltaTime) override;

    // The camera frames the wrapper's object, with `radius` world units around it.
    void AddCameraTarget(const engine::Component& cameraWrapper, float weight, float radius);
    void RemoveCameraTarget(const engine::Component& cameraWrapper);
    // It stays a target until it is deinitialized.
    void AddGroupTarget(WeaponGroupTarget& weaponGroupTarget, int cameraPriority);
    // Other than the default one, which clearing keeps too.
    bool HasTargets() const;
    void ClearCameraTargets();

private:
    engine::Ref<engine::TargetGroup> targetGroup;
    float defaultWeaponRadius = 80;  // World units, for the default target.
    float minWeaponCameraPriority = 500;

    engine::Ref<engine::SceneObject> weaponDefaultTarget;
    arena::UpdaterRegistration registration;
};

}  // namespace game::weapons
