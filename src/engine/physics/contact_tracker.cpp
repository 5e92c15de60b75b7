#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"

namespace engine {
namespace {

enum class Change { Enter, Exit };

bool IsListenedTo(const Collider& collider) {
    return collider.OnCollisionEnter.HasHandlers() || collider.OnCollisionExit.HasHandlers() ||
           collider.OnTriggerEnter.HasHandlers() || collider.OnTriggerExit.HasHandlers();
}

Collision SeenByOther(const Collision& collision) {
    return {collision.other, collision.own, collision.point, -collision.normal, -collision.relativeVelocity};
}

void Tell(const Collision& collision, bool hasTrigger, Change change) {
    if (!collision.own || !collision.other || !collision.own->IsActiveAndEnabled()) {
        return;
    }
    Collider& own = *collision.own;
    Guarded(own, [&] {
        if (hasTrigger) {
            (change == Change::Enter ? own.OnTriggerEnter : own.OnTriggerExit).Raise(*collision.other);
        } else if (change == Change::Exit) {
            own.OnCollisionExit.Raise(collision);
        } else {
            own.OnCollisionEnter.Raise(collision);
            if (RigidBody* body = own.AttachedBody()) {
                body->OnCollisionEnter.Raise(collision);
            }
        }
    });
}

}  // namespace

void ContactTracker::BeginStep(std::span<Collider* const> colliders) {
    previous = std::exchange(current, {});
    LookAt(colliders);
    for (const Seen& each : seen) {
        Collider& collider = *each.collider;
        const Vec2 position = collider.Object().Position2();
        const Vec2 moved = position - collider.lastStepPosition.value_or(position);
        collider.stepVelocity = each.isMoving ? each.body->Velocity() : moved / Clock::FixedDelta;
        collider.lastStepPosition = position;
    }
}

void ContactTracker::LookAt(std::span<Collider* const> colliders) {
    seen.clear();
    for (Collider* collider : colliders) {
        RigidBody* body = collider->AttachedBody();
        seen.push_back({collider, &collider->Object(), nullptr, body, body && !body->IsKinematic(),
                        collider->IsTrigger()});
    }
}

void ContactTracker::Report(Collider& first, Collider& second, Vec2 point, Vec2 normal) {
    const Collision collision{first, second, point, -normal, second.stepVelocity - first.stepVelocity};
    current.try_emplace(std::minmax(first.serial, second.serial),
                        Touch{collision, first.IsTrigger() || second.IsTrigger()});
}

// Every pair with a listened collider in it is tried here, in the order of the colliders (which is that of
// their serials), as a query of each listened one would list them. A battle holds a few tens of colliders,
// for which testing the pairs' extents one after another costs less than walking the broad phase's tree for
// each, and a pair that is the same thing or that the simulation handles needs no exact test at all.
void ContactTracker::FindOverlaps(std::span<Collider* const> colliders) {
    // The simulation moves things but enables, parents and destroys nothing, so what `BeginStep` saw of each
    // collider holds, but for where it is.
    if (!std::ranges::equal(seen, colliders, {}, &Seen::collider)) {
        LookAt(colliders);
    }
    for (Seen& each : seen) {
        each.shape = &each.collider->WorldShape();
    }
    for (const Seen& own : seen) {
        if (!IsListenedTo(*own.collider) || !own.collider->IsActiveAndEnabled()) {
            continue;
        }
        for (const Seen& other : seen) {
            const bool isSameThing = other.object == own.object || (own.body && other.body == own.body);
            const bool isSimulated = !own.isTrigger && !other.isTrigger && (own.isMoving || other.isMoving);
            if (isSameThing || isSimulated) {
                continue;
            }
            if (!own.shape->Overlaps(*other.shape)) {
                continue;
            }
            const std::pair<std::uint64_t, std::uint64_t> pair =
                std::minmax(own.collider->serial, other.collider->serial);
            if (current.contains(pair)) {
                continue;  // The first report counts.
            }
            // A pair that goes on touching keeps the touch it began with, which its Exit tells again:
            // finding the closest point on a long outline is the costly part of a step.
            const auto kept = previous.find(pair);
            if (kept != previous.end() && kept->second.hasTrigger == (own.isTrigger || other.isTrigger)) {
                current.insert(*kept);
                continue;
            }
            const Vec2 centre = own.collider->GetBounds().center;
            const Vec2 point = other.collider->ClosestPoint(centre);
            Report(*own.collider, *other.collider, point, Normalized(point - centre));
        }
    }
}

void ContactTracker::Dispatch() {
    const auto announce = [](const Touches& touches, const Touches& unchanged, Change change) {
        for (const auto& [pair, touch] : touches) {
            if (!unchanged.contains(pair)) {
                Tell(touch.collision, touch.hasTrigger, change);
                Tell(SeenByOther(touch.collision), touch.hasTrigger, change);
            }
        }
    };
    announce(previous, current, Change::Exit);
    announce(current, previous, Change::Enter);
}

}  // namespace engine
