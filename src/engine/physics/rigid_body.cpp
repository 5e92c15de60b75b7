/*
 * Gathers the forces, impulses and torques put on a body between physics steps, and brings the
 * body to rest when it is disabled. Pushes either change the velocity directly or add to a pending
 * sum, which the simulation can reach as a friend. `ConstantForce` feeds the same path on each
 * fixed update.
 */
#include "engine/physics/rigid_body.h"

#include "engine/core/clock.h"
#include "engine/physics/physics.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

// Keeps the division by mass in `AddForce` finite: a mass of 0 or less becomes this one.
constexpr float LightestMass = 1e-4f;

// Fixed updates go on while time stands still, but the forces they add must not pile up.
float DurationOfForce() {
    return Time().Scale() > 0 ? Clock::FixedDelta : 0;
}

}  // namespace

void RigidBody::Describe(Schema<RigidBody>& schema) {
    // Mass goes through its setter, so a described value is clamped too.
    schema.Property("mass", &RigidBody::Mass, &RigidBody::SetMass)
        .Property("isKinematic", &RigidBody::IsKinematic, &RigidBody::SetKinematic)
        .Field("gravityScale", &RigidBody::gravityScale)
        .Field("drag", &RigidBody::drag)
        .Field("angularDrag", &RigidBody::angularDrag)
        .Field("freezeRotation", &RigidBody::freezeRotation)
        .Field("collidesWith", &RigidBody::collidesWith)
        .Field("velocity", &RigidBody::velocity)
        .Field("angularVelocity", &RigidBody::angularVelocity);
}

void RigidBody::SetMass(float value) {
    mass = std::max(value, LightestMass);
}

void RigidBody::AddForce(Vec2 amount, ForceMode mode) {
    if (isKinematic) {
        return;
    }
    if (mode == ForceMode::Impulse) {
        // An impulse of (6, 0) on a mass of 2 adds (3, 0) to the velocity.
        velocity += amount / mass;
    } else {
        // Forces add up as force times time, not yet divided by the mass.
        pendingImpulse += amount * DurationOfForce();
    }
}

void RigidBody::AddTorque(float amount, ForceMode mode) {
    if (!isKinematic) {
        // Even an impulse waits in the pending sum here, as the class holds no moment of inertia
        // to divide by.
        pendingAngularImpulse += mode == ForceMode::Impulse ? amount : amount * DurationOfForce();
    }
}

void RigidBody::OnEnabled() {
    GetPhysics().Add(*this);
}

void RigidBody::OnDisabled() {
    GetPhysics().Remove(*this);
    // Pending pushes are dropped as well, or they would carry over to when the body is enabled
    // again.
    velocity = pendingImpulse = Vec2(0);
    angularVelocity = pendingAngularImpulse = 0;
}

void ConstantForce::Describe(Schema<ConstantForce>& schema) {
    schema.Field("force", &ConstantForce::force).Field("torque", &ConstantForce::torque);
}

void ConstantForce::OnCreated() {
    body = Object().RequireComponent<RigidBody>();
}

void ConstantForce::FixedUpdate(float) {
    body->AddForce(force);
    body->AddTorque(torque);
}

}  // namespace engine
