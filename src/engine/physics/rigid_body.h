#pragma once

#include "engine/physics/collider.h"

namespace engine {

enum class ForceMode {
    Force,    // Acts throughout the next physics step.
    Impulse,  // Acts at once.
};

// Lets the simulation move its object, with the solid colliders on and below it as one body. Moving the
// object by hand places the body there. Disabling it, as a pool does, brings it to rest.
class RigidBody final : public Component {
public:
    // The collisions of all its colliders.
    Event<const Collision&> OnCollisionEnter;

    // "mass", "gravityScale", "drag", "angularDrag", "freezeRotation", "isKinematic", "collidesWith",
    // "velocity" and "angularVelocity".
    static void Describe(Schema<RigidBody>& schema);

    float Mass() const { return mass; }
    void SetMass(float value);
    void SetGravityScale(float value) { gravityScale = value; }
    float Drag() const { return drag; }
    void SetDrag(float value) { drag = value; }
    // A kinematic body is left where its transform puts it.
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool value) { isKinematic = value; }
    LayerMask CollidesWith() const { return collidesWith; }

    Vec2 Position() const { return Object().Position2(); }
    Vec2 Velocity() const { return velocity; }
    void SetVelocity(Vec2 value) { velocity = value; }
    void SetAngularVelocity(float value) { angularVelocity = value; }

    void AddForce(Vec2 amount, ForceMode mode = ForceMode::Force);
    void AddTorque(float amount, ForceMode mode = ForceMode::Force);

private:
    friend class Simulation;

    void OnEnabled() override;
    void OnDisabled() override;

    float mass = 1;
    float gravityScale = 1;
    float drag = 0;  // Roughly the share of the speed lost in a second.
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    bool isKinematic = false;
    LayerMask collidesWith = LayerMask::Everything();  // It passes through solids on other layers.

    Vec2 velocity{0};
    float angularVelocity = 0;
    Vec2 pendingImpulse{0};
    float pendingAngularImpulse = 0;
};

// Pushes and turns the rigid body on its object in every physics step.
class ConstantForce final : public Component {
public:
    static void Describe(Schema<ConstantForce>& schema);

    Vec2 Force() const { return force; }
    void SetForce(Vec2 value) { force = value; }
    float Torque() const { return torque; }
    void SetTorque(float value) { torque = value; }

private:
    void OnCreated() override;
    void FixedUpdate(float fixedDeltaTime) override;

    Vec2 force{0};
    float torque = 0;
    Ref<RigidBody> body;
};

}  // namespace engine
