/*
 * Checks that a colour picker, its three sliders and its swatch stay in step. The fixture spawns a
 * picker that is given those four children by name and gathers what it reports in `reported`, so a
 * test can count the reports as well as read them. Colours go in through code or through the
 * sliders, and the silent setter must reach the widgets without adding a report.
 */
#include "engine/ui/color_picker.h"

#include "engine/ui/controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_test.h"

namespace engine {
namespace {

class ColorPickerTest : public UiTest {
protected:
    ColorPicker& SpawnPicker() {
        SpawnCanvas(R"({"name": "Picker", "rect": {"size": [400, 300]},
            "components": [{"type": "ColorPicker", "hue": "Hue", "saturation": "Saturation", "value": "Value",
                            "swatch": "Swatch"}],
            "children": [
                {"name": "Hue", "rect": {"anchor": "Top", "size": [400, 40]}, "components": [{"type": "Slider"}]},
                {"name": "Saturation", "rect": {"size": [400, 40]}, "components": [{"type": "Slider"}]},
                {"name": "Value", "rect": {"anchor": "Bottom", "size": [400, 40]}, "components": [{"type": "Slider"}]},
                {"name": "Swatch", "rect": {"size": [20, 20]}, "image": {}}
            ]})");
        ColorPicker& picker = Named<ColorPicker>("Picker");
        picker.OnColorChanged.Add(this, [this](Color color) { reported.push_back(color); });
        return picker;
    }

    std::vector<Color> reported;
};

MATCHER_P4(IsColor, r, g, b, a, "") {
    return std::abs(arg.r - r) < 1e-4f && std::abs(arg.g - g) < 1e-4f && std::abs(arg.b - b) < 1e-4f &&
           std::abs(arg.a - a) < 1e-4f;
}

TEST_F(ColorPickerTest, ConvertsBetweenRgbAndHsv) {
    struct Case {
        Color rgb;
        Vec3 hsv;
    };
    // Hue runs from 0 to 1 round the colour wheel. In the last row the largest channel is 0.5 and
    // the smallest 0, so the hue is (0.25 - 0) / 0.5 / 6 = 1/12. Grey has no spread between its
    // channels, and its hue is expected to be 0.
    const Case cases[] = {
        {{1, 0, 0, 1}, {0, 1, 1}},
        {{0, 1, 0, 1}, {1.f / 3, 1, 1}},
        {{0, 0, 1, 1}, {2.f / 3, 1, 1}},
        {{1, 0, 1, 1}, {5.f / 6, 1, 1}},
        {{0.5f, 0.5f, 0.5f, 1}, {0, 0, 0.5f}},
        {{0.5f, 0.25f, 0, 1}, {1.f / 12, 1, 0.5f}},
    };
    for (const Case& each : cases) {
        const Vec3 hsv = RgbToHsv(each.rgb);
        EXPECT_NEAR(hsv.x, each.hsv.x, 1e-5f);
        EXPECT_NEAR(hsv.y, each.hsv.y, 1e-5f);
        EXPECT_NEAR(hsv.z, each.hsv.z, 1e-5f);
        // The rows have an alpha of 1, so 0.25 can come back only from the argument.
        EXPECT_THAT(HsvToRgb(each.hsv, 0.25f), IsColor(each.rgb.r, each.rgb.g, each.rgb.b, 0.25f));
    }
}

TEST_F(ColorPickerTest, ReportsOnlyRealChanges) {
    ColorPicker& picker = SpawnPicker();
    picker.SetColor({1, 0, 0, 1});
    picker.SetColor({1, 0, 0, 1});
    // Alpha is 1 already, so this reports as little as the repeated red above it.
    picker.SetChannel(ColorChannel::Alpha, 1);
    picker.SetChannel(ColorChannel::Alpha, 0.5f);
    picker.SetColorWithoutNotify({0, 0, 1, 1});
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_THAT(reported[0], IsColor(1, 0, 0, 1));
    EXPECT_THAT(reported[1], IsColor(1, 0, 0, 0.5f));
    EXPECT_THAT(Named<Image>("Swatch").GetColor(), IsColor(0, 0, 1, 1));
}

TEST_F(ColorPickerTest, SlidersPickHueSaturationAndValueAndKeepAlpha) {
    ColorPicker& picker = SpawnPicker();
    picker.SetColorWithoutNotify({1, 0, 0, 0.5f});
    EXPECT_FLOAT_EQ(Named<Slider>("Saturation").Value(), 1);
    Named<Slider>("Hue").SetValue(1.f / 3);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_THAT(reported[0], IsColor(0, 1, 0, 0.5f));
    // Through grey and back: the hue stays where it was.
    Named<Slider>("Saturation").SetValue(0);
    Named<Slider>("Saturation").SetValue(1);
    EXPECT_THAT(picker.GetColor(), IsColor(0, 1, 0, 0.5f));
    // Grey alone would convert back to a hue of 0, which is red, so the picker has to remember the
    // hue apart from the colour.
    EXPECT_NEAR(Named<Slider>("Hue").Value(), 1.f / 3, 1e-5f);
}

}  // namespace
}  // namespace engine
