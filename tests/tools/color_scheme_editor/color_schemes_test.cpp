/*
 * Tests how a colour scheme writes a preset to its target and takes it back, for lines, materials,
 * images and texts, and then how the menu's widget, the scheme storage and the gradient texture
 * behave. A scheme picks its colour access by type or adapter, Apply writes through that access,
 * and RevertChanges restores the colours found before. Most tests therefore give the target, the
 * preset and the snapshot different colours, so that each expected value has one possible source.
 */
#include "tools/color_scheme_editor/color_schemes.h"

#include "engine/assets/assets.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/entry_controls.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "support/game/game_test.h"
#include "tools/color_scheme_editor/color_scheme_widget.h"
#include "tools/legacy_menu/dev_menu.h"

namespace tools::color_scheme_editor {
namespace {

using engine::Color;

constexpr Color Red{1, 0, 0, 1};
constexpr Color Blue{0, 0, 1, 1};
constexpr Color Green{0, 1, 0, 1};

// Leaves the gradient as a new preset has it, so a test that wants one sets its keys afterwards.
ColorSchemePreset MakePreset(std::vector<Color> colors) {
    ColorSchemePreset preset;
    preset.Colors = std::move(colors);
    return preset;
}

class ColorSchemes : public support::GameTest {};

TEST_F(ColorSchemes, ALineSchemeSetsBothEndsThenTheGradient) {
    auto& line =
        Spawn(R"({"components": [{"type": "LineRenderer"}]})").RequireComponent<engine::LineRenderer>();
    ColorScheme scheme;
    scheme.schemeType = SchemeType::Line;
    scheme.target.component = &line;
    ColorSchemePreset preset = MakePreset({Red, Blue});
    // These keys agree with the two colours, so the first Apply gives red and blue whichever is
    // written last. The second Apply, with a single green key, is the one that tells them apart.
    preset.Gradient.keys = {{0, Red}, {1, Blue}};
    scheme.Apply(preset);
    EXPECT_EQ(line.StartColor(), Red);
    EXPECT_EQ(line.EndColor(), Blue);
    // The colours go first and the gradient after them, so the gradient has the last word.
    preset.Gradient.keys = {{0, Green}};
    scheme.Apply(preset);
    EXPECT_EQ(line.StartColor(), Green);
    EXPECT_EQ(line.EndColor(), Green);

    const IColorAccess& access = *scheme.ColorAccess();
    EXPECT_TRUE(access.IsGradientApplicable());
    // The field index is also the index into the preset's colours: 0 is the start of the line and
    // 1 its end.
    EXPECT_EQ(access.GetColorFieldNameByIndex(0), "StartColor");
    EXPECT_EQ(access.GetColorFieldNameByIndex(1), "EndColor");
    // The snapshot was taken at the first Apply, from white to white.
    ASSERT_TRUE(scheme.OriginalPreset());
    EXPECT_EQ(scheme.OriginalPreset()->Colors, (std::vector<Color>{Color::White(), Color::White()}));
}

TEST_F(ColorSchemes, AMaterialAdapterWritesEveryPropertyInOrder) {
    // The file's _B is green and the preset's is white, so the value read after RevertChanges can
    // only have come from the snapshot.
    WriteContent("materials/test_three.json",
                 R"({"properties": {"_A": "#ff0000", "_B": "#00ff00", "_C": "#0000ff"}})");
    ColorScheme scheme;
    scheme.target.material = engine::LoadAsset<engine::Material>("materials/test_three");
    auto adapter = std::make_shared<MaterialSchemeAdapter>();
    // The order of this list decides which colour goes where: colour 0 to _A, 1 to _B and 2 to _C.
    // An index past its end, such as 3, has an empty name.
    adapter->shaderProperties = {"_A", "_B", "_C"};
    scheme.schemeAdapter = adapter;
    // No scheme type was assigned above, yet a scheme with this adapter reports Material.
    EXPECT_EQ(scheme.GetSchemeType(), SchemeType::Material);
    ASSERT_EQ(scheme.ColorAccess(), adapter.get());
    EXPECT_EQ(adapter->GetColorFieldNameByIndex(1), "_B");
    EXPECT_EQ(adapter->GetColorFieldNameByIndex(3), "");

    scheme.Apply(MakePreset({Red, Color::White(), Blue}));
    const engine::Material& material = *scheme.target.material;
    EXPECT_EQ(material.GetColor("_A"), Red);
    EXPECT_EQ(material.GetColor("_B"), Color::White());
    EXPECT_EQ(material.GetColor("_C"), Blue);
    scheme.RevertChanges();
    EXPECT_EQ(material.GetColor("_B"), Green);

    EXPECT_TRUE(scheme.IsNeedDrawSchemeAdapter());
    EXPECT_FALSE(scheme.IsNeedDrawGradient());
    // Without an adapter a material scheme applies nothing.
    scheme.schemeAdapter = nullptr;
    EXPECT_EQ(scheme.ColorAccess(), nullptr);
    // All three colours are red, so a single write would show; _B stays at the green that the
    // revert brought back.
    scheme.Apply(MakePreset({Red, Red, Red}));
    EXPECT_EQ(material.GetColor("_B"), Green);
}

TEST_F(ColorSchemes, AMarkedSchemeRecoloursEveryMarkerOfItsIdAndRevertsFromItsOwnTarget) {
    auto image = [&](std::string_view color) -> engine::Image& {
        return Spawn(std::string(R"({"rect": {}, "image": {"color": ")") + std::string(color) + R"("}})")
            .RequireComponent<engine::Image>();
    };
    engine::Image& own = image("#808080");
    engine::Image& seven = image("#ffffff");
    engine::Image& otherSeven = image("#ffffff");
    engine::Image& eight = image("#ffffff");
    // The first entry names std::pair so that the list has a known type, to which the other two
    // are converted.
    for (auto [target, id] : {std::pair{&seven, 7}, {&otherSeven, 7}, {&eight, 8}}) {
        auto& marker = target->Object().AddComponent<ColorSchemeTargetMarker>();
        marker.SetTarget(*target);
        marker.SetId(id);
    }
    Step();
    ColorScheme scheme;
    scheme.schemeType = SchemeType::UiImage;
    scheme.target.component = &own;
    // With an id set, the colours go to the markers that carry it and not to the scheme's own
    // component: both sevens turn red, while the eight stays white and the scheme's own image
    // grey.
    scheme.targetId = 7;
    scheme.Apply(MakePreset({Red}));
    EXPECT_EQ(seven.GetColor(), Red);
    EXPECT_EQ(otherSeven.GetColor(), Red);
    EXPECT_EQ(eight.GetColor(), Color::White());
    EXPECT_EQ(own.GetColor(), *Color::Parse("#808080"));
    scheme.RevertChanges();
    // The image was white before Apply but comes back grey, because the snapshot holds the colour
    // of the scheme's own target, #808080.
    EXPECT_EQ(seven.GetColor(), *Color::Parse("#808080"));

    // An empty preset clears an image; a rich text takes its one colour and no gradient.
    scheme.targetId = 0;
    scheme.Apply(MakePreset({}));
    EXPECT_EQ(own.GetColor(), Color::Clear());
    auto& text = Spawn(R"({"rect": {}, "text": {"text": "x"}})").RequireComponent<engine::Text>();
    ColorScheme rich;
    rich.schemeType = SchemeType::RichText;
    rich.target.component = &text;
    rich.Apply(MakePreset({Blue}));
    EXPECT_EQ(text.GetColor(), Blue);
    EXPECT_FALSE(rich.ColorAccess()->IsGradientApplicable());
    // An accessor leaves a target of another kind alone.
    EXPECT_EQ(ColorScheme::BuiltInAccess(SchemeType::Line)->GetColor({.component = &text}), std::nullopt);
}

TEST_F(ColorSchemes, TheViewEditsThePresetAndRevertsOnlyTheTarget) {
    // Each report from the widget adds one pair, so the size of the list counts the changes heard
    // so far.
    std::vector<std::pair<Color, int>> heard;
    legacy_menu::BaseDevContent content;
    content.AddColorSchemeWidget([&](Color color, int schemeId) { heard.emplace_back(color, schemeId); });
    legacy_menu::DevMenuManager::Initialize(content);
    // The view picks its first scheme in its first late update, once the menu is shown.
    legacy_menu::DevCanvas::Instance().ChangeDevMenuVisibility(true);
    Step(2);
    const engine::Material& sea = *engine::LoadAsset<engine::Material>("materials/water_front");
    // Read before the test edits anything, this is the colour that Revert must bring back.
    const Color shipped = sea.GetColor("_Shallow");
    // The search takes in inactive objects, so the widget is found whether or not its object is
    // active.
    auto* view = engine::GetScene().FindComponent<UIColorSchemesWidget>(engine::Inactive::Include);
    ASSERT_NE(view, nullptr);
    auto& presets = view->Object().Find("Presets/Dropdown")->RequireComponent<engine::Dropdown>();
    EXPECT_EQ(presets.Options(), (std::vector<std::string>{"Tropical", "Storm", "Night"}));
    EXPECT_EQ(view->Object().Find("Properties/Dropdown")->RequireComponent<engine::Dropdown>().Options(),
              (std::vector<std::string>{"_Shallow", "_Middle", "_Deep"}));

    // Showing the first colour on the picker was a change of the picker's colour, and was heard as one.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, shipped);
    // Moving the slider changes the alpha alone; the new colour reaches both the callback, with
    // scheme id 0, and the material.
    view->Object().Find("Color/Alpha/Slider")->RequireComponent<engine::Slider>().SetValue(0.25f);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].first, shipped.WithAlpha(0.25f));
    EXPECT_EQ(heard[1].second, 0);
    EXPECT_EQ(sea.GetColor("_Shallow"), shipped.WithAlpha(0.25f));

    view->Object().Find("Revert")->RequireComponent<engine::Button>().OnClick.Raise();
    EXPECT_EQ(sea.GetColor("_Shallow"), shipped);
    // The preset keeps its edit: choosing it again shows it again.
    presets.SetValue(1);
    EXPECT_EQ(sea.GetColor("_Shallow"), *Color::Parse("#6f9a9a85"));
    presets.SetValue(0);
    EXPECT_EQ(sea.GetColor("_Shallow"), shipped.WithAlpha(0.25f));
}

TEST_F(ColorSchemes, TheStorageAndTheGradientTexture) {
    ColorSchemeStorage& storage = ColorSchemeStorage::Instance();
    ASSERT_GE(storage.Schemes().size(), 2u);
    EXPECT_EQ(storage.Schemes()[0].SchemeName(), "Sea");
    EXPECT_EQ(storage.GetMaxSchemeId(), 1);
    // An empty storage answers -1, which cannot be mistaken for a scheme whose id is 0.
    EXPECT_EQ(ColorSchemeStorage{}.GetMaxSchemeId(), -1);
    EXPECT_EQ(ColorSchemePreset(2).Colors, (std::vector<Color>{Color::White(), Color::White()}));

    engine::Gradient gradient;
    gradient.keys = {{0, {0, 0, 0, 1}}, {1, {1, 1, 1, 1}}};
    const std::shared_ptr<engine::Texture> texture = GenerateTextureFromGradient(gradient, 256, 8);
    EXPECT_EQ(texture->Width(), 256);
    EXPECT_EQ(texture->Height(), 8);
    const engine::Bitmap pixels = texture->Decode();
    EXPECT_FLOAT_EQ(pixels.At(0, 0).r, 0);
    // The expected value is the column divided by the width: 128 / 256 is 0.5 and 255 / 256 about
    // 0.996, each allowed one step of an 8-bit channel. Rows 0, 7 and 3 are read because the
    // gradient runs across and every row should agree.
    EXPECT_NEAR(pixels.At(128, 7).r, 0.5f, 1 / 255.f);
    EXPECT_NEAR(pixels.At(255, 3).r, 255.f / 256, 1 / 255.f);
}

}  // namespace
}  // namespace tools::color_scheme_editor
