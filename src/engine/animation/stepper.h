#pragma once

#include "engine/core/function.h"
#include "engine/core/owner.h"

namespace engine {

enum class Phase;

// Calls its owner back in one phase of every step, for as long as there is something to do, so that the many
// animators and emitters at rest cost nothing. It must be a member of its owner.
class Stepper {
public:
    // `step` returns whether it wants to be called again.
    Stepper(const Owner& owner, Phase phase, Function<bool()> step);
    Stepper(const Stepper&) = delete;

    // Harmless to repeat. One woken during its phase is still called in that phase.
    void Wake();

private:
    friend class StepperList;

    const Owner& owner;
    Phase phase;
    Function<bool()> step;
    bool listed = false;
    bool woken = false;  // Since its last call began.
};

}  // namespace engine
