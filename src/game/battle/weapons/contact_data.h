#pragma once

#include <variant>

#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {
class Collider;
}

namespace game::weapons {

// What was hit, or chosen as a target.
struct ColliderPayload {
    engine::Ref<engine::Collider> targetCollider;
};

// A place chosen as a target, in the world.
struct PositionPayload {
    engine::Vec2 position{0};
};

// How far a child slides sideways off its arc, and in how many seconds.
struct ShiftPayload {
    float maxShiftValue = 0;
    float shiftTime = 0;
};

// What one stage of a weapon hands to the next. A receiver ignores the kinds that it has no use for.
using Payload = std::variant<std::monostate, ColliderPayload, PositionPayload, ShiftPayload>;

// Null unless the payload holds a collider that still exists.
engine::Collider* ColliderOf(const Payload& payload);
// Throws WeaponException, naming the kind.
[[noreturn]] void ThrowUnusablePayload(const Payload& payload);
// The collider that a collider payload carries; any other payload, or one whose collider is gone, throws
// WeaponException.
engine::Collider& ExtractPayload(const Payload& payload);

// The argument with which one component of a weapon sets off another.
struct ContactData {
    engine::Vec2 point{0};  // In the world.
    Payload payload;
};

using ContactEvent = engine::Event<const ContactData&>;

// Many operations come in two forms: at a contact, and at the component's own position. Content calls the
// first "NameAt" and the second "Name"; these pick the overloads for a Describe function.
template <class T>
constexpr auto AtContact(void (T::*operation)(const ContactData&)) {
    return operation;
}

template <class T>
constexpr auto InPlace(void (T::*operation)()) {
    return operation;
}

}  // namespace game::weapons
