#include "engine/physics/contact_tracker.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/physics/rigid_body.h"

namespace engine {
namespace {

enum class Change { Enter, Exit };

RigidBody* MovingBodyOf(const Collider& collider) {
    RigidBody* body = collider.AttachedBody();
    return body && !body->IsKinematic() ? body : nullptr;
}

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
    for (Collider* collider : colliders) {
        const Vec2 position = collider->Object().Position2();
        const Vec2 moved = position - collider->lastStepPosition.value_or(position);
        const RigidBody* body = MovingBodyOf(*collider);
        collider->stepVelocity = body ? body->Velocity() : moved / Clock::FixedDelta;
        collider->lastStepPosition = position;
    }
}

void ContactTracker::Report(Collider& first, Collider& second, Vec2 point, Vec2 normal) {
    const Collision collision{first, second, point, -normal, second.stepVelocity - first.stepVelocity};
    current.try_emplace(std::minmax(first.serial, second.serial),
                        Touch{collision, first.IsTrigger() || second.IsTrigger()});
}

void ContactTracker::FindOverlaps(std::span<Collider* const> colliders) {
    for (Collider* own : colliders) {
        if (!IsListenedTo(*own)) {
            continue;
        }
        own->Overlap({}, overlapping);
        const RigidBody* ownBody = own->AttachedBody();
        for (const Ref<Collider>& other : overlapping) {
            const bool isSameThing =
                &other->Object() == &own->Object() || (ownBody && other->AttachedBody() == ownBody);
            const bool isSimulated =
                !own->IsTrigger() && !other->IsTrigger() && (MovingBodyOf(*own) || MovingBodyOf(*other));
            if (!isSameThing && !isSimulated) {
                const std::pair<std::uint64_t, std::uint64_t> pair = std::minmax(own->serial, other->serial);
                if (current.contains(pair)) {
                    continue;  // The first report counts.
                }
                // A pair that goes on touching keeps the touch it began with, which its Exit tells
                // again: finding the closest point on a long outline is the costly part of a step.
                const auto kept = previous.find(pair);
                if (kept != previous.end() &&
                    kept->second.hasTrigger == (own->IsTrigger() || other->IsTrigger())) {
                    current.insert(*kept);
                    continue;
                }
                const Vec2 centre = own->GetBounds().center;
                const Vec2 point = other->ClosestPoint(centre);
                Report(*own, *other, point, Normalized(point - centre));
            }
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
