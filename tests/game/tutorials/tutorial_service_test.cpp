/*
 * Checks the tutorial service from two sides: what it decides from the saved battle count and the
 * finished screen tutorials, and what it does to UI elements found by alias. The fixture starts
 * the service along with the updater, settings and prefs services. Decisions are read after a test
 * writes a battle count or marks tutorial parts. For highlights a JSON screen is spawned, whose
 * elements are then known by their aliases; the service hides, shows and lifts them, and moves one
 * hand and one wall from screen to screen.
 */
#include "game/tutorials/tutorial_service.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "game/content/settings_service.h"
#include "game/meta/meta_test.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "game/services/updater_service.h"
#include "game/tutorials/tutorial_configs.h"
#include "game/tutorials/tutorial_elements.h"

namespace game::tutorials {
namespace {

namespace CachedServices = services::CachedServices;
using testing::ThrowsMessage;

// A screen with two buttons that both answer to "play", and a third of its own.
constexpr auto TwoPlayButtons = R"({
    "layer": "UI", "rect": {}, "components": [{ "type": "Canvas" }],
    "children": [
        { "name": "A", "rect": {}, "components": [
            { "type": "Canvas" }, { "type": "TutorialLockableElementWithAutoCanvas", "canvas": "." },
            { "type": "SimpleTutorialUiElement", "uiElementAlias": "play", "target": ".", "lockableElement": "." }
        ] },
        { "name": "B", "rect": {}, "components": [
            { "type": "SimpleTutorialUiElement", "uiElementAlias": "play", "target": "." }
        ] },
        { "name": "C", "rect": {}, "components": [
            { "type": "SimpleTutorialUiElement", "uiElementAlias": "store", "target": "." }
        ] }
    ]
})";

class TutorialServiceTest : public support::MetaTest {
protected:
    void SetUp() override {
        bool started = false;
        services::StartUpQueue()
            .AddService<services::UpdaterService>()
            .AddService<content::ExternalGameSettingsService>(
                engine::Template<>("services/external_game_settings_service"))
            .AddService<meta::PlayerPrefsService>()
            .AddService<TutorialService>(engine::Template<>("services/tutorial_service"))
            .SetOnComplete([&] { started = true; })
            .Apply();
        ASSERT_TRUE(RunUntil([&] { return started; }, 10));
    }

    ITutorialService& Service() { return *CachedServices::TutorialService(); }
    // Writes the count straight into the player's statistics, so the service sees that state of
    // play without a battle.
    void SetBattles(int count) {
        CachedServices::PlayerPrefs()->BattleStatistic().SetTotalBattlesCount(count);
    }
};

// With the shipped counts: two tutorial battles, of which the first skips its result screen, and both lead
// on without the start screen; losses count from the third battle.
TEST_F(TutorialServiceTest, DecidesTheFirstBattlesByTheCountedBattles) {
    struct Row {
        int battles;
        bool emulator;
        bool loadTutorial, skipResult, skipStart, countFailure;
        bool hasRecord;
    };
    const Row rows[] = {
        {0, false, true, true, true, false, true},    {1, false, true, true, true, false, true},
        {2, false, false, false, false, true, false}, {3, false, false, false, false, true, false},
        {0, true, false, false, false, false, true},  {2, true, false, false, false, true, false},
    };
    // The record follows the count alone: at 0 it is there with the emulator too, while the
    // emulator turns the load and both skip answers off. Counting a loss follows the count in both
    // cases and starts at 2, which is the third battle.
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "battles " << row.battles << " emulator " << row.emulator);
        SetBattles(row.battles);
        overrides::DevOverrides().isBattleEmulatorActive = row.emulator;
        EXPECT_EQ(Service().ShouldLoadTutorialLevel(), row.loadTutorial);
        EXPECT_EQ(Service().ShouldSkipResultScreen(), row.skipResult);
        EXPECT_EQ(Service().ShouldSkipStartScreen(), row.skipStart);
        EXPECT_EQ(Service().ShouldIncrementBattleStatisticsOnFailOrExit(), row.countFailure);
        // Null once the count has no tutorial battle of its own, as at 2 and 3.
        const TutorialGameConfig* record = Service().GetTutorialGameConfig();
        ASSERT_EQ(record != nullptr, row.hasRecord);
        if (record) {
            EXPECT_EQ(record->battleIndex, row.battles);
        }
    }
    // The flag is not part of the fixture, so it is put back for the tests that run later.
    overrides::DevOverrides().isBattleEmulatorActive = false;
}

TEST_F(TutorialServiceTest, RemembersScreenTutorialPartsAndNeedsEveryImportantOne) {
    const std::string sequence = "first_win_result";
    EXPECT_FALSE(Service().IsUiTutorialComplete(sequence));
    EXPECT_TRUE(Service().ShouldShowUiTutorial(sequence));
    // With a part id one part is marked; without one, further down, the whole sequence is. The
    // list of what is left is expected in a fixed order.
    Service().MarkUiTutorialComplete(sequence, "first_win_result_open_chest");
    EXPECT_THAT(Service().GetIncompleteUiTutorialIds(sequence),
                testing::ElementsAre("first_win_result_get_chest_reward_complete",
                                     "first_win_result_click_main_menu_button"));
    Service().MarkUiTutorialComplete(sequence);
    EXPECT_TRUE(Service().IsUiTutorialComplete(sequence));
    EXPECT_FALSE(Service().ShouldShowUiTutorial(sequence));
    // Reopening one important part is enough to make the whole sequence incomplete again.
    Service().MarkUiTutorialsIncomplete(sequence, {"first_win_result_open_chest"});
    EXPECT_FALSE(Service().IsUiTutorialComplete(sequence));

    // The whole tutorial is done once the battles are and the last sequence is complete.
    SetBattles(2);
    // Two battles alone are not enough, as the part reopened above is still open.
    EXPECT_FALSE(Service().IsTutorialTotalCompleted());
    Service().MarkUiTutorialComplete(sequence);
    EXPECT_TRUE(Service().IsTutorialTotalCompleted());

    // An id that the storage lacks throws instead of counting as incomplete.
    EXPECT_THAT(
        [&] { Service().IsUiTutorialComplete("nothing"); },
        ThrowsMessage<UiTutorialException>("Sequence id nothing is not present in ui tutorials storage"));
}

// A sequence is the first of its id in the storage's own list, also when the storage is a copy made after
// a look-up; its important parts keep their order.
TEST(UiTutorialsStorage, FindsTheFirstSequenceOfAnIdInItsOwnList) {
    UiTutorialsStorage storage;
    storage.configs = {
        {.id = "chest", .parts = {{.id = "open"}, {.id = "look", .isImportant = false}, {.id = "take"}}},
        {.id = "chest"}};
    // Addresses are compared because both entries share the id, so comparing ids could not tell
    // them apart.
    EXPECT_EQ(&storage.Get("chest"), &storage.configs[0]);
    EXPECT_THAT(storage.Get("chest").ImportantPartIds(), testing::ElementsAre("open", "take"));
    // Made after Get ran on the original: a remembered pointer into the original's list would fail
    // the next check.
    const UiTutorialsStorage copy = storage;
    EXPECT_EQ(&copy.Get("chest"), &copy.configs[0]);
    EXPECT_THROW(copy.Get("nothing"), UiTutorialException);
}

TEST_F(TutorialServiceTest, HighlightsEveryActiveElementOfAnAliasAndLiftsTheLockableOne) {
    // A alone has a canvas of its own and a lockable element, so the sorting is checked there; B
    // shares its alias without either.
    engine::SceneObject& screen = Spawn(TwoPlayButtons);
    engine::SceneObject& a = *screen.Find("A");
    engine::SceneObject& b = *screen.Find("B");
    EXPECT_TRUE(Service().IsUiElementRegistered("play"));
    EXPECT_FALSE(Service().IsUiElementRegistered("exit"));

    // Hiding and showing reach each element of the alias, so both buttons go, and B has to be
    // switched off again by hand afterwards.
    Service().HideUiElement("play");
    EXPECT_FALSE(a.IsActiveSelf());
    EXPECT_FALSE(b.IsActiveSelf());
    Service().ShowUiElement("play");
    b.SetActive(false);

    // By alias, the inactive B is left alone; A is lifted above the wall at 400, and the hand points at it.
    Service().HighlightUiElement("play", true, TutorialHandAnimationType::Tap, {0, 0});
    EXPECT_FALSE(b.IsActiveSelf());
    EXPECT_TRUE(a.GetComponent<engine::Canvas>()->OverridesSorting());
    EXPECT_EQ(a.GetComponent<engine::Canvas>()->SortingOrder(), 402);
    // The two overlays hang in different places: the hand goes somewhere under the highlighted
    // element, the wall directly under the root of the screen.
    const auto* hand = a.GetComponentInChildren<TutorialHand>();
    ASSERT_NE(hand, nullptr);
    const auto* wall = screen.GetComponentInChildren<TutorialLockWall>();
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->Object().Parent(), &screen);

    // The one hand moves to the next highlighted element.
    Service().HighlightUiElement("store", false, TutorialHandAnimationType::Tap, {0, 0});
    EXPECT_EQ(a.GetComponentInChildren<TutorialHand>(), nullptr);
    EXPECT_NE(screen.Find("C")->GetComponentInChildren<TutorialHand>(), nullptr);

    // The hand has already left A for C; the reset is about A's canvas, which stops overriding the
    // sorting.
    Service().ResetUiElementHighlight("play");
    EXPECT_FALSE(a.GetComponent<engine::Canvas>()->OverridesSorting());
    EXPECT_THAT(
        [&] { Service().HighlightUiElement("exit", false, "none", {0, 0}); },
        ThrowsMessage<TutorialServiceException>("Tutorial ui element was not registered by alias exit"));
}

// The hand and the wall outlive the screen that they were shown on, and serve the next one.
TEST_F(TutorialServiceTest, TakesItsOverlaysHomeWhenTheirScreenDies) {
    engine::SceneObject& first = Spawn(TwoPlayButtons);
    Service().HighlightUiElement("play", true, TutorialHandAnimationType::Tap, {0, 0});
    // These references turn empty when their object dies, so they tell below whether the overlays
    // survived the screen they hung on.
    const engine::Ref<TutorialHand> hand = first.GetComponentInChildren<TutorialHand>();
    const engine::Ref<TutorialLockWall> wall = first.GetComponentInChildren<TutorialLockWall>();
    ASSERT_TRUE(hand && wall);
    first.Destroy();
    // The checks come a frame after Destroy; by then the dead screen's elements are no longer
    // registered, and "play" is unknown until the next screen is spawned.
    Step();
    EXPECT_FALSE(Service().IsUiElementRegistered("play"));
    EXPECT_TRUE(hand);
    EXPECT_TRUE(wall);

    engine::SceneObject& second = Spawn(TwoPlayButtons);
    Service().HighlightUiElement("play", true, TutorialHandAnimationType::Tap, {0, 0});
    // Both buttons are active, so the hand ends on the later one.
    EXPECT_EQ(second.Find("B")->GetComponentInChildren<TutorialHand>(), hand.Get());
    // The very same wall as before, not a new one in its place.
    EXPECT_EQ(second.GetComponentInChildren<TutorialLockWall>(), wall.Get());
    // An error reported along the way fails the test even if both overlays end up in the right
    // place.
    EXPECT_TRUE(TakeErrors().empty());
}

}  // namespace
}  // namespace game::tutorials
