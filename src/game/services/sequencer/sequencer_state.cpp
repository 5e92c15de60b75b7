/*
 * Gives states their default hooks, which update the flags and raise the matching event, and
 * builds the transitions that the sequencer later reads.
 */
#include "game/services/sequencer/sequencer_state.h"

#include "engine/core/global.h"
#include "game/services/sequencer/flow_sequencer.h"

namespace game::services {
namespace {

struct StateIds {
    int next = 0;
};

// Hands out the ids of the states, once each for the whole run.
int NextStateId() {
    return engine::Global<StateIds>().next++;
}

}  // namespace

SequencerState::SequencerState() : stateId(NextStateId()) {}

SequencerState::~SequencerState() = default;

void SequencerState::BeforeEnter(engine::Action<> callback) {
    // Runs the callback at once, so by default the entry happens inside SetState.
    callback();
}

void SequencerState::OnEnter() {
    // Flags change before the event, so listeners see the new state of things.
    isActive = true;
    OnEnterEvent.Raise();
}

void SequencerState::OnExit() {
    // Cleared so that the next visit is a full entry and not a resumption.
    isSuspended = false;
    isActive = false;
    OnExitEvent.Raise();
}

void SequencerState::OnSuspend() {
    // The state stays active while suspended.
    isSuspended = true;
    OnSuspendEvent.Raise();
}

void SequencerState::OnUnsuspend() {
    isSuspended = false;
    OnUnsuspendEvent.Raise();
}

void SequencerState::CloseState() {
    // A state outlives a dropped flow until the end of the step.
    if (owningSequencer) {
        owningSequencer->CloseCurrentState();
    }
}

void SequencerState::Copy(const SequencerState& state) {
    stateId = state.stateId;
    owningSequencer = state.owningSequencer;
    stateAlias = state.stateAlias;
    // Copies the pointer, so a transition added later to either state appears in both. The active
    // and suspended flags are not taken over.
    transitions = state.transitions;
    stateSkip = state.stateSkip;
}

SequencerTransition& SequencerState::MakeTransition(SequencerState& state) {
    return transitions->emplace_back().SetTargetState(state);
}

SequencerTransition& SequencerState::MakeTransition(IStateSequence& stateSequence) {
    return MakeTransition(stateSequence.StartState());
}

SequencerTransition& SequencerState::MakeAnyStateTransition() {
    // Needs the owning sequencer, so the state must be registered first.
    return owningSequencer->MakeAnyStateTransition(*this);
}

}  // namespace game::services
