/*
 * Drives the ship selection screen and its parts through real services and checks what the player
 * would see. Screen tests build settings whose callbacks write to one log, show the screen, reach
 * the list through its panel, then tap, drag or step frames and compare the log, the cells or the
 * services. The progress bar and the info element are spawned from small JSON trees instead, and
 * the asset loader is created directly. State a test relies on, such as a new mark or unlocked
 * ships, is set before the screen is shown, and frames are stepped after a jump or drag before the
 * result is read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/carousel.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/analytics/analytics_ids.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/content/storages.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/prefs/garage_prefs.h"
#include "gui/menus/menu_test.h"
#include "gui/menus/ship_experience_progress_panel.h"
#include "gui/menus/ship_selection_screen.h"

namespace gui::menus {
namespace {

class ShipSelectionTest : public MenuTest {
protected:
    // Each call gives a fresh settings object wired to the shared services. Some tests keep the
    // pointer, since CalculateTankTotalPower is called on the settings themselves.
    std::shared_ptr<ShipSelectionScreenSettings> MakeSettings() {
        auto settings = std::make_shared<ShipSelectionScreenSettings>();
        settings->tanksService = Services::Tanks();
        settings->tanksUpgradeService = Services::TanksUpgrade();
        settings->localizationService = Services::Localization();
        settings->playerPrefsService = Services::PlayerPrefs();
        settings->assetsLoader = Services::AssetsLoader();
        // Both callbacks capture this fixture and write to the same list, so a test can check the
        // order of events as well as the events. The settings must not be used once the fixture is
        // gone.
        settings->onSelected = [this](const std::string& id) { selected.push_back(id); };
        settings->onExitClicked = [this] { selected.push_back("exit"); };
        return settings;
    }

    // Looked up anew on each call and dereferenced without a check, so the screen must be showing
    // first.
    ShipSelectionPanel& Panel() const { return *Part("Ships").GetComponent<ShipSelectionPanel>(); }

    // Ship ids as they are selected, with "exit" for a press on Back; empty means that neither
    // callback ran.
    std::vector<std::string> selected;
};

TEST_F(ShipSelectionTest, ListsTheUnlockedShipsFirstAndCountsThem) {
    game::meta::ITanksService& tanks = *Services::Tanks();
    const auto settings = MakeSettings();
    ShowScreen<ShipSelectionScreen>("Tank_Selection_Screen", settings);
    const auto& items = Panel().Items();
    const auto unlocked = tanks.GetAllUnlockedTankIds(true);
    ASSERT_EQ(items.size(), tanks.GetAllConfigs(true).size());
    // One comparison covers both halves of the list. With 3 ships unlocked out of 5, indices 0 to
    // 2 must be unlocked and 3 and 4 must not; a locked ship among the first three fails, and so
    // does an unlocked one after them.
    for (std::size_t index = 0; index < items.size(); ++index) {
        EXPECT_EQ(tanks.IsTankUnlocked(items[index]->TankId()), index < unlocked.size()) << index;
    }
    EXPECT_EQ(Part("Top/Count/Unlocked").GetComponent<engine::Text>()->GetText(),
              std::to_string(unlocked.size()));
    EXPECT_EQ(Part("Top/Count/Total").GetComponent<engine::Text>()->GetText(), std::to_string(items.size()));
    // An index, not a count: 3 unlocked ships give 2.
    EXPECT_EQ(Panel().GetLastUnlockedIndex(), static_cast<int>(unlocked.size()) - 1);
    // The carousel opens at the current ship, whose cell is the selected one.
    const auto& cell = *items.front()->currentNode->GetComponent<ShipSelectionCell>();
    EXPECT_EQ(cell.CurrentCellTankId(), tanks.CurrentPlayerVehicleId());
    EXPECT_TRUE(cell.IsCurrentCellSelected());
    const auto& next = *items[1]->currentNode->GetComponent<ShipSelectionCell>();
    EXPECT_EQ(next.CurrentCellTankId(), items[1]->TankId());
    EXPECT_FALSE(next.IsCurrentCellSelected());
}

// The rarity is read from its name in the JSON, and the template path has to yield an object that
// carries a ShipSelectionCell.
TEST_F(ShipSelectionTest, ACellTemplateCanBeNamedForARarity) {
    const auto record = engine::FromJsonText<CellTemplateByTankRarity>(
        R"({ "tankRarity": "Rare", "cellTemplate": "ui/menus/ship_cell" })");
    EXPECT_EQ(record.tankRarity, game::TankRarity::Rare);
    EXPECT_TRUE(record.cellTemplate.Instantiate().GetComponent<ShipSelectionCell>());
}

TEST_F(ShipSelectionTest, ATapOnTheCurrentShipSelectsItAndClearsItsNewMark) {
    game::meta::ITanksService& tanks = *Services::Tanks();
    const std::string current = tanks.CurrentPlayerVehicleId();
    // Marked before the screen opens, so that the last check shows the mark being removed rather
    // than never having been there.
    Services::PlayerPrefs()->TankSelectionScreen().MarkTankAsNew(current);
    ShowScreen<ShipSelectionScreen>("Tank_Selection_Screen", MakeSettings());
    // Two steps in one script, one per line. The expected list then proves that each callback ran
    // exactly once, the selection before the exit.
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
    // Experience comes first so that the level upgrade has enough to draw on; the ASSERT stops the
    // test if the upgrade is refused, as comparing powers would then mean nothing.
    Services::TanksUpgrade()->AddTankExperience(current, 100000);
    ASSERT_TRUE(Services::TanksUpgrade()->TryUpgradeTankLevel(current, false));
    // The same config object is passed as before, so the gain has to come from the upgrade made in
    // between.
    EXPECT_GT(settings->CalculateTankTotalPower(*config), before);
}

// What a cell may ask of its ship: its cards, promotion, level cap, power, upgrades and upgrade assets.
TEST_F(ShipSelectionTest, ACellsRecordAnswersForItsShip) {
    game::meta::ITanksService& tanks = *Services::Tanks();
    const auto settings = MakeSettings();
    ShowScreen<ShipSelectionScreen>("Tank_Selection_Screen", settings);
    // Unlocked ships lead the list, so the front one serves as the unlocked sample and the back
    // one as the locked sample. The two ASSERTs below confirm this, and stop the test if no ship
    // is locked.
    const ShipSelectionCellSettings& current = *Panel().Items().front();
    const ShipSelectionCellSettings& locked = *Panel().Items().back();
    const std::string id = current.TankId();
    ASSERT_TRUE(tanks.IsTankUnlocked(id));
    ASSERT_FALSE(tanks.IsTankUnlocked(locked.TankId()));

    const int cards = current.getCurrentCardsCount(id);
    Services::TanksUpgrade()->AddTankCards(id, 3, game::analytics::EventSourceTypes::None);
    // Compared with the count read beforehand, so the starting number doesn't matter: 5 cards
    // become 8. The cell's function has to read the present count, not one kept from when the
    // screen opened.
    EXPECT_EQ(current.getCurrentCardsCount(id), cards + 3);
    EXPECT_EQ(current.getCardsCountToPromote(id), Services::TanksUpgrade()->GetCardsCountToPromote(id));
    EXPECT_EQ(current.getPromotionLevel(id), tanks.GetTankPromotion(id));
    EXPECT_FALSE(current.isTankMaxLevelReached(id));
    EXPECT_EQ(current.getTankTotalPower(*current.currentTankConfig),
              settings->CalculateTankTotalPower(*current.currentTankConfig));
    // Compares addresses, so the function must return the config's own link; an equal copy would
    // fail.
    EXPECT_EQ(&current.getUpgradeAssetLink(id), &tanks.GetTankConfig(id)->ShipUpgradeAssetLink());

    // Takes exactly the whole balance, leaving no coins, so the next check doesn't depend on what
    // the player started with.
    Services::PlayerPrefs()->SoftCurrency().TakeCurrency(
        Services::PlayerPrefs()->SoftCurrency().CurrencyCount());
    EXPECT_FALSE(current.hasAnyAvailableUpgrade(id)) << "no coins for any weapon";
    Services::PlayerPrefs()->SoftCurrency().AddCurrency(9999999, game::analytics::EventSourceTypes::None,
                                                        true);
    EXPECT_TRUE(current.hasAnyAvailableUpgrade(id));
    // Checked while coins are plentiful, so it is the lock and not an empty purse that rules out
    // an upgrade.
    EXPECT_FALSE(locked.hasAnyAvailableUpgrade(locked.TankId())) << "a locked ship has none";
}

// The screen holds every ship's icons while it shows, and lets go of them when it hides.
TEST_F(ShipSelectionTest, TheIconsOfEveryShipAreHeldWhileTheScreenShows) {
    game::meta::ITanksService& tanks = *Services::Tanks();
    const auto configs = tanks.GetAllTankConfigs(true);
    ShowScreen<ShipSelectionScreen>("Tank_Selection_Screen", MakeSettings());
    // all_of and none_of both hold for an empty list, so these checks say something only while
    // there are configs; the front() and back() calls below need them too.
    EXPECT_TRUE(std::ranges::all_of(
        configs, [](const auto& config) { return config->ShipSelectionIconAssetLink().IsLoaded(); }));
    // The screen has to let go before the loader below starts, because Initialize refuses links
    // that are already loaded.
    HideScreen("Tank_Selection_Screen");
    EXPECT_TRUE(std::ranges::none_of(
        configs, [](const auto& config) { return config->ShipSelectionIconAssetLink().IsLoaded(); }));

    const auto storage = engine::FromJsonText<game::content::TankTypeIconStorage>(
        R"({ "references": [{ "key": "Light", "link": "ships/tug/icon" }] })");
    ShipSelectionAssetsLoader loader;
    // Only one ship and one ship type are loaded, which leaves the last config and the Heavy type
    // as the failing lookups further down.
    loader.Initialize({configs.front()}, storage);
    EXPECT_EQ(loader.GetTankHangarAsset(*configs.front()).selectionIcon,
              configs.front()
                  ->ShipSelectionIconAssetLink()
                  .GetAsset<game::vehicles::ShipSelectionIconAssets>()
                  ->selectionIcon);
    EXPECT_TRUE(loader.GetLoadedTankTypeIcon(game::TankType::Light));
    // The call is wrapped in a lambda because ThrowsMessage runs it itself, then checks both the
    // exception type and the whole message.
    EXPECT_THAT([&] { loader.GetTankHangarAsset(*configs.back()); },
                testing::ThrowsMessage<ShipSelectionException>("Tank gui assets for " + configs.back()->Id() +
                                                               " config not found"));
    EXPECT_THAT([&] { loader.GetLoadedTankTypeIcon(game::TankType::Heavy); },
                testing::ThrowsMessage<ShipSelectionException>("Tank type icon for Heavy not found"));
    // A second loader finds the links taken.
    ShipSelectionAssetsLoader other;
    // Each attempt passes only one kind of asset, ships here and type icons next, so each message
    // can be tied to its own check.
    EXPECT_THAT([&] { other.Initialize({configs.front()}, {}); },
                testing::ThrowsMessage<ShipSelectionException>("Tank selection assets has already loaded"));
    EXPECT_THAT([&] { other.Initialize({}, storage); },
                testing::ThrowsMessage<ShipSelectionException>("Tank type icon has already loaded"));
    // Releases what the first loader took; the config's own link shows it, not just the loader's
    // state.
    loader.Deinitialize();
    EXPECT_FALSE(configs.front()->ShipSelectionIconAssetLink().IsLoaded());
    EXPECT_THAT(
        [&] {
            other.Initialize({}, engine::FromJsonText<game::content::TankTypeIconStorage>(
                                     R"({ "references": [{ "key": "Light", "link": "" }] })"));
        },
        testing::ThrowsMessage<ShipSelectionException>("Tank type icon link is null"));
}

TEST_F(ShipSelectionTest, ACardsBarShowsTheShareGatheredOrTheLastLevel) {
    // The controller finds its labels and bars by the paths given in its fields, so each path must
    // match a child in the tree below it.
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
    // 3 of 12 cards is a quarter, so the fill's right anchor stands at 0.25. That value is exact
    // in a float, which is why plain equality works here.
    bar.ApplyConfiguration(3, 12, 4);
    EXPECT_EQ(cell.Find("Root/Bar/Fill")->GetComponent<engine::RectTransform>()->AnchorMax().x, 0.25f);
    EXPECT_EQ(text("Root/Have") + "/" + text("Root/Need") + " " + text("Root/Level"), "3/12 4");
    EXPECT_TRUE(active("Root/Bar") && active("Root/Circle"));
    EXPECT_FALSE(active("Root/Full") || active("Root/Max"));
    // 15 of 12 would be 1.25, but the fill stops at 1 and the full bar comes on.
    bar.ApplyConfiguration(15, 12, 4);
    EXPECT_EQ(cell.Find("Root/Bar/Fill")->GetComponent<engine::RectTransform>()->AnchorMax().x, 1.f);
    EXPECT_TRUE(active("Root/Full"));
    // No card count to reach means the last level: the maximum bar replaces the others, while the
    // level label is still filled in.
    bar.ApplyConfiguration(0, std::nullopt, 9);
    EXPECT_TRUE(active("Root/Max"));
    EXPECT_FALSE(active("Root/Bar") || active("Root/Circle") || active("Root/Full"));
    EXPECT_EQ(text("Root/Level"), "9");
    bar.SetActive(false);
    EXPECT_FALSE(bar.IsActive());
    // The cell was spawned by this test and isn't part of a screen, so it is removed here; bar and
    // both lambdas refer to it and must not be used afterwards.
    cell.Destroy();
}

TEST_F(ShipSelectionTest, AShipsInfoElementShowsItsNameAndIcon) {
    engine::SceneObject& element = Spawn(R"({
        "components": [{ "type": "TankInfoElement", "tankRarity": "Epic", "typedIcon": "Icon", "tankName": "Name" }],
        "children": [{ "name": "Icon", "rect": {}, "image": {} }, { "name": "Name", "rect": {}, "text": {} }]
    })");
    auto& info = *element.GetComponent<TankInfoElement>();
    EXPECT_EQ(info.TankRarity(), game::TankRarity::Epic);
    // The icon argument is left empty, so only the name is checked. The rarity above comes from
    // the JSON, not from this call.
    info.SetInfo({}, "Sloop");
    EXPECT_EQ(element.Find("Name")->GetComponent<engine::Text>()->GetText(), "Sloop");
    info.SetActive(false);
    EXPECT_FALSE(element.IsActiveSelf());
    element.Destroy();
}

TEST_F(ShipSelectionTest, ALockedShipIsNoSelection) {
    ShowScreen<ShipSelectionScreen>("Tank_Selection_Screen", MakeSettings());
    // Relies on the unlocked ships coming first. If every ship were unlocked this would equal the
    // list's size, and the ASSERT below stops the test before it indexes past the end.
    const int firstLocked = Panel().GetLastUnlockedIndex() + 1;
    ASSERT_LT(firstLocked, static_cast<int>(Panel().Items().size()));
    Panel().Scroller().JumpTo(firstLocked);
    // Frames have to pass before the ship has a cell; the ASSERT on currentNode guards the
    // dereference that follows.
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
    // The sign of the direction picks the way: at 0, -100 stays at 0 and 100 goes to 1. The
    // targets for 1.5 and 2.5 fit a half rounding to the even ship before the step: both count as
    // 2 and lead to 3. std::min keeps the expected targets right when fewer ships are unlocked.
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
    // At least three unlocked ships are needed; with two, the carousel would stop at 1 because the
    // list ends there, and a flick that moved too far would go unnoticed.
    ASSERT_GE(Panel().GetLastUnlockedIndex(), 2);
    Play("drag Tank_Selection_Screen/Ships -700 0");
    // Gives the carousel time to settle, since the next line expects it to rest on a whole
    // position.
    Step(60);
    EXPECT_FLOAT_EQ(Panel().Scroller().Position(), 1);
}

TEST_F(ShipSelectionTest, FitsFromFourByThreeToUltrawide) {
    ShowScreen<ShipSelectionScreen>("Tank_Selection_Screen", MakeSettings());
    ExpectTextsFit("ShipSelectionTest");
}

}  // namespace
}  // namespace gui::menus
