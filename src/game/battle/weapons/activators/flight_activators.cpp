/*
 * Decides when a weapon in flight should set something off, and raises events at that moment. Four
 * of the activators test the flight in CustomFixedUpdate and do nothing while inactive: by path
 * length, nearness to an opponent, direction or velocity. The fifth waits for an event of the
 * touch service instead. OnInitialize prepares a use by choosing the distance, joining a list or
 * subscribing, and OnDeinitialize undoes the joining and subscribing. The two distance activators
 * each share a global list per class, through which the first static one to pass its test fires
 * for the others.
 */
#include "game/battle/weapons/activators/flight_activators.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/global.h"
#include "engine/core/random.h"
#include "engine/scene/schema.h"
#include "game/battle/weapons/combatants.h"
#include "game/battle/weapons/motion/motion.h"
#include "game/battle/weapons/shot_data.h"
#include "game/content/settings/weapon_settings.h"
#include "game/media/touch_service.h"

namespace game::weapons {

namespace {

// The static activators of each class that are in use, in the order they were initialized.
template <class Activator>
struct StaticActivators {
    // One list per activator class, since each template instance is a type of its own: a
    // DistanceActivator never sets off a DistanceToPlayerActivator.
    std::vector<engine::Ref<Activator>> all;
};

template <class Activator>
std::vector<engine::Ref<Activator>>& AllActivators() {
    return engine::Global<StaticActivators<Activator>>().all;
}

template <class Activator>
void Register(Activator& activator) {
    AllActivators<Activator>().emplace_back(&activator);
}

template <class Activator>
void Unregister(Activator& activator) {
    // Drops references that have gone empty along with the activator itself. An activator that
    // never joined matches nothing, so OnDeinitialize can call this without looking at isStatic.
    std::erase_if(AllActivators<Activator>(),
                  [&activator](const auto& entry) { return !entry || entry.Get() == &activator; });
}

// A static one sets off every static one of its class that has not fired yet, each once; others fire alone,
// in every step from then on.
template <class Activator>
void Activate(Activator& activator, bool isStatic) {
    if (!isStatic) {
        activator.OnActivated.Raise();
        activator.OnActivatedWithContactData.Raise({activator.Object().Position2(), {}});
        return;
    }
    // A copy: children created by the handlers join the list meanwhile.
    const auto all = AllActivators<Activator>();
    // The activator that passed its test is normally in this list too, so it fires here in its
    // turn and not separately.
    for (const auto& entry : all) {
        Activator* other = entry.Get();
        if (!other || !other->IsActive()) {
            continue;
        }
        // Switched off before the events go out, so that its own CustomFixedUpdate returns early
        // and cannot fire it a second time, even if it reaches its distance in this same step.
        other->SetActive(false);
        other->OnActivated.Raise();
        // Each one reports its own position, not that of the activator that started the round.
        other->OnActivatedWithContactData.Raise({other->Object().Position2(), {}});
    }
}

float RandomWithin(const services::MinMaxFloat& range) {
    return engine::Random().Range(range.MinValue(), range.MaxValue());
}

// Both comparisons are strict, so a value equal to the target does not pass.
bool Passes(VelocityActivator::CheckMode mode, float value, float target) {
    switch (mode) {
        case VelocityActivator::CheckMode::Greater:
            return value > target;
        case VelocityActivator::CheckMode::Less:
            return value < target;
        case VelocityActivator::CheckMode::None:
            // An axis set to None never passes, which leaves the decision to the other axis.
            break;
    }
    return false;
}

}  // namespace

void DistanceActivator::Describe(engine::Schema<DistanceActivator>& schema) {
    schema.Base<ActivatableComponent>()
        .Field("motion", &DistanceActivator::motion)
        .Field("useRandomDistance", &DistanceActivator::useRandomDistance)
        .Field("activationDistanceRange", &DistanceActivator::activationDistanceRange)
        .Field("isStatic", &DistanceActivator::isStatic)
        .Field("onActivated", &DistanceActivator::OnActivated)
        .Field("onActivatedWithContactData", &DistanceActivator::OnActivatedWithContactData);
}

void DistanceActivator::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    // Only kept here. OnInitialize copies it into activationDistance, so a value that arrives
    // later has no effect until the next OnInitialize, and none at all while useRandomDistance is
    // set.
    settingsDistance = settings.ActivationDistance();
}

void DistanceActivator::OnInitialize() {
    // The component can be initialized again, and distance left from an earlier use would make it
    // fire too early.
    distanceCovered = 0;
    activationDistance = useRandomDistance ? RandomWithin(activationDistanceRange) : settingsDistance;
    if (isStatic) {
        Register(*this);
    }
}

void DistanceActivator::OnDeinitialize() {
    Unregister(*this);
}

void DistanceActivator::CustomFixedUpdate(float fixedDeltaTime) {
    if (!IsActive()) {
        return;
    }
    // Adds the length of the path, not the distance from the start, so curves and turns count in
    // full. Velocity (3, 4) has length 5; with a step of 0.5 seconds each step adds 2.5, and an
    // activation distance of 6 is passed in the third step, at 7.5. Steps spent inactive add
    // nothing.
    distanceCovered += engine::Length(motion->Velocity()) * fixedDeltaTime;
    if (distanceCovered >= activationDistance) {
        Activate(*this, isStatic);
    }
}

void DistanceToPlayerActivator::Describe(engine::Schema<DistanceToPlayerActivator>& schema) {
    schema.Base<ActivatableComponent>()
        .Field("motion", &DistanceToPlayerActivator::motion)
        .Field("useRandomDistance", &DistanceToPlayerActivator::useRandomDistance)
        .Field("activationDistanceRange", &DistanceToPlayerActivator::activationDistanceRange)
        .Field("calculationType", &DistanceToPlayerActivator::calculationType)
        .Field("isStatic", &DistanceToPlayerActivator::isStatic)
        .Field("onActivated", &DistanceToPlayerActivator::OnActivated)
        .Field("onActivatedWithContactData", &DistanceToPlayerActivator::OnActivatedWithContactData);
}

void DistanceToPlayerActivator::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    settingsDistance = settings.ActivationDistance();
}

void DistanceToPlayerActivator::OnInitialize() {
    // Drawn once per initialization, so the threshold stays the same for the whole flight.
    activationDistance = useRandomDistance ? RandomWithin(activationDistanceRange) : settingsDistance;
    if (isStatic) {
        Register(*this);
    }
}

void DistanceToPlayerActivator::OnDeinitialize() {
    Unregister(*this);
}

// From (0, 4) to an opponent at (3, 0) the result is 5 for Normal, 3 for Horizontal and 4 for
// Vertical.
float DistanceToPlayerActivator::DistanceTo(engine::Vec2 opponent) const {
    const engine::Vec2 own = Position();
    switch (calculationType) {
        case CalculationType::Normal:
            return engine::Distance(own, opponent);
        case CalculationType::Horizontal:
            // Either side of the opponent.
            return std::abs(own.x - opponent.x);
        case CalculationType::Vertical:
            if (Object().Up().y > 0) {
                // A weapon whose up axis points upwards gets an infinite distance, which keeps it
                // from coming within a finite activation distance. Vertical therefore counts only
                // once the weapon is level or turned over.
                return std::numeric_limits<float>::infinity();
            }
            return std::abs(opponent.y - own.y);
    }
    // Reached only by a value outside the enum, since each named case returns.
    throw std::out_of_range(
        "Invalid distance calculation type for DistanceToPlayerActivator weapon component");
}

void DistanceToPlayerActivator::CustomFixedUpdate(float) {
    if (!IsActive()) {
        return;
    }
    for (const auto& opponent : Data().opponentsShooters) {
        // Opponents that are gone are skipped, and a distance equal to the threshold counts as
        // near.
        if (const IShooter* shooter = opponent.Get();
            shooter && DistanceTo(shooter->SceneTransform().Position2()) <= activationDistance) {
            Activate(*this, isStatic);
            // One opponent in range is enough; going on would raise the events again for each
            // further one in the same step.
            return;
        }
    }
}

void DirectionActivator::Describe(engine::Schema<DirectionActivator>& schema) {
    schema.Base<ActivatableComponent>()
        .Field("motion", &DirectionActivator::motion)
        .Field("direction", &DirectionActivator::direction)
        .Field("xAxisSideRelatedCheck", &DirectionActivator::xAxisSideRelatedCheck)
        .Field("precision", &DirectionActivator::precision)
        .Field("onActivated", &DirectionActivator::OnActivated);
}

void DirectionActivator::CustomFixedUpdate(float) {
    if (!IsActive()) {
        return;
    }
    const engine::Vec2 velocity = motion->Velocity();
    // Lets one authored direction serve shots to both sides: (1, -1) becomes (-1, -1) while the
    // weapon flies left.
    const float side = xAxisSideRelatedCheck && velocity.x < 0 ? -1.f : 1.f;
    const engine::Vec2 wanted{direction.x * side, direction.y};
    // Both vectors are normalized, so speed plays no part and the dot product is the cosine of the
    // angle between them. With precision 0.1 the cosine must reach 0.9, about 26 degrees. For a
    // wanted (0, -1), velocity (3, -4) gives 0.8 and fails, while (1, -4) gives about 0.97 and
    // passes.
    if (precision + engine::Dot(engine::Normalized(velocity), engine::Normalized(wanted)) >= 1) {
        OnActivated.Raise();
    }
}

void VelocityActivator::Describe(engine::Schema<VelocityActivator>& schema) {
    schema.Base<ActivatableComponent>()
        .Field("motion", &VelocityActivator::motion)
        .Field("xAxisCheckMode", &VelocityActivator::xAxisCheckMode)
        .Field("xAxisTargetValue", &VelocityActivator::xAxisTargetValue)
        .Field("xAxisSideRelatedCheck", &VelocityActivator::xAxisSideRelatedCheck)
        .Field("yAxisCheckMode", &VelocityActivator::yAxisCheckMode)
        .Field("yAxisTargetValue", &VelocityActivator::yAxisTargetValue)
        .Field("onActivated", &VelocityActivator::OnActivated);
}

void VelocityActivator::CustomFixedUpdate(float) {
    if (!IsActive()) {
        return;
    }
    const engine::Vec2 velocity = motion->Velocity();
    const float side = xAxisSideRelatedCheck && velocity.x < 0 ? -1.f : 1.f;
    // Either axis alone is enough. With both modes at None the activator never fires.
    if (Passes(xAxisCheckMode, velocity.x, xAxisTargetValue * side) ||
        Passes(yAxisCheckMode, velocity.y, yAxisTargetValue)) {
        OnActivated.Raise(ContactHere());
    }
}

void ScreenTouchActivator::Describe(engine::Schema<ScreenTouchActivator>& schema) {
    schema.Base<ActivatableComponent>()
        .Field("onActivated", &ScreenTouchActivator::OnActivated)
        .Field("onActivatedWithContactData", &ScreenTouchActivator::OnActivatedWithContactData)
        .Field("onAutoActivate", &ScreenTouchActivator::OnAutoActivate);
}

void ScreenTouchActivator::OnInitialize() {
    canEnableAutoActivate = true;
    const IShooter* shooter = Shot().Shooter();
    media::ITouchService* touches = Data().touchService.Get();
    // Only the player's own shots listen for touches; for other shooters isSubscribed stays false
    // and there is nothing to remove later.
    if (touches && shooter && shooter->GetActorType() == ActorType::Player) {
        touches->OnTouchEnded.Add(this, &ScreenTouchActivator::OnTouchEnded);
        isSubscribed = true;
    }
}

void ScreenTouchActivator::OnDeinitialize() {
    // Still subscribed here means that no touch ended during this use. Without the removal, a
    // later touch would reach an activator that is no longer in play.
    if (media::ITouchService* touches = Data().touchService.Get(); touches && isSubscribed) {
        touches->OnTouchEnded.Remove(this, &ScreenTouchActivator::OnTouchEnded);
    }
    isSubscribed = false;
}

void ScreenTouchActivator::OnTouchEnded() {
    if (media::ITouchService* touches = Data().touchService.Get()) {
        // Unsubscribes before looking at IsActive, so the first lifted finger uses up the
        // subscription even if the activator is inactive at that moment. Later touches do nothing
        // until the next OnInitialize.
        touches->OnTouchEnded.Remove(this, &ScreenTouchActivator::OnTouchEnded);
    }
    isSubscribed = false;
    if (IsActive()) {
        OnActivated.Raise();
        OnActivatedWithContactData.Raise(ContactHere());
    }
}

void ScreenTouchActivator::EnableAutoActivate() {
    if (canEnableAutoActivate) {
        // Cleared before the event, so a handler that calls back in here does not raise it twice.
        // It allows one automatic activation per initialization, and raises only OnAutoActivate,
        // not the two events of a touch.
        canEnableAutoActivate = false;
        OnAutoActivate.Raise();
    }
}

}  // namespace game::weapons
