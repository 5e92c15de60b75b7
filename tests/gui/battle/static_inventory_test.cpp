/*
 * Plays the started game into real battles and checks that the weapon panels agree with the ship's
 * weapons inventory behind them. One fixture starts the game and plays the tutorial battles; the
 * other builds on it and goes on into a common battle, so its tests begin on the player's turn
 * with the row of cells visible. Tests act through taps, raised click events or team events, let
 * some frames pass, and then compare the interface with the inventory. The last one makes a panel
 * of its own and hands it a recording tutorial controller.
 */
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "engine/animation/animator.h"
#include "engine/core/global.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/level/level.h"
#include "game/battle/level/level_manager.h"
#include "game/battle/level/team/team.h"
#include "game/battle/level/team/team_manager.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/vehicles/inventory/inventory_weapon.h"
#include "game/battle/vehicles/inventory/weapons_inventory.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/flow/app_lifecycle/application_manager.h"
#include "game/flow/game_flow_transition.h"
#include "game/meta/timers/timer.h"
#include "game/services/cached_services.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "game/tutorials/ui_tutorials.h"
#include "gui/battle/battle_indicators.h"
#include "gui/battle/weapons_inventory_panel.h"
#include "gui/menus/menu_test.h"
#include "gui/random_insanity/weapon_selection_screen.h"
#include "support/game/game_test.h"

namespace gui::battle {
namespace {

namespace CachedServices = game::services::CachedServices;

// The drafted mode's ships carry a static inventory: one weapon button that opens the list of weapons.
class StaticInventoryTest : public support::GameTest {
protected:
    // Runs anew for each test, since gtest builds a fresh fixture every time. The game has to be
    // started before the script can play the tutorial battles.
    StaticInventoryTest() {
        app::StartGame();
        Play(menus::TutorialBattles());
    }

    // Gives null both when there is no panel and when it is hidden, so waiting for a non-null
    // result is waiting for the player's turn.
    static StaticInventoryController* Panel() {
        auto* panel = engine::GetScene().FindComponent<StaticInventoryController>();
        return panel && panel->IsVisible() ? panel : nullptr;
    }
};

TEST_F(StaticInventoryTest, TheWeaponButtonOpensTheListAndAPickClosesIt) {
    game::flow::AppInfo().flow->ExecuteTransition(game::flow::GameFlowTransition::ToRandomInsanityLevel);
    Play("wait-for Random_Insanity_Weapon_Selection_Screen 30");
    // Forcing the timer to its end finishes the weapon selection without drafting by hand or
    // waiting out the time.
    engine::GetScene()
        .FindComponent<random_insanity::RandomInsanityWeaponSelectionScreen>()
        ->TimerController()
        ->SelectionTimer()
        ->CompleteForced();
    Play("wait-for Prematch_Screen_Random_Insanity 30\nwait-for In_Game_Screen 60");
    // Fatal on failure, because the panel is dereferenced right after.
    ASSERT_TRUE(RunUntil([] { return Panel() != nullptr; }, 90)) << "the player's turn never came";
    StaticInventoryController& panel = *Panel();
    EXPECT_FALSE(panel.IsInventoryOpened());
    Play("tap In_Game_Screen/StaticWeapons/Weapon");
    EXPECT_TRUE(panel.IsInventoryOpened());

    auto& inventory = CachedServices::LevelManager()
                          ->CurrentLevel()
                          ->GetTeamManager()
                          .LeftTeamEntity()
                          ->Controller()
                          .WeaponsInventory();
    const auto& weapons = inventory.CurrentCommonWeapons();
    ASSERT_GE(weapons.size(), 2U);
    // Picks a weapon that is not the selected one, which takes at least two. With weapons A and B,
    // a selected A gives B and a selected B gives A; picking the selected one again would not show
    // that the choice changed.
    const auto other = weapons.front() == inventory.SelectedInventoryWeapon() ? weapons[1] : weapons.front();
    for (auto* cell : engine::GetScene().FindComponents<StaticCell>()) {
        if (cell->Weapon() == other) {
            // The click is raised on the button directly, so the pick does not depend on where the
            // list has placed the cell.
            cell->Object().GetComponent<engine::Button>()->OnClick.Raise();
        }
    }
    Step(2);
    EXPECT_EQ(inventory.SelectedInventoryWeapon(), other);
    EXPECT_FALSE(panel.IsInventoryOpened());
}

// The common mode's row of cells, in the first battle after the tutorials.
class CooldownInventoryTest : public StaticInventoryTest {
protected:
    // The base constructor has already played the tutorials. The check is an EXPECT because
    // gtest's fatal assertions cannot be used in a constructor; after a failure here the test body
    // still runs.
    CooldownInventoryTest() {
        Play("tap \"Battle!\"\nwait-for In_Game_Screen 120");
        EXPECT_TRUE(RunUntil([] { return Row() != nullptr; }, 120)) << "the player's turn never came";
    }

    // Null while the panel is absent or hidden, so it serves both as the wait condition and as the
    // way to the row.
    static engine::SceneObject* Row() {
        auto* panel = engine::GetScene().FindComponent<CooldownInventoryController>();
        return panel && panel->IsVisible() ? panel->Object().Find("Row") : nullptr;
    }

    // The player's ship is on the left in these battles.
    static game::level::Team& PlayerTeam() {
        return CachedServices::LevelManager()->CurrentLevel()->GetTeamManager().LeftTeam();
    }

    // Reads the group on the object itself, so the object has to carry a CanvasGroup.
    static float Alpha(const engine::SceneObject& object) {
        return object.GetComponent<engine::CanvasGroup>()->Alpha();
    }
};

// The chosen weapon's cell takes its gold face through its animator once the row shows.
TEST_F(CooldownInventoryTest, TheChosenCellLooksChosen) {
    std::vector<CooldownCell*> cells;
    for (auto* cell : engine::GetScene().FindComponents<CooldownCell>()) {
        // Cells that are inactive, or sit under an inactive parent, are left out, as the player
        // does not see them.
        if (cell->Object().IsActiveInHierarchy()) {
            cells.push_back(cell);
        }
    }
    ASSERT_GE(cells.size(), 2U);
    // Gives the animators time to move the chosen cell to its face.
    Step(30);
    auto& inventory = CachedServices::LevelManager()
                          ->CurrentLevel()
                          ->GetTeamManager()
                          .LeftTeamEntity()
                          ->Controller()
                          .WeaponsInventory();
    for (CooldownCell* cell : cells) {
        // Checked for every visible cell, so a chosen look on a cell whose weapon is not selected
        // fails as well as a missing one.
        const bool chosen = cell->Weapon() == inventory.SelectedInventoryWeapon();
        EXPECT_EQ(cell->Object().Find("Face/Selected")->IsActiveSelf(), chosen);
        EXPECT_EQ(cell->Object().GetComponent<engine::Animator>()->GetBool("selected"), chosen);
    }
    // A hide plays out before the cell reports it.
    int hidden = 0;
    // The handler counts calls, so a hide reported twice would fail too. After one step the count
    // must still be 0, and after 30 more it must be 1 with the cell fully transparent.
    cells.back()->OnHidden.Add(this, [&](BaseInventoryCell&) { ++hidden; });
    cells.back()->PlayHideAnimation();
    Step(1);
    EXPECT_EQ(hidden, 0);
    Step(30);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(Alpha(cells.back()->Object()), 0);
}

// The inventory's and the fuel bar's outlines are lit while the acting team's x-ray is on, and no longer hear
// that team once its turn has passed.
TEST_F(CooldownInventoryTest, TheOutlinesShowTheActingTeamsXRay) {
    auto* fuelBar = engine::GetScene().FindComponent<FuelBarController>();
    ASSERT_NE(fuelBar, nullptr);
    // The two outlines belong to different objects, yet both have to follow the same team's
    // events.
    const std::vector<engine::SceneObject*> outlines = {Row()->Find("XRay"),
                                                        fuelBar->Object().Find("Outline")};
    for (const engine::SceneObject* outline : outlines) {
        EXPECT_EQ(Alpha(*outline), 0);
    }
    // The event is raised directly, so no x-ray has to be used in the battle.
    PlayerTeam().Events().OnXRayActivate.Raise(PlayerTeam());
    for (const engine::SceneObject* outline : outlines) {
        EXPECT_EQ(Alpha(*outline), 1) << outline->Name();
    }
    PlayerTeam().Events().OnXRayDeactivate.Raise(PlayerTeam());
    for (const engine::SceneObject* outline : outlines) {
        EXPECT_EQ(Alpha(*outline), 0) << outline->Name();
    }
    // A null acting team stands for the turn having passed. The fuel bar and the separate x-ray
    // indicators each have to be told.
    fuelBar->SetActingTeam(nullptr);
    for (XRayIndicatorController* indicator : engine::GetScene().FindComponents<XRayIndicatorController>()) {
        indicator->SetActingTeam(nullptr);
    }
    // The same event lit both outlines above, so an alpha of 0 now shows that the handlers were
    // removed.
    PlayerTeam().Events().OnXRayActivate.Raise(PlayerTeam());
    for (const engine::SceneObject* outline : outlines) {
        EXPECT_EQ(Alpha(*outline), 0) << outline->Name();
    }
}

// A row wider than its panel shrinks to the panel's width, and one that fits keeps its size.
TEST_F(CooldownInventoryTest, TheRowShrinksToFitItsPanel) {
    auto& panel = *engine::GetScene().FindComponent<CooldownInventoryController>();
    auto& rect = *panel.Object().GetComponent<engine::RectTransform>();
    auto& fitter = *panel.Object().GetComponent<InventoryScaleFitter>();
    const float rowWidth = Row()->GetComponent<engine::RectTransform>()->Width();
    ASSERT_GT(rowWidth, 300);
    // Kept to undo each resize and as the base for working out the next one.
    const engine::Vec2 spacious = rect.SizeDelta();
    for (const float panelWidth : {rowWidth + 100, rowWidth / 2}) {
        // The size delta is relative to the anchors, so the wanted change in width is added to it.
        // With a delta of -200 at a width of 1000, a wanted width of 600 gives -200 + 600 - 1000 =
        // -600.
        rect.SetSizeDelta({spacious.x + panelWidth - rect.Width(), spacious.y});
        // Marks the fitter for a new fit, which the following steps let it carry out.
        fitter.MarkDirty();
        Step(30);
        SCOPED_TRACE(panelWidth);
        // For a row of 400, a panel of 500 gives min(1, 1.25) = 1, so the row is not enlarged, and
        // a panel of 200 gives 0.5.
        EXPECT_NEAR(Row()->LocalScale().x, std::min(1.0f, panelWidth / rowWidth), 0.01f);
        // The next pass combines the spacious delta with the current width, so the two must belong
        // together again.
        rect.SetSizeDelta(spacious);
    }
}

// A supply box's weapon takes the fourth cell, beside the three of the garage and next to the aim joystick's
// wide touch area: a tap on it chooses it, in every window from 4:3 to 21:9.
TEST_F(CooldownInventoryTest, ATapOnASupplyBoxsCellChoosesItsWeapon) {
    game::vehicles::BaseWeaponsInventory& weapons = CachedServices::LevelManager()
                                                        ->CurrentLevel()
                                                        ->GetTeamManager()
                                                        .ActingVehicleEntity()
                                                        ->Controller()
                                                        .WeaponsInventory();
    // Three garage weapons are needed for the box's weapon to land in the fourth cell.
    ASSERT_EQ(weapons.CurrentCommonWeapons().size(), 3U);
    // The box weapon reuses the first garage weapon's data, so the check below tells them apart by
    // IsBox, not by what kind of weapon it is.
    weapons.AddBoxWeapons({std::make_shared<game::vehicles::InventoryWeapon>(
        weapons.CurrentCommonWeapons().front()->Data(), true, game::GameMode::Common)});
    // These are 16:9, 4:3 and about 21:9.
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine::Global<engine::Screen>().Resize(width, height);
        // Goes back to a garage weapon before each tap. Otherwise the box's weapon would still be
        // selected from the window before, and a missed tap would pass.
        weapons.SelectCommonWeapon(weapons.CurrentCommonWeapons().front().get());
        // Lets the layout settle at the new window size before the tap looks for the cell.
        Step(40);
        Play("tap Row/Box/weapon_cell");
        ASSERT_NE(weapons.SelectedInventoryWeapon(), nullptr);
        EXPECT_TRUE(weapons.SelectedInventoryWeapon()->IsBox());
    }
}

// A controller that records what the panel tells it, with a part still to run.
class RecordingTutorialController final : public game::tutorials::IUiTutorialController {
public:
    // The panel has to see a tutorial still to run, or it would have no reason to place a hint.
    bool NoTutorialsLeft() const override { return false; }
    void ReportTrigger(const std::string& alias) override { triggers.push_back(alias); }
    void HideActiveTutorial() override {}
    void ResetActiveHighlight() override {}
    void SetInstantiateSettings(const std::string& partId,
                                game::tutorials::TutorialInstantiateSettings settings) override {
        hints.emplace_back(partId, std::move(settings));
    }
    void OnShow() override { ++shows; }

    std::vector<std::string> triggers;
    std::vector<std::pair<std::string, game::tutorials::TutorialInstantiateSettings>> hints;
    int shows = 0;
};

// While the battle's tutorial asks for a weapon, the last weapon carries the hint and a touch on a cell
// tells the tutorial.
TEST_F(CooldownInventoryTest, APanelTellsTheTutorialOfTheWeaponTouched) {
    auto& entity = *CachedServices::LevelManager()->CurrentLevel()->GetTeamManager().LeftTeamEntity();
    // The test keeps its own share of the controller, so it can read the records after the
    // settings have taken theirs.
    auto tutorial = std::make_shared<RecordingTutorialController>();
    GuiInventorySettings settings;
    settings.weaponsInventory = entity.Controller().WeaponsInventory();
    settings.vehicle = entity.Controller();
    settings.levelFlowEvents = CachedServices::LevelManager()->CurrentLevel()->GetLevelFlowEvents();
    settings.tutorialController = tutorial;
    // A panel apart from the battle's own, wired to the real ship's inventory but to the recording
    // controller.
    engine::SceneObject& object = engine::Template<>("ui/battle/weapons_panel").Instantiate();
    auto& panel = *object.GetComponent<CooldownInventoryController>();
    panel.Initialize(settings);
    // The hint is handed over during Initialize, before the panel is shown; the count must hold
    // before the first hint is read.
    ASSERT_EQ(tutorial->hints.size(), 1U);
    EXPECT_EQ(tutorial->hints[0].first, game::tutorials::UiTutorialPartIds::InGameSelectWeapon);
    const auto& cells = object.Find("Row/Current")->Children();
    EXPECT_EQ(tutorial->hints[0].second.parent.Get(), cells.back());
    panel.OnShow();
    EXPECT_EQ(tutorial->shows, 1);
    // The first cell is touched although the hint sits on the last, as a touch on another cell has
    // to be reported too.
    cells.front()->GetComponent<engine::Button>()->OnClick.Raise();
    EXPECT_EQ(tutorial->triggers,
              std::vector<std::string>{game::tutorials::UiTutorialElementAliases::InGameSelectWeaponCell});
    // Taken down in the reverse order of setting up: hidden, deinitialized, then destroyed.
    panel.OnHidden();
    panel.Deinitialize();
    object.Destroy();
}

}  // namespace
}  // namespace gui::battle
