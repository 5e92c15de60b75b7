#include <fstream>

#include "app/game_setup.h"
#include "engine/core/owner.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/battle/level/level_manager.h"
#include "game/flow/app_lifecycle/application_manager.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"
#include "support/game/game_test.h"
#include "tools/cheat_panel/custom_dev_content.h"
#include "tools/dev_menu/dev_content.h"
#include "tools/dev_menu/widget_models.h"

namespace tools::cheat_panel {
namespace {

using dev_menu::DevContent;

// The real game, started, with the panel built over it as the developers' program builds it.
class CheatPanel : public support::GameTest {
protected:
    CheatPanel() {
        app::StartGame();
        CustomDevContent::OpenWhenGameStarts(false);
        EXPECT_TRUE(RunUntil([] { return DevContent::HasInstance(); }, 120));
        DevContent::Instance().SetActive(true);
        Step(2);
    }
};

TEST_F(CheatPanel, BuildsSevenTabsInOrderEachWithItsOwnWidgets) {
    DevContent& menu = DevContent::Instance();
    ASSERT_EQ(menu.Tabs().TabCount(), 7);
    const char* const icons[] = {"gear", "dice", "images", "home", "cross", "wrench", "palette"};
    const char* const headers[] = {"DEV", "GAMEPLAY", "CONTENT", "GUI TAB", "AB TEST", "SERVICE", "UA"};
    for (int i = 0; i < 7; ++i) {
        const engine::SceneObject* icon = menu.Tabs().GetTab(i).Object().Find("Face/Icon");
        ASSERT_TRUE(icon);
        EXPECT_THAT(icon->RequireComponent<engine::Image>().GetSprite().Path(), testing::EndsWith(icons[i]));
        // Each page begins with its own header, and holds no other page's.
        const auto& page = menu.Tabs().GetTabContainer(i);
        const auto& first = static_cast<const dev_menu::SeparatorModel&>(
            *std::ranges::find_if(menu.Widgets(), [&](const auto& widget) {
                 return widget->Instance()->Object().IsWithin(page);
             })->get());
        EXPECT_EQ(first.Label(), headers[i]);
    }
    EXPECT_EQ(menu.DefaultTabIndex(), 6);
    EXPECT_EQ(menu.Object().RequireComponent<engine::Canvas>().ReferenceResolution(),
              engine::Vec2(2280, 1080));
}

TEST_F(CheatPanel, RefusesALevelNumberBelowOne) {
    game::meta::CommonPrefs& common = game::services::CachedServices::PlayerPrefs()->Common();
    const int played = common.PlayedBattlesCount();
    Play("tap Tab1\ntap Page1/widget_21/Field\nkey Backspace\ntype -3\nkey Return");
    Play("wait-for \"Level number can't be less than one.\"\ntap \"OK\"");
    EXPECT_EQ(common.PlayedBattlesCount(), played);
    Play("tap Page1/widget_21/Field\nkey Backspace\nkey Backspace\ntype 7\nkey Return");
    EXPECT_EQ(common.PlayedBattlesCount(), 7);
}

// "None" is no way for a battle to end: the button asks for a result and leaves the battle running.
TEST_F(CheatPanel, FinishesNoBattleWithoutAResult) {
    game::meta::CommonPrefs& common = game::services::CachedServices::PlayerPrefs()->Common();
    Play("wait-for In_Game_Screen 90");
    const int played = common.PlayedBattlesCount();
    Play(
        "tap Tab1\ntap Page1/widget_20/Button\nwait-for \"Choose a result under Level success first.\"\ntap "
        "\"OK\"\nwait 1");
    EXPECT_EQ(common.PlayedBattlesCount(), played);
    EXPECT_NE(game::services::CachedServices::LevelManager()->CurrentLevel(), nullptr);
}

TEST_F(CheatPanel, ItsCrashButtonThrowsRatherThanCrashing) {
    // The failure leaves the click handler and is reported; the game goes on.
    Play("tap Tab5\ndrag Page5 0 -2000\nexpect-error null reference\ntap \"Crash\"\nwait 0.5\ntap \"Log\"");
    EXPECT_TRUE(DevContent::Instance().IsActive());
}

// With persistence on, a restart brings the panel's settings back, but none of the inputs that act on the
// player's saved state: those would grant the coins again, or put the battles played back, at every start.
class CheatPanelKeepingValues : public support::GameTest {};

TEST_F(CheatPanelKeepingValues, BringsBackSettingsButNotActions) {
    std::ofstream(DataFolder() / DevContent::UaDataFilename) << R"json({
        "widget_21": { "Label": "Level number (Press enter to apply)", "Value": 7 },
        "widget_59": { "Label": "Pre-assembled terrain", "Value": "Canyon" },
        "widget_66": { "Label": "Add soft currency (Press enter to apply)", "Value": 5000 }
    })json";
    app::StartGame();
    CustomDevContent::OpenWhenGameStarts(true);
    ASSERT_TRUE(RunUntil([] { return DevContent::HasInstance(); }, 120));
    Step(2);
    EXPECT_EQ(game::overrides::DevOverrides().preAssembledTerrainId, "Canyon");
    const auto prefs = game::services::CachedServices::PlayerPrefs();
    EXPECT_EQ(prefs->Common().PlayedBattlesCount(), 0);  // A new player's.
    EXPECT_LT(prefs->SoftCurrency().CurrencyCount(), 5000);
}

}  // namespace
}  // namespace tools::cheat_panel
