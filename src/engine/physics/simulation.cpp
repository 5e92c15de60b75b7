/*
 * Mirrors the scene's colliders and rigid bodies into a Box2D world, steps that world and writes
 * the motion back. Step marks the twins and solids that the scene still needs, drops the unmarked
 * ones, pushes mass and velocities in, and pulls positions and velocities out. Box2D calls
 * ShouldCollide and PreSolve while it steps, and both reach the colliders through the Solid
 * address stored in each fixture. Such addresses are held across steps, which works because a list
 * and a map never move their elements.
 */
#include "engine/physics/simulation.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics.h"

namespace engine {
namespace {

// Box2D moves a body at most 2 metres a step; at this scale that is 480 units a second.
constexpr float MetresPerUnit = 0.25f;
// Box2D aborts on features smaller than its own tolerance; these, in units, are well clear of it.
constexpr float ShortestEdge = 0.05f;
constexpr float SmallestHull = 0.1f;
constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;

b2Vec2 ToMetres(Vec2 units) {
    return {units.x * MetresPerUnit, units.y * MetresPerUnit};
}

Vec2 ToUnits(b2Vec2 metres) {
    return Vec2(metres.x, metres.y) / MetresPerUnit;
}

std::vector<b2Vec2> ToMetres(std::span<const Vec2> points) {
    std::vector<b2Vec2> converted;
    for (const Vec2& point : points) {
        converted.push_back(ToMetres(point));
    }
    return converted;
}

// A placement is worked out anew from the body's rounded pose at each mirroring, so an exact
// comparison could rebuild the fixtures of a moving body again and again.
bool IsNearly(const Affine& a, const Affine& b) {
    return Distance(a.xAxis, b.xAxis) + Distance(a.yAxis, b.yAxis) + Distance(a.origin, b.origin) < 0.01f;
}

// For a square this asks for a side above 0.1. A strip of 10 by 0.05 fails, as 2 * 0.5 = 1 is not
// above 0.1 * 20.1 / 2 = 1.005. A piece without area fails too.
bool IsThickEnough(const Outline& convex) {
    return 2 * std::abs(outlines::SignedArea(convex)) > SmallestHull * outlines::Perimeter(convex) / 2;
}

// Hands `add` the Box2D shapes that make up a shape. Chains are hollow but smooth to slide along, so
// the ground is made of them; a moving body needs an inside, and gets triangles.
template <class Add>
void Decompose(const Shape& shape, bool isMoving, Add add) {
    const auto addPolygon = [&add](const Outline& corners) {
        if (IsThickEnough(corners)) {
            b2PolygonShape polygon;
            polygon.Set(ToMetres(corners).data(), static_cast<int>(corners.size()));
            add(polygon);
        }
    };
    const Shape::Convex& hull = shape.Hull();
    if (hull.count == 1) {
        b2CircleShape circle;
        circle.m_p = ToMetres(hull.corners[0]);
        circle.m_radius = std::max(hull.radius, SmallestHull) * MetresPerUnit;
        add(circle);
    } else if (shape.IsConvex()) {
        addPolygon({hull.corners.begin(), hull.corners.end()});
    } else if (isMoving) {
        const std::vector<Vec2> corners = outlines::Triangulate(shape.Rings());
        for (size_t i = 0; i < corners.size(); i += 3) {
            addPolygon({corners[i], corners[i + 1], corners[i + 2]});
        }
    } else {
        for (const Outline& ring : outlines::Clean(outlines::Normalize(shape.Rings()), ShortestEdge)) {
            b2ChainShape chain;
            chain.CreateLoop(ToMetres(ring).data(), static_cast<int>(ring.size()));
            add(chain);
        }
    }
}

}  // namespace

Simulation::Simulation(ContactTracker& tracker) : contacts(tracker), world(ToMetres(Physics::Gravity)) {
    // With a few dozen bodies at most, it is cheaper to stay awake than to know when the ground has gone.
    world.SetAllowSleeping(false);
    world.SetContactFilter(this);
    world.SetContactListener(this);
}

void Simulation::Step(std::span<Collider* const> colliders, std::span<RigidBody* const> bodies) {
    // Also true when there are no bodies at all. The twins then stay as they were, and the next
    // step that does run brings them up to date.
    if (std::ranges::all_of(bodies, &RigidBody::IsKinematic)) {
        return;
    }
    for (RigidBody* body : bodies) {
        if (!body->IsKinematic()) {
            Mirror(*body, body);
        }
    }
    for (Collider* collider : colliders) {
        if (!collider->IsTrigger()) {
            Mirror(*collider);
        }
    }
    // Needs the marks of both loops above, and must come before the step so that nothing hits a
    // collider that has gone. PushMotion comes later still, because the mass it corrects depends
    // on the final fixtures.
    DropUnwanted();
    std::ranges::for_each(twins, PushMotion);
    world.Step(Clock::FixedDelta, VelocityIterations, PositionIterations);
    std::ranges::for_each(twins, PullMotion);
}

Simulation::Body& Simulation::Mirror(Component& source, RigidBody* mover) {
    const Vec2 position = source.Object().Position2();
    const float rotation = source.Object().Rotation();
    auto body = std::ranges::find_if(twins, [&](const Body& known) { return known.source == &source; });
    if (body == twins.end()) {
        b2BodyDef definition;
        definition.type = mover ? b2_dynamicBody : b2_staticBody;
        body = twins.insert(twins.end(), {source, mover, world.CreateBody(&definition)});
    }
    // Differs only if the scene moved the object since the last pull, or the twin is new and not
    // at the origin. Otherwise the twin keeps its own transform, spared a round trip through units
    // and degrees.
    if (body->position != position || body->rotation != rotation) {
        body->position = position;
        body->rotation = rotation;
        body->twin->SetTransform(ToMetres(position), rotation * DegToRad);
    }
    body->isWanted = true;
    return *body;
}

void Simulation::Mirror(Collider& collider) {
    RigidBody* mover = collider.AttachedBody();
    Body& body = mover && !mover->IsKinematic() ? Mirror(*mover, mover) : Mirror(collider, nullptr);
    // The body's pose is taken at scale 1, so the object's scale stays in the placement and
    // reaches the fixtures. Without rotation, a body at (3, 0) and a collider at (5, 0) give a
    // placement at (2, 0).
    const Affine placement =
        Affine::From(body.position, body.rotation, Vec2(1)).Inverse() * collider.Object().LocalToWorld();
    // An unknown serial gets an empty entry, whose null body forces the first build below.
    Solid& solid = solids[collider.serial];
    if (solid.body != &body || solid.shapeRevision != collider.shapeRevision ||
        !IsNearly(solid.placement, placement)) {
        // Must precede the assignment, which overwrites the old body and fixture list. The old
        // twin still exists here, since twins are dropped only after all colliders are mirrored.
        DestroyFixtures(solid);
        solid = {collider, &body, {}, placement, collider.shapeRevision};
        CreateFixtures(solid);
    }
    solid.isWanted = true;
}

void Simulation::CreateFixtures(Solid& solid) {
    const Collider& collider = *solid.collider;
    b2FixtureDef definition;
    // Only the proportions matter for a moving body, as PushMotion scales the total to the body's
    // own mass.
    definition.density = 1;
    definition.friction = collider.Friction();
    definition.restitution = collider.Bounciness();
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(&solid);
    Decompose(collider.ShapeUnder(solid.placement), static_cast<bool>(solid.body->mover),
              [&](const b2Shape& piece) {
                  // The piece lives only through this call (Box2D copies it), so no definition
                  // outlives it holding its address.
                  b2FixtureDef fixture = definition;
                  fixture.shape = &piece;
                  solid.fixtures.push_back(solid.body->twin->CreateFixture(&fixture));
              });
}

void Simulation::DestroyFixtures(Solid& solid) {
    for (b2Fixture* fixture : std::exchange(solid.fixtures, {})) {
        solid.body->twin->DestroyFixture(fixture);
    }
}

void Simulation::DropUnwanted() {
    // Solids go first: destroying a Box2D body frees its fixtures, and the solids would be left
    // with dangling pointers to them. Each exchange also clears the mark for the next step.
    for (auto solid = solids.begin(); solid != solids.end();) {
        if (std::exchange(solid->second.isWanted, false)) {
            ++solid;
        } else {
            DestroyFixtures(solid->second);
            solid = solids.erase(solid);
        }
    }
    for (auto body = twins.begin(); body != twins.end();) {
        if (std::exchange(body->isWanted, false)) {
            ++body;
        } else {
            world.DestroyBody(body->twin);
            body = twins.erase(body);
        }
    }
}

void Simulation::PushMotion(Body& body) {
    if (!body.mover) {
        return;
    }
    RigidBody& source = *body.mover;
    b2Body& twin = *body.twin;
    // Comes first because a change of this flag makes Box2D zero the spin and recompute the mass
    // from the fixtures. The mass check and SetAngularVelocity below then put both right.
    twin.SetFixedRotation(source.freezeRotation);
    if (twin.GetMass() != source.mass) {
        // The shapes say how the mass is spread, the body how much there is.
        b2MassData spread;
        twin.GetMassData(&spread);
        const bool hasShape = spread.mass > 0 && twin.GetFixtureList();
        // Inertia grows in step with mass: shapes of mass 4 and inertia 2 on a body of mass 10
        // give 10 * 2 / 4 = 5. Without shapes, the mass counts as lying one unit from the centre.
        spread.I = source.mass * (hasShape ? spread.I / spread.mass : MetresPerUnit * MetresPerUnit);
        spread.mass = source.mass;
        twin.SetMassData(&spread);
    }
    twin.SetGravityScale(source.gravityScale);
    twin.SetLinearDamping(source.drag);
    twin.SetAngularDamping(source.angularDrag);
    // The exchange empties the pending impulse, so it acts once. With mass 2, velocity (1, 0) and
    // impulse (6, 0), the twin gets 4 units, or 1 metre, a second.
    twin.SetLinearVelocity(
        ToMetres(source.velocity + std::exchange(source.pendingImpulse, {}) / source.mass));
    twin.SetAngularVelocity(source.freezeRotation ? 0 : source.angularVelocity * DegToRad);
    // Follows SetAngularVelocity, which would overwrite its effect. Angular impulse holds a length
    // squared, hence the scale twice.
    twin.ApplyAngularImpulse(std::exchange(source.pendingAngularImpulse, 0) * MetresPerUnit * MetresPerUnit,
                             true);
}

void Simulation::PullMotion(Body& body) {
    if (!body.mover) {
        return;
    }
    RigidBody& source = *body.mover;
    source.velocity = ToUnits(body.twin->GetLinearVelocity());
    source.angularVelocity = body.twin->GetAngularVelocity() * RadToDeg;
    source.Object().SetPosition(ToUnits(body.twin->GetPosition()));
    source.Object().SetRotation(body.twin->GetAngle() * RadToDeg);
    // Read back from the object, not from the twin, so that a value the object rounds or wraps is
    // not taken for a move by the scene in the next Mirror.
    body.position = source.Object().Position2();
    body.rotation = source.Object().Rotation();
}

bool Simulation::ShouldCollide(b2Fixture* first, b2Fixture* second) {
    // A solid without a mover accepts everything, so against the ground only the moving body's
    // mask decides. Between two moving bodies both masks must agree.
    const auto meets = [](const Solid& own, const Solid& other) {
        return !own.body->mover ||
               own.body->mover->CollidesWith().Contains(other.collider->Object().GetLayer());
    };
    const auto& a = *reinterpret_cast<Solid*>(first->GetUserData().pointer);
    const auto& b = *reinterpret_cast<Solid*>(second->GetUserData().pointer);
    return meets(a, b) && meets(b, a);
}

// Box2D calls this only for touching fixtures, so the manifold has at least one point. A collider
// made of several pieces can report the same pair more than once in a step.
void Simulation::PreSolve(b2Contact* contact, const b2Manifold*) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const auto& a = *reinterpret_cast<Solid*>(contact->GetFixtureA()->GetUserData().pointer);
    const auto& b = *reinterpret_cast<Solid*>(contact->GetFixtureB()->GetUserData().pointer);
    contacts.Report(*a.collider, *b.collider, ToUnits(manifold.points[0]),
                    {manifold.normal.x, manifold.normal.y});
}

}  // namespace engine
