/*
 * Tests colour schemes from naming up to rendering: how colour ids are formed, how presets stay in
 * step with targets, which edits raise events, and how colours reach materials and sprites. The
 * fixture records the colour and preset events, so a test can check both what was announced and
 * what stayed silent. Some tests edit a copy of the "sea" scheme, which keeps its id, while the
 * water test edits the manager's own scheme through a reference.
 */
#include "tools/ua_color_scheme_editor/ua_color_schemes.h"

#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "support/game/game_test.h"

namespace tools::ua_color_scheme_editor {
namespace {

using engine::Color;

constexpr Color Red{1, 0, 0, 1};
constexpr Color Blue{0, 0, 1, 1};

// A default Target generates its own id, so this overwrites it with a fixed one from which tests
// can spell colour ids: "T" gives "T.0".
Target MakeTarget(std::string id, TargetTypes type) {
    Target target;
    target.id = std::move(id);
    target.type = type;
    return target;
}

class UaColorSchemes : public support::GameTest {
protected:
    UaColorSchemes() {
        Events().OnColorChanged.Add(this, [this](const ColorScheme&, const std::string& targetId) {
            announced.push_back("colour " + targetId);
        });
        Events().OnPresetChanged.Add(
            this, [this](const ColorScheme& scheme) { announced.push_back("preset " + scheme.id); });
    }

    // The authored sea, with a sprite target of its own, and two presets.
    ColorScheme SeaCopy() {
        ColorScheme copy = *ColorSchemeManager::GetScheme("sea");
        copy.AddTarget(MakeTarget("sun", TargetTypes::Sprite));
        return copy;
    }

    std::vector<std::string> announced;
};

TEST_F(UaColorSchemes, NamesColoursByTargetAndParameter) {
    const Target line = MakeTarget("T", TargetTypes::Line);
    EXPECT_EQ(line.GetColorId(0), "T.0");
    // A parameter name resolves to its index: "endColor" is the second parameter of a Line, hence
    // "T.1". Names the type lacks and negative indices give nullopt.
    EXPECT_EQ(line.GetColorId("endColor"), "T.1");
    EXPECT_EQ(line.GetColorId("color"), std::nullopt);
    EXPECT_EQ(line.GetColorId(-1), std::nullopt);
    EXPECT_EQ(Target::ColorIdToTargetId("T.1"), "T");
    EXPECT_EQ(MakeTarget("S", TargetTypes::UiGraphic).ShaderParams(), std::vector<std::string>{"color"});

    const std::string id = Target().id;
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos);
    EXPECT_EQ(id[8], '-');
    EXPECT_EQ(id[23], '-');
}

TEST_F(UaColorSchemes, NamesMaterialSlotsAfterTheFirstAdapterThatNamesThem) {
    MaterialSet set;
    set.displayParams = {"", "Tint", ""};
    set.adapters = {{nullptr, {"A"}}, {nullptr, {"", "B"}}};
    // A slot's own display name wins, so slot 1 stays "Tint" despite the adapter's "B". Slot 0 has
    // none and takes "A"; slot 2 is named by nobody and stays empty.
    EXPECT_EQ(set.DisplayNames(), (std::vector<std::string>{"A", "Tint", ""}));
    EXPECT_TRUE(set.Materials().empty());

    // Fitting the slots to the adapters keeps every preset in step.
    ColorScheme scheme("Test");
    scheme.AddPreset();
    Target target = MakeTarget("M", TargetTypes::MaterialSet);
    target.materialSet.adapters = {{nullptr, {"_A", "_B"}}};
    scheme.AddTarget(target);
    // Edits must go through the scheme's target from here on, not the local one handed to
    // AddTarget.
    Target& added = *scheme.GetTarget("M");
    added.materialSet.RecalculateDisplayParams(scheme, added);
    EXPECT_EQ(added.materialSet.displayParams.size(), 2u);
    EXPECT_EQ(scheme.presets[0].colors.size(), 2u);
    added.materialSet.adapters[0].shaderParams.pop_back();
    added.materialSet.RecalculateDisplayParams(scheme, added);
    // With "_B" gone one slot is left, so the preset drops "M.1" and keeps "M.0".
    EXPECT_TRUE(scheme.presets[0].colors.Contains("M.0"));
    EXPECT_FALSE(scheme.presets[0].colors.Contains("M.1"));
    EXPECT_THROW(scheme.AddTarget(MakeTarget("M", TargetTypes::Sprite)), std::invalid_argument);
}

TEST_F(UaColorSchemes, AnnouncesOnlyChangesOfTheActivePreset) {
    ColorScheme sea = SeaCopy();
    sea.SetColor(sea.presets[0], "sun.0", Color::White());  // As it was.
    sea.SetColor(sea.presets[1], "sun.0", Red);             // Not the active preset.
    EXPECT_EQ(sea.presets[1].GetColor("sun.0"), Red);
    // A Sprite has the single index 0. An index past it is ignored, whereas the unknown id
    // "moon.0" below throws.
    sea.SetColor(sea.presets[0], *sea.GetTarget("sun"), 1, Red);  // No such parameter.
    EXPECT_TRUE(announced.empty());

    sea.SetColor(sea.presets[0], *sea.GetTarget("sun"), 0, Blue);
    // The event carries the target id "sun", not the colour id "sun.0".
    EXPECT_EQ(announced, std::vector<std::string>{"colour sun"});
    EXPECT_THROW(sea.SetColor(sea.presets[0], "moon.0", Blue), std::out_of_range);

    EXPECT_THROW(sea.SetActivePreset(3), std::out_of_range);
    // The rejected index left the active preset as it was.
    EXPECT_EQ(sea.activePreset, 0);
    sea.SetActivePreset(2);
    EXPECT_EQ(announced.back(), "preset sea");
    sea.RemovePreset(2);
    // Removing the active preset makes preset 0 active again.
    EXPECT_EQ(sea.activePreset, 0);
    // Two presets remain, so 2 is now one past the end.
    for (const int outside : {-1, 2}) {
        EXPECT_THROW(sea.RemovePreset(outside), std::out_of_range) << outside;
    }
    EXPECT_EQ(sea.presets.size(), 2u);
}

TEST_F(UaColorSchemes, ColoursTheBattlesWaterMaterials) {
    const engine::Asset<engine::Material> front =
        engine::LoadAsset<engine::Material>("materials/water_front");
    const engine::Asset<engine::Material> back = engine::LoadAsset<engine::Material>("materials/water_back");
    const Color backDeep = back->GetColor("_Deep");
    ColorScheme& sea = *ColorSchemeManager::GetScheme("sea");
    sea.SetActivePreset(1);
    EXPECT_EQ(front->GetColor("_Shallow"), sea.GetColor("front_water.0"));
    EXPECT_EQ(back->GetColor("_Deep"), sea.GetColor("back_water.2"));
    // Guards against a preset that happens to match the colour the material already had.
    EXPECT_NE(back->GetColor("_Deep"), backDeep);

    // One target's colour reaches that target's materials alone.
    const Color frontDeep = front->GetColor("_Deep");
    // Setting a colour on the preset itself leaves the materials alone until ApplyColorToMaterials
    // runs, so the front material can still show its old colour below.
    sea.presets[1].SetColor("back_water.2", Red);
    sea.presets[1].SetColor("front_water.2", Red);
    ColorSchemeManager::ApplyColorToMaterials(&sea, "back_water");
    EXPECT_EQ(back->GetColor("_Deep"), Red);
    EXPECT_EQ(front->GetColor("_Deep"), frontDeep);

    ColorSchemeManager::GetScheme("islands")->SetActivePreset(1);
    EXPECT_EQ(engine::LoadAsset<engine::Material>("materials/ground")->GetColor("_Color"),
              *Color::Parse("#ffb678"));
}

TEST_F(UaColorSchemes, AListenerFollowsItsTargetAndEveryPresetOfItsScheme) {
    ColorScheme sea = SeaCopy();
    sea.presets[1].SetColor("sun.0", Blue);
    engine::SceneObject& sun = Spawn(R"({"components": [{"type": "SpriteRenderer"},
        {"type": "ColorSchemeListener", "colorSchemeId": "sea", "schemeTargetId": "sun"}]})");
    Step();
    // The manager's own scheme has no sun: the listener has nothing to apply at its start.
    auto& sprite = sun.RequireComponent<engine::SpriteRenderer>();
    EXPECT_EQ(sprite.GetColor(), Color::White());

    // The copy shares the id "sea", so the listener accepts its event and finds "sun" there.
    sea.SetColor(sea.presets[0], "sun.0", Red);
    EXPECT_EQ(sprite.GetColor(), Red);
    // Reset by hand, so that a listener wrongly reacting to the next edit would show by turning
    // the sprite Red again.
    sprite.SetColor(Color::White());
    sea.SetColor(sea.presets[0], "front_water.0", Blue);  // Another target.
    EXPECT_EQ(sprite.GetColor(), Color::White());
    sea.SetActivePreset(1);
    EXPECT_EQ(sprite.GetColor(), Blue);

    ColorScheme other = sea;
    other.id = "other";
    // Preset 0 of this copy holds Red for "sun.0"; the sprite staying Blue shows that the listener
    // matches the scheme id as well as the target.
    other.SetActivePreset(0);
    EXPECT_EQ(sprite.GetColor(), Blue);
}

}  // namespace
}  // namespace tools::ua_color_scheme_editor
