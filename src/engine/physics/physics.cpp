/*
 * Finds the enabled colliders that a shape overlaps or would hit on its way, and runs the physics
 * step. A query first narrows the colliders to candidates by their stored extents and the filter,
 * then puts the exact shape test to each of those. A collider marked stale has its extent read
 * again at the start of the next query, however often it was marked in between. The collider list
 * and the extents share their indices and stay in serial order, on which both the lookup of stale
 * colliders and the order of the results depend.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/destructible.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/simulation.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

// Stands in for an unlimited distance. Infinity times a direction such as (1, 0) would give a NaN
// in y and spoil the swept extent.
constexpr float LongestCast = 1e4f;
// How far beyond a query's region a collider's extent may lie and still be tried. The exact tests find
// nothing farther off than their own gaps (0.0001 to 0.002 units), so every collider that they could find is
// tried, and which are tried changes no answer.
constexpr float CandidateMargin = 0.01f;

}  // namespace

// The tracker must exist before the simulation is handed it. Members are built in the order the
// class declares them, so `contacts` has to stay declared ahead of `simulation`.
Physics::Physics()
    : contacts(std::make_unique<ContactTracker>()), simulation(std::make_unique<Simulation>(*contacts)) {
    Engine::Current().On(Phase::Physics).Add(this, &Physics::Step);
}

// Defined here because the header only declares the two classes held by `unique_ptr`, and deleting
// them needs their full definitions.
Physics::~Physics() = default;

int Physics::Overlap(const Shape& shape, const ContactFilter& filter, Colliders& results,
                     const Collider* ignored) {
    results.clear();
    for (Collider* collider : Candidates(shape.GetExtent(), filter)) {
        if (collider != ignored && shape.Overlaps(collider->WorldShape())) {
            results.emplace_back(collider);
        }
    }
    return static_cast<int>(results.size());
}

int Physics::OverlapCircle(Vec2 centre, float radius, const ContactFilter& filter, Colliders& results) {
    return Overlap(Shape::Circle(centre, radius), filter, results);
}

int Physics::OverlapBox(Vec2 centre, Vec2 size, float angle, const ContactFilter& filter,
                        Colliders& results) {
    return Overlap(Shape::Box(centre, size, angle), filter, results);
}

bool Physics::AnyOverlap(const Shape& shape, const ContactFilter& filter, const Collider* ignored) {
    // Stops at the first collider that overlaps, so it can cost far less than counting them all.
    return std::ranges::any_of(Candidates(shape.GetExtent(), filter), [&](const Collider* collider) {
        return collider != ignored && shape.Overlaps(collider->WorldShape());
    });
}

bool Physics::AnyOverlapCircle(Vec2 centre, float radius, const ContactFilter& filter) {
    return AnyOverlap(Shape::Circle(centre, radius), filter);
}

int Physics::Cast(const Shape& convex, Vec2 direction, float distance, const ContactFilter& filter,
                  Hits& results) {
    results.clear();
    // A NaN or negative distance, or a direction whose squared length is not finite, makes this a
    // cast that stays put: it reports only what the shape already overlaps.
    const bool moves = distance > 0 && std::isfinite(SqrLength(direction));
    direction = moves ? Normalized(direction) : Vec2(0);
    distance = moves ? std::min(distance, LongestCast) : 0;
    for (Collider* collider : Candidates(convex.GetExtent().Swept(direction * distance), filter)) {
        if (const auto sweep = convex.SweepAgainst(collider->WorldShape(), direction, distance)) {
            // Inserting after equal distances keeps ties in the candidates' order, oldest first:
            // with hits at 2 and 5, a new one at 2 goes between them.
            const auto place = std::ranges::upper_bound(results, sweep->distance, {}, &RaycastHit::distance);
            results.insert(place, {collider, sweep->point, sweep->normal, sweep->distance});
        }
    }
    return static_cast<int>(results.size());
}

bool Physics::AnyCast(const Shape& convex, Vec2 direction, float distance, const ContactFilter& filter) {
    // Prepares the motion just as `Cast` does. The two must change together, or they could
    // disagree on whether anything is hit.
    const bool moves = distance > 0 && std::isfinite(SqrLength(direction));
    direction = moves ? Normalized(direction) : Vec2(0);
    distance = moves ? std::min(distance, LongestCast) : 0;
    return std::ranges::any_of(Candidates(convex.GetExtent().Swept(direction * distance), filter),
                               [&](const Collider* collider) {
                                   return convex.SweepHits(collider->WorldShape(), direction, distance);
                               });
}

bool Physics::AnyCircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                            const ContactFilter& filter) {
    return AnyCast(Shape::Circle(origin, radius), direction, distance, filter);
}

int Physics::Raycast(Vec2 origin, Vec2 direction, float distance, const ContactFilter& filter,
                     Hits& results) {
    // A circle of radius 0 is a single point, so a ray needs no test of its own.
    return CircleCast(origin, 0, direction, distance, filter, results);
}

int Physics::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                        const ContactFilter& filter, Hits& results) {
    return Cast(Shape::Circle(origin, radius), direction, distance, filter, results);
}

int Physics::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                     const ContactFilter& filter, Hits& results) {
    return Cast(Shape::Box(origin, size, angle), direction, distance, filter, results);
}

std::optional<RaycastHit> Physics::Raycast(Vec2 origin, Vec2 direction, float distance,
                                           const ContactFilter& filter) {
    Hits hits;
    // The list is sorted by distance, so its front is the nearest hit.
    return Raycast(origin, direction, distance, filter, hits) > 0 ? std::optional(hits.front())
                                                                  : std::nullopt;
}

void Physics::Add(Collider& collider) {
    // Serials only rise, so appending keeps `colliders` sorted by them, as the binary search in
    // `RefreshExtents` requires.
    collider.serial = ++lastSerial;
    collider.lastStepPosition.reset();
    colliders.push_back(&collider);
    // An empty extent overlaps nothing. It holds the collider's index until the next query reads
    // the real one.
    extents.emplace_back();
    MarkStale(collider);
}

void Physics::Remove(Collider& collider) {
    if (const auto place = std::ranges::find(colliders, &collider); place != colliders.end()) {
        // The extent goes first, while `place` still gives the index; erasing from `colliders`
        // invalidates it. Both erasures keep the order of the rest.
        extents.erase(extents.begin() + (place - colliders.begin()));
        colliders.erase(place);
    }
    // A pointer left here would be followed by the next refresh. The flag must fall with it, or
    // `MarkStale` would take the collider as listed and never list it again.
    std::erase(stale, &collider);
    collider.isExtentStale = false;
}

void Physics::MarkStale(Collider& collider) {
    // The flag is true exactly while the collider is in `stale`, so one that moves many times
    // between queries is listed once.
    if (!std::exchange(collider.isExtentStale, true)) {
        stale.push_back(&collider);
    }
}

void Physics::Add(RigidBody& body) {
    bodies.push_back(&body);
}

void Physics::Remove(RigidBody& body) {
    std::erase(bodies, &body);
}

void Physics::RefreshExtents() {
    for (Collider* collider : stale) {
        collider->isExtentStale = false;
        // The colliders stay in the order of their serials. One that moved while being enabled is read
        // when it has been added.
        const auto place = std::ranges::lower_bound(colliders, collider->serial, {}, &Collider::serial);
        // The search gives the first serial not below the one sought, which may belong to another
        // collider if this one is not in the list.
        if (place != colliders.end() && *place == collider) {
            extents[static_cast<size_t>(place - colliders.begin())] = collider->WorldShape().GetExtent();
        }
    }
    stale.clear();
}

// A battle holds a few tens of colliders: running down their extents, which lie side by side, costs less
// than walking a tree of them, and gives them in the order of their serials as they are.
const std::vector<Collider*>& Physics::Candidates(const Extent& region, const ContactFilter& filter) {
    // Must come before the extents are read, or a collider that has just moved would be sought at
    // its old place.
    RefreshExtents();
    candidates.clear();
    const Extent reach = region.Grown(CandidateMargin);
    for (size_t i = 0; i < colliders.size(); ++i) {
        if (extents[i].Overlaps(reach) && filter.Accepts(*colliders[i])) {
            candidates.push_back(colliders[i]);
        }
    }
    // One shared vector serves every query and keeps its capacity. A query started while a caller
    // still walks this list would overwrite it.
    return candidates;
}

void Physics::Step() {
    // Overlaps are looked for after the simulation has moved the bodies, so they reflect the new
    // positions, and dispatch comes last, once the step's contacts are gathered.
    contacts->BeginStep(colliders);
    simulation->Step(colliders, bodies);
    contacts->FindOverlaps(colliders);
    contacts->Dispatch();
}

Physics& GetPhysics() {
    return Global<Physics>();
}

void RegisterPhysicsTypes(TypeRegistry& types) {
    types.Add<CircleCollider>("CircleCollider")
        .Add<BoxCollider>("BoxCollider")
        .Add<PolygonCollider>("PolygonCollider")
        .Add<RigidBody>("RigidBody")
        .Add<ConstantForce>("ConstantForce")
        .Add<Destructible>("Destructible");
}

}  // namespace engine
