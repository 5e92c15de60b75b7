/*
 * Plays the whole game into a battle with the legacy menu on top and checks that the menu's colour
 * schemes and camera presets change what is drawn. Scripts tap and drag as a player would, and the
 * results are read from the loaded materials and the main camera. The steps of the first test
 * build on each other: each starts from the menu, scroll position and colours that the one before
 * left.
 */
#include "app/game_setup.h"
#include "engine/assets/assets.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/scene_manager.h"
#include "support/game/game_test.h"
#include "tools/ua_color_scheme_editor/ua_color_schemes.h"

namespace tools::legacy_menu {
namespace {

using engine::Color;

// The real game in a battle, with the developers' program's legacy menu.
class LegacyMenuInBattle : public support::GameTest {
protected:
    LegacyMenuInBattle() {
        app::StartGame();
        engine::Scenes().MarkToSurvive(engine::Template<>("tools/legacy_menu/entry").Instantiate());
        // The menu is opened here once, because each path under DevCanvas/Menu in the tests needs
        // it to be showing.
        Play("wait-for In_Game_Screen 90\nwait 2\ntap OpenButton");
    }

    // Returns a copy of the colour as it is now, so a value taken before a change can be compared
    // with one taken after it.
    static Color MaterialColor(std::string_view material, std::string_view property) {
        return engine::LoadAsset<engine::Material>(material)->GetColor(property);
    }
};

TEST_F(LegacyMenuInBattle, RecoloursTheSeaAndTheGroundAndMovesTheCamera) {
    // Has to be read before a preset is chosen: it is what the revert below must bring back.
    const Color shipped = MaterialColor("materials/water_front", "_Shallow");
    Play(R"(
        tap DevCanvas/Menu/Scroll/Content/color_schemes/Presets/Dropdown
        tap "Storm"
    )");
    EXPECT_EQ(MaterialColor("materials/water_front", "_Shallow"), *Color::Parse("#6f9a9a85"));
    EXPECT_EQ(MaterialColor("materials/water_front", "_Deep"), *Color::Parse("#1a2a38d0"));
    EXPECT_NE(MaterialColor("materials/water_front", "_Shallow"), shipped);

    // An edit on the picker reaches the sea at once, and revert brings back the sea as the game drew it.
    Play("drag DevCanvas/Menu/Scroll/Content/color_schemes/Color/Picker/Hue/Slider/Track/Handle -120 0");
    const Color edited = MaterialColor("materials/water_front", "_Shallow");
    EXPECT_NE(edited, *Color::Parse("#6f9a9a85"));
    // The hue slider leaves alpha alone: it stays at hex 85, which is 133 of 255 or about 0.52.
    EXPECT_FLOAT_EQ(edited.a, Color::Parse("#6f9a9a85")->a);
    Play("tap \"Revert\"");
    // Revert goes back past the edit and past "Storm" as well, to the colour from before both.
    EXPECT_EQ(MaterialColor("materials/water_front", "_Shallow"), shipped);

    Play(R"(
        tap DevCanvas/Menu/Scroll/Content/color_schemes/Schemes/Dropdown
        tap "Ground"
        tap DevCanvas/Menu/Scroll/Content/color_schemes/Presets/Dropdown
        tap "Autumn"
    )");
    EXPECT_EQ(MaterialColor("materials/ground", "_Color"), *Color::Parse("#ffb678"));

    // The preset list shows its first entry, "Wide", and applying before choosing applies that one.
    Play(R"(
        drag DevCanvas/Menu/Scroll 0 -500
        tap "Cameras"
        tap DevCanvas/Menu/Scroll/Content/camera_utils/Cameras
        tap "MainCamera"
        tap "Apply"
        wait 1
    )");
    const engine::Ref<engine::Camera> main = engine::Camera::Main();
    ASSERT_TRUE(main);
    EXPECT_EQ(main->Object().Position(), engine::Vec3(0, 60, -50));
    EXPECT_FLOAT_EQ(main->OrthographicSize(), 120);
}

TEST_F(LegacyMenuInBattle, TheUaSchemesPresetsRecolourBothWaters) {
    ua_color_scheme_editor::ColorScheme& sea = *ua_color_scheme_editor::ColorSchemeManager::GetScheme("sea");
    // Presets count from 0, so this is the third, the same one whose colour is edited below.
    sea.SetActivePreset(2);
    Step();
    EXPECT_EQ(MaterialColor("materials/water_front", "_Middle"), *Color::Parse("#1cc0a896"));
    EXPECT_EQ(MaterialColor("materials/water_back", "_Deep"), *Color::Parse("#0b5f70"));
    sea.SetColor(sea.presets[2], *sea.GetTarget("back_water"), 0, {1, 0, 0, 1});
    // No step comes between the edit and this check, so SetColor itself must reach the material of
    // the active preset.
    EXPECT_EQ(MaterialColor("materials/water_back", "_Shallow"), (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace tools::legacy_menu
