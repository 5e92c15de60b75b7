#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/physics/shape.h"
#include "engine/scene/component.h"

namespace engine {

class Collider;
class RigidBody;

// Which colliders a query sees. In content, { "layerMask": ["Terrain"], "useTriggers": false }.
struct ContactFilter {
    LayerMask layerMask = LayerMask::Everything();
    bool useTriggers = true;

    static void Describe(Schema<ContactFilter>& schema);

    bool Accepts(const Collider& collider) const;
};

// One side's view of two solids touching.
struct Collision {
    Ref<Collider> own;
    Ref<Collider> other;
    Vec2 point{0};
    Vec2 normal{0};            // Out of `other`, towards `own`.
    Vec2 relativeVelocity{0};  // Of `other` as seen from `own`, just before they met.
};

// A solid shape that follows its object's position, rotation and scale and lies on its layer. Queries
// see it while it is active and enabled, where it is at that moment. Rigid bodies bump into it unless
// it is a trigger; it needs no body of its own for that, nor to be moved by its transform.
class Collider : public Component {
public:
    // Raised after the physics step, on both sides. A pair with a trigger in it raises the trigger
    // events, any other the collision events. No exit is raised about a collider that is gone.
    Event<const Collision&> OnCollisionEnter;
    Event<const Collision&> OnCollisionExit;
    Event<Collider&> OnTriggerEnter;
    Event<Collider&> OnTriggerExit;

    // "offset", "isTrigger", "friction" and "bounciness".
    static void Describe(Schema<Collider>& schema);

    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 value);
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value) { isTrigger = value; }
    float Friction() const { return friction; }
    float Bounciness() const { return bounciness; }

    // These three also answer while it is inactive or part of a template.
    const Shape& WorldShape() const;
    Bounds GetBounds() const;  // Flat, at the object's depth.
    Vec2 ClosestPoint(Vec2 point) const { return WorldShape().ClosestPoint(point); }

    // Replaces `results` with the other colliders that overlap this one and returns their number.
    int Overlap(const ContactFilter& filter, std::vector<Ref<Collider>>& results) const;
    bool IsOverlapping(const ContactFilter& filter) const;

    // The nearest enabled body on its object or above it.
    RigidBody* AttachedBody() const;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnPlacementChanged() override;

    // `placement` already includes the offset.
    virtual Shape BuildShape(const Affine& placement) const = 0;
    void ShapeChanged();

private:
    friend class ContactTracker;
    friend class Physics;
    friend class Simulation;

    Shape ShapeUnder(const Affine& objectPlacement) const;

    Vec2 offset{0};
    bool isTrigger = false;
    float friction = 0.4f;
    float bounciness = 0;

    mutable Shape worldShape;
    mutable std::optional<Affine> worldShapePlacement;  // Empty when the shape itself has changed.
    std::uint32_t shapeRevision = 0;

    std::uint64_t serial = 0;    // Rises with every enabling; it orders results and contacts.
    bool isExtentStale = false;  // Moved or changed since the queries last read its extent.
    std::optional<Vec2> lastStepPosition;
    Vec2 stepVelocity{0};  // Going into the current physics step, whatever moved it.
};

// Under an uneven scale it stays round and takes the larger one.
class CircleCollider final : public Collider {
public:
    static void Describe(Schema<CircleCollider>& schema);

    float Radius() const { return radius; }
    void SetRadius(float value);

private:
    Shape BuildShape(const Affine& placement) const override;

    float radius = 0.5f;
};

class BoxCollider final : public Collider {
public:
    static void Describe(Schema<BoxCollider>& schema);

    Vec2 Size() const { return size; }
    void SetSize(Vec2 value);

private:
    Shape BuildShape(const Affine& placement) const override;

    Vec2 size{1};
};

// Any number of closed outlines, convex or not; one inside another is a hole. However many pieces it
// has, it is one collider to every query.
class PolygonCollider final : public Collider {
public:
    static void Describe(Schema<PolygonCollider>& schema);

    const Outlines& Paths() const { return paths; }
    void SetPaths(Outlines value);

private:
    Shape BuildShape(const Affine& placement) const override;

    Outlines paths;
};

}  // namespace engine
