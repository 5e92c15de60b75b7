#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/sequencer/sequencer_state.h"
#include "game/services/service_errors.h"

namespace game::services {

// The state machine of every flow. All of it is synchronous and re-entrant: a state that closes inside its
// own entry nests the next state's entry in that call. It keeps itself alive while it runs, so any hook may
// drop it; its states then last until the end of the step. What a hook throws reaches the caller.
class FlowSequencer final : public engine::Owner, public std::enable_shared_from_this<FlowSequencer> {
public:
    // Neither is raised for a suspension or its end.
    engine::Event<SequencerState&> OnEnterState;
    engine::Event<SequencerState&> OnExitState;

    static std::shared_ptr<FlowSequencer> Create(std::string alias = {});
    ~FlowSequencer() override;

    const std::string& Alias() const { return alias; }
    bool IsLoggingEnabled() const { return isLoggingEnabled; }
    void SetLoggingEnabled(bool value) { isLoggingEnabled = value; }
    const std::vector<SequencerState*>& States() const { return states; }
    SequencerState* CurrentState() const { return currentState.Get(); }
    SequencerTransitions& AnyStateTransitions() { return anyStateTransitions; }

    // The state lives as long as the sequencer, even if it is removed or replaced.
    template <class State = SequencerState, class... Args>
    State& CreateState(std::string_view stateAlias, Args&&... args) {
        return RegisterState(std::make_shared<State>(std::forward<Args>(args)...), stateAlias);
    }

    template <class State>
    State& RegisterState(const std::shared_ptr<State>& state, std::string_view stateAlias = {}) {
        Register(state, stateAlias);
        return *state;
    }

    // Lists the state, unless one with its id is listed, without making it this sequencer's.
    void AddState(std::shared_ptr<SequencerState> state);
    template <class... States>
    void AddStates(States... states) {
        (AddState(std::move(states)), ...);
    }
    void RemoveState(const SequencerState& state);
    // Retargets the listed states' transitions; any-state ones, the entry and the current state stay.
    void ReplaceState(SequencerState& oldState, const std::shared_ptr<SequencerState>& newState);
    SequencerState* GetState(std::string_view stateAlias) const;

    // An unknown alias throws std::invalid_argument.
    void SetEntryState(SequencerState& state) { entryState = state; }
    void SetEntryState(std::string_view stateAlias) { SetEntryState(RequireState(stateAlias)); }
    // Setting the current state does nothing.
    void SetState(SequencerState& state, const SequencerTransition* transition = nullptr);
    void SetState(std::string_view stateAlias, const SequencerTransition* transition = nullptr);

    void Run();
    // Only runs the current state's OnExit: the state stays current.
    void Stop();

    // Follows the current state's first passing transition, by priority and then by age.
    void CloseCurrentState();
    // Only if that state is the current one.
    void CloseState(const SequencerState& state);
    // Follows the current state's transition of that name, or else the any-state one, whatever its predicates
    // say. Without either, nothing happens.
    void ExecuteTransition(std::string_view transitionAlias);

    // Followed only by ExecuteTransition. The options are those of SequencerTransition::With.
    template <class... Options>
    SequencerTransition& MakeAnyStateTransition(SequencerState& state, Options... options) {
        return anyStateTransitions.emplace_back().SetTargetState(state).With(std::move(options)...);
    }

    std::vector<SequencerTransition*> GetTransitionsToState(const SequencerState& state);
    std::vector<SequencerTransition*> GetTransitionsWithAlias(std::string_view transitionAlias);

private:
    explicit FlowSequencer(std::string alias);

    void Register(const std::shared_ptr<SequencerState>& state, std::string_view stateAlias);
    SequencerState& RequireState(std::string_view stateAlias) const;
    std::vector<SequencerTransition*> AllTransitions();

    void Follow(const SequencerTransition& transition);
    void Leave(SequencerState& state, bool shouldSuspend);
    void EnterCurrentState();
    void ExitState();
    void TryLogTransition(const SequencerState* from, const SequencerState& to) const;

    std::string alias;
    bool isLoggingEnabled = true;
    std::vector<std::shared_ptr<SequencerState>> ownedStates;
    std::vector<SequencerState*> states;
    SequencerTransitions anyStateTransitions;
    engine::Ref<SequencerState> entryState;
    engine::Ref<SequencerState> currentState;
};

}  // namespace game::services
