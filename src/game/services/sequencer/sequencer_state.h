#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "game/services/sequencer/sequencer_transition.h"

namespace game::services {

class FlowSequencer;
class IStateSequence;

enum class StateSkipType {
    None,
    Exit,      // Passed through, without any hook.
    Rollback,  // Made current without being entered.
    Skip,      // Likewise, and no transition into it passes.
};

using SequencerTransitions = std::deque<SequencerTransition>;

// One step of a flow. A derived state overrides the hooks, calling the base first, and calls CloseState when
// its work is done, which may be inside OnEnter. Its sequencer owns it. Leaving a state ends none of its
// subscriptions, tweens or tasks: that is OnExit's work.
class SequencerState : public engine::Owner {
public:
    engine::Event<> OnEnterEvent;
    engine::Event<> OnExitEvent;
    engine::Event<> OnSuspendEvent;
    engine::Event<> OnUnsuspendEvent;

    SequencerState();
    SequencerState(const SequencerState&) = delete;
    ~SequencerState() override;

    int StateId() const { return stateId; }
    const std::string& StateAlias() const { return stateAlias; }
    bool IsActive() const { return isActive; }
    bool IsSuspended() const { return isSuspended; }
    void SetSuspended(bool value) { isSuspended = value; }
    StateSkipType StateSkip() const { return stateSkip; }
    void SetStateSkip(StateSkipType value) { stateSkip = value; }
    StateExitType CurrentExitType() const { return currentExitType; }
    // The flow that this state is a step of.
    const engine::Ref<FlowSequencer>& Sequencer() const { return owningSequencer; }
    SequencerTransitions& Transitions() const { return *transitions; }

    // A state may keep the callback and run it later, to delay its entry.
    virtual void BeforeEnter(engine::Action<> callback);
    virtual void OnEnter();
    virtual void OnExit();
    virtual void OnSuspend();
    virtual void OnUnsuspend();

    // Closes the sequencer's current state, even if that is no longer this one.
    void CloseState();
    // Takes the other's id, alias, sequencer and skip type, and shares its list of transitions.
    void Copy(const SequencerState& state);

    SequencerTransition& MakeTransition(SequencerState& state);
    SequencerTransition& MakeTransition(IStateSequence& stateSequence);

    // The target is a state or a sequence, and the options are those of SequencerTransition::With. All three
    // return this state:
    //
    //     idle.GoesTo(move, "to_move").GoesTo(death, TransitionPriority::High, [this] { return isDead; });
    template <class Target, class... Options>
    SequencerState& GoesTo(Target& target, Options... options) {
        MakeTransition(target).With(std::move(options)...);
        return *this;
    }

    template <class... Options>
    SequencerState& GoesAfter(SequencerState& state, Options... options) {
        state.GoesTo(*this, std::move(options)...);
        return *this;
    }

    template <class... Options>
    SequencerState& GoesAfterAnyState(std::string_view transitionAlias, Options... options) {
        MakeAnyStateTransition().With(transitionAlias, std::move(options)...);
        return *this;
    }

protected:
    void SetActive(bool value) { isActive = value; }

    std::shared_ptr<FlowSequencer> sequencer;  // For a nested flow that a derived state runs itself.

private:
    friend class FlowSequencer;

    SequencerTransition& MakeAnyStateTransition();

    int stateId;
    std::string stateAlias;
    bool isActive = false;
    bool isSuspended = false;
    StateSkipType stateSkip = StateSkipType::None;
    StateExitType currentExitType = StateExitType::Exit;
    engine::Ref<FlowSequencer> owningSequencer;
    // Shared with the states that Copy made of this one, which answer the same transitions.
    std::shared_ptr<SequencerTransitions> transitions = std::make_shared<SequencerTransitions>();
};

// A reusable chain of states within one sequencer, seen from outside through its two ends. The sequencer owns
// the states; whoever builds the chain sets both ends before anything links to it.
class IStateSequence {
public:
    SequencerState& StartState() const { return *startState; }
    SequencerState& FinalState() const { return *finalState; }

    template <class Target, class... Options>
    SequencerState& GoesTo(Target& target, Options... options) const {
        return FinalState().GoesTo(target, std::move(options)...);
    }

    SequencerState* startState = nullptr;
    SequencerState* finalState = nullptr;
};

}  // namespace game::services
