/*
 * Binds the timing fields to their content names and puts the delay and ease on an existing tween.
 */
#include "game/services/util/tween_settings.h"

#include "engine/core/describe.h"

namespace game::services {

void TweenSettings::Describe(engine::Schema<TweenSettings>& schema) {
    schema.Field("delay", &TweenSettings::delay)
        .Field("duration", &TweenSettings::duration)
        .Field("ease", &TweenSettings::ease)
        .Field("curve", &TweenSettings::curve);
}

engine::Tween TweenSettings::ApplyTo(const engine::Tween& tween) const {
    tween.SetDelay(delay);
    // Any ease but Custom, Unset included, is passed on as it is.
    return ease == engine::Ease::Custom ? tween.SetEase(curve) : tween.SetEase(ease);
}

}  // namespace game::services
