#pragma once

#include <vector>

#include "engine/core/schema_fwd.h"
#include "engine/physics/physics.h"

namespace game::weapons {

// Keeps a weapon from hitting those that it starts inside. Ignoring ends for good with the first query that
// meets none of the ignored colliders: from then on a shell can hit anything, its shooter included.
class CollisionDetectionFilter {
public:
    static void Describe(engine::Schema<CollisionDetectionFilter>& schema);

    void Initialize(const engine::Physics::Colliders& shooterColliders);
    void Deinitialize() { ResetIgnoreColliders(); }
    void ResetIgnoreColliders() { ignoreColliders.clear(); }

    // Both remove what is ignored from the list. Only casts count for the launch and the timeout.
    void FilterCollisionResults(engine::Physics::Hits& hits, float deltaTime);
    void FilterCollisionResults(engine::Physics::Colliders& colliders);

private:
    bool IsIgnored(const engine::Ref<engine::Collider>& collider) const;
    // Removes the ignored results; a query that met none of them ends ignoring.
    template <class Results>
    void LeaveOutIgnored(Results& results);

    bool ignoreShooterCollider = true;
    bool ignoreOtherOverlappingCollidersAtLaunch = false;
    bool useResetTimeout = false;
    float resetTimeout = 0.1f;  // Seconds.

    engine::Physics::Colliders ignoreColliders;
    bool hasLaunched = false;
    float currentResetTimeout = 0;  // Seconds left before ignoring ends anyway.
};

}  // namespace game::weapons
