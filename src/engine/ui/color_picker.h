#pragma once

#include <boost/describe/enum.hpp>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Graphic;
class Slider;

enum class ColorChannel { Red, Green, Blue, Alpha };
BOOST_DESCRIBE_ENUM(ColorChannel, Red, Green, Blue, Alpha)

// Picks a colour by hue, saturation and value, on three sliders, and shows it on a swatch; alpha is set from
// outside. It keeps the hue of a grey, so that a colour dragged through grey comes back the same.
// OnColorChanged comes only when the colour really changes, whether from a slider or a setter.
class ColorPicker final : public Component {
public:
    Event<Color> OnColorChanged;

    // "color", "hue", "saturation", "value", "swatch" and "onColorChanged".
    static void Describe(Schema<ColorPicker>& schema);

    Color GetColor() const { return color; }
    void SetColor(Color value);
    void SetColorWithoutNotify(Color value);
    // One channel, from 0 to 1.
    void SetChannel(ColorChannel channel, float value);

private:
    void OnCreated() override;
    void OnSliderChanged();
    void Show();

    Color color;
    Vec3 hsv{0, 0, 1};  // Each from 0 to 1; the hue in turns.
    Ref<Slider> hue;
    Ref<Slider> saturation;
    Ref<Slider> value;
    Ref<Graphic> swatch;  // Shows the colour, opaque.
};

// Hue in turns, saturation and value, each from 0 to 1.
Vec3 RgbToHsv(Color color);
Color HsvToRgb(Vec3 hsv, float alpha = 1);

}  // namespace engine
