/*
 * Checks that a sequence of interface tutorial parts is run, recorded and skipped correctly. A
 * controller is built from a sequence id, a list of part ids and the tutorial service, and is then
 * driven by showing it, reporting triggers by element alias and hiding it. The tests read the
 * outcome in two places: the hand on the spawned screen, and the service's record of incomplete
 * parts. That record belongs to the service and not to a controller, so a case that needs a clean
 * start within one test must reset it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "game/content/settings_service.h"
#include "game/flow/tutorials/meta_tutorial_states.h"
#include "game/media/localization_service.h"
#include "game/meta/meta_test.h"
#include "game/meta/player_prefs_service.h"
#include "game/services/cached_services.h"
#include "game/services/start_order.h"
#include "game/services/updater_service.h"
#include "game/tutorials/tutorial_configs.h"
#include "game/tutorials/tutorial_elements.h"
#include "game/tutorials/tutorial_service.h"
#include "game/tutorials/ui_tutorials.h"

namespace game::tutorials {
namespace {

namespace CachedServices = services::CachedServices;
namespace Ids = UiTutorialPartIds;
namespace Aliases = UiTutorialElementAliases;

// The win screen's three elements of the first-win tutorial, each with room for the hand.
constexpr auto WinScreen = R"({
    "layer": "UI", "rect": {}, "components": [{ "type": "Canvas" }],
    "children": [
        { "name": "Chest", "rect": {}, "components": [
            { "type": "Canvas" }, { "type": "TutorialLockableElementWithAutoCanvas", "canvas": "." },
            { "type": "SimpleTutorialUiElement", "uiElementAlias": "win_result_screen_chest_button", "target": ".", "lockableElement": "." }
        ] },
        { "name": "Wait", "rect": {}, "components": [
            { "type": "UiTutorialWaitElement", "uiElementAlias": "win_result_screen_wait_reward" }
        ] },
        { "name": "MainMenu", "rect": {}, "components": [
            { "type": "Canvas" }, { "type": "TutorialLockableElementWithAutoCanvas", "canvas": "." },
            { "type": "SimpleTutorialUiElement", "uiElementAlias": "win_result_screen_main_menu_button", "target": ".", "lockableElement": "." }
        ] }
    ]
})";

class UiTutorialsTest : public support::MetaTest {
protected:
    // The start-up queue reports its end through the callback, so the fixture waits for the flag
    // before a test touches the cached services. A timeout is a fatal failure here, and GoogleTest
    // then skips the test body.
    void SetUp() override {
        bool started = false;
        services::StartUpQueue()
            .AddService<services::UpdaterService>()
            .AddService<content::ExternalGameSettingsService>(
                engine::Template<>("services/external_game_settings_service"))
            .AddService<meta::PlayerPrefsService>()
            .AddService<media::LocalizationService>(engine::Template<>("services/localization_service"))
            .AddService<TutorialService>(engine::Template<>("services/tutorial_service"))
            .SetOnComplete([&] { started = true; })
            .Apply();
        ASSERT_TRUE(RunUntil([&] { return started; }, 10));
    }

    ITutorialService& Service() { return *CachedServices::TutorialService(); }
    // Ids of the sequence's parts that the service does not yet hold as complete. The list covers
    // the whole sequence, including parts that no controller in the test was given.
    std::vector<std::string> Incomplete(const char* sequenceId) {
        return Service().GetIncompleteUiTutorialIds(sequenceId);
    }
    // The hand is looked for beneath the element itself, so a hand on a sibling does not count.
    static bool PointsAt(const engine::SceneObject& element) {
        return element.GetComponentInChildren<TutorialHand>() != nullptr;
    }
};

// The controller is never handed the screen: the alias in a trigger is what ties a part to its
// element. The trace is chest, wait, main menu, with the incomplete count going from 3 to 1 to 0.
TEST_F(UiTutorialsTest, RunsItsPartsInOrderAndCompletesEachAsItsElementIsUsed) {
    engine::SceneObject& screen = Spawn(WinScreen);
    UiTutorialController controller(UiTutorialSequenceIds::FirstWinResult,
                                    {Ids::FirstWinResultOpenChest, Ids::FirstWinResultGetChestRewardComplete,
                                     Ids::FirstWinResultClickMainMenuButton},
                                    Service());
    EXPECT_FALSE(controller.NoTutorialsLeft());
    controller.OnShow();
    EXPECT_TRUE(PointsAt(*screen.Find("Chest")));

    // Another element's use changes nothing.
    controller.ReportTrigger(Aliases::WinResultScreenMainMenuButton);
    EXPECT_TRUE(PointsAt(*screen.Find("Chest")));
    EXPECT_EQ(Incomplete(UiTutorialSequenceIds::FirstWinResult).size(), 3U);

    // Using the chest ends the first part and makes the wait part active, so the hand leaves the
    // chest. The wait trigger then moves the hand on to the main menu button.
    controller.ReportTrigger(Aliases::WinResultScreenChestButton);
    EXPECT_FALSE(PointsAt(*screen.Find("Chest")));
    controller.ReportTrigger(Aliases::WinResultScreenWaitReward);
    EXPECT_TRUE(PointsAt(*screen.Find("MainMenu")));
    // Comparing the whole list proves that both earlier parts were recorded, the wait part
    // included, and that the last one was not recorded early.
    EXPECT_EQ(Incomplete(UiTutorialSequenceIds::FirstWinResult),
              std::vector<std::string>{Ids::FirstWinResultClickMainMenuButton});

    controller.ReportTrigger(Aliases::WinResultScreenMainMenuButton);
    EXPECT_TRUE(controller.NoTutorialsLeft());
    EXPECT_FALSE(PointsAt(*screen.Find("MainMenu")));
    EXPECT_TRUE(Service().IsUiTutorialComplete(UiTutorialSequenceIds::FirstWinResult));
    controller.ReportTrigger(Aliases::WinResultScreenChestButton);  // Nothing is left to end.
}

TEST_F(UiTutorialsTest, ShowingAgainRestartsAndLeavingCompletesTheActivePart) {
    engine::SceneObject& screen = Spawn(WinScreen);
    UiTutorialController controller(UiTutorialSequenceIds::FirstWinResult,
                                    {Ids::FirstWinResultOpenChest, Ids::FirstWinResultClickMainMenuButton},
                                    Service());
    controller.OnShow();
    // Resetting takes the hand away but keeps the part active, which is why the next showing
    // points at the chest again.
    controller.ResetActiveHighlight();
    EXPECT_FALSE(PointsAt(*screen.Find("Chest")));
    controller.OnShow();
    EXPECT_TRUE(PointsAt(*screen.Find("Chest")));
    // Hiding, unlike resetting, also records the active part as complete, so its id must be gone
    // from the incomplete list.
    controller.HideActiveTutorial();
    EXPECT_FALSE(PointsAt(*screen.Find("Chest")));
    const auto left = Incomplete(UiTutorialSequenceIds::FirstWinResult);
    EXPECT_EQ(std::count(left.begin(), left.end(), Ids::FirstWinResultOpenChest), 0);
}

TEST_F(UiTutorialsTest, AControllerWithoutPartsIgnoresEverything) {
    UiTutorialController controller(UiTutorialSequenceIds::FirstWinResult, {}, Service());
    EXPECT_TRUE(controller.NoTutorialsLeft());
    controller.OnShow();
    controller.ReportTrigger(Aliases::WinResultScreenChestButton);
    controller.HideActiveTutorial();
    // All 3 parts remain, because the service knows the sequence's parts by itself; a controller
    // with an empty list completes none of them.
    EXPECT_EQ(Incomplete(UiTutorialSequenceIds::FirstWinResult).size(), 3U);
    EXPECT_TRUE(UiTutorialControllerInitializer::Initialize(nullptr)->NoTutorialsLeft());
}

TEST_F(UiTutorialsTest, InstantiateSettingsFitOnlyAPartThatMakesItsOwnCopy) {
    UiTutorialController controller(UiTutorialSequenceIds::FirstWinResult, {Ids::FirstWinResultOpenChest},
                                    Service());
    const TutorialInstantiateSettings settings;
    // An unknown part id is ignored here, as an exception would fail the test. The constructor
    // below is stricter and throws for the same id.
    controller.SetInstantiateSettings("no_such_part", settings);
    EXPECT_THROW(controller.SetInstantiateSettings(Ids::FirstWinResultOpenChest, settings),
                 UiTutorialException);
    EXPECT_THROW(UiTutorialController(UiTutorialSequenceIds::FirstWinResult, {"no_such_part"}, Service()),
                 UiTutorialException);
}

// Which parts the first-win screen runs: all three while the chest's reward is not yet taken, none after.
TEST_F(UiTutorialsTest, TheFirstWinScreenRunsItsPartsWhileTheChestRewardIsDue) {
    // One case: the parts completed beforehand, and whether the screen should still run its
    // tutorial.
    struct Row {
        std::vector<std::string> completed;
        bool runs;
    };
    // The second row still runs all 3 parts although the chest part is done. The third runs none
    // although the chest part is not done, so the reward part alone decides.
    const Row rows[] = {
        {{}, true},
        {{Ids::FirstWinResultOpenChest}, true},
        {{Ids::FirstWinResultGetChestRewardComplete}, false},
    };
    for (const Row& row : rows) {
        // The service outlives each row, so its record is cleared first; otherwise the parts
        // completed for one row would carry over into the next.
        Service().MarkUiTutorialsIncomplete(
            UiTutorialSequenceIds::FirstWinResult,
            {Ids::FirstWinResultOpenChest, Ids::FirstWinResultGetChestRewardComplete,
             Ids::FirstWinResultClickMainMenuButton});
        for (const std::string& part : row.completed) {
            Service().MarkUiTutorialComplete(UiTutorialSequenceIds::FirstWinResult, part);
        }
        ITutorialScreenState state;
        const auto initializer = TutorialStateInitializers::FirstWinResultState(state, Service());
        initializer->Initialize();
        // Initializing must fill in the settings even when no part is to run, and the next line
        // dereferences them, hence the fatal check.
        ASSERT_TRUE(state.GetTutorialSettings());
        EXPECT_EQ(state.GetTutorialSettings()->tutorialController->NoTutorialsLeft(), !row.runs);
        EXPECT_EQ(initializer->TutorialPartIds().size(), row.runs ? 3U : 0U);
    }
}

}  // namespace
}  // namespace game::tutorials
