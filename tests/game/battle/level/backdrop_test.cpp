/*
 * Checks what gives a battlefield its look, from the moving backdrop to the colors and decals of
 * its scheme. A storage maps a level type to a set of schemes, a loader picks one by id or at
 * random, and the scheme names the backdrop to hang and the sprites for decals. Parallax layers
 * then follow the camera's position and size. Developer overrides can hide the backdrop or force a
 * scheme; they are shared state, so the tests put them back after use.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/template.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/arena/color_scheme_changers.h"
#include "game/battle/level/backdrop/parallax_manager.h"
#include "game/battle/level/camera/camera_controller.h"
#include "game/content/content_errors.h"
#include "game/overrides/override_dev_content_properties.h"
#include "support/game/game_test.h"

namespace game::level {
namespace {

class BackdropTest : public support::GameTest {};

TEST_F(BackdropTest, LayersDriftAndGrowWithTheCamera) {
    ParallaxManager& backdrop = Spawn(R"({
        "components": [{ "type": "ParallaxManager", "globalOffset": [0, 3], "layers": [
            { "layerTransform": "Far", "speedMultiplier": [0.5, 0], "scaleMultiplier": 0.5 },
            { "layerTransform": "Fixed", "speedMultiplier": [1, 1], "scaleMultiplier": 0 },
            { "layerTransform": "Still", "speedMultiplier": [0, 0], "scaleMultiplier": 0 } ] }],
        "children": [{ "name": "Far" }, { "name": "Fixed" }, { "name": "Still", "position": [0, 0, 30] }]
    })")
                                    .RequireComponent<ParallaxManager>();
    const auto layer = [&](const char* name) -> engine::SceneObject& {
        return *backdrop.Object().Find(name);
    };

    backdrop.Follow(35, {100, 40});
    // At size 35 the scale is 1, so a layer moves by its plain multiplier plus the global offset:
    // 100 * 0.5 = 50 across and 40 * 0 + 3 = 3 up.
    EXPECT_EQ(layer("Far").Position2(), engine::Vec2(50, 3));
    EXPECT_EQ(layer("Fixed").Position2(), engine::Vec2(100, 43));
    // A layer with zero speed still gets the global offset, and its authored depth of 30 is kept.
    EXPECT_EQ(layer("Still").Position(), engine::Vec3(0, 3, 30));

    // Twice the size with a multiplier of 0.5 gives a scale of 1 + (70 / 35 - 1) * 0.5 = 1.5.
    backdrop.Follow(70, {100, 40});
    EXPECT_EQ(layer("Fixed").LocalScale(), engine::Vec2(1)) << "a zero multiplier keeps the authored scale";
    // Half again as large, and it follows less as it grows: ((0.5 - 1) * 1.5 + 1) * 100 across and
    // ((0 - 1) * 1.5 + 1) * 40 + 3 up.
    EXPECT_EQ(layer("Far").LocalScale(), engine::Vec2(1.5f));
    // Worked out, that is 0.25 * 100 = 25 across and -0.5 * 40 + 3 = -17 up.
    EXPECT_EQ(layer("Far").Position2(), engine::Vec2(25, -17));
}

TEST_F(BackdropTest, HangsTheSchemesBackdropAndHidesItWhenTheOverridesSaySo) {
    auto& rig = engine::Template<CameraController>("levels/camera_rig").Instantiate();
    auto& background = engine::SceneObject::Create("Background").AddComponent<BackgroundController>();
    const auto scheme = engine::LoadAsset<arena::ColorScheme>("terrain/schemes/archipelago");
    background.Initialize(rig, *scheme);
    ASSERT_TRUE(background.CreatedBackground());
    engine::SceneObject& backdrop = background.CreatedBackground()->Object();
    EXPECT_TRUE(backdrop.IsWithin(background.Object()));
    EXPECT_TRUE(backdrop.IsActiveSelf());

    // The change reaches the backdrop already hanging, with no second Initialize, and only
    // switches it off: the object stays and can be shown again.
    overrides::DevOverrides().enableBackground.Set(false);
    EXPECT_FALSE(backdrop.IsActiveSelf());
    overrides::DevOverrides().enableBackground.Set(true);
    EXPECT_TRUE(backdrop.IsActiveSelf());

    background.Deinitialize();
    EXPECT_FALSE(background.CreatedBackground());
    arena::ColorScheme bare;
    // This template exists but is no backdrop, so Initialize has to refuse it with its own
    // exception.
    bare.backgroundTemplate = engine::Template<>("terrain/anchors");
    EXPECT_THROW(background.Initialize(rig, bare), BackgroundException);
}

// A level type's schemes are the storage's own entry, and a type without any names the storage.
TEST_F(BackdropTest, TheSchemesOfALevelTypeAreTheStoragesOwnEntry) {
    const auto schemes = engine::LoadAsset<arena::ColorSchemesStorage>("terrain/color_schemes");
    // The index ties this check to the order of the content: the tutorial entry must stay second
    // in the storage.
    EXPECT_EQ(schemes->GetConfig(LevelType::Tutorial), schemes->configs.at(1));
    EXPECT_THAT([&] { schemes->GetConfig(LevelType::Survival); },
                testing::ThrowsMessage<content::ConfigNotFoundException>(
                    "Config 'Survival' from storage 'ColorSchemesStorage' not found!"));
}

TEST_F(BackdropTest, ASchemeIsLoadedByTheBattlefieldsIdUnlessTheOverridesNameAnother) {
    const auto schemes = engine::LoadAsset<arena::ColorSchemesStorage>("terrain/color_schemes");
    auto& loader = engine::SceneObject::Create("Loader").AddComponent<arena::ColorSchemeLoader>();
    // The loader only knows the schemes of the storage it was given, here those of common levels.
    loader.Initialize(schemes->GetConfig(LevelType::Common)->colorSchemesStorage);
    loader.LoadById("Canyon");
    EXPECT_EQ(loader.CurrentColorSchemeId(), "Canyon");
    EXPECT_EQ(loader.CurrentColorScheme()->backgroundTemplate.Id(), "backdrops/canyon");

    overrides::DevOverrides().colorSchemeId = "Ice";
    loader.LoadById("Canyon");
    EXPECT_EQ(loader.CurrentColorSchemeId(), "Ice");
    // The id passed to LoadRandom is the one to avoid, yet Ice comes back: the override wins over
    // that rule too.
    loader.LoadRandom("Ice");
    EXPECT_EQ(loader.CurrentColorSchemeId(), "Ice");
    // Left in place, the override would turn the draws below into Ice each time, and they would
    // pass without testing the draw.
    overrides::DevOverrides().colorSchemeId.clear();

    // One draw could miss Canyon by luck, so it is repeated twenty times.
    for (int i = 0; i < 20; ++i) {
        loader.LoadRandom("Canyon");
        ASSERT_NE(loader.CurrentColorSchemeId(), "Canyon");
    }
    loader.Initialize(schemes->GetConfig(LevelType::Tutorial)->colorSchemesStorage);
    // With only one scheme in the storage there is nothing else to draw, so the id to avoid is
    // used after all.
    loader.LoadRandom("Tutorial");
    EXPECT_EQ(loader.CurrentColorSchemeId(), "Tutorial") << "a single scheme is kept";
    loader.Unload();
    // A second Unload must do nothing, and the loader then reports an empty id and no scheme.
    loader.Unload();
    EXPECT_EQ(loader.CurrentColorSchemeId(), "");
    EXPECT_FALSE(loader.CurrentColorScheme());
    EXPECT_THROW(loader.LoadById("Atlantis"), content::AssetReferenceNotFoundException);
}

TEST_F(BackdropTest, CrackDecalsDrawTheirSpritesFromTheScheme) {
    const auto scheme = engine::LoadAsset<arena::ColorScheme>("terrain/schemes/canyon");
    std::set<std::string> shown;
    // Thirty craters give each sprite of the scheme ample chance to turn up, while the set keeps
    // each path once.
    for (int i = 0; i < 30; ++i) {
        engine::SceneObject& decal = engine::Template<>("terrain/decals/crater").Instantiate();
        decal.RequireComponent<arena::ColorSchemeChangersController>().ApplyColorScheme(*scheme);
        shown.insert(decal.Find("Cracks")->RequireComponent<engine::SpriteRenderer>().GetSprite().Path());
    }
    // Equal sizes mean that all the sprites were seen, which holds only while each sprite in the
    // scheme has a path of its own.
    EXPECT_EQ(shown.size(), scheme->decalsSprites.size());
}

}  // namespace
}  // namespace game::level
