/*
 * Moves a flow from one state to the next. SetState is the centre: it leaves the current state,
 * makes the target current, and then enters it, resumes it or passes straight through it. Closing
 * a state goes through ExitState, which picks a transition, and Follow, which leads back to
 * SetState, so one call can run through several states. States are listed for lookup in one vector
 * and kept alive by another, and a destroyed sequencer hands the latter to a global holder that
 * outlasts it.
 */
#include "game/services/sequencer/flow_sequencer.h"

#include <algorithm>

#include "engine/engine.h"
#include "framework/custom_debug.h"

namespace game::services {
namespace {

// Holds the states of dropped flows until the end of the step, since one of them may well be running.
class DroppedStates final : public engine::Owner {
public:
    DroppedStates() {
        engine::Engine::Current().On(engine::Phase::Destruction).Add(this, &DroppedStates::Release);
    }
    ~DroppedStates() override { Release(); }

    void Keep(const std::vector<std::shared_ptr<SequencerState>>& dropped) {
        states.insert(states.end(), dropped.begin(), dropped.end());
    }

private:
    void Release() {
        // A dying state may drop a nested flow.
        while (!states.empty()) {
            // The member is emptied before the batch dies, so a flow dropped by a dying state can
            // add its own states without touching the vector being destroyed. The loop then goes
            // round again for those.
            const auto doomed = std::exchange(states, {});
        }
    }

    std::vector<std::shared_ptr<SequencerState>> states;
};

std::string Label(const SequencerState* state) {
    if (!state) {
        return "'null' (id: no id)";
    }
    // A state without an alias still shows its id, as in 'null' (id: 7), which sets it apart from
    // having no state at all.
    return engine::Format("'{0}' (id: {1})", state->StateAlias().empty() ? "null" : state->StateAlias(),
                          state->StateId());
}

const SequencerTransition* FindNamed(const SequencerTransitions& transitions, std::string_view alias) {
    const auto found = std::ranges::find(transitions, alias, &SequencerTransition::alias);
    return found == transitions.end() ? nullptr : &*found;
}

}  // namespace

std::shared_ptr<FlowSequencer> FlowSequencer::Create(std::string alias) {
    // Made up front because the destructor only looks the holder up and never creates it.
    engine::Global<DroppedStates>();
    return std::shared_ptr<FlowSequencer>(new FlowSequencer(std::move(alias)));
}

FlowSequencer::FlowSequencer(std::string alias) : alias(std::move(alias)) {}

FlowSequencer::~FlowSequencer() {
    Expire();
    // Without the holder, the sequencer's shares in its states simply end with its members.
    if (auto* dropped = engine::FindGlobal<DroppedStates>()) {
        dropped->Keep(ownedStates);
    }
}

void FlowSequencer::Register(const std::shared_ptr<SequencerState>& state, std::string_view stateAlias) {
    // An empty alias leaves whatever alias the state already has.
    if (!stateAlias.empty()) {
        state->stateAlias = stateAlias;
    }
    state->owningSequencer = this;
    AddState(state);
}

void FlowSequencer::AddState(std::shared_ptr<SequencerState> state) {
    // Ids are unique among listed states. A state whose id is taken stays unlisted but is still
    // owned below.
    if (std::ranges::count(states, state->StateId(), &SequencerState::StateId) == 0) {
        states.push_back(state.get());
    }
    ownedStates.push_back(std::move(state));
}

void FlowSequencer::RemoveState(const SequencerState& state) {
    std::erase(states, &state);
}

void FlowSequencer::ReplaceState(SequencerState& oldState, const std::shared_ptr<SequencerState>& newState) {
    // Runs while the old state is still listed, so that its transitions to itself are retargeted
    // too. Copy then shares that updated list with the new state.
    for (const SequencerState* state : states) {
        for (SequencerTransition& transition : state->Transitions()) {
            if (transition.to.Get() == &oldState) {
                transition.to = newState;
            }
        }
    }
    // Must come before AddState: Copy gives the new state the old one's id, and AddState would not
    // list it while the old one still held that id.
    RemoveState(oldState);
    newState->Copy(oldState);
    AddState(newState);
}

SequencerState* FlowSequencer::GetState(std::string_view stateAlias) const {
    const auto found = std::ranges::find(states, stateAlias, &SequencerState::StateAlias);
    // An empty alias finds nothing, even though states without an alias may be listed. Among equal
    // aliases the first listed wins.
    return stateAlias.empty() || found == states.end() ? nullptr : *found;
}

SequencerState& FlowSequencer::RequireState(std::string_view stateAlias) const {
    SequencerState* state = GetState(stateAlias);
    if (!state) {
        throw std::invalid_argument(engine::Format("No state for alias {0} found", stateAlias));
    }
    return *state;
}

void FlowSequencer::SetState(std::string_view stateAlias, const SequencerTransition* transition) {
    SetState(RequireState(stateAlias), transition);
}

void FlowSequencer::SetState(SequencerState& state, const SequencerTransition* transition) {
    // A transition from a state to itself therefore runs no hooks and leaves the exit type as it
    // was.
    if (currentState.Get() == &state) {
        return;
    }
    // A hook below may drop the last outside reference to the sequencer. This needs a shared
    // owner, which is why Create is the only way to make one.
    const auto keptAlive = shared_from_this();
    const StateExitType exitType = transition ? transition->exitType : StateExitType::Exit;
    // A state with a skip type is replaced without an exit or suspend hook.
    if (currentState && currentState->StateSkip() == StateSkipType::None) {
        Leave(*currentState, transition && transition->shouldSuspendState);
    }
    TryLogTransition(currentState.Get(), state);
    currentState = state;
    // Set before the entry, because the state may close inside its own OnEnter and
    // CloseCurrentState checks this value.
    state.currentExitType = exitType;

    if (state.StateSkip() == StateSkipType::Exit) {
        ExitState();
    } else if (state.StateSkip() == StateSkipType::None && state.IsSuspended()) {
        // A suspended state resumes where it was, without BeforeEnter, OnEnter or the sequencer's
        // enter event.
        state.OnUnsuspend();
    } else if (state.StateSkip() == StateSkipType::None) {
        state.BeforeEnter({this, &FlowSequencer::EnterCurrentState});
    }
}

void FlowSequencer::Run() {
    if (!entryState) {
        throw FlowSequencerException("No entry state found");
    }
    SetState(*entryState);
}

void FlowSequencer::Stop() {
    const auto keptAlive = shared_from_this();
    if (currentState) {
        currentState->OnExit();
    }
}

void FlowSequencer::CloseCurrentState() {
    if (!currentState) {
        return;
    }
    // For example, a state reached by a suspending transition was entered with Rollback, so
    // closing it throws, while one set without a transition has Exit and may close.
    if (currentState->CurrentExitType() != StateExitType::Exit) {
        throw FlowSequencerException(engine::Format("Invalid Exit Type at state {0} - ({1})",
                                                    currentState->StateId(), currentState->StateAlias()));
    }
    ExitState();
}

void FlowSequencer::CloseState(const SequencerState& state) {
    if (currentState.Get() == &state) {
        CloseCurrentState();
    }
}

void FlowSequencer::ExecuteTransition(std::string_view transitionAlias) {
    const SequencerTransition* own =
        currentState ? FindNamed(currentState->Transitions(), transitionAlias) : nullptr;
    if (const SequencerTransition* transition = own ? own : FindNamed(anyStateTransitions, transitionAlias)) {
        Follow(*transition);
    }
}

std::vector<SequencerTransition*> FlowSequencer::GetTransitionsToState(const SequencerState& state) {
    std::vector<SequencerTransition*> found = AllTransitions();
    std::erase_if(found,
                  [&](const SequencerTransition* transition) { return transition->to.Get() != &state; });
    return found;
}

std::vector<SequencerTransition*> FlowSequencer::GetTransitionsWithAlias(std::string_view transitionAlias) {
    std::vector<SequencerTransition*> found = AllTransitions();
    std::erase_if(
        found, [&](const SequencerTransition* transition) { return transition->alias != transitionAlias; });
    return found;
}

// The pointers lead into the states' own deques, so changes through them take effect in the flow.
// Appending more transitions at the end does not invalidate them.
std::vector<SequencerTransition*> FlowSequencer::AllTransitions() {
    std::vector<SequencerTransition*> all;
    const auto append = [&all](SequencerTransitions& transitions) {
        for (SequencerTransition& transition : transitions) {
            all.push_back(&transition);
        }
    };
    for (const SequencerState* state : states) {
        append(state->Transitions());
    }
    append(anyStateTransitions);
    return all;
}

void FlowSequencer::Follow(const SequencerTransition& transition) {
    // Without a target the current state simply stays.
    if (transition.to) {
        SetState(*transition.to, &transition);
    }
}

void FlowSequencer::Leave(SequencerState& state, bool shouldSuspend) {
    if (shouldSuspend) {
        state.OnSuspend();
    } else {
        // Listeners hear of the exit before the state's own hook runs, just as they hear of an
        // entry before OnEnter.
        OnExitState.Raise(state);
        state.OnExit();
    }
}

void FlowSequencer::EnterCurrentState() {
    const auto keptAlive = shared_from_this();
    OnEnterState.Raise(*currentState);
    currentState->OnEnter();
}

void FlowSequencer::ExitState() {
    const auto keptAlive = shared_from_this();
    const SequencerTransitions& transitions = currentState->Transitions();
    // Sorting pointers leaves the list itself in order of age, which the search for a default
    // below relies on.
    std::vector<const SequencerTransition*> byPriority;
    for (const SequencerTransition& transition : transitions) {
        byPriority.push_back(&transition);
    }
    // Stable, so equal priorities keep their age order: with priorities 1, 0, 1 the second
    // transition is tried first, then the first, then the third. Predicates after the first
    // passing transition are not called.
    std::ranges::stable_sort(byPriority, {}, &SequencerTransition::priority);
    if (const auto passing = std::ranges::find_if(byPriority, &SequencerTransition::CheckPredicates);
        passing != byPriority.end()) {
        return Follow(**passing);
    }
    // The oldest default is taken, whatever its priority and although its own check has just
    // failed.
    if (const auto fallback = std::ranges::find_if(transitions, &SequencerTransition::isDefault);
        fallback != transitions.end()) {
        engine::LogError("Performing default transition");
        return Follow(*fallback);
    }
    // Nothing has been left at this point, so the state stays current and its exit hook has not
    // run.
    engine::LogError(
        engine::Format("No suitable state found while exiting from {0}", currentState->StateId()));
}

void FlowSequencer::TryLogTransition(const SequencerState* from, const SequencerState& to) const {
    // Needs both this sequencer's own flag and the debug switch.
    if (isLoggingEnabled && framework::CustomDebug::Enable()) {
        framework::CustomDebug::LogFormat("'{0}': {1} -> {2}", alias.empty() ? "Sequencer" : alias,
                                          Label(from), Label(&to));
    }
}

}  // namespace game::services
