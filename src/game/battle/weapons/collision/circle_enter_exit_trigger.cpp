/*
 * Compares the colliders inside a circle with those covered so far, and raises one event for the
 * arrivals and one for the departures. Colliders are tracked whether or not they have a reporter,
 * but listeners get only reporters that have a target. Switching off and deinitializing release
 * what is still covered through the same exit event.
 */
#include "game/battle/weapons/collision/circle_enter_exit_trigger.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/collision_reporter.h"

namespace game::weapons {

void CircleEnterExitTrigger::Describe(engine::Schema<CircleEnterExitTrigger>& schema) {
    schema.Base<ActivatableComponent>()
        .Field("triggerRadius", &CircleEnterExitTrigger::triggerRadius)
        .Field("contactFilter", &CircleEnterExitTrigger::contactFilter)
        .Field("onEnteredTrigger", &CircleEnterExitTrigger::OnEnteredTrigger)
        .Field("onExitedTrigger", &CircleEnterExitTrigger::OnExitedTrigger);
}

void CircleEnterExitTrigger::CollectReporters(const engine::Physics::Colliders& colliders,
                                              Reporters& reporters) {
    reporters.clear();
    for (const auto& collider : colliders) {
        auto* reporter = collider ? collider->GetComponent<arena::CollisionReporter2D>() : nullptr;
        if (reporter && reporter->Target()) {
            reporters.emplace_back(reporter);
        }
    }
}

// The covered list is emptied before the event, so a listener that switches the trigger off again
// releases nothing twice. Unlike the fixed step, this raises the event even with an empty list.
void CircleEnterExitTrigger::ReleaseCovered() {
    Reporters released;
    CollectReporters(coveredColliders, released);
    coveredColliders.clear();
    OnExitedTrigger.Raise(released);
}

void CircleEnterExitTrigger::SetActive(bool value) {
    if (!value) {
        ReleaseCovered();
    }
    ActivatableComponent::SetActive(value);
}

void CircleEnterExitTrigger::OnDeinitialize() {
    // After a switch-off nothing is covered any more, and this check avoids a second, empty exit.
    if (!coveredColliders.empty()) {
        ReleaseCovered();
    }
}

void CircleEnterExitTrigger::CustomFixedUpdate(float) {
    if (!IsActive()) {
        return;
    }
    engine::GetPhysics().OverlapCircle(Position(), triggerRadius, contactFilter, currentColliders);
    auto isCurrent = [this](const auto& collider) {
        return std::ranges::find(currentColliders, collider) != currentColliders.end();
    };

    changedColliders.clear();
    for (const auto& collider : currentColliders) {
        if (std::ranges::find(coveredColliders, collider) == coveredColliders.end()) {
            changedColliders.push_back(collider);
        }
    }
    CollectReporters(changedColliders, enteredReporters);
    // The covered list is brought up to date before either event, so a listener that switches the
    // trigger off on entry releases the arrivals too.
    coveredColliders.insert(coveredColliders.end(), changedColliders.begin(), changedColliders.end());

    changedColliders.clear();
    // Goes backwards, so the latest arrivals leave first: with A, B, C covered and only B still
    // inside, the exits are C, A.
    for (auto it = coveredColliders.rbegin(); it != coveredColliders.rend(); ++it) {
        if (!isCurrent(*it)) {
            changedColliders.push_back(*it);
        }
    }
    CollectReporters(changedColliders, exitedReporters);
    std::erase_if(coveredColliders, [&isCurrent](const auto& collider) { return !isCurrent(collider); });

    if (!enteredReporters.empty()) {
        OnEnteredTrigger.Raise(enteredReporters);
    }
    if (!exitedReporters.empty()) {
        OnExitedTrigger.Raise(exitedReporters);
    }
}

}  // namespace game::weapons
