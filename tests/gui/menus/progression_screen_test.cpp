#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/meta/progression/progression_service.h"
#include "gui/menus/menu_test.h"
#include "gui/menus/progression_screen.h"

namespace gui::menus {
namespace {

class ProgressionScreenTest : public MenuTest {
protected:
    std::shared_ptr<ProgressionScreenSettings> MakeSettings() {
        auto settings = std::make_shared<ProgressionScreenSettings>();
        settings->progressionService = Services::ProgressionService();
        settings->progressionRewardsService = Services::ProgressionRewardsService();
        settings->contentService = Services::Content();
        settings->localizationService = Services::Localization();
        settings->prizeCallbackSettings.onRewardCollected = [this](int level) { collected.push_back(level); };
        settings->onExitClicked = [this] { collected.push_back(-1); };
        return settings;
    }

    ProgressionScreenContent& Content() const {
        return *Part("Road").GetComponent<ProgressionScreenContent>();
    }

    std::vector<int> collected;
};

TEST_F(ProgressionScreenTest, BuildsEveryLevelAndTheLoop) {
    const game::meta::IProgressionService& progression = *Services::ProgressionService();
    ShowScreen<ProgressionScreen>("Progression_Screen", MakeSettings());
    ASSERT_EQ(static_cast<int>(Content().Segments().size()), progression.MaxLevel() + 1);
    // A level that brings a new rank has the big prize.
    for (int level = 0; level <= progression.MaxLevel(); ++level) {
        const int previous = level == 0 ? 0 : progression.GetProgressData(level - 1).Rank();
        const bool big = progression.GetProgressData(level).Rank() != previous;
        EXPECT_EQ(Content().Segments()[level]->Prize().Type(),
                  big ? ProgressionSegmentType::Big : ProgressionSegmentType::Normal)
            << level;
    }
    EXPECT_EQ(Content().Segments()[0]->Prize().CurrentTrigger(), "next");  // The level the player stands on.
}

TEST_F(ProgressionScreenTest, AnEarnedPrizeIsReportedWhenCollected) {
    game::meta::IProgressionService& progression = *Services::ProgressionService();
    ShowScreen<ProgressionScreen>("Progression_Screen", MakeSettings());
    // The road redraws itself as medals come in.
    progression.AddMedals(progression.GetProgressData(0).TargetMedalsCount());
    ProgressionPrize& first = Content().Segments()[0]->Prize();
    ASSERT_EQ(first.CurrentTrigger(), "collect");
    Play("tap " + first.Object().Find("Collect/Button")->Name() + "\ntap Progression_Screen/Top/Back");
    EXPECT_EQ(collected, (std::vector<int>{0, -1}));
    // Once the state records it, the prize shows as taken.
    Services::ProgressionRewardsService()->CollectReward(0);
    progression.ForceUpdate();
    EXPECT_EQ(first.CurrentTrigger(), "received");
}

// The four looks of a level's prize, in the order they are chosen.
TEST(ProgressionPrizeLooks, FollowWhatThePrizeIs) {
    struct Case {
        bool available, collected, current, next;
        const char* trigger;
    };
    for (const Case& test :
         {Case{false, false, false, true, "next"}, Case{true, false, true, false, "collect"},
          Case{true, false, false, false, "reset"}, Case{true, true, true, true, "received"},
          Case{false, false, false, false, "reset"}}) {
        ProgressionPrizeAnimator animator;
        EXPECT_EQ(animator.SetData(test.available, test.collected, test.current, test.next), test.trigger);
    }
    // The endless prize.
    ProgressionPrizeAnimator endless;
    EXPECT_EQ(endless.SetData(true, true, false), "collect");
    EXPECT_EQ(endless.SetData(false, false, true), "next");
    EXPECT_EQ(endless.SetData(false, false, false), "received");
}

TEST_F(ProgressionScreenTest, FitsFromFourByThreeToUltrawide) {
    ShowScreen<ProgressionScreen>("Progression_Screen", MakeSettings());
    ExpectTextsFit("ProgressionScreenTest");
}

}  // namespace
}  // namespace gui::menus
