/*
 * Feeds the weapon camera with things to frame, through the WeaponCameraController that the weapon
 * data refers to. WeaponCameraWrapper adds its own object and takes it out at deinitialization,
 * while WeaponCameraTargetSpawner leaves a separate timed point that removes itself.
 * WeaponGroupTarget joins the camera's group and leaves it through a callback that the controller
 * hands over. Both wrappers hold their object out of the pool while isActivated is set, so the
 * flag has to be cleared before the object can be used again.
 */
#include "game/battle/weapons/auxiliary/weapon_camera.h"

#include <algorithm>

#include "engine/animation/tween.h"
#include "engine/scene/schema.h"
#include "game/battle/weapons/auxiliary/weapon_camera_controller.h"
#include "game/battle/weapons/shot_data.h"

namespace game::weapons {

namespace {

// The larger side of the weapon's bounds, a tenth of it.
float GetRadiusFromBounds(const engine::Bounds& bounds) {
    // Bounds of 30 by 50 give a radius of 5.
    return std::max(bounds.size.x, bounds.size.y) / 10;
}

// A point that the weapon camera looks at until its timer ends, or the battle does. It belongs to the
// battle's weapons, not to the weapon that left it.
class TemporaryCameraTarget final : public engine::Component {
public:
    void Follow(WeaponCameraController& camera, float weight, float radius, float duration) {
        controller = camera;
        camera.AddCameraTarget(*this, weight, radius);
        // Destroying the object is also what takes the point off the camera, since OnDestroyed
        // does the removal. The timer and an earlier end of the battle thus share one path.
        engine::DelayedCall(this, duration, [this] { Object().Destroy(); });
    }

private:
    void OnDestroyed() override {
        // The camera may be gone before the point is.
        if (controller) {
            controller->RemoveCameraTarget(*this);
        }
    }

    engine::Ref<WeaponCameraController> controller;
};

}  // namespace

void WeaponCameraWrapper::Describe(engine::Schema<WeaponCameraWrapper>& schema) {
    schema.Field("activateOnInitialization", &WeaponCameraWrapper::activateOnInitialization)
        .Action("ActivateCamera", InPlace(&WeaponCameraWrapper::ActivateCamera));
}

void WeaponCameraWrapper::OnInitialize() {
    if (activateOnInitialization) {
        ActivateCamera();
    }
}

void WeaponCameraWrapper::ActivateCamera() {
    ActivateCamera(static_cast<float>(Iteration().cameraPriority));
}

void WeaponCameraWrapper::ActivateCamera(float priority) {
    if (WeaponCameraController* camera = Data().weaponCameraController.Get()) {
        // A second activation replaces the first, so that the object is listed once, with the new
        // priority.
        if (isActivated) {
            camera->RemoveCameraTarget(*this);
        }
        camera->AddCameraTarget(*this, priority, GetRadiusFromBounds(Data().weaponBounds));
    }
    // Set even without a camera, so the object stays out of the pool until OnDeinitialize in both
    // cases.
    isActivated = true;
}

void WeaponCameraWrapper::OnDeinitialize() {
    if (isActivated) {
        if (WeaponCameraController* camera = Data().weaponCameraController.Get()) {
            camera->RemoveCameraTarget(*this);
        }
    }
    // The object is free for its next use once the camera has let it go.
    isActivated = false;
}

void WeaponCameraTargetSpawner::Describe(engine::Schema<WeaponCameraTargetSpawner>& schema) {
    schema.Field("overridePriority", &WeaponCameraTargetSpawner::overridePriority)
        .Field("priority", &WeaponCameraTargetSpawner::priority)
        .Field("duration", &WeaponCameraTargetSpawner::duration)
        .Action("SpawnCameraTarget", &WeaponCameraTargetSpawner::SpawnCameraTarget);
}

void WeaponCameraTargetSpawner::SpawnCameraTarget(const ContactData& contact) {
    WeaponCameraController* camera = Data().weaponCameraController.Get();
    if (!camera) {
        return;
    }
    // The point hangs under the shared weapon parent, so it stays when the weapon that made it is
    // pooled.
    engine::SceneObject& point = engine::SceneObject::Create("TempCameraTarget", Data().weaponParent.Get());
    point.SetPosition(engine::Vec3(contact.point, 0));
    // With priority 300 and an iteration priority of 2000, the weight is 300 when overridePriority
    // is set and 2000 otherwise.
    const float weight = overridePriority ? priority : static_cast<float>(Iteration().cameraPriority);
    point.AddComponent<TemporaryCameraTarget>().Follow(*camera, weight,
                                                       GetRadiusFromBounds(Data().weaponBounds), duration);
}

void WeaponGroupCameraWrapper::Describe(engine::Schema<WeaponGroupCameraWrapper>& schema) {
    schema.Field("activateOnInitialization", &WeaponGroupCameraWrapper::activateOnInitialization)
        .Action("ActivateCamera", &WeaponGroupCameraWrapper::ActivateCamera)
        .Action("ReturnCamera", &WeaponGroupCameraWrapper::ReturnCamera);
}

void WeaponGroupCameraWrapper::OnInitialize() {
    // Only the false setting activates at once: such a carrier holds its place until its group is done.
    if (!activateOnInitialization && !isActivated) {
        isActivated = true;
    }
}

void WeaponGroupTarget::OnInitialize() {
    if (WeaponCameraController* camera = Data().weaponCameraController.Get()) {
        camera->AddGroupTarget(*this, Iteration().cameraPriority);
    }
}

void WeaponGroupTarget::OnDeinitialize() {
    if (onDeinitialize) {
        // Moved out and cleared before the call, so one registration is answered once and a later
        // use of the pooled object starts without an old callback.
        engine::Action<engine::SceneObject&> callback = std::move(onDeinitialize);
        onDeinitialize = {};
        callback(Object());
    }
}

}  // namespace game::weapons
