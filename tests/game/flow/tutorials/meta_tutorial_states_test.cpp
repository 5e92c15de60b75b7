#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/tutorials/meta_tutorial_states.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "game/tutorials/tutorial_service.h"
#include "game/tutorials/ui_tutorials.h"
#include "gui/menus/menu_test.h"

namespace game::tutorials {
namespace {

namespace Ids = UiTutorialPartIds;
namespace Services = game::services::CachedServices;

// Where the test's flow stays once a tutorial state has closed.
class Waiting final : public services::SequencerState {};

class MetaTutorialStatesTest : public gui::menus::MenuTest {
protected:
    static ITutorialService& Tutorials() { return *Services::TutorialService(); }
    static bool IsIncomplete(const char* sequenceId, const std::string& partId) {
        const auto ids = Tutorials().GetIncompleteUiTutorialIds(sequenceId);
        return std::ranges::find(ids, partId) != ids.end();
    }
};

// The store tutorial leads from the main screen into the store and is done once the store is left. A chest
// bought earlier does not count while the purchase is still due: every store part runs again.
TEST_F(MetaTutorialStatesTest, TheStoreTutorialRunsTheMainScreenThenTheStoreAndCompletes) {
    Tutorials().MarkUiTutorialComplete(UiTutorialSequenceIds::Store, Ids::StoreOpenChest);
    ASSERT_FALSE(IsIncomplete(UiTutorialSequenceIds::Store, Ids::StoreOpenChest));
    auto flow = services::FlowSequencer::Create("Test flow");
    auto& tutorial = flow->CreateState<StoreTutorialState>("store_tutorial");
    auto& after = flow->CreateState<Waiting>("after_store_tutorial");
    int shown = 0;
    tutorial.OnMainScreenShown = {flow.get(), [&] { ++shown; }};
    tutorial.GoesTo(after);
    flow->SetEntryState(tutorial);
    // The harbour offers the store from the third battle; the tutorial battle under way must not see that.
    game::meta::BattleStatisticPrefs& battles = Services::PlayerPrefs()->BattleStatistic();
    const int played = battles.TotalBattlesCount();
    battles.SetTotalBattlesCount(3);
    flow->Run();
    battles.SetTotalBattlesCount(played);

    Play("wait-for Main_Screen 10");
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(IsIncomplete(UiTutorialSequenceIds::Store, Ids::StoreOpenChest))
        << "taken out of the done set";
    Play("tap Main_Screen/Store\nwait-for Store_Screen 10\nwait-gone Main_Screen 10");
    EXPECT_EQ(flow->CurrentState(), &tutorial);
    Play("tap Store_Screen/Top/Back\nwait-gone Store_Screen 10");
    EXPECT_EQ(flow->CurrentState(), &after);
    EXPECT_TRUE(Tutorials().IsUiTutorialComplete(UiTutorialSequenceIds::Store));
    EXPECT_FALSE(Tutorials().ShouldShowUiTutorial(UiTutorialSequenceIds::Store));
}

// The post-upgrades tutorial only gives the main screen its play part and completes at once.
TEST_F(MetaTutorialStatesTest, ThePostUpgradesTutorialLeavesThePlayPartToTheMainScreen) {
    ITutorialScreenState mainScreen;
    auto flow = services::FlowSequencer::Create("Test flow");
    auto& tutorial = flow->CreateState<PostUpgradesTutorialState>("post_upgrades_tutorial");
    auto& after = flow->CreateState<Waiting>("after_post_upgrades_tutorial");
    tutorial.Initialize(mainScreen);
    tutorial.GoesTo(after);
    flow->SetEntryState(tutorial);
    flow->Run();
    Step(2);
    EXPECT_EQ(flow->CurrentState(), &after);
    ASSERT_TRUE(mainScreen.GetTutorialSettings() && mainScreen.GetTutorialSettings()->tutorialController);
    EXPECT_FALSE(mainScreen.GetTutorialSettings()->tutorialController->NoTutorialsLeft());
    EXPECT_TRUE(Tutorials().IsUiTutorialComplete(UiTutorialSequenceIds::PostUpgrades));
}

// The road's screen asks for each prize still to take, the second first, then the way out.
TEST_F(MetaTutorialStatesTest, TheProgressionScreenListsThePrizesStillToTake) {
    struct Row {
        std::vector<std::string> completed;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {{},
         {Ids::ProgressionGetSecondRewardComplete, Ids::ProgressionGetFirstRewardStart,
          Ids::ProgressionGetFirstRewardComplete, Ids::ProgressionCloseProgressionScreen}},
        {{Ids::ProgressionGetSecondRewardComplete},
         {Ids::ProgressionGetFirstRewardStart, Ids::ProgressionGetFirstRewardComplete,
          Ids::ProgressionCloseProgressionScreen}},
        {{Ids::ProgressionGetSecondRewardComplete, Ids::ProgressionGetFirstRewardComplete}, {}},
    };
    for (const Row& row : rows) {
        Tutorials().MarkUiTutorialsIncomplete(
            UiTutorialSequenceIds::Progression,
            {Ids::ProgressionGetFirstRewardComplete, Ids::ProgressionGetSecondRewardComplete});
        for (const std::string& part : row.completed) {
            Tutorials().MarkUiTutorialComplete(UiTutorialSequenceIds::Progression, part);
        }
        ITutorialScreenState screen;
        const auto initializer = TutorialStateInitializers::ProgressionScreenState(screen, Tutorials());
        initializer->Initialize();
        EXPECT_EQ(initializer->TutorialPartIds(), row.expected);
    }
}

}  // namespace
}  // namespace game::tutorials
