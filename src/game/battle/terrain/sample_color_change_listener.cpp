/*
 * Passes the developer panel's background colour to a colour changer, subscribing while enabled
 * and unsubscribing when disabled.
 */
#include "game/battle/terrain/sample_color_change_listener.h"

#include "engine/scene/schema.h"
#include "game/battle/arena/color_changer.h"
#include "game/overrides/cheat_events.h"
#include "game/overrides/override_dev_content_properties.h"

namespace game::terrain {

void SampleColorChangeListener::Describe(engine::Schema<SampleColorChangeListener>& schema) {
    schema.Field("colorChanger", &SampleColorChangeListener::colorChanger);
}

void SampleColorChangeListener::OnEnabled() {
    // The flag keeps the handler from being added twice, and lets `OnDisabled` remove only what
    // was added.
    if (!subscribed) {
        overrides::UaTab().OnBackgroundColorChanged.Add(this, &SampleColorChangeListener::ApplyColor);
        subscribed = true;
    }
    // A colour picked before this moment is read from the stored override; with none picked, the
    // present colours stay.
    if (const auto& color = overrides::DevOverrides().backgroundColor) {
        ApplyColor(*color);
    }
}

void SampleColorChangeListener::OnDisabled() {
    if (subscribed) {
        overrides::UaTab().OnBackgroundColorChanged.Remove(this, &SampleColorChangeListener::ApplyColor);
        subscribed = false;
    }
}

void SampleColorChangeListener::ApplyColor(engine::Color color) {
    if (arena::ColorChanger* changer = colorChanger.Get()) {
        changer->ApplyColor(color);
    }
}

}  // namespace game::terrain
