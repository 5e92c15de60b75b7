#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/carousel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/garage_prefs.h"
#include "gui/menus/menu_test.h"
#include "gui/menus/ship_experience_progress_panel.h"
#include "gui/menus/ship_selection_screen.h"

namespace gui::menus {
namespace {

class ShipSelectionTest : public MenuTest {
protected:
    std::shared_ptr<ShipSelectionScreenSettings> MakeSettings() {
        auto settings = std::make_shared<ShipSelectionScreenSettings>();
        settings->tanksService = Services::Tanks();
        settings->tanksUpgradeService = Services::TanksUpgrade();
        settings->localizationService = Services::Localization();
        settings->playerPrefsService = Services::PlayerPrefs();
        settings->onSelected = [this](const std::string& id) { selected.push_back(id); };
        settings->onExitClicked = [this] { selected.push_back("exit"); };
        return settings;
    }

    ShipSelectionPanel& Panel() const { return *Part("Ships").GetComponent<ShipSelectionPanel>(); }

    std::vector<std::string> selected;
};

TEST_F(ShipSelectionTest, ListsTheUnlockedShipsFirstAndCountsThem) {
    game::meta::ITanksService& tanks = *Services::Tanks();
    const auto settings = MakeSettings();
    ShowScreen<ShipSelectionScreen>("Tank_Selection_Screen", settings);
    const auto& items = Panel().Items();
    const auto unlocked = tanks.GetAllUnlockedTankIds(true);
    ASSERT_EQ(items.size(), tanks.GetAllConfigs(true).size());
    for (std::size_t index = 0; index < items.size(); ++index) {
        EXPECT_EQ(tanks.IsTankUnlocked(items[index]->TankId()), index < unlocked.size()) << index;
    }
    EXPECT_EQ(Part("Top/Count/Unlocked").GetComponent<engine::Text>()->GetText(),
              std::to_string(unlocked.size()));
    EXPECT_EQ(Part("Top/Count/Total").GetComponent<engine::Text>()->GetText(), std::to_string(items.size()));
    EXPECT_EQ(Panel().GetLastUnlockedIndex(), static_cast<int>(unlocked.size()) - 1);
}

TEST_F(ShipSelectionTest, ATapOnTheCurrentShipSelectsItAndClearsItsNewMark) {
    game::meta::ITanksService& tanks = *Services::Tanks();
    const std::string current = tanks.CurrentPlayerVehicleId();
    Services::PlayerPrefs()->TankSelectionScreen().MarkTankAsNew(current);
    ShowScreen<ShipSelectionScreen>("Tank_Selection_Screen", MakeSettings());
    Play("tap Tank_Selection_Screen/Ships/" + Panel().Items()[0]->currentNode->Name() + "\ntap Top/Back");
    EXPECT_EQ(selected, (std::vector<std::string>{current, "exit"}));
    EXPECT_FALSE(Services::PlayerPrefs()->TankSelectionScreen().IsTankMarkedAsNew(current));
}

// A ship gains power with its level.
TEST_F(ShipSelectionTest, AShipsPowerGrowsWithItsLevel) {
    game::meta::ITanksService& tanks = *Services::Tanks();
    const auto settings = MakeSettings();
    const std::string current = tanks.CurrentPlayerVehicleId();
    const auto config = tanks.GetTankConfig(current);
    const int before = settings->CalculateTankTotalPower(*config);
    EXPECT_GT(before, 0);
    Services::TanksUpgrade()->AddTankExperience(current, 100000);
    ASSERT_TRUE(Services::TanksUpgrade()->TryUpgradeTankLevel(current, false));
    EXPECT_GT(settings->CalculateTankTotalPower(*config), before);
}

TEST_F(ShipSelectionTest, ACardsBarShowsTheShareGatheredOrTheLastLevel) {
    engine::SceneObject& cell = Spawn(R"({
        "components": [{ "type": "CellProgressBarController", "currentCardsCountLabels": ["Root/Have"],
                         "cardsCountToUpgradeLabels": ["Root/Need"], "levelCounterLabels": ["Root/Level"],
                         "root": "Root", "progressBarRect": "Root/Bar/Fill", "progressBar": "Root/Bar",
                         "circleProgressBar": "Root/Circle", "filledProgressBar": "Root/Full",
                         "maxLevelProgressBar": "Root/Max" }],
        "children": [{ "name": "Root", "rect": {}, "children": [
            { "name": "Have", "rect": {}, "text": {} }, { "name": "Need", "rect": {}, "text": {} },
            { "name": "Level", "rect": {}, "text": {} },
            { "name": "Bar", "rect": {}, "children": [{ "name": "Fill", "rect": {} }] },
            { "name": "Circle", "rect": {} }, { "name": "Full", "rect": {} }, { "name": "Max", "rect": {} }] }]
    })");
    auto& bar = *cell.GetComponent<CellProgressBarController>();
    const auto active = [&](const char* path) { return cell.Find(path)->IsActiveSelf(); };
    const auto text = [&](const char* path) {
        return cell.Find(path)->GetComponent<engine::Text>()->GetText();
    };
    bar.ApplyConfiguration(3, 12, 4);
    EXPECT_EQ(cell.Find("Root/Bar/Fill")->GetComponent<engine::RectTransform>()->AnchorMax().x, 0.25f);
    EXPECT_EQ(text("Root/Have") + "/" + text("Root/Need") + " " + text("Root/Level"), "3/12 4");
    EXPECT_TRUE(active("Root/Bar") && active("Root/Circle"));
    EXPECT_FALSE(active("Root/Full") || active("Root/Max"));
    bar.ApplyConfiguration(15, 12, 4);
    EXPECT_EQ(cell.Find("Root/Bar/Fill")->GetComponent<engine::RectTransform>()->AnchorMax().x, 1.f);
    EXPECT_TRUE(active("Root/Full"));
    bar.ApplyConfiguration(0, std::nullopt, 9);
    EXPECT_TRUE(active("Root/Max"));
    EXPECT_FALSE(active("Root/Bar") || active("Root/Circle") || active("Root/Full"));
    EXPECT_EQ(text("Root/Level"), "9");
    bar.SetActive(false);
    EXPECT_FALSE(bar.IsActive());
    cell.Destroy();
}

TEST_F(ShipSelectionTest, AShipsInfoElementShowsItsNameAndIcon) {
    engine::SceneObject& element = Spawn(R"({
        "components": [{ "type": "TankInfoElement", "tankRarity": "Epic", "typedIcon": "Icon", "tankName": "Name" }],
        "children": [{ "name": "Icon", "rect": {}, "image": {} }, { "name": "Name", "rect": {}, "text": {} }]
    })");
    auto& info = *element.GetComponent<TankInfoElement>();
    EXPECT_EQ(info.TankRarity(), game::TankRarity::Epic);
    info.SetInfo({}, "Sloop");
    EXPECT_EQ(element.Find("Name")->GetComponent<engine::Text>()->GetText(), "Sloop");
    info.SetActive(false);
    EXPECT_FALSE(element.IsActiveSelf());
    element.Destroy();
}

TEST_F(ShipSelectionTest, ALockedShipIsNoSelection) {
    ShowScreen<ShipSelectionScreen>("Tank_Selection_Screen", MakeSettings());
    const int firstLocked = Panel().GetLastUnlockedIndex() + 1;
    ASSERT_LT(firstLocked, static_cast<int>(Panel().Items().size()));
    Panel().Scroller().JumpTo(firstLocked);
    Step(5);
    const auto& item = Panel().Items()[firstLocked];
    ASSERT_TRUE(item->currentNode);
    EXPECT_TRUE(item->currentNode->Find("Face/Lock")->IsActiveInHierarchy());
    // Every cell is named alike: tap the locked ship's name, which sits on its own cell mid-screen.
    ASSERT_EQ(item->TankId(), "tug");
    Play("tap \"Tug\"");
    EXPECT_TRUE(selected.empty());
}

// A flick moves one ship along, but neither before the first nor past the last unlocked one.
TEST_F(ShipSelectionTest, AFlickStaysAmongTheUnlockedShips) {
    ShowScreen<ShipSelectionScreen>("Tank_Selection_Screen", MakeSettings());
    const auto& swipe = *Part("Ships").GetComponent<ShipScrollSwipe>();
    const int last = Panel().GetLastUnlockedIndex();
    struct Case {
        float position;
        float direction;
        int target;
    };
    for (const Case& test :
         {Case{0, -100, 0}, Case{0, 100, std::min(1, last)}, Case{1.5f, 100, std::min(3, last)},
          Case{2.5f, 100, std::min(3, last)}, Case{static_cast<float>(last), 100, last}}) {
        EXPECT_EQ(swipe.TargetOf(test.position, test.direction), test.target) << test.position;
    }
}

// The carousel follows the finger while it drags: a long flick still moves one ship from where it began.
TEST_F(ShipSelectionTest, ALongFlickMovesOneShip) {
    Services::Tanks()->UnlockAllTanks();
    ShowScreen<ShipSelectionScreen>("Tank_Selection_Screen", MakeSettings());
    ASSERT_GE(Panel().GetLastUnlockedIndex(), 2);
    Play("drag Tank_Selection_Screen/Ships -700 0");
    Step(60);
    EXPECT_FLOAT_EQ(Panel().Scroller().Position(), 1);
}

TEST_F(ShipSelectionTest, FitsFromFourByThreeToUltrawide) {
    ShowScreen<ShipSelectionScreen>("Tank_Selection_Screen", MakeSettings());
    ExpectTextsFit("ShipSelectionTest");
}

}  // namespace
}  // namespace gui::menus
