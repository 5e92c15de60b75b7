/*
 * Keeps a colour in step with three optional sliders and a swatch. A slider change goes from HSV
 * to RGB, a colour set by code from RGB to HSV, and both end in `Show`. The HSV triple is stored
 * beside the colour because RGB alone cannot hold the hue of a grey.
 */
#include "engine/ui/color_picker.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"

namespace engine {

Vec3 RgbToHsv(Color color) {
    const float high = std::max({color.r, color.g, color.b});
    const float low = std::min({color.r, color.g, color.b});
    const float range = high - low;
    float hue = 0;
    if (range > 0) {
        if (high == color.r) {
            hue = (color.g - color.b) / range;
        } else if (high == color.g) {
            hue = 2 + (color.b - color.r) / range;
        } else {
            hue = 4 + (color.r - color.g) / range;
        }
        hue /= 6;
        if (hue < 0) {
            hue += 1;
        }
    }
    return {hue, high > 0 ? range / high : 0, high};
}

Color HsvToRgb(Vec3 hsv, float alpha) {
    // Hue wraps, so 1 is the same red as 0. Rounding can still bring `sixths` up to 6 for a tiny
    // negative hue, hence the limit on the sector.
    const float sixths = (hsv.x - std::floor(hsv.x)) * 6;
    const int sector = std::min(int(sixths), 5);
    const float within = sixths - float(sector);
    const float v = hsv.z;
    // Within a sector one component stays at `v`, one at `p`, and the third falls along `q` or
    // rises along `t`. Hue 0.5 at full saturation and value is sector 3 with `within` 0, giving
    // (0, 1, 1).
    const float p = v * (1 - hsv.y);
    const float q = v * (1 - hsv.y * within);
    const float t = v * (1 - hsv.y * (1 - within));
    switch (sector) {
        case 0:
            return {v, t, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, t, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {t, p, v, alpha};
        default:
            return {v, p, q, alpha};
    }
}

void ColorPicker::Describe(Schema<ColorPicker>& schema) {
    schema.Property("color", &ColorPicker::GetColor, &ColorPicker::SetColorWithoutNotify)
        .Field("hue", &ColorPicker::hue)
        .Field("saturation", &ColorPicker::saturation)
        .Field("value", &ColorPicker::value)
        .Field("swatch", &ColorPicker::swatch)
        .Field("onColorChanged", &ColorPicker::OnColorChanged);
}

void ColorPicker::OnCreated() {
    for (Slider* slider : {hue.Get(), saturation.Get(), value.Get()}) {
        if (slider) {
            slider->OnValueChanged.Add(this, &ColorPicker::OnSliderChanged);
        }
    }
    Show();
}

void ColorPicker::SetColor(Color newColor) {
    const Color before = color;
    SetColorWithoutNotify(newColor);
    // Compared after clamping, so asking for a red of 1.5 when it is already 1 raises nothing.
    if (color != before) {
        OnColorChanged.Raise(color);
    }
}

void ColorPicker::SetColorWithoutNotify(Color newColor) {
    color = {Clamp01(newColor.r), Clamp01(newColor.g), Clamp01(newColor.b), Clamp01(newColor.a)};
    const Vec3 picked = RgbToHsv(color);
    // A grey has no hue of its own, and black no saturation either: keep those the sliders had.
    hsv = {picked.y > 0 ? picked.x : hsv.x, picked.z > 0 ? picked.y : hsv.y, picked.z};
    Show();
}

void ColorPicker::SetChannel(ColorChannel channel, float channelValue) {
    Color changed = color;
    switch (channel) {
        case ColorChannel::Red:
            changed.r = channelValue;
            break;
        case ColorChannel::Green:
            changed.g = channelValue;
            break;
        case ColorChannel::Blue:
            changed.b = channelValue;
            break;
        case ColorChannel::Alpha:
            changed.a = channelValue;
            break;
    }
    SetColor(changed);
}

void ColorPicker::OnSliderChanged() {
    // All the sliders are read, whichever moved; a missing one leaves its component as it was.
    // Turning the hue of a grey changes `hsv` but not the colour, so no event follows.
    hsv = {hue ? hue->NormalizedValue() : hsv.x, saturation ? saturation->NormalizedValue() : hsv.y,
           value ? value->NormalizedValue() : hsv.z};
    const Color before = color;
    color = HsvToRgb(hsv, color.a);
    Show();
    if (color != before) {
        OnColorChanged.Raise(color);
    }
}

void ColorPicker::Show() {
    const auto place = [](const Ref<Slider>& slider, float fraction) {
        if (slider) {
            // Set without notice, or each placement would come back through `OnSliderChanged`
            // before the other sliders are in place.
            slider->SetValueWithoutNotify(Lerp(slider->MinValue(), slider->MaxValue(), fraction));
        }
    };
    place(hue, hsv.x);
    place(saturation, hsv.y);
    place(value, hsv.z);
    if (swatch) {
        // The swatch stays opaque whatever the picked alpha.
        swatch->SetColor(color.WithAlpha(1));
    }
}

}  // namespace engine
