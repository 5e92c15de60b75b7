#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

// Gathers which colliders touch during one physics step, and afterwards tells them what changed since
// the step before. No game code runs until `Dispatch`, so handlers may move or destroy anything.
class ContactTracker {
public:
    void BeginStep(std::span<Collider* const> colliders);
    // `normal` points from the first towards the second. The first report of a pair counts.
    void Report(Collider& first, Collider& second, Vec2 point, Vec2 normal);
    // Finds the pairs that the simulation does not: those with a trigger or without a moving body. Only
    // colliders that somebody listens to are looked at. Such a pair keeps the point, normal and velocity
    // of its first step of touching until it parts.
    void FindOverlaps(std::span<Collider* const> colliders);
    void Dispatch();

private:
    struct Touch {
        Collision collision;  // As the first sees it.
        bool hasTrigger = false;
    };
    using Touches = std::map<std::pair<std::uint64_t, std::uint64_t>, Touch>;  // By the colliders' serials.

    // What the pairs ask of each collider, read once a step by `BeginStep`.
    struct Seen {
        Collider* collider = nullptr;
        const SceneObject* object = nullptr;
        const Shape* shape = nullptr;  // Its world shape after the simulation moved it.
        const RigidBody* body = nullptr;
        bool isMoving = false;  // Its body is simulated.
        bool isTrigger = false;
    };

    void LookAt(std::span<Collider* const> colliders);

    Touches previous;
    Touches current;
    std::vector<Seen> seen;
};

}  // namespace engine
