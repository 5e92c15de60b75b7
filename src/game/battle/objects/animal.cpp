/*
 * Runs an animal on the terrain as a state machine that idles, walks, runs, jumps, waits when
 * trapped and dies. Collisions, pushes and sensed dangers reach the animal's handlers, which
 * request a named transition; pushes and dangers first store data that the entered state reads.
 * The perception zone polls for colliders and affect zones, reports new ones, and tells the
 * waypoint choice which sides are closed. Initialize prepares the components before the sequence
 * starts, and Deinitialize detaches the handlers and stops the sequence before it releases the
 * components.
 */
#include "game/battle/objects/animal.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/rig.h"
#include "engine/animation/tween.h"
#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/collision_reporter.h"
#include "game/battle/objects/terrain_object_motion.h"
#include "game/battle/objects/terrain_object_receivers.h"
#include "game/battle/terrain/marks/decals.h"
#include "game/battle/terrain/motion/motion_interpreter.h"
#include "game/battle/terrain/terrain_events.h"
#include "game/battle/weapons/affects/affect_events.h"
#include "game/battle/weapons/affects/affects.h"
#include "game/battle/weapons/weapon.h"
#include "game/services/sequencer/flow_sequencer.h"

namespace game::objects {

namespace {

// Zero counts as positive, so the result is never 0, the value that MoveState takes for a
// standstill.
float SignOf(float value) {
    return value >= 0 ? 1.f : -1.f;
}

// The animal's flow states. Each does its work on entry and closes itself; the animal's handlers take the
// named transitions.
class IdleState final : public services::SequencerState {
public:
    explicit IdleState(AnimalTerrainObject& owner) : animal(owner) {}

    void OnEnter() override {
        SequencerState::OnEnter();
        animal.Motion().Brake();
        animal.PlayClip(animal.AnimalAnimations().idle, true);
        const services::MinMaxFloat cooldown = animal.RandomIdleCooldown();
        engine::DelayedCall(this, engine::Random().Range(cooldown.MinValue(), cooldown.MaxValue()), [this] {
            CloseState();
        }).SetId(this);
    }
    void OnExit() override {
        // A danger can end idling early, and a call left pending could then close a later idle too
        // soon.
        engine::KillTweens(this);
        SequencerState::OnExit();
    }

private:
    AnimalTerrainObject& animal;
};

// Walking or running to the animal's current target: the animal says, through the callbacks, how it gets
// ready, sets off, gives up when there is nowhere to go, and turns when the ground turns it back.
class MoveState final : public services::SequencerState, public services::IUpdatable {
public:
    explicit MoveState(AnimalTerrainObject& owner) : animal(owner) {}

    engine::Action<> PrepareToMoveCallback;
    engine::Action<> StartMovingCallback;
    engine::Action<> CancelMovementCallback;
    engine::Action<> ChangeMovementCallback;
    engine::Action<> onUpdateCallback;

    void OnEnter() override {
        SequencerState::OnEnter();
        PrepareToMoveCallback();
        registration.Register(*this);
        const AnimalTerrainObject::MotionData& data = animal.CurrentMotionData();
        // PrepareToMoveCallback has just chosen the target. With a minimum of 1, an animal at 4
        // with a target at 4.5 cancels and goes to the trapped state; a target at 6 sets it off.
        if (std::abs(animal.Motion().GetDistanceOnChunk() - data.currentTarget) >
            animal.MinDistanceToMove()) {
            StartMovingCallback();
        } else {
            CancelMovementCallback();
        }
    }
    void OnExit() override {
        registration.Unregister(*this);
        SequencerState::OnExit();
    }
    ~MoveState() override { registration.Unregister(*this); }

    void CustomUpdate(float) override {
        if (!IsActive()) {
            return;
        }
        onUpdateCallback();
        const float direction = animal.Motion().SpeedDirection();
        // The motion has stopped by itself, so the move ends even short of its target.
        if (direction == 0) {
            CloseState();
            return;
        }
        const AnimalTerrainObject::MotionData& data = animal.CurrentMotionData();
        if (SignOf(direction) != SignOf(data.currentDirection)) {
            ChangeMovementCallback();
        }
        const float distance = animal.Motion().GetDistanceOnChunk();
        // The direction decides which side is past the target: heading right to 8, a distance of
        // 8.3 closes the state; heading left to 2, a distance of 1.9 does. A test for equality
        // would miss a target stepped over between two updates.
        if ((data.currentDirection < 0 && distance <= data.currentTarget) ||
            (data.currentDirection > 0 && distance >= data.currentTarget)) {
            CloseState();
        }
    }

private:
    AnimalTerrainObject& animal;
    arena::UpdaterRegistration registration;
};

// Uses the push that the push handler stored before asking for this state. When the jump ends, the
// default edge leads to a run in whatever direction is stored by then.
class JumpState final : public services::SequencerState {
public:
    explicit JumpState(AnimalTerrainObject& owner) : animal(owner) {}

    void OnEnter() override {
        SequencerState::OnEnter();
        animal.Motion().Brake();
        animal.PlayClip(animal.AnimalAnimations().idle, false);
        const PushData& push = animal.LastPushData();
        animal.JumpController().Jump(push.force, push.forceFraction, [this] {
            // The jump may report its end after a death has already left this state, and must not
            // close it then.
            if (IsActive()) {
                CloseState();
            }
        });
    }
    void OnExit() override {
        animal.JumpController().StopJumping(true);
        SequencerState::OnExit();
    }

private:
    AnimalTerrainObject& animal;
};

// The wait when no target was far enough away. It closes to idle, and the next walk tries again
// with a fresh random target.
class TrappedState final : public services::SequencerState {
public:
    explicit TrappedState(AnimalTerrainObject& owner) : animal(owner) {}

    void OnEnter() override {
        SequencerState::OnEnter();
        animal.Motion().Brake();
        animal.PlayClip(animal.AnimalAnimations().idle, true);
        engine::DelayedCall(this, animal.TrappedWaitDelay(), [this] { CloseState(); }).SetId(this);
    }
    void OnExit() override {
        engine::KillTweens(this);
        SequencerState::OnExit();
    }

private:
    AnimalTerrainObject& animal;
};

// The last state: it does not close itself and has no edge out. The sound comes first because
// PrepareToDie may lead to the animal's release.
class DeathState final : public services::SequencerState {
public:
    explicit DeathState(AnimalTerrainObject& owner) : animal(owner) {}

    void OnEnter() override {
        SequencerState::OnEnter();
        animal.SoundsPlayer().PlaySound(AnimalSoundIds::Death);
        animal.PrepareToDie();
    }

private:
    AnimalTerrainObject& animal;
};

// Closes at once. A running animal that senses a new danger passes through here and back into run,
// whose entry then picks a new target.
class DummyState final : public services::SequencerState {
public:
    void OnEnter() override {
        SequencerState::OnEnter();
        CloseState();
    }
};

}  // namespace

// A collider harms unless it reports a weapon that says otherwise: one without a reporter, or
// whose target is not a weapon, counts as harmful.
bool AnimalHelper::IsObjectCanHarmAnimal(const engine::Collider& collider) {
    const auto* reporter = collider.GetComponent<arena::CollisionReporter2D>();
    const auto* weapon = reporter ? reporter->TargetAs<weapons::Weapon>() : nullptr;
    return weapon ? weapon->CanHarmAnimal() : true;
}

bool AnimalHelper::HasAnyHarmingObject(const TerrainObjectCollision::Colliders& colliders) {
    return std::ranges::any_of(colliders, [](const engine::Ref<engine::Collider>& collider) {
        return collider && IsObjectCanHarmAnimal(*collider);
    });
}

// Walks from the back, because an erase shifts only elements that have been tested already. Nulls
// go too, and GetNearestCollider relies on that when it dereferences the entries.
void AnimalHelper::FilterCollisions(TerrainObjectCollision::Colliders& colliders) {
    for (auto index = static_cast<std::ptrdiff_t>(colliders.size()) - 1; index >= 0; --index) {
        if (!colliders[index] || !IsObjectCanHarmAnimal(*colliders[index])) {
            colliders.erase(colliders.begin() + index);
        }
    }
}

void AffectableAnimalPerceptionZone::Initialize(float zoneRadius) {
    radius = zoneRadius;
    allAffectZones.clear();
    currentDamageAffects.clear();
}

void AffectableAnimalPerceptionZone::Deinitialize() {
    allAffectZones.clear();
    AffectableCircle::Deinitialize();
}

// The midpoint between the start of the first range and the end of the last, so the ranges must be
// in order. Ranges from (2, 0) to (4, 0) and from (6, 2) to (10, 2) give (6, 1). An empty list
// throws, which is why the hazard scans skip zones without ranges.
engine::Vec2 AffectableAnimalPerceptionZone::GetAffectZoneCenter(const weapons::AffectRanges& ranges) {
    if (ranges.empty()) {
        throw weapons::AffectException("Affect doesn't have any ranges");
    }
    return (ranges.front().MinValue() + ranges.back().MaxValue()) * 0.5f;
}

void AffectableAnimalPerceptionZone::RemoveZone(const weapons::IAffectZone* zone) {
    std::erase(allAffectZones, zone);
}

// The old cold zone is removed before the new one is added, so setting the same zone twice still
// leaves a single entry.
void AffectableAnimalPerceptionZone::SetColdAffected(weapons::ColdAffectZone& affect) {
    RemoveZone(currentColdAffect);
    allAffectZones.push_back(&affect);
    currentColdAffect = &affect;
}

void AffectableAnimalPerceptionZone::StopCurrentColdAffect() {
    RemoveZone(currentColdAffect);
    currentColdAffect = nullptr;
}

// Frost is not put into allAffectZones; it raises the event at once instead of waiting for the
// next check. Null only clears it.
void AffectableAnimalPerceptionZone::SetFrostAffected(weapons::FrostAffect* affect) {
    currentFrostAffect = affect;
    if (affect) {
        OnExplosionAffectContacted.Raise(GetAffectZoneCenter(affect->SpawnRanges()));
    }
}

void AffectableAnimalPerceptionZone::SetDamageAffected(weapons::IDamageAffect& affect) {
    RemoveZone(FirstOfType(affect.GetAffectType()));
    allAffectZones.push_back(&affect);
    currentDamageAffects.push_back(&affect);
}

void AffectableAnimalPerceptionZone::StopCurrentDamageAffect(AffectType type) {
    if (weapons::IDamageAffect* affect = FirstOfType(type)) {
        // A pointer left in allAffectZones would go on closing a side to the animal after the
        // affect had ended.
        RemoveZone(affect);
        std::erase(currentDamageAffects, affect);
    }
}

void AnimalPerceptionZone::Describe(engine::Schema<AnimalPerceptionZone>& schema) {
    schema.Field("zoneCollider", &AnimalPerceptionZone::zoneCollider)
        .Field("contactFilter", &AnimalPerceptionZone::contactFilter)
        .Field("affectablePerceptionZone", &AnimalPerceptionZone::affectablePerceptionZone);
}

engine::Vec2 AnimalPerceptionZone::ZonePosition() const {
    return zoneCollider->Object().Position2() + zoneCollider->Offset();
}

// The last seen hazards start as null, so whatever the first check finds counts as new. A positive
// interval must run out before that check.
void AnimalPerceptionZone::Initialize(float checkInterval) {
    results.clear();
    nearestCollider = nullptr;
    lastFireAffectZone = lastRadiationAffectZone = lastColdAffectZone = nullptr;
    initialCheckInterval = currentCheckInterval = checkInterval;
    affectablePerceptionZone->Initialize(zoneCollider->Radius());
    registration.Register(*this);
    affectablePerceptionZone->OnExplosionAffectContacted.Add(this,
                                                             &AnimalPerceptionZone::DispatchOnDangerSensed);
}

void AnimalPerceptionZone::Deinitialize() {
    results.clear();
    if (affectablePerceptionZone) {
        affectablePerceptionZone->Deinitialize();
        affectablePerceptionZone->OnExplosionAffectContacted.Remove(
            this, &AnimalPerceptionZone::DispatchOnDangerSensed);
    }
    registration.Unregister(*this);
}

// With an interval of 0.5 and updates of 0.2 the countdown goes 0.3, 0.1, -0.1, and the fourth
// update checks and resets it to 0.5; the overshoot is not carried over. An interval of 0 checks
// on every update.
void AnimalPerceptionZone::CustomUpdate(float deltaTime) {
    if (!registration) {
        return;
    }
    if (currentCheckInterval > 0) {
        currentCheckInterval -= deltaTime;
        return;
    }
    currentCheckInterval = initialCheckInterval;
    // Colliders are reported first, then fire, radiation and cold. The animal's handler overwrites
    // its direction each time, so the last new hazard decides where it flees.
    CheckZone();
    affectablePerceptionZone->UpdateState();
    UpdateLastAffectZone(lastFireAffectZone, affectablePerceptionZone->CurrentFireAffect());
    UpdateLastAffectZone(lastRadiationAffectZone, affectablePerceptionZone->CurrentRadiationAffect());
    UpdateLastAffectZone(lastColdAffectZone, affectablePerceptionZone->CurrentColdAffect());
}

// Reports only a change of the nearest collider, so one that stays nearest does not restart the
// run at every check. An empty zone clears the memory, and the same collider raises the alarm
// again on its return.
void AnimalPerceptionZone::CheckZone() {
    UpdateCollidersInsideZone();
    const engine::Ref<engine::Collider> nearest = GetNearestCollider(results);
    if (nearest != nearestCollider) {
        nearestCollider = nearest;
        if (nearest) {
            DispatchOnDangerSensed(nearest->Object().Position2());
        }
    }
}

void AnimalPerceptionZone::UpdateCollidersInsideZone() {
    engine::GetPhysics().OverlapCircle(ZonePosition(), zoneCollider->Radius(), contactFilter, results);
    AnimalHelper::FilterCollisions(results);
}

// Squared lengths are enough for an ordering, and at equal distances the earlier entry stays.
engine::Ref<engine::Collider> AnimalPerceptionZone::GetNearestCollider(
    const TerrainObjectCollision::Colliders& colliders) const {
    engine::Ref<engine::Collider> nearest;
    float nearestDistance = 0;
    for (const engine::Ref<engine::Collider>& collider : colliders) {
        const float distance =
            engine::SqrLength(collider->Object().Position() - zoneCollider->Object().Position());
        if (!nearest || distance < nearestDistance) {
            nearest = collider;
            nearestDistance = distance;
        }
    }
    return nearest;
}

engine::Vec2 AnimalPerceptionZone::GetAffectZonePosition(const weapons::IAffectZone& zone) {
    return AffectableAnimalPerceptionZone::GetAffectZoneCenter(zone.Ranges());
}

// Listeners get an offset, not a position: with the zone's object at x 5, a hazard at x 8 gives 3.
void AnimalPerceptionZone::DispatchOnDangerSensed(engine::Vec2 hazardPosition) {
    OnDangerSensed.Raise(hazardPosition - zoneCollider->Object().Position2());
}

// Compares by address, so an affect that lasts over several checks is reported once. Its end
// resets the memory without an event.
void AnimalPerceptionZone::UpdateLastAffectZone(const weapons::IAffect*& last,
                                                weapons::IAffectZone* current) {
    if (current == last) {
        return;
    }
    last = current;
    if (current) {
        DispatchOnDangerSensed(GetAffectZonePosition(*current));
    }
}

// Closes each side on which a hazard lies: at x 5, a collider at 3 closes the left and a zone
// centred at 9 closes the right, while a hazard at exactly 5 closes neither. The scans stop once
// both sides are closed.
DirectionsWithoutHazards AnimalPerceptionZone::GetDirectionsWithoutHazards() const {
    DirectionsWithoutHazards free;
    const float x = zoneCollider->Object().Position2().x;
    const auto close = [&](float hazardX) {
        if (hazardX < x) {
            free.canGoLeft = false;
        } else if (hazardX > x) {
            free.canGoRight = false;
        }
    };
    for (const engine::Ref<engine::Collider>& collider : results) {
        if (!free.canGoLeft && !free.canGoRight) {
            break;
        }
        // The list dates from the last check, and a collider may have been destroyed since.
        if (collider) {
            close(collider->Object().Position2().x);
        }
    }
    for (const weapons::IAffectZone* zone : affectablePerceptionZone->AllAffectZones()) {
        if (!free.canGoLeft && !free.canGoRight) {
            break;
        }
        if (!zone->Ranges().empty()) {
            close(GetAffectZonePosition(*zone).x);
        }
    }
    return free;
}

// The last check chose nearestCollider by full distance; here it competes with the zone centres by
// horizontal distance alone. From x 0, a collider at 4 loses to a centre at -3. A tie keeps the
// collider, and without a hazard the result is zero.
engine::Vec2 AnimalPerceptionZone::NearestHazardColliderDirection() const {
    // The hazard that lies horizontally nearest to the zone wins, whether a collider or a zone's centre.
    const engine::Vec2 own = zoneCollider->Object().Position2();
    std::optional<engine::Vec2> candidate;
    if (nearestCollider) {
        candidate = nearestCollider->Object().Position2();
    }
    for (const weapons::IAffectZone* zone : affectablePerceptionZone->AllAffectZones()) {
        if (zone->Ranges().empty()) {
            continue;
        }
        const engine::Vec2 centre = GetAffectZonePosition(*zone);
        if (!candidate || std::abs(centre.x - own.x) < std::abs(candidate->x - own.x)) {
            candidate = centre;
        }
    }
    return candidate ? *candidate - own : engine::Vec2(0);
}

void AnimalTerrainObject::Animations::Describe(engine::Schema<Animations>& schema) {
    schema.Field("idle", &Animations::idle).Field("walk", &Animations::walk).Field("run", &Animations::run);
}

// Base adds the fields that BaseTerrainObject describes, so only the animal's own are listed.
void AnimalTerrainObject::Describe(engine::Schema<AnimalTerrainObject>& schema) {
    schema.Base<BaseTerrainObject>()
        .Field("skin", &AnimalTerrainObject::skin)
        .Field("skinAnimation", &AnimalTerrainObject::skinAnimation)
        .Field("animations", &AnimalTerrainObject::animations)
        .Field("soundsPlayer", &AnimalTerrainObject::soundsPlayer)
        .Field("motion", &AnimalTerrainObject::motion)
        .Field("collision", &AnimalTerrainObject::collision)
        .Field("damageReceiver", &AnimalTerrainObject::damageReceiver)
        .Field("pushReceiver", &AnimalTerrainObject::pushReceiver)
        .Field("jumpController", &AnimalTerrainObject::jumpController)
        .Field("perceptionZone", &AnimalTerrainObject::perceptionZone)
        .Field("affectableComponent", &AnimalTerrainObject::affectableComponent)
        .Field("bloodDecalTemplate", &AnimalTerrainObject::bloodDecalTemplate)
        .Field("bloodDecalAnchor", &AnimalTerrainObject::bloodDecalAnchor)
        .Field("bloodDecalFadeOutDelay", &AnimalTerrainObject::bloodDecalFadeOutDelay)
        .Field("randomTargetPositionLerpFactor", &AnimalTerrainObject::randomTargetPositionLerpFactor)
        .Field("randomIdleCooldown", &AnimalTerrainObject::randomIdleCooldown)
        .Field("perceptionZoneCheckInterval", &AnimalTerrainObject::perceptionZoneCheckInterval)
        .Field("minDistanceToMove", &AnimalTerrainObject::minDistanceToMove)
        .Field("trappedWaitDelay", &AnimalTerrainObject::trappedWaitDelay);
}

AnimalTerrainObject::AnimalTerrainObject() = default;
AnimalTerrainObject::~AnimalTerrainObject() = default;

engine::Vec2 AnimalTerrainObject::BoundsSize() const {
    return collision->BoundsSize();
}

// The order matters. CreateSequence starts the flow at idle, which brakes the motion, and later
// states need motionHelper, so both are ready before it. The handlers are attached once there is a
// sequence to take their transitions, and the affectables are announced last.
void AnimalTerrainObject::Initialize(engine::Vec2 chunkTf, terrain::TerrainEvents& events,
                                     weapons::AffectEvents& affects, terrain::MotionInterpreter& interpreter,
                                     engine::SceneObject* root) {
    BaseTerrainObject::Initialize(root);
    terrainEvents = events;
    affectEvents = affects;
    motionInterpreter = interpreter;
    soundsPlayer->Initialize();

    motion->Initialize(events, chunkTf, arena::AnchorsContainer::GetPositionZ(mainAnchor), interpreter);
    collision->Initialize();
    jumpController->Initialize();
    perceptionZone->Initialize(perceptionZoneCheckInterval);
    affectableComponent->Initialize(collision->BoundsSize().x * 0.5f, *damageReceiver);

    lastPushData = {};
    currentMotionData = {};
    motionHelper.emplace(*motion);
    CreateSequence();

    collision->OnCollisionEnter.Add(this, &AnimalTerrainObject::ProcessCollision);
    damageReceiver->OnDamaged.Add(this, &AnimalTerrainObject::DamageReceiver_OnDamaged);
    pushReceiver->OnPushRequested.Add(this, &AnimalTerrainObject::PushReceiver_OnPushRequested);
    perceptionZone->OnDangerSensed.Add(this, &AnimalTerrainObject::PerceptionZone_OnDangerSensed);
    events.OnTerrainRefreshed.Add(this, &AnimalTerrainObject::TerrainEvents_OnTerrainRefreshed);
    affectableComponent->OnAffectContacted.Add(this,
                                               &AnimalTerrainObject::AffectableComponent_OnAffectContacted);

    affects.AddAffectable(*affectableComponent);
    affects.AddAffectable(perceptionZone->AffectablePerceptionZone());
}

// The handlers are detached before the sequence and components are torn down, so those cannot call
// back into a half released animal. Clearing the two event references lets a second call pass over
// their removal.
void AnimalTerrainObject::Deinitialize(bool killVfx) {
    BaseTerrainObject::Deinitialize(killVfx);
    collision->OnCollisionEnter.Remove(this, &AnimalTerrainObject::ProcessCollision);
    damageReceiver->OnDamaged.Remove(this, &AnimalTerrainObject::DamageReceiver_OnDamaged);
    pushReceiver->OnPushRequested.Remove(this, &AnimalTerrainObject::PushReceiver_OnPushRequested);
    perceptionZone->OnDangerSensed.Remove(this, &AnimalTerrainObject::PerceptionZone_OnDangerSensed);
    affectableComponent->OnAffectContacted.Remove(
        this, &AnimalTerrainObject::AffectableComponent_OnAffectContacted);
    if (terrainEvents) {
        terrainEvents->OnTerrainRefreshed.Remove(this,
                                                 &AnimalTerrainObject::TerrainEvents_OnTerrainRefreshed);
    }
    if (affectEvents) {
        affectEvents->RemoveAffectable(*affectableComponent);
        affectEvents->RemoveAffectable(perceptionZone->AffectablePerceptionZone());
    }
    // The states reach the motion and jumpController through the animal, so the sequence ends
    // before those are deinitialized.
    if (sequencer) {
        // The flow may be ending this animal from inside one of its own states; it keeps itself alive.
        sequencer->Stop();
        sequencer.reset();
    }
    terrainEvents = nullptr;
    affectEvents = nullptr;
    soundsPlayer->Deinitialize();
    motion->Deinitialize();
    collision->Deinitialize();
    jumpController->Deinitialize();
    perceptionZone->Deinitialize();
    affectableComponent->Deinitialize();
}

// Walk and run share one state class and differ in their callbacks: walk picks a target and
// derives the direction from it, while run already has a direction and looks for a target that
// way.
void AnimalTerrainObject::CreateSequence() {
    sequencer = services::FlowSequencer::Create(Object().Name());
    sequencer->SetLoggingEnabled(false);
    auto& idle = sequencer->CreateState<IdleState>("idle_state", *this);
    auto& jump = sequencer->CreateState<JumpState>("jump_state", *this);
    auto& walk = sequencer->CreateState<MoveState>("walk_state", *this);
    auto& run = sequencer->CreateState<MoveState>("run_state", *this);
    walk.PrepareToMoveCallback = {this, &AnimalTerrainObject::PrepareToWalk};
    run.PrepareToMoveCallback = {this, &AnimalTerrainObject::PrepareToRun};
    walk.StartMovingCallback = {this, [this] { StartMoving(false); }};
    run.StartMovingCallback = {this, [this] { StartMoving(true); }};
    for (MoveState* move : {&walk, &run}) {
        move->CancelMovementCallback = {this, [this] { ExecuteTransition(Transitions::ToTrapped); }};
        move->ChangeMovementCallback = {this, &AnimalTerrainObject::WalkState_OnChangeMovementDirection};
        move->onUpdateCallback = {this, [this] { affectableComponent->UpdateState(); }};
    }
    auto& dummy = sequencer->CreateState<DummyState>("dummy_state");
    auto& death = sequencer->CreateState<DeathState>("death_state", *this);
    auto& trapped = sequencer->CreateState<TrappedState>("trapped_state", *this);

    // An edge without a name is taken when a state closes itself, a named one when a handler asks
    // for it. Undisturbed, the animal alternates between idle and walk.
    idle.GoesTo(walk)
        .GoesTo(run, Transitions::ToRun)
        .GoesTo(jump, Transitions::ToJump)
        .GoesTo(death, Transitions::ToDeath);
    // There is no edge for another push or danger, but the handlers still store the direction, and
    // the run after the jump uses it.
    jump.GoesTo(run).GoesTo(death, Transitions::ToDeath);
    walk.GoesTo(idle)
        .GoesTo(run, Transitions::ToRun)
        .GoesTo(jump, Transitions::ToJump)
        .GoesTo(death, Transitions::ToDeath)
        .GoesTo(trapped, Transitions::ToTrapped);
    run.GoesTo(idle)
        .GoesTo(jump, Transitions::ToJump)
        .GoesTo(death, Transitions::ToDeath)
        .GoesTo(trapped, Transitions::ToTrapped)
        .GoesTo(dummy, Transitions::ToRun);
    dummy.GoesTo(run);
    // Pushes and dangers have no edge here; the delay or death ends the wait.
    trapped.GoesTo(idle).GoesTo(death, Transitions::ToDeath);

    sequencer->SetEntryState(idle);
    sequencer->Run();
}

void AnimalTerrainObject::ExecuteTransition(const char* transition) {
    if (sequencer) {
        // Held across the call: the death it may lead to releases this animal.
        std::shared_ptr<services::FlowSequencer> running = sequencer;
        running->ExecuteTransition(transition);
    }
}

// Trapped and idle pass true, so the shared clip runs on from one to the other. Walk, run and jump
// pass false and start their clip afresh.
void AnimalTerrainObject::PlayClip(const std::string& clip, bool onlyIfNotPlaying) {
    if (!skinAnimation || (onlyIfNotPlaying && skinAnimation->ClipName() == clip)) {
        return;
    }
    skinAnimation->Play(clip, true);
}

float AnimalMotionHelper::CurrentDistance() const {
    return motion->GetDistanceOnChunk();
}

// A greater f reaches nearer to max, but the target never falls behind the animal: between 0 and
// 10, f 0.8 gives 8, and an animal at 9 gets 9.
float AnimalMotionHelper::GetRightPosition(float min, float max, float f) const {
    return std::max(std::lerp(min, max, f), CurrentDistance());
}

// The mirror image: between 0 and 10, f 0.8 gives 2, and an animal at 1 gets 1.
float AnimalMotionHelper::GetLeftPosition(float min, float max, float f) const {
    return std::min(std::lerp(min, max, 1 - f), CurrentDistance());
}

// Without a preference the animal heads for the farther end: at 7 between 0 and 10, t is 0.7 and
// the left is wanted. At exactly 5 both are wanted, and ChooseWaypoint tries the right first.
float AnimalMotionHelper::GetRandomWaypoint(float min, float max,
                                            services::MinMaxFloat randomTargetPositionLerpFactor,
                                            DirectionsWithoutHazards directionsWithoutHazards,
                                            engine::Vec2 nearestHazardDirection) const {
    // An interval without length would divide by zero below.
    if (std::abs(max - min) < 1e-5f) {
        return min;
    }
    const float t = std::clamp((CurrentDistance() - min) / (max - min), 0.f, 1.f);
    const float f = engine::Random().Range(randomTargetPositionLerpFactor.MinValue(),
                                           randomTargetPositionLerpFactor.MaxValue());
    return ChooseWaypoint(min, max, f, t >= 0.5f, t <= 0.5f, directionsWithoutHazards,
                          nearestHazardDirection);
}

// The preferred direction replaces the position test, so nothing is divided and no length guard is
// needed. A direction of 0 prefers neither side.
float AnimalMotionHelper::GetRandomWaypoint(float min, float max,
                                            services::MinMaxFloat randomTargetPositionLerpFactor,
                                            DirectionsWithoutHazards directionsWithoutHazards,
                                            engine::Vec2 nearestHazardDirection,
                                            float preferredDirection) const {
    const float f = engine::Random().Range(randomTargetPositionLerpFactor.MinValue(),
                                           randomTargetPositionLerpFactor.MaxValue());
    return ChooseWaypoint(min, max, f, preferredDirection < 0, preferredDirection > 0,
                          directionsWithoutHazards, nearestHazardDirection);
}

// A wanted side counts only if it is clear; otherwise a clear side will do, the right before the
// left. An animal at 3 between 0 and 10 that wants the right, with only the left clear and f 0.8,
// gets 2.
float AnimalMotionHelper::ChooseWaypoint(float min, float max, float f, bool wantsLeft, bool wantsRight,
                                         DirectionsWithoutHazards directions, engine::Vec2 hazard) const {
    const bool checkRight = CheckRight(directions, hazard);
    const bool checkLeft = CheckLeft(directions, hazard);
    if (wantsRight && checkRight) {
        return GetRightPosition(min, max, f);
    }
    if (wantsLeft && checkLeft) {
        return GetLeftPosition(min, max, f);
    }
    if (checkRight) {
        return GetRightPosition(min, max, f);
    }
    if (checkLeft) {
        return GetLeftPosition(min, max, f);
    }
    // With nowhere to go the target is where the animal stands, so MoveState measures a distance
    // of 0 and cancels the move unless the minimum is negative.
    return CurrentDistance();
}

// Asked afresh for each move, since the path's length can change with the terrain.
std::pair<float, float> AnimalTerrainObject::MotionInterval() const {
    return motionHelper->GetAvailableMotionInterval(
        0, motionInterpreter->GetChunkPathDistance(motion->ChunkPosition()));
}

// The direction follows from the target: at 7 with a target of 2 it is -1.
void AnimalTerrainObject::PrepareToWalk() {
    const auto [min, max] = MotionInterval();
    currentMotionData.currentTarget = motionHelper->GetRandomWaypoint(
        min, max, randomTargetPositionLerpFactor, perceptionZone->GetDirectionsWithoutHazards(),
        perceptionZone->NearestHazardColliderDirection());
    currentMotionData.currentDirection =
        SignOf(currentMotionData.currentTarget - motion->GetDistanceOnChunk());
    motion->SetSpeedDirection(currentMotionData.currentDirection);
}

// Here the direction is an input, left by the danger or push handler before the transition, and it
// serves as the preference for the target.
void AnimalTerrainObject::PrepareToRun() {
    const auto [min, max] = MotionInterval();
    currentMotionData.currentTarget = motionHelper->GetRandomWaypoint(
        min, max, randomTargetPositionLerpFactor, perceptionZone->GetDirectionsWithoutHazards(),
        perceptionZone->NearestHazardColliderDirection(), currentMotionData.currentDirection);
    motion->SetSpeedDirection(currentMotionData.currentDirection);
}

void AnimalTerrainObject::StartMoving(bool run) {
    AlignAnimationToDirection();
    PlayClip(run ? animations.run : animations.walk, false);
    motion->ChangeRunState(run);
    motion->Move();
}

// The absolute value drops earlier mirroring, so repeated calls agree: a scale of 2 becomes -2 for
// direction 1 and 2 for direction -1. The direction must be 1 or -1, or the size would change too.
void AnimalTerrainObject::AlignAnimationToDirection() {
    if (!skinAnimation) {
        return;
    }
    engine::SceneObject& rig = skinAnimation->Object();
    const engine::Vec2 scale = rig.LocalScale();
    // The art faces left at a positive scale.
    rig.SetLocalScale({-std::abs(scale.x) * currentMotionData.currentDirection, scale.y});
}

// The event goes out last: a listener may deinitialize the animal, which clears terrainEvents, and
// no decal could be made after that.
void AnimalTerrainObject::PrepareToDie() {
    const engine::Vec2 position = skin->Position2();
    CreateDestroyVfx(position);
    PerformDestroyActions(position);
    DispatchOnReadyToDestroy();
}

void AnimalTerrainObject::PerformDestroyActions(engine::Vec2 position) {
    if (!terrainEvents || !bloodDecalTemplate) {
        return;
    }
    terrainEvents->CreateDecal({
        .decalTemplate = bloodDecalTemplate,
        .position = engine::Vec3(position, arena::AnchorsContainer::GetPositionZ(bloodDecalAnchor)),
        .rotation = engine::Random().Range(0.f, 360.f),
        .delayToDestroy = bloodDecalFadeOutDelay,
    });
}

// One harmful collider is enough. Idle, walk, run, jump and trapped each have an edge to death.
void AnimalTerrainObject::ProcessCollision(const TerrainObjectCollision::Colliders& colliders) {
    if (AnimalHelper::HasAnyHarmingObject(colliders)) {
        ExecuteTransition(Transitions::ToDeath);
    }
}

// The push and direction are stored before the transition, because JumpState reads the push on
// entry. An animal at x 5 hit at x 3 gets direction 1, away from the hit.
void AnimalTerrainObject::PushReceiver_OnPushRequested(float pushForce, engine::Vec2 hitPoint,
                                                       float pushForceFraction) {
    lastPushData = {pushForce, pushForceFraction};
    currentMotionData.currentDirection = SignOf(Object().Position2().x - hitPoint.x);
    ExecuteTransition(Transitions::ToJump);
}

// Serves the run as well. Without the flip, MoveState would find the same mismatch at its next
// update and call again. The target stays as it was.
void AnimalTerrainObject::WalkState_OnChangeMovementDirection() {
    currentMotionData.currentDirection = -currentMotionData.currentDirection;
    AlignAnimationToDirection();
}

// The argument points at the danger, so its sign is reversed: a hazard 3 to the right gives -1,
// and one straight above or below gives 1. The direction is stored first because run reads it on
// entry.
void AnimalTerrainObject::PerceptionZone_OnDangerSensed(engine::Vec2 direction) {
    currentMotionData.currentDirection = SignOf(-direction.x);
    ExecuteTransition(Transitions::ToRun);
}

// The target is a distance along the ground, so it is turned into a point on the chunk and back
// into a distance. A move under way reads the new value at its next update; its direction is left
// alone.
void AnimalTerrainObject::TerrainEvents_OnTerrainRefreshed(const terrain::TerrainRefreshData&) {
    // The target keeps its place on the reshaped ground.
    const engine::Vec2 chunk = motion->ChunkPosition();
    const engine::Vec3 target = motionInterpreter->GetPositionOnChunk(chunk, currentMotionData.currentTarget);
    currentMotionData.currentTarget = motionInterpreter->GetDistanceOnChunk(engine::Vec2(target));
}

}  // namespace game::objects
