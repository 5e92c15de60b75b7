/*
 * Configures transitions through chainable setters and decides whether one may be followed.
 */
#include "game/services/sequencer/sequencer_transition.h"

#include <algorithm>

#include "game/services/sequencer/sequencer_state.h"

namespace game::services {

SequencerTransition& SequencerTransition::SetPriority(int value) {
    priority = value;
    return *this;
}

SequencerTransition& SequencerTransition::SetTargetState(SequencerState& state) {
    to = state;
    return *this;
}

SequencerTransition& SequencerTransition::SetAlias(std::string value) {
    alias = std::move(value);
    return *this;
}

SequencerTransition& SequencerTransition::SetPredicates(std::vector<Predicate> value) {
    predicates = std::move(value);
    return *this;
}

SequencerTransition& SequencerTransition::AddPredicates(Predicate predicate) {
    predicates.push_back(std::move(predicate));
    return *this;
}

SequencerTransition& SequencerTransition::SetIsDefault(bool value) {
    isDefault = value;
    return *this;
}

SequencerTransition& SequencerTransition::SetExitType(StateExitType value) {
    exitType = value;
    // Only Rollback goes with suspending: setting Exit on a suspending transition also turns the
    // suspending off, while setting Rollback leaves it as it was.
    shouldSuspendState = shouldSuspendState && value == StateExitType::Rollback;
    return *this;
}

SequencerTransition& SequencerTransition::SetShouldSuspendState(bool value) {
    shouldSuspendState = value;
    // Turning suspension off does not bring Exit back: after true and then false, the exit type is
    // still Rollback.
    exitType = value ? StateExitType::Rollback : exitType;
    return *this;
}

bool SequencerTransition::CheckPredicates() const {
    // Tested first, so no predicate runs for a skipped target. An empty list passes, which makes a
    // transition without predicates unconditional. The target must be set, since it is
    // dereferenced here.
    return to->StateSkip() != StateSkipType::Skip &&
           std::ranges::all_of(predicates, [](const Predicate& predicate) { return predicate(); });
}

}  // namespace game::services
