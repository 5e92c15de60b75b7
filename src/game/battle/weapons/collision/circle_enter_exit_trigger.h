#pragma once

#include <vector>

#include "engine/physics/physics.h"
#include "game/battle/weapons/weapon_component.h"
#include "game/services/updater_service.h"

namespace game::arena {
class CollisionReporter2D;
}  // namespace game::arena

namespace game::weapons {

// Watches a circle and reports the reporters of what comes in and what leaves.
class CircleEnterExitTrigger final : public ActivatableComponent, public services::IFixedUpdatable {
public:
    using Reporters = std::vector<engine::Ref<arena::CollisionReporter2D>>;
    // The lists are the trigger's own, refilled in the next step: copy them to keep them.
    engine::Event<const Reporters&> OnEnteredTrigger;
    engine::Event<const Reporters&> OnExitedTrigger;

    static void Describe(engine::Schema<CircleEnterExitTrigger>& schema);

    // Switching it off lets go of everything it covers, with one exit; so does the end of its weapon's use,
    // however the weapon ends, so that nothing it held is held on past it.
    void SetActive(bool value) override;
    void CustomFixedUpdate(float fixedDeltaTime) override;

private:
    void OnDeinitialize() override;
    void ReleaseCovered();

    static void CollectReporters(const engine::Physics::Colliders& colliders, Reporters& reporters);

    float triggerRadius = 1;  // World units.
    engine::ContactFilter contactFilter;

    engine::Physics::Colliders coveredColliders;
    engine::Physics::Colliders currentColliders;
    engine::Physics::Colliders changedColliders;
    Reporters enteredReporters;
    Reporters exitedReporters;
};

}  // namespace game::weapons
