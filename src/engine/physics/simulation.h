#pragma once

#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <list>
#include <map>
#include <span>
#include <vector>

#include "engine/physics/rigid_body.h"

namespace engine {

class ContactTracker;

// Moves the rigid bodies. The scene is the truth: each step first brings a Box2D world into line with
// it and afterwards copies the bodies' motion back, so nothing outside has to know that world exists.
// It does no work while there is no body to move.
class Simulation final : private b2ContactFilter, private b2ContactListener {
public:
    explicit Simulation(ContactTracker& tracker);

    void Step(std::span<Collider* const> colliders, std::span<RigidBody* const> bodies);

private:
    // The twin of a moving rigid body, or of a collider that stands on its own.
    struct Body {
        Ref<Component> source;
        Ref<RigidBody> mover;  // Empty for a collider on its own.
        b2Body* twin = nullptr;
        Vec2 position{0};  // Where the object was when the twin last matched it.
        float rotation = 0;
        bool isWanted = false;
    };

    // The fixtures of one collider.
    struct Solid {
        Ref<Collider> collider;
        Body* body = nullptr;
        std::vector<b2Fixture*> fixtures;
        Affine placement;  // On its body.
        std::uint32_t shapeRevision = 0;
        bool isWanted = false;
    };

    Body& Mirror(Component& source, RigidBody* mover);
    void Mirror(Collider& collider);
    void CreateFixtures(Solid& solid);
    static void DestroyFixtures(Solid& solid);
    void DropUnwanted();
    static void PushMotion(Body& body);
    static void PullMotion(Body& body);

    bool ShouldCollide(b2Fixture* first, b2Fixture* second) override;
    void PreSolve(b2Contact* contact, const b2Manifold* before) override;

    ContactTracker& contacts;
    b2World world;
    std::list<Body> twins;
    std::map<std::uint64_t, Solid> solids;  // By the collider's serial.
};

}  // namespace engine
