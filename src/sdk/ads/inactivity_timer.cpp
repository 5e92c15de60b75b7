/*
 * Adds up the frame time while the screen is untouched and tells the listeners after each
 * addition, so they read the new total.
 */
#include "sdk/ads/inactivity_timer.h"

#include "engine/core/global.h"
#include "engine/input/input.h"
#include "engine/scene/schema.h"

namespace sdk::ads {

void InactivityTimer::Describe(engine::Schema<InactivityTimer>&) {}

void InactivityTimer::Update(float deltaTime) {
    // Touches come before the condition, so a touch clears the count even while the condition
    // holds it still.
    if (!engine::Global<engine::Input>().Touches().empty()) {
        inactivityTime = 0;
        return;
    }
    if (UpdateTimerCondition && !UpdateTimerCondition()) {
        return;
    }
    inactivityTime += deltaTime;
    OnUpdateInactivityTimer.Raise();
}

}  // namespace sdk::ads
