#pragma once

#include "engine/core/event.h"
#include "engine/core/function.h"
#include "framework/singletons.h"

namespace sdk::ads {

// Counts the seconds of game time in which nobody touched the screen, and ticks on every such frame.
class InactivityTimer final : public framework::SingletonComponent<InactivityTimer> {
public:
    engine::Event<> OnUpdateInactivityTimer;
    // While it answers false the count stands still; unset, it always counts.
    engine::Function<bool()> UpdateTimerCondition;

    float InactivityTime() const { return inactivityTime; }
    void ResetInactivityTimer() { inactivityTime = 0; }

    static void Describe(engine::Schema<InactivityTimer>& schema);

private:
    void Update(float deltaTime) override;

    float inactivityTime = 0;  // Seconds of game time since the last touch.
};

}  // namespace sdk::ads
