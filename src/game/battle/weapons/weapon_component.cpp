/*
 * Ties components to the data of the current use through a pointer that is valid from Initialize
 * to Deinitialize, and puts switchable ones back to their authored state at the end.
 */
#include "game/battle/weapons/weapon_component.h"

#include "engine/scene/schema.h"
#include "game/battle/weapons/shot_data.h"

namespace game::weapons {

void WeaponComponent::Initialize(const WeaponComponentData& componentData) {
    // Set before the hook, which may already call Data().
    data = &componentData;
    OnInitialize();
}

void WeaponComponent::Deinitialize() {
    // Skips the hook when no use is open, so a second call does nothing.
    if (data) {
        OnDeinitialize();
    }
    data = nullptr;
}

const WeaponComponentData& WeaponComponent::Data() const {
    if (!data) {
        throw WeaponException(Object().Name() + ": " + engine::ShortTypeName(typeid(*this)) +
                              " is used outside a weapon's use");
    }
    return *data;
}

const ShotIterationData& WeaponComponent::Iteration() const {
    return Shot().CurrentIteration();
}

void ActivatableComponent::Describe(engine::Schema<ActivatableComponent>& schema) {
    schema.Property("isActive", &ActivatableComponent::IsActive, &ActivatableComponent::SetActive);
}

void ActivatableComponent::Deinitialize() {
    WeaponComponent::Deinitialize();
    // The data is gone by now, so an override of SetActive must not count on it here.
    SetActive(initialActiveState);
}

}  // namespace game::weapons
