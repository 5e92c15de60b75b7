#pragma once

#include <string>
#include <vector>

#include "engine/core/function.h"

namespace game::services {

class SequencerState;

// Lower numbers are tried first.
namespace TransitionPriority {
inline constexpr int High = 0;
inline constexpr int Medium = 1;
inline constexpr int Low = 2;
}  // namespace TransitionPriority

// A state that was entered with Rollback cannot close itself; something must lead it away.
enum class StateExitType { Exit, Rollback };

using Predicate = engine::Function<bool()>;

// An edge from one state to another.
struct SequencerTransition {
    engine::Ref<SequencerState> to;
    std::string alias{};
    int priority = TransitionPriority::Medium;
    std::vector<Predicate> predicates{};
    StateExitType exitType = StateExitType::Exit;
    bool isDefault = false;  // Followed, with an error in the log, when no transition passes.
    bool shouldSuspendState = false;

    SequencerTransition& SetPriority(int value);
    SequencerTransition& SetTargetState(SequencerState& state);
    SequencerTransition& SetAlias(std::string value);
    SequencerTransition& SetPredicates(std::vector<Predicate> value);
    SequencerTransition& AddPredicates(Predicate predicate);
    SequencerTransition& SetIsDefault(bool value);
    // These two keep a suspending transition's exit type at Rollback.
    SequencerTransition& SetExitType(StateExitType value);
    SequencerTransition& SetShouldSuspendState(bool value);

    // Takes any of: a text (the alias), an int (the priority), an exit type, and predicates.
    template <class... Options>
    SequencerTransition& With(Options... options) {
        (Apply(std::move(options)), ...);
        return *this;
    }

    // Whether all predicates hold, and the target is not one to skip.
    bool CheckPredicates() const;

private:
    void Apply(std::string_view value) { alias = value; }
    void Apply(std::same_as<int> auto value) { priority = value; }
    void Apply(StateExitType value) { SetExitType(value); }
    void Apply(Predicate predicate) { AddPredicates(std::move(predicate)); }
};

}  // namespace game::services
