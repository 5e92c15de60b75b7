#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class ContactTracker;
class Simulation;

struct RaycastHit {
    Ref<Collider> collider;
    Vec2 point{0};  // On the collider.
    Vec2 normal{0};
    float distance = 0;  // How far the ray or shape travelled.
};

// Answers questions about the colliders in the scene, and steps the rigid bodies.
//
// Every shape is solid, and an object that has just been moved is found at its new place. Operations
// with a list replace its contents and return their number. Overlaps list colliders in the order they
// were enabled. Casts list one hit for each collider, nearest first; one that starts overlapping hits at
// distance 0, with the normal against the motion. Directions need not be unit length, and any length,
// radius or size may be zero.
class Physics final : public Owner {
public:
    using Colliders = std::vector<Ref<Collider>>;
    using Hits = std::vector<RaycastHit>;

    static constexpr float Unlimited = std::numeric_limits<float>::infinity();
    static constexpr Vec2 Gravity{0, -9.81f};

    Physics();
    ~Physics() override;

    int Overlap(const Shape& shape, const ContactFilter& filter, Colliders& results,
                const Collider* ignored = nullptr);
    int OverlapCircle(Vec2 centre, float radius, const ContactFilter& filter, Colliders& results);
    int OverlapBox(Vec2 centre, Vec2 size, float angle, const ContactFilter& filter, Colliders& results);
    bool AnyOverlap(const Shape& shape, const ContactFilter& filter, const Collider* ignored = nullptr);
    bool AnyOverlapCircle(Vec2 centre, float radius, const ContactFilter& filter);

    int Cast(const Shape& convex, Vec2 direction, float distance, const ContactFilter& filter, Hits& results);
    // Whether the cast would hit anything, found without sorting or placing the hits.
    bool AnyCast(const Shape& convex, Vec2 direction, float distance, const ContactFilter& filter);
    bool AnyCircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                       const ContactFilter& filter);
    int Raycast(Vec2 origin, Vec2 direction, float distance, const ContactFilter& filter, Hits& results);
    int CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, const ContactFilter& filter,
                   Hits& results);
    int BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                const ContactFilter& filter, Hits& results);
    // The nearest hit alone.
    std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance,
                                      const ContactFilter& filter);

private:
    friend class Collider;
    friend class RigidBody;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkStale(Collider& collider);
    void Add(RigidBody& body);
    void Remove(RigidBody& body);

    void RefreshExtents();
    // The accepted colliders that may reach into the region, oldest first. Valid until the next query.
    const std::vector<Collider*>& Candidates(const Extent& region, const ContactFilter& filter);
    void Step();

    std::vector<Collider*> colliders;  // Those enabled, oldest first. They leave before they die.
    std::vector<RigidBody*> bodies;    // Likewise.
    std::vector<Extent> extents;       // Of each of them, as the queries last read it.
    std::vector<Collider*> stale;
    std::vector<Collider*> candidates;
    std::uint64_t lastSerial = 0;
    std::unique_ptr<ContactTracker> contacts;
    std::unique_ptr<Simulation> simulation;
};

Physics& GetPhysics();

void RegisterPhysicsTypes(TypeRegistry& types);

}  // namespace engine
