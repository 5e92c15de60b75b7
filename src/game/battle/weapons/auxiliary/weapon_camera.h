#pragma once

#include "engine/core/function.h"
#include "game/battle/weapons/weapon_component.h"

namespace game::weapons {

// Puts the flying object into the weapon camera's view, weighted by its iteration's camera priority. While
// the camera follows it, the object is not pooled.
class WeaponCameraWrapper final : public WeaponComponent, public IPoolBlockerComponent {
public:
    static void Describe(engine::Schema<WeaponCameraWrapper>& schema);

    void ActivateCamera();
    void ActivateCamera(float priority);
    bool CanReturnToPool() const override { return !isActivated; }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    bool activateOnInitialization = true;
    bool isActivated = false;
};

// Leaves a point for the weapon camera to look at for `duration` seconds, where the template's event says.
class WeaponCameraTargetSpawner final : public WeaponComponent {
public:
    static void Describe(engine::Schema<WeaponCameraTargetSpawner>& schema);

    void SpawnCameraTarget(const ContactData& contact);

private:
    bool overridePriority = false;
    float priority = 0;
    float duration = 1;  // Seconds of game time.
};

// Holds its object out of the pool while the group of its children is in the camera's view. The spawn
// algorithms activate it; the template's events return it.
class WeaponGroupCameraWrapper final : public WeaponComponent, public IPoolBlockerComponent {
public:
    static constexpr float DefaultTargetWeight = 1;
    static constexpr float DefaultTargetRadius = 5;

    static void Describe(engine::Schema<WeaponGroupCameraWrapper>& schema);

    void ActivateCamera() { isActivated = true; }
    void ReturnCamera() { isActivated = false; }
    bool IsActivated() const { return isActivated; }
    bool CanReturnToPool() const override { return !isActivated; }

protected:
    void OnInitialize() override;

private:
    bool activateOnInitialization = false;
    bool isActivated = false;
};

// One member of the weapon camera's group of weapons, from its Initialize to its Deinitialize.
class WeaponGroupTarget final : public WeaponComponent {
public:
    // The camera tells how to take the object out of the group again.
    void SetOnDeinitialize(engine::Action<engine::SceneObject&> callback) {
        onDeinitialize = std::move(callback);
    }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    engine::Action<engine::SceneObject&> onDeinitialize;
};

}  // namespace game::weapons
