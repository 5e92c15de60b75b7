/*
 * Reads the collider out of a payload, either leniently, with null for a miss, or strictly, with
 * an exception that names the payload's kind.
 */
#include "game/battle/weapons/contact_data.h"

#include "engine/core/text.h"
#include "engine/physics/collider.h"
#include "game/battle/weapons/weapon_errors.h"

namespace game::weapons {

engine::Collider* ColliderOf(const Payload& payload) {
    const auto* colliderPayload = std::get_if<ColliderPayload>(&payload);
    return colliderPayload ? colliderPayload->targetCollider.Get() : nullptr;
}

engine::Collider& ExtractPayload(const Payload& payload) {
    engine::Collider* collider = ColliderOf(payload);
    if (!collider) {
        ThrowUnusablePayload(payload);
    }
    return *collider;
}

void ThrowUnusablePayload(const Payload& payload) {
    // Looked up by the variant's index, so the order must match Payload's alternatives. A collider
    // payload whose collider is gone is reported as ColliderPayload.
    static constexpr const char* Names[] = {"None", "ColliderPayload", "PositionPayload", "ShiftPayload"};
    throw WeaponException(engine::Format("Can't process passed payload: {0}", Names[payload.index()]));
}

}  // namespace game::weapons
