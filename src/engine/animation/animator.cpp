/*
 * Runs each layer of an animator controller as a state machine and writes the current states'
 * tracks into the scene. Bind prepares one machine per layer and one animated value per target;
 * then Step lets Run take transitions, advance clips and switch states, with Pose doing the
 * writing. Parameters are bits in flags, shared by the layers, and a trigger's bit is cleared when
 * a transition uses it. Hooks and events can call back into the animator at almost any point, so
 * after each such call the code compares the machine's visit with the one it started from and
 * stops if they differ.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animated_value.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/rig.h"
#include "engine/core/clock.h"
#include "engine/engine.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

// Bounds a ring of states that take no time.
constexpr int MaxSwitchesPerStep = 32;
constexpr int NoState = AnimatorController::NoState;

}  // namespace

// Where one layer stands. Any callback may play another state or reset the animator; `visit` then changes,
// and the functions that ran the callback return false to say that their work is void.
struct Animator::Machine {
    const AnimatorController::State& State() const { return layer->states[state]; }

    // Points into the controller, as do the states reached through it, so a reference to a state
    // stays good while callbacks replace the rest of the machine.
    const AnimatorController::Layer* layer;
    int index;
    int state = 0;
    int visit = 0;
    bool entered = false;
    double played = 0;      // Seconds of the state's clip.
    double announced = -1;  // The events up to this time have been raised.
    float length = 0;
    std::vector<Vec4> fadeFrom;  // By track.
};

void Animator::Describe(Schema<Animator>& schema) {
    schema.Field("controller", &Animator::controller)
        .Field("realTime", &Animator::realTime)
        .Field("speed", &Animator::speed)
        .Field("keepStateWhileInactive", &Animator::keepStateWhileInactive)
        .Action("SetTrigger", &Animator::SetTrigger)
        .Action("Rebind", &Animator::Rebind);
}

// Step's result tells the stepper whether there is more to do. Code that gives a resting animator
// new work therefore calls Wake.
Animator::Animator() : stepper(*this, Phase::Animation, [this] { return Step(); }) {}

// Defaulted here and not in the class, because Machine is a complete type only in this file.
Animator::~Animator() = default;

bool Animator::GetBool(std::string_view name) const {
    return (flags & controller->FlagOf(name)) != 0;
}

void Animator::SetFlag(std::string_view name, bool value) {
    const AnimatorController::Flags flag = controller->FlagOf(name);
    // An unknown name has the flag 0, so after the warning the lines below leave the parameters as
    // they were.
    if (flag == 0) {
        LogWarning(controller.Path() + " has no parameter \"" + std::string(name) + "\"");
    }
    flags = value ? flags | flag : flags & ~flag;
    stepper.Wake();
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    // The machines may not exist yet if this is called before the first step, and posing needs the
    // values.
    Bind();
    Machine& machine = machines.at(layer);
    const int state = machine.layer->FindState(stateName);
    if (state == NoState) {
        throw ContentError(controller.Path() + " has no state \"" + std::string(stateName) + "\"");
    }
    stepper.Wake();
    // Playing the state that is already current skips the exit and enter hooks and only moves its
    // time. If Switch returns false, a hook has already sent the machine elsewhere, and that later
    // request stands.
    if ((state != machine.state || !machine.entered) && !Switch(machine, state)) {
        return;
    }
    // Voids any Run or Advance that is still on the stack for this machine, so that it does not go
    // on with the old time.
    ++machine.visit;
    machine.played = normalizedTime * machine.length;
    // Set slightly before the new time, so that a mark exactly at the starting point lies inside
    // the span that the next Advance checks.
    machine.announced = machine.played - 2 * ClipTolerance;
    Pose(machine);
}

int Animator::LayerIndex(std::string_view name) const {
    const auto& layers = controller->layers;
    const auto found = std::ranges::find(layers, name, &AnimatorController::Layer::name);
    if (found == layers.end()) {
        throw ContentError(controller.Path() + " has no layer \"" + std::string(name) + "\"");
    }
    return static_cast<int>(found - layers.begin());
}

AnimatorStateInfo Animator::CurrentState(int layer) {
    // Only the machines are needed here, so the state can be asked for without looking up the
    // targets.
    Prepare();
    return InfoOf(machines.at(layer));
}

void Animator::Rebind() {
    // Clears booleans as well as triggers, unlike disabling. The targets are not looked up again,
    // since bound stays true.
    flags = 0;
    Reset();
    OnEnabled();
}

// Posed at once, so that no picture shows the object as authored before its first step.
void Animator::OnEnabled() {
    Bind();
    // A machine that has been entered kept its state while inactive and is left as it stands. The
    // others show their first state at time 0; its enter hooks run in the first step.
    for (Machine& machine : machines) {
        if (!machine.entered) {
            Pose(machine);
        }
    }
    stepper.Wake();
}

void Animator::OnDisabled() {
    // Before the first step there is nothing to reset, and parameters set that early survive.
    // Later, the mask drops pending triggers and keeps booleans.
    if (initialized && !keepStateWhileInactive) {
        flags &= controller->booleans;
        Reset();
    }
}

void Animator::Reset() {
    initialized = false;
    for (Machine& machine : machines) {
        // The visit goes on counting instead of returning to 0, so a function interrupted by this
        // reset can't mistake the new machine for its own. Exit hooks are not run.
        machine = {.layer = machine.layer, .index = machine.index, .visit = machine.visit + 1};
    }
}

void Animator::Prepare() {
    if (!machines.empty()) {
        return;
    }
    const ReadContext context{controller.Path()};
    for (const AnimatorController::Layer& layer : controller->layers) {
        const int index = static_cast<int>(machines.size());
        machines.push_back({&layer, index});
        for (int state = 0; state < std::ssize(layer.states); ++state) {
            // Behaviours are read from JSON for each animator, so that each has its own instances.
            // They go into one list, tagged with layer and state for Notify to pick from.
            if (const auto& json = layer.states[state].behaviours) {
                for (auto& made :
                     ReadAs<std::vector<std::unique_ptr<StateBehaviour>>>(Reader(*json, context))) {
                    behaviours.push_back({index, state, std::move(made)});
                }
            }
        }
    }
}

void Animator::Bind() {
    if (bound) {
        return;
    }
    Prepare();
    // A target that isn't found throws and leaves bound false, so a later call starts again.
    // Values left from the failed attempt would shift the rest, and tracks find theirs by the
    // index in the controller's targets.
    values.clear();
    for (const std::string& target : controller->targets) {
        values.emplace_back(Object(), target);
    }
    bound = true;
}

bool Animator::Step() {
    if (!IsActiveAndEnabled()) {
        return false;
    }
    Bind();
    initialized = true;
    const double seconds = speed * (realTime ? Time().RealDelta() : Time().Delta());
    std::uint64_t usedTriggers = 0;
    bool busy = false;
    for (Machine& machine : machines) {
        // Run stands before the || on purpose: the other way round, one busy layer would keep the
        // later layers from running.
        busy = Run(machine, seconds, usedTriggers) || busy;
    }
    return busy;
}

// Spends the step's time on as many states as it reaches. Returns whether there is more to do. A trigger that
// an earlier layer used in this step is still offered to this one.
bool Animator::Run(Machine& machine, double seconds, std::uint64_t& usedTriggers) {
    const std::uint64_t usedByOthers = usedTriggers;
    std::uint64_t used = 0;
    // A callback from an earlier layer may have disabled the animator during this step, so this is
    // asked again for each layer.
    if (!IsActiveAndEnabled() || (!machine.entered && !Enter(machine))) {
        return true;
    }
    for (int switches = 0; switches < MaxSwitchesPerStep && IsActiveAndEnabled(); ++switches) {
        // Offers the current flags plus the triggers that earlier layers used, less those this
        // layer has used itself. Each layer can thus answer one trigger, but a ring of states
        // can't live on it within the step.
        int target = TakeTransition(machine, flags | (usedByOthers & ~used), used);
        usedTriggers |= used;
        if (target == NoState) {
            const AnimatorController::State& state = machine.State();
            const double left = std::max(0.0, machine.length - machine.played);
            // Stays in the state if it has no successor or if the step ends before the clip does.
            // The tolerance lets a step that falls short by a rounding error count as reaching the
            // end.
            if (state.next == NoState || seconds * state.speed + ClipTolerance < left) {
                const bool isVoid = !Advance(machine, seconds * state.speed);
                const bool isMoving = state.speed != 0 && (state.loop || machine.played < machine.length);
                // Behaviours keep the animator busy even when nothing moves, because their update
                // hook runs on each step.
                return isVoid || isMoving || state.behaviours || state.next != NoState;
            }
            if (!Advance(machine, left)) {
                return true;
            }
            // Turns clip time back into step time: with 0.1 of the clip left at speed 2, a step of
            // 0.25 spends 0.05 and passes 0.2 to the next state. The test avoids dividing 0 by 0
            // when a state of speed 0 has nothing left.
            seconds = left > 0 ? std::max(0.0, seconds - left / state.speed) : seconds;
            target = state.next;
        }
        if (!Switch(machine, target)) {
            return true;
        }
    }
    // Reached when the switch limit is hit or a callback disabled the animator; the machine keeps
    // its state, and any step time left is dropped.
    return true;
}

// The state's own transitions come first. Among the rest the first that holds wins, so a boolean listed
// earlier keeps the machine in its state against those listed later.
int Animator::TakeTransition(const Machine& machine, std::uint64_t offered, std::uint64_t& used) {
    bool isHeld = false;
    for (const auto* list : {&machine.State().transitions, &machine.layer->transitions}) {
        for (const AnimatorController::Transition& transition : *list) {
            if ((offered & transition.required) != transition.required || (offered & transition.forbidden)) {
                continue;
            }
            // Required bits that aren't booleans are triggers. A transition with a trigger is
            // taken even if the state is held, and may lead back into the current state, which
            // then starts again.
            const AnimatorController::Flags triggers = transition.required & ~controller->booleans;
            isHeld = isHeld || (triggers == 0 && transition.state == machine.state);
            if (triggers != 0 || !isHeld) {
                flags &= ~triggers;
                used |= triggers;
                return transition.state;
            }
        }
    }
    return NoState;
}

bool Animator::Advance(Machine& machine, double seconds) {
    const AnimatorController::State& state = machine.State();
    const int visit = machine.visit;
    // Judged before the time is added, so the step that crosses the end still writes the final
    // pose. After that the values are left alone, though played goes on growing.
    const bool wasFinished = !state.loop && machine.played >= machine.length;
    machine.played += seconds;
    if (!wasFinished) {
        Pose(machine);
    }
    // Moved on before any event is raised: a callback that plays a state sets its own mark, which
    // must not be overwritten afterwards.
    const double from = std::exchange(machine.announced, machine.played);
    if (!state.timeline.marks.empty() && machine.visit == visit) {
        state.timeline.PassMarks(from, machine.played, state.loop, [&](std::string_view name) {
            RaiseEvent(name);
            return machine.visit == visit;
        });
    }
    return machine.visit == visit && Notify(machine, &StateBehaviour::OnStateUpdate);
}

bool Animator::Switch(Machine& machine, int state) {
    // The exit hooks run while the machine still names the old state, which Notify and InfoOf
    // read. Clearing entered first means that a hook which plays another state doesn't cause a
    // second exit.
    if (std::exchange(machine.entered, false) && !Notify(machine, &StateBehaviour::OnStateExit)) {
        return false;
    }
    machine.state = state;
    return Enter(machine);
}

bool Animator::Enter(Machine& machine) {
    const AnimatorController::State& state = machine.State();
    // The new number voids whatever was still running for the previous visit.
    const int visit = ++machine.visit;
    machine.entered = true;
    machine.played = 0;
    machine.announced = -1;
    machine.length = state.timeline.length;
    machine.fadeFrom.clear();
    if (state.fadeSeconds > 0) {
        for (const AnimatorController::KeyedTarget& keyed : state.tracks) {
            // Taken before Pose overwrites the values. Every track gets an entry, even one that
            // holds names, so that Pose can use the same index for both lists.
            machine.fadeFrom.push_back(values[keyed.target].Get());
        }
    }
    if (!state.rigClip.empty()) {
        PlayOnRig(machine);
    }
    Pose(machine);
    return machine.visit == visit && Notify(machine, &StateBehaviour::OnStateEnter);
}

void Animator::PlayOnRig(Machine& machine) {
    if (!rig) {
        rig = Object().GetComponentInChildren<Rig>(Inactive::Include);
        if (!rig) {
            throw ContentError(DebugName() + " has no rig to play clips on");
        }
        // Added only when the rig is first found, so each rig event is raised once however many
        // states play on it.
        rig->OnEvent.Add(this, &Animator::RaiseEvent);
    }
    const AnimatorController::State& state = machine.State();
    rig->Play(state.rigClip, state.loop);
    // The state lasts as long as the longer of the two: a timeline of 0.5 with a rig clip of 1.2
    // gives 1.2.
    machine.length = std::max(machine.length, rig->ClipLength(state.rigClip));
}

bool Animator::Notify(const Machine& machine, Hook hook) {
    const int visit = machine.visit;
    for (const AttachedBehaviour& attached : behaviours) {
        // The visit is checked for each behaviour, so once a hook changes the state, the remaining
        // ones are not told about a state that is over.
        if (attached.layer == machine.index && attached.state == machine.state && machine.visit == visit) {
            Guarded(this, [&] { (attached.behaviour.get()->*hook)(*this, InfoOf(machine)); });
        }
    }
    return machine.visit == visit;
}

void Animator::Pose(Machine& machine) {
    const AnimatorController::State& state = machine.State();
    const float time = state.timeline.TimeInClip(machine.played, state.loop);
    // The fade uses the total time and not the time in the clip, so a looping state fades in only
    // once.
    const auto played = static_cast<float>(machine.played + ClipTolerance);
    for (std::size_t i = 0; i < state.tracks.size(); ++i) {
        const Track& track = state.tracks[i].track;
        AnimatedValue& value = values[state.tracks[i].target];
        if (track.HoldsNames()) {
            // Names can't be blended, so they change at once even during a fade. The string lives
            // in the track's keys, which meets SetName's demand that it outlive the value.
            value.SetName(track.Keys()[track.KeyAt(time)].text);
            continue;
        }
        const Vec4 keyed = track.Sample(time, state.timeline.length, value.Rest());
        const bool isFading = i < machine.fadeFrom.size() && played < state.fadeSeconds;
        // With a fade of 0.4 seconds, 0.1 seconds in gives Eased a quarter, and its result blends
        // from the captured value to the keyed one.
        value.Set(isFading ? LerpUnclamped(machine.fadeFrom[i], keyed,
                                           Eased(DefaultEase, played / state.fadeSeconds))
                           : keyed);
    }
}

void Animator::RaiseEvent(std::string_view name) {
    Guarded(this, [&] {
        OnEvent.Raise(name);
        // After the listeners, components on this object, but not on its children, get the event
        // as an action of the same name. Actions with parameters are passed over. The animator is
        // among them, so an event called "Rebind" resets it in the middle of a step.
        for (Component* component : Object().GetComponents<Component>()) {
            const BoundAction action = component->FindAction(name);
            if (action && action.info->parameters.empty()) {
                action.info->invoke(action.object, nullptr);
            }
        }
    });
}

AnimatorStateInfo Animator::InfoOf(const Machine& machine) const {
    const AnimatorController::State& state = machine.State();
    // Not limited to 1: a clip of 2 seconds played for 5 gives 2.5. A state without length counts
    // as finished.
    return {state.name, machine.length > 0 ? static_cast<float>(machine.played / machine.length) : 1,
            state.loop};
}

}  // namespace engine
