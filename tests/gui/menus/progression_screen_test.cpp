#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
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

// The marker stands where the medals reach on the current level's bar and counts them; scrolled out of view,
// a label at that edge points to it.
TEST_F(ProgressionScreenTest, TheMedalsMarkerShowsWhereThePlayerStands) {
    game::meta::IProgressionService& progression = *Services::ProgressionService();
    const game::meta::IProgressData& first = progression.GetProgressData(0);
    ShowScreen<ProgressionScreen>("Progression_Screen", MakeSettings());
    // The road redraws itself as medals come in.
    progression.AddMedals((first.StartMedalsCount() + first.TargetMedalsCount()) / 2);
    ASSERT_EQ(progression.Level(), 0);
    ASSERT_GT(progression.MedalsCount(), first.StartMedalsCount());
    const engine::RectTransform& segment = Content().Segments()[0]->LayoutRect();
    const engine::RectTransform& marker = *Content().MedalsMarker();
    const float share = static_cast<float>(progression.MedalsCount() - first.StartMedalsCount()) /
                        static_cast<float>(first.TargetMedalsCount() - first.StartMedalsCount());
    EXPECT_NEAR(marker.AnchoredPosition().x, segment.AnchoredPosition().x + share * segment.Width(), 0.5f);
    EXPECT_EQ(Part("Road/Content/Marker/Label").GetComponent<engine::Text>()->GetText(),
              std::to_string(progression.MedalsCount()));
    EXPECT_FALSE(Content().IsLeftLabelShown());
    EXPECT_FALSE(Content().IsRightLabelShown());

    engine::RectTransform& road = *Part("Road/Content").GetComponent<engine::RectTransform>();
    road.SetAnchoredPosition({-3000, road.AnchoredPosition().y});
    Step(2);
    EXPECT_TRUE(Content().IsLeftLabelShown());
    EXPECT_FALSE(Content().IsRightLabelShown());
    EXPECT_EQ(Part("Road/LeftMedals/Label").GetComponent<engine::Text>()->GetText(),
              std::to_string(progression.MedalsCount()));
    road.SetAnchoredPosition({0, road.AnchoredPosition().y});
    Step(2);
    EXPECT_FALSE(Content().IsLeftLabelShown());
}

TEST_F(ProgressionScreenTest, FitsFromFourByThreeToUltrawide) {
    ShowScreen<ProgressionScreen>("Progression_Screen", MakeSettings());
    ExpectTextsFit("ProgressionScreenTest");
}

}  // namespace
}  // namespace gui::menus
