/*
 * Keeps the engine's target group in step with what the battle's weapons ask to have framed.
 * Initialize adds a default target that is kept at the controller's own position, so the group has
 * a member even with no weapon in flight, and the member counts below rely on it. Weapons add and
 * remove their objects by component, while group targets get a callback that removes them.
 * Deinitialize empties the group, the default target included, and ends the updates.
 */
#include "game/battle/weapons/auxiliary/weapon_camera_controller.h"

#include "engine/animation/virtual_camera.h"
#include "engine/scene/schema.h"
#include "game/battle/weapons/auxiliary/weapon_camera.h"

namespace game::weapons {

void WeaponCameraController::Describe(engine::Schema<WeaponCameraController>& schema) {
    schema.Field("targetGroup", &WeaponCameraController::targetGroup)
        .Field("defaultWeaponRadius", &WeaponCameraController::defaultWeaponRadius)
        .Field("minWeaponCameraPriority", &WeaponCameraController::minWeaponCameraPriority);
}

void WeaponCameraController::Initialize() {
    // Created beside the controller's object, not under it, which is why CustomUpdate has to copy
    // the position over.
    engine::SceneObject& target = engine::SceneObject::Create("WeaponDefaultTarget", Object().Parent());
    target.SetPosition(Object().Position2());
    weaponDefaultTarget = target;
    targetGroup->AddMember(target, minWeaponCameraPriority, defaultWeaponRadius);
    registration.Register(*this);
}

void WeaponCameraController::Deinitialize() {
    if (targetGroup) {
        // A copy: removing changes the list.
        const std::vector<engine::TargetGroup::Member> members = targetGroup->Members();
        for (const engine::TargetGroup::Member& member : members) {
            if (member.object) {
                targetGroup->RemoveMember(*member.object);
            }
        }
    }
    registration.Unregister(*this);
}

void WeaponCameraController::CustomUpdate(float) {
    if (weaponDefaultTarget) {
        weaponDefaultTarget->SetPosition(Object().Position2());
    }
}

void WeaponCameraController::AddCameraTarget(const engine::Component& cameraWrapper, float weight,
                                             float radius) {
    targetGroup->AddMember(cameraWrapper.Object(), weight, radius);
}

void WeaponCameraController::RemoveCameraTarget(const engine::Component& cameraWrapper) {
    targetGroup->RemoveMember(cameraWrapper.Object());
}

void WeaponCameraController::AddGroupTarget(WeaponGroupTarget& weaponGroupTarget, int cameraPriority) {
    targetGroup->AddMember(weaponGroupTarget.Object(), static_cast<float>(cameraPriority),
                           defaultWeaponRadius);
    // The callback holds the group and not the controller, so it does not depend on the controller
    // still being there, and it does nothing once the group itself is gone.
    weaponGroupTarget.SetOnDeinitialize([group = targetGroup](engine::SceneObject& member) {
        if (group) {
            group->RemoveMember(member);
        }
    });
}

bool WeaponCameraController::HasTargets() const {
    // The default target is one of the members: a size of 1 means nothing to follow, and 2 means
    // one weapon.
    return targetGroup->Members().size() > 1;
}

void WeaponCameraController::ClearCameraTargets() {
    if (targetGroup->Members().size() < 2) {
        return;
    }
    // Walked as a copy for the same reason as in Deinitialize.
    const std::vector<engine::TargetGroup::Member> members = targetGroup->Members();
    for (const engine::TargetGroup::Member& member : members) {
        // Passes over members whose object is already gone, and keeps the default target so that
        // the group is not left empty.
        if (member.object && member.object.Get() != weaponDefaultTarget.Get()) {
            targetGroup->RemoveMember(*member.object);
        }
    }
}

}  // namespace game::weapons
