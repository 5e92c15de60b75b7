#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/meta/progression/progression_service.h"
#include "game/tutorials/tutorial_service.h"
#include "game/tutorials/ui_tutorials.h"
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
        settings->updaterService = Services::Updater();
        settings->prizeCallbackSettings.onRewardCollected = [this](int level) { collected.push_back(level); };
        settings->onExitClicked = [this] { collected.push_back(-1); };
        return settings;
    }

    ProgressionScreenContent& Content() const {
        return *Part("Road").GetComponent<ProgressionScreenContent>();
    }
    ProgressionMedalsCountLabelsController& Labels() const {
        return *Part("Overlay").GetComponent<ProgressionMedalsCountLabelsController>();
    }
    engine::RectTransform& Road() const {
        return *Part("Road/Content").GetComponent<engine::RectTransform>();
    }
    void ScrollRoadTo(float x) {
        Road().SetAnchoredPosition({x, Road().AnchoredPosition().y});
        Step(2);
    }

    std::vector<int> collected;
};

// The widths of the four segment templates, as authored: first, big, plain, small.
constexpr float FirstWidth = 540;
constexpr float BigWidth = 440;
constexpr float PlainWidth = 380;
constexpr float SmallWidth = 330;

// The road's ranks run 0, 0, 0, 1, 1, 1, 2, ...: a new rank starts a big segment with the big prize, the
// level after one has a plain segment, the rest of a rank small ones.
TEST_F(ProgressionScreenTest, BuildsEveryLevelAndTheLoopFromThePiecesTheRanksAskFor) {
    const game::meta::IProgressionService& progression = *Services::ProgressionService();
    ShowScreen<ProgressionScreen>("Progression_Screen", MakeSettings());
    ASSERT_EQ(static_cast<int>(Content().Segments().size()), progression.MaxLevel() + 1);
    ASSERT_GE(progression.MaxLevel(), 6);
    using enum ProgressionSegmentType;
    const struct {
        float width;
        ProgressionSegmentType prize;
    } expected[] = {{FirstWidth, Normal}, {SmallWidth, Normal}, {SmallWidth, Normal}, {BigWidth, Big},
                    {PlainWidth, Normal}, {SmallWidth, Normal}, {BigWidth, Big}};
    float x = 0;
    for (int level = 0; level < 7; ++level) {
        const ProgressionSegment& segment = *Content().Segments()[level];
        EXPECT_EQ(segment.Prize().Type(), expected[level].prize) << level;
        EXPECT_FLOAT_EQ(segment.LayoutRect().Width(), expected[level].width) << level;
        EXPECT_FLOAT_EQ(segment.LayoutRect().AnchoredPosition().x, x) << level;
        x += expected[level].width;
    }
    // The loop comes last, right after the last level.
    const engine::RectTransform& last = Content().Segments().back()->LayoutRect();
    const float end = last.AnchoredPosition().x + last.Width();
    EXPECT_FLOAT_EQ(Content().EndlessSegment().LayoutRect().AnchoredPosition().x, end);
    EXPECT_FLOAT_EQ(Road().Width(), end + Content().EndlessSegment().LayoutRect().Width());
    EXPECT_EQ(Content().Segments()[0]->Prize().CurrentTrigger(),
              PrizeTrigger::Next);  // The level the player stands on.
}

TEST_F(ProgressionScreenTest, AnEarnedPrizeIsReportedWhenCollected) {
    game::meta::IProgressionService& progression = *Services::ProgressionService();
    ShowScreen<ProgressionScreen>("Progression_Screen", MakeSettings());
    // The road redraws itself as medals come in.
    progression.AddMedals(progression.GetProgressData(0).targetMedalsCount);
    BaseProgressionPrize& first = Content().Segments()[0]->Prize();
    ASSERT_EQ(first.CurrentTrigger(), PrizeTrigger::Collect);
    Play("tap " + first.Object().Find("Collect/Button")->Name() +
         "\ntap Progression_Screen/Overlay/Top/Back");
    EXPECT_EQ(collected, (std::vector<int>{0, -1}));
    // Once the state records it, the prize shows as taken.
    Services::ProgressionRewardsService()->CollectReward(0);
    progression.ForceUpdate();
    EXPECT_EQ(first.CurrentTrigger(), PrizeTrigger::Received);
}

// The four looks of a level's prize, in the order they are chosen; the plain look forgets the last trigger.
TEST(ProgressionPrizeLooks, FollowWhatThePrizeIs) {
    struct Case {
        bool available, collected, current, next;
        PrizeTrigger trigger;
    };
    for (const Case& test : {Case{false, false, false, true, PrizeTrigger::Next},
                             Case{true, false, true, false, PrizeTrigger::Collect},
                             Case{true, false, false, false, PrizeTrigger::Reset},
                             Case{true, true, true, true, PrizeTrigger::Received},
                             Case{false, false, false, false, PrizeTrigger::Reset}}) {
        ProgressionPrizeAnimator animator;
        EXPECT_EQ(animator.SetData(test.available, test.collected, test.current, test.next), test.trigger);
        EXPECT_EQ(animator.PreviousTrigger().value_or(PrizeTrigger::Reset), test.trigger);
    }
    // The endless prize.
    ProgressionPrizeAnimator endless;
    EXPECT_EQ(endless.SetData(true, true, false), PrizeTrigger::Collect);
    EXPECT_EQ(endless.SetData(false, false, true), PrizeTrigger::Next);
    EXPECT_EQ(endless.SetData(false, false, false), PrizeTrigger::Received);
    EXPECT_EQ(endless.SetData(false, true, false), PrizeTrigger::Reset);
    EXPECT_FALSE(endless.PreviousTrigger());
    // Switched off while scrolling, a prize goes back to its plain look.
    endless.SetData(false, false, true);
    endless.OnPaginationHidden();
    EXPECT_FALSE(endless.PreviousTrigger());
}

// The main label stands where the medals reach on the current level's bar and counts them; scrolled out of
// view, the label at that edge points to it.
TEST_F(ProgressionScreenTest, TheMedalsLabelShowsWhereThePlayerStands) {
    game::meta::IProgressionService& progression = *Services::ProgressionService();
    const game::meta::ProgressData& first = progression.GetProgressData(0);
    ShowScreen<ProgressionScreen>("Progression_Screen", MakeSettings());
    progression.AddMedals((first.startMedalsCount + first.targetMedalsCount) / 2);
    ASSERT_EQ(progression.Level(), 0);
    ASSERT_GT(progression.MedalsCount(), first.startMedalsCount);
    Step(2);
    const ProgressionSegment& segment = *Content().Segments()[0];
    const engine::RectTransform& bar = *segment.Object().Find("Bar")->GetComponent<engine::RectTransform>();
    const float share = static_cast<float>(progression.MedalsCount() - first.startMedalsCount) /
                        static_cast<float>(first.targetMedalsCount - first.startMedalsCount);
    const engine::Rect barRect = bar.WorldRect();
    const engine::SceneObject& label = Content().MedalsCountLabel().Object();
    EXPECT_EQ(label.Parent(), &segment.Object());
    // The fill sits inside the bar's 5-unit rim.
    const float fillWidth = barRect.width - 10 * barRect.width / bar.Width();
    EXPECT_NEAR(label.Position2().x, barRect.x + 5 * barRect.width / bar.Width() + share * fillWidth, 1.0f);
    const std::string count = std::to_string(progression.MedalsCount());
    EXPECT_EQ(label.Find("Label")->GetComponent<engine::Text>()->GetText(), count);
    EXPECT_EQ(Labels().IsLeftLabelEnabled(), false);
    EXPECT_EQ(Labels().IsRightLabelEnabled(), false);

    ScrollRoadTo(-3000);
    EXPECT_EQ(Labels().IsLeftLabelEnabled(), true);
    EXPECT_EQ(Labels().IsRightLabelEnabled(), false);
    EXPECT_EQ(Part("Overlay/LeftMedals/Label").GetComponent<engine::Text>()->GetText(), count);
    ScrollRoadTo(0);
    EXPECT_EQ(Labels().IsLeftLabelEnabled(), false);
    // Pulled far to the right, the label lies wholly past the right edge.
    ScrollRoadTo(2200);
    EXPECT_EQ(Labels().IsRightLabelEnabled(), true);
    EXPECT_EQ(Labels().IsLeftLabelEnabled(), false);
    // Gone with the screen, the label is back home and not in a pooled segment.
    HideScreen("Progression_Screen");
}

// Each prize stands where its level's bar ends, so that the fill reaches a prize just as the medals reach its
// count: at 40 medals the fill of the level from 25 to 45 stops short of the 45-medal prize.
TEST_F(ProgressionScreenTest, APrizeStandsWhereItsBarEnds) {
    game::meta::IProgressionService& progression = *Services::ProgressionService();
    ShowScreen<ProgressionScreen>("Progression_Screen", MakeSettings());
    Step(2);
    progression.AddMedals(40);
    Step(2);
    const auto centreOf = [](const engine::SceneObject& object) {
        const engine::Rect rect = object.GetComponent<engine::RectTransform>()->WorldRect();
        return rect.x + rect.width / 2;
    };
    for (int level = 0; level < 4; ++level) {
        const ProgressionSegment& segment = *Content().Segments()[level];
        const engine::Rect bar =
            segment.Object().Find("Bar")->GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_NEAR(centreOf(*segment.Object().Find("PrizeSlot")), bar.x + bar.width, 1.0f) << level;
    }
    const game::meta::ProgressData& current = progression.GetProgressData(progression.Level());
    ASSERT_EQ(current.startMedalsCount, 25);
    ASSERT_EQ(current.targetMedalsCount, 45);
    const ProgressionSegment& segment = *Content().Segments()[progression.Level()];
    const float reach = segment.Object().Find("Bar/Fill/EndPoint")->Position2().x;
    EXPECT_LT(reach, centreOf(*segment.Object().Find("PrizeSlot")));
}

// The 220-medal prize is twenty of the Longship's cards: its card shows the ship, so it also counts the
// cards, as a reward popup's ship card does; coins, gems and a chest carry no such count.
TEST_F(ProgressionScreenTest, AShipsCardsOnTheRoadAreCounted) {
    ShowScreen<ProgressionScreen>("Progression_Screen", MakeSettings());
    Step(2);
    const struct {
        int level;
        const char* label;
        const char* count;  // Null: no count shown.
    } expected[] = {
        {0, "200", nullptr}, {2, "Wooden Chest", nullptr}, {3, "15", nullptr}, {7, "Longship", "x20"}};
    for (const auto& prize : expected) {
        const engine::SceneObject& card = *Content().Segments()[prize.level]->Prize().Object().Find("Card");
        EXPECT_EQ(card.Find("Label")->GetComponent<engine::Text>()->GetText(), prize.label) << prize.level;
        const engine::SceneObject* count = card.Find("Count");
        EXPECT_EQ(count && count->IsActiveSelf(), prize.count != nullptr) << prize.level;
        if (count && prize.count) {
            EXPECT_EQ(count->GetComponent<engine::Text>()->GetText(), prize.count);
        }
    }
}

// Only the segments from the first in view to one past the last in view are on, and the loop only while that
// range reaches the last level.
TEST_F(ProgressionScreenTest, OnlyTheSegmentsNearTheViewAreOn) {
    ShowScreen<ProgressionScreen>("Progression_Screen", MakeSettings());
    const auto& segments = Content().Segments();
    const PaginationHelper& pages = *Content().Pagination();
    const auto expectRange = [&](const char* where) {
        for (int index = 0; index < static_cast<int>(segments.size()); ++index) {
            const bool on = index >= pages.MinPaginationIndex() && index <= pages.MaxPaginationIndex();
            EXPECT_EQ(segments[index]->Object().IsActiveSelf(), on) << where << " " << index;
        }
        EXPECT_EQ(Content().EndlessSegment().Object().IsActiveSelf(),
                  pages.MaxPaginationIndex() == static_cast<int>(segments.size()) - 1)
            << where;
    };
    const float viewWidth = Part("Road").GetComponent<engine::RectTransform>()->Width();
    ASSERT_EQ(pages.MinPaginationIndex(), 0);
    // At the start the view reaches the segment that crosses its right edge; one more follows it.
    float x = 0;
    int lastInView = 0;
    for (int index = 0; index < static_cast<int>(segments.size()) && x <= viewWidth; ++index) {
        lastInView = index;
        x += segments[index]->LayoutRect().Width();
    }
    EXPECT_EQ(pages.MaxPaginationIndex(), lastInView + 1);
    expectRange("start");

    // A little to the right keeps the first segment, which is still partly in view.
    ScrollRoadTo(-100);
    EXPECT_EQ(pages.MinPaginationIndex(), 0);
    expectRange("a little right");
    // Far right: the first segments, wholly left of the view, are off.
    const float farRight = -(segments[3]->LayoutRect().AnchoredPosition().x + 10);
    ScrollRoadTo(farRight);
    EXPECT_EQ(pages.MinPaginationIndex(), 3);
    expectRange("far right");
    // Back to the start shows them again and lets those wholly beyond the view go.
    ScrollRoadTo(0);
    EXPECT_EQ(pages.MinPaginationIndex(), 0);
    EXPECT_EQ(pages.MaxPaginationIndex(), lastInView);
    expectRange("back");
    // A wider window shows more of the road, and more of it is on.
    engine::Global<engine::Screen>().Resize(2520, 1080);
    Step(2);
    EXPECT_GT(pages.MaxPaginationIndex(), lastInView);
    expectRange("wider");
    const float wideWidth = Part("Road").GetComponent<engine::RectTransform>()->Width();
    const engine::RectTransform& lastOn = segments[pages.MaxPaginationIndex()]->LayoutRect();
    EXPECT_GE(lastOn.AnchoredPosition().x + lastOn.Width(), wideWidth);
    engine::Global<engine::Screen>().Resize(1920, 1080);
    Step(2);
    // At the end of the road the loop is on.
    ScrollRoadTo(-(Road().Width() - viewWidth));
    expectRange("end");
    EXPECT_TRUE(Content().EndlessSegment().Object().IsActiveSelf());
}

// A prize that goes off while scrolling comes back with the look it had.
TEST_F(ProgressionScreenTest, APrizeScrolledAwayComesBackAsItWas) {
    game::meta::IProgressionService& progression = *Services::ProgressionService();
    ShowScreen<ProgressionScreen>("Progression_Screen", MakeSettings());
    progression.AddMedals(progression.GetProgressData(0).targetMedalsCount);
    ScrollRoadTo(0);
    BaseProgressionPrize& first = Content().Segments()[0]->Prize();
    ASSERT_EQ(first.CurrentTrigger(), PrizeTrigger::Collect);
    ScrollRoadTo(-(Content().Segments()[3]->LayoutRect().AnchoredPosition().x + 10));
    ASSERT_FALSE(Content().Segments()[0]->Object().IsActiveSelf());
    ScrollRoadTo(0);
    EXPECT_EQ(first.CurrentTrigger(), PrizeTrigger::Collect);
    EXPECT_TRUE(first.Object().Find("Collect")->IsActiveSelf());
}

// With the first-reward tutorial pending, the road stays at its start and the tutorial's ring lies on the
// first prize, which is lifted over the tutorial's wall.
TEST_F(ProgressionScreenTest, TheFirstRewardTutorialPointsAtTheFirstPrize) {
    game::meta::IProgressionService& progression = *Services::ProgressionService();
    auto settings = MakeSettings();
    settings->tutorialSettings = std::make_shared<game::tutorials::TutorialSettings>();
    settings->tutorialSettings->tutorialController = std::make_shared<game::tutorials::UiTutorialController>(
        game::tutorials::UiTutorialSequenceIds::Progression,
        std::vector<std::string>{game::tutorials::UiTutorialPartIds::ProgressionGetFirstRewardStart},
        *Services::TutorialService());
    ShowScreen<ProgressionScreen>("Progression_Screen", settings);
    EXPECT_FLOAT_EQ(Road().AnchoredPosition().x, 0);
    const engine::SceneObject& prize = Content().Segments()[0]->Prize().Object();
    const engine::SceneObject* ring = prize.Find("FirstRewardTutorial/Ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_NE(prize.GetComponent<engine::Canvas>(), nullptr);
    // The ring lies around the whole prize.
    Step(2);
    const engine::Rect around = ring->GetComponent<engine::RectTransform>()->WorldRect();
    const engine::Rect inside = prize.GetComponent<engine::RectTransform>()->WorldRect();
    EXPECT_LT(around.x, inside.x);
    EXPECT_LT(around.y, inside.y);
    EXPECT_GT(around.XMax(), inside.XMax());
    EXPECT_GT(around.YMax(), inside.YMax());

    // Without a tutorial the road scrolls to the player's level.
    HideScreen("Progression_Screen");
    progression.AddMedals(progression.GetProgressData(4).targetMedalsCount);
    ShowScreen<ProgressionScreen>("Progression_Screen", MakeSettings());
    EXPECT_LT(Road().AnchoredPosition().x, 0);
}

TEST_F(ProgressionScreenTest, FitsFromFourByThreeToUltrawide) {
    ShowScreen<ProgressionScreen>("Progression_Screen", MakeSettings());
    ExpectTextsFit("ProgressionScreenTest");
}

// Back asks for a second press in a toast, which leaves the road in sight at every size: its title, its
// prizes and counts, and the marker of the player's medals under the bar, at the foot of the screen.
TEST_F(ProgressionScreenTest, TheToastOfAFirstBackPressLeavesTheRoadInSight) {
    game::meta::IProgressionService& progression = *Services::ProgressionService();
    for (const auto size : ToastSizes) {
        ResizeTo(size);
        ShowScreen<ProgressionScreen>("Progression_Screen", MakeSettings());
        progression.AddMedals(30 - progression.MedalsCount());
        Step(10);
        ASSERT_EQ(
            Content().MedalsCountLabel().Object().Find("Label")->GetComponent<engine::Text>()->GetText(),
            "30");
        const SeenPast seen = ExpectTheExitToastLeavesTheScreenInSight();
        EXPECT_GE(seen.texts, 10) << size.first;
        EXPECT_GE(seen.touchables, 3) << size.first;  // Back, settings and a prize's "Collect" at least.
        HideScreen("Progression_Screen");
    }
}

}  // namespace
}  // namespace gui::menus
