#pragma once

#include "game/battle/weapons/weapon_component.h"
#include "game/services/updater_service.h"

namespace game::weapons {

// Tells when the weapon has left the battle's weapon bounds, checking every so often.
class BoundsChecker final : public ActivatableComponent, public services::IFixedUpdatable {
public:
    engine::Event<> OnOutOfBounds;

    static void Describe(engine::Schema<BoundsChecker>& schema);

    // For a weapon outside a battle.
    void SetBounds(const engine::Bounds& bounds) { weaponBounds = bounds; }
    void CustomFixedUpdate(float fixedDeltaTime) override;

private:
    void OnInitialize() override { weaponBounds = Data().weaponBounds; }
    void OnDeinitialize() override { currentCheckInterval = 0; }

    float checkInterval = 0.1f;      // Seconds of game time.
    float currentCheckInterval = 0;  // Seconds left to the next check.
    engine::Bounds weaponBounds;
};

}  // namespace game::weapons
