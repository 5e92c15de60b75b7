#pragma once

#include "engine/animation/tween.h"
#include "engine/core/curve.h"
#include "engine/core/schema_fwd.h"

namespace game::services {

// The timing of a tween, as content. Times are seconds.
struct TweenSettings {
    float delay = 0;
    float duration = 0;
    engine::Ease ease = engine::Ease::Unset;
    engine::Curve curve;  // Counts when the ease is Custom.

    static void Describe(engine::Schema<TweenSettings>& schema);

    // Gives the tween the delay and the ease; the duration is for whoever makes it.
    engine::Tween ApplyTo(const engine::Tween& tween) const;
};

}  // namespace game::services
