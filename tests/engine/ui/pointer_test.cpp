/*
 * Feeds pointer events to the input and checks what they reach and what the controls make of them.
 * Some tests ask the survey functions which object, control or text counts at a point; others
 * record trigger events, clicks or slider values in the order they come. Each fed event is
 * followed by a step, so time passes during a gesture, which matters where taps are told apart by
 * the time between them. Rectangles given without a size are 100 by 100 around the middle of the
 * screen.
 */
#include "engine/ui/pointer.h"

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/ui/controls.h"
#include "engine/ui/survey.h"
#include "engine/ui/ui_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

constexpr Vec2 Middle{960, 540};

class Pointer : public UiTest {
protected:
    static std::string Touched(Vec2 point = Middle) {
        const SceneObject* object = TouchedAt(point);
        return object ? object->Name() : "nothing";
    }

    EventTrigger& SpawnPad() {
        SpawnCanvas(R"({"name": "Pad", "rect": {}, "components": [{"type": "EventTrigger"}]})");
        auto& pad = Named<EventTrigger>("Pad");
        int type = 0;
        // The position in this list is cast to the event type, so the names must keep the order of
        // PointerEventType. The pointer's id is added to the name, as in "down1", which lets a
        // test tell two fingers apart.
        for (const char* name : {"down", "up", "click", "begin", "drag", "end"}) {
            pad.On(static_cast<PointerEventType>(type++)).Add(this, [this, name](const PointerEvent& event) {
                heard.push_back(name + std::to_string(event.pointerId));
            });
        }
        return pad;
    }

    std::vector<std::string> heard;
};

TEST_F(Pointer, TouchesFollowTheDrawingOrder) {
    SpawnCanvas(R"({"name": "Under", "rect": {}, "image": {"touchable": true}},
                   {"name": "Over", "rect": {}, "components": [{"type": "TouchArea"}]},
                   {"name": "Picture", "rect": {}, "image": {}})");
    // Picture is drawn last but is not touchable, so the touch goes through it.
    EXPECT_EQ(Touched(), "Over");
    SceneObject& later = SpawnCanvas(R"({"name": "Later", "rect": {}, "components": [{"type": "Button"}]})");
    EXPECT_EQ(Touched(), "Later");

    auto& lifted = Named("Under").Object().AddComponent<Canvas>();
    lifted.SetSortingOrder(5);
    // A sorting order has no effect until the canvas also overrides sorting.
    EXPECT_EQ(Touched(), "Later");
    lifted.SetOverrideSorting(true);
    EXPECT_EQ(Touched(), "Under");
    later.RequireComponent<Canvas>().SetSortingOrder(5);
    // Both canvases now have order 5, and the tie goes to the root that was spawned later.
    EXPECT_EQ(Touched(), "Later");
    later.AddComponent<CanvasGroup>().SetBlocksTouches(false);
    EXPECT_EQ(Touched(), "Under");
}

TEST_F(Pointer, ASurveyLeavesOutWhatAPlayerCannotSeeOrReach) {
    SpawnCanvas(R"(
        {"rect": {"size": 200}, "components": [{"type": "ClipMask"}], "children": [
            {"name": "Half", "rect": {"x": 100}, "text": {"text": "<color=#ff0000>Fire</color>"}, "components": [{"type": "Button"}]},
            {"rect": {"x": 300}, "text": {"text": "Clipped"}, "components": [{"type": "Button"}]}]},
        {"rect": {"y": 300}, "text": {"text": "Faded"},
         "components": [{"type": "Button"}, {"type": "CanvasGroup", "alpha": 0, "interactable": false}]},
        {"rect": {"y": -300}, "components": [{"type": "Button"}]},
        {"rect": {"y": -300}, "image": {"touchable": true}})");
    // Half is the one control left: the others are masked away, faded out, or covered by the
    // touchable image spawned after them. That image is not listed itself, though it stops
    // touches.
    ASSERT_EQ(Touchables().size(), 1u);
    // Half spans 1010 to 1110, and the mask ends at 1060, so 50 of its width remain. The point
    // tested next lies on the part cut off.
    EXPECT_THAT(Touchables()[0].rect, IsRect(1010, 490, 50, 100));
    EXPECT_EQ(Touched({1080, 540}), "nothing");
    ASSERT_EQ(VisibleTexts().size(), 1u);
    // The colour tags are not part of what is seen.
    EXPECT_EQ(VisibleTexts()[0].text, "Fire");
}

// A text counts as uncovered unless something that stops touches is drawn over its middle, as a popup's
// dimmer is over the screen behind it; what it stands on, or a mere picture drawn over it, does not cover it.
TEST_F(Pointer, AnUncoveredTextIsOneThatNothingTouchableIsDrawnOver) {
    SpawnCanvas(R"(
        {"rect": {"x": -400, "size": 200}, "text": {"text": "Behind"}},
        {"rect": {"x": -400, "y": 300, "size": 200}, "text": {"text": "Pictured"}},
        {"rect": {"x": -400, "y": 300, "size": 200}, "image": {}},
        {"name": "Dimmer", "rect": {"x": -400, "size": 300}, "image": {"touchable": true}},
        {"name": "Panel", "rect": {"x": 400, "size": 300}, "image": {"touchable": true}, "children": [
            {"rect": {"size": 100}, "text": {"text": "Title"}},
            {"rect": {"y": 100, "size": 80}, "text": {"text": "Buy"}, "components": [{"type": "Button"}]}]})");
    std::vector<std::string> uncovered;
    for (const VisibleText& text : UncoveredTexts()) {
        uncovered.push_back(text.text);
    }
    // Behind has the dimmer over its middle. Title and Buy are drawn after the panel they stand
    // on, and Buy's own button does not cover it.
    EXPECT_THAT(uncovered, ElementsAre("Pictured", "Title", "Buy"));
    EXPECT_EQ(VisibleTexts().size(), 4u);
}

TEST_F(Pointer, EachDragStaysWithWhatTookItsDownEvenInAPause) {
    Vec2 moved{0, 0};
    SpawnPad().On(PointerEventType::Drag).Add(this, [&](const PointerEvent& event) { moved += event.delta; });
    // Game time stands still from here on, and the gestures must work all the same.
    Time().SetScale(0);
    Point(PointerPhase::Down, Middle, 1);
    // Four pixels are too few to begin a drag, so nothing is heard.
    Point(PointerPhase::Move, Middle + Vec2(4, 0), 1);
    Point(PointerPhase::Down, Middle, 2);
    Point(PointerPhase::Move, Middle + Vec2(500, 0), 1);
    EXPECT_EQ(Global<Input>().Touches().size(), 2u);
    Point(PointerPhase::Up, Middle + Vec2(500, 0), 1);
    Point(PointerPhase::Up, Middle, 2);
    // The first pointer is let go far off the pad, which still hears its up and end but no click.
    // The second never moved and clicks.
    EXPECT_THAT(heard, ElementsAre("down1", "down2", "begin1", "drag1", "up1", "end1", "up2", "click2"));
    // The one drag event covers the whole way from the press, including the four pixels that came
    // before the drag began.
    EXPECT_EQ(moved, Vec2(500, 0));
}

TEST_F(Pointer, LosingTheFocusLiftsThePointerWithoutAClick) {
    SpawnPad();
    Point(PointerPhase::Down, Middle);
    Global<Input>().Feed(window_event::Focus{false});
    // The loss of focus has already lifted the pointer, so the real release adds no second "up".
    Point(PointerPhase::Up, Middle);
    EXPECT_THAT(heard, ElementsAre("down0", "up0"));
}

TEST_F(Pointer, AHandlerMayClearItsTriggerOrDestroyItsScreen) {
    EventTrigger& pad = SpawnPad();
    // The click would follow the up within the same release, so clearing the handlers here must
    // keep it from being heard.
    pad.On(PointerEventType::PointerUp).Add(this, [&] { pad.ClearHandlers(); });
    Tap(Middle);
    EXPECT_THAT(heard, ElementsAre("down0", "up0"));

    // The first move of the drag destroys the screen; the moves and the release after it find
    // their target gone.
    pad.On(PointerEventType::Drag).Add(this, [&] { pad.Object().Root().Destroy(); });
    Drag(Middle, {0, 0});
    Point(PointerPhase::Up, {0, 0});
    EXPECT_EQ(Touched(), "nothing");
}

TEST_F(Pointer, AButtonClicksOnlyWhenReleasedOnItAndAllowed) {
    SceneObject& root = SpawnCanvas(R"({"name": "Go", "rect": {}, "components": [{"type": "Button"}]})");
    int clicks = 0;
    Named<Button>("Go").OnClick.Add(this, [&] { ++clicks; });
    // The press lands on the button but the release does not, so there is no click.
    Drag(Middle, {0, 0});
    Point(PointerPhase::Up, {0, 0});
    EXPECT_EQ(clicks, 0);
    Tap(Middle);
    EXPECT_EQ(clicks, 1);
    root.AddComponent<CanvasGroup>().SetInteractable(false);
    Tap(Middle);
    EXPECT_EQ(clicks, 1);
}

// A tap on "Open" brings up "Confirm" over it. A second tap that comes as the second half of a double tap,
// soon and at the same place, presses nothing, and neither does a third of the same burst; one that comes
// later, or elsewhere, is the player's own tap on "Confirm". Taps on what stays under the pointer all count.
TEST_F(Pointer, TheSecondTapOfADoubleTapPressesNothingThatCameUpMeanwhile) {
    SpawnCanvas(R"({"name": "Open", "rect": {"size": 300}, "components": [{"type": "Button"}]},
                   {"name": "Confirm", "rect": {"size": 400}, "components": [{"type": "Button"}]},
                   {"name": "Stay", "rect": {"x": -600, "size": 200}, "components": [{"type": "Button"}]})");
    std::map<std::string, int> clicks;
    for (const char* name : {"Open", "Confirm", "Stay"}) {
        Named<Button>(name).OnClick.Add(this, [&clicks, name] { ++clicks[name]; });
    }
    SceneObject& confirm = Named("Confirm").Object();
    Named<Button>("Open").OnClick.Add(this, [&confirm] { confirm.SetActive(true); });
    // Each later tap: seconds from the press before, and where.
    struct Case {
        const char* name;
        std::vector<std::pair<double, Vec2>> laterTaps;
        int confirms;
    };
    const Case cases[] = {
        {"a double tap", {{0.25, Middle}}, 0},
        {"a double tap that slips", {{0.25, Middle + Vec2(15, -10)}}, 0},
        {"a triple tap", {{0.25, Middle}, {0.25, Middle}}, 0},
        {"a tap once Confirm is seen", {{0.6, Middle}}, 1},
        {"a quick tap elsewhere on Confirm", {{0.25, Middle + Vec2(120, 0)}}, 1},
    };
    for (const Case& test : cases) {
        clicks.clear();
        confirm.SetActive(false);
        // A second of rest keeps the last tap of one case from joining the first tap of the next.
        // Confirm has to be hidden by then, as it lies over Open and would take the tap.
        Step(60);
        Tap(Middle);
        for (const auto& [seconds, where] : test.laterTaps) {
            // Seconds are turned into steps at 60 a second. The tap before has used two of them,
            // one for its down and one for its up: 0.25 seconds make 15 steps, so 13 are left to
            // wait.
            Step(static_cast<int>(std::lround(seconds * 60)) - 2);
            Tap(where);
        }
        EXPECT_EQ(clicks["Open"], 1) << test.name;
        EXPECT_EQ(clicks["Confirm"], test.confirms) << test.name;
    }
    const Vec2 stay = Middle + Vec2(-600, 0);
    Tap(stay);
    Step(13);
    Tap(stay);
    EXPECT_EQ(clicks["Stay"], 2);
}

TEST_F(Pointer, ASliderJumpsToThePressAndFollowsTheDragWithinItsRange) {
    SceneObject& root = SpawnCanvas(R"({"name": "Volume", "rect": {"size": [400, 40]},
        "components": [{"type": "Slider", "maxValue": 10, "wholeNumbers": true}]})");
    Slider& slider = Named<Slider>("Volume");
    std::vector<float> reported;
    slider.OnValueChanged.Add(this, [&](float value) { reported.push_back(value); });
    // The slider starts at x = 760 and is 400 wide, so 122 / 400 * 10 = 3.05 rounds to 3. The next
    // move gives 3.25, again 3, and reports nothing; the one after runs past the end and is held
    // at 10. The height of the pointer does not matter during the drag.
    Point(PointerPhase::Down, {760 + 122, 540});
    Point(PointerPhase::Move, {760 + 130, 900});
    Point(PointerPhase::Move, {2000, 900});
    Point(PointerPhase::Up, {2000, 900});
    EXPECT_THAT(reported, ElementsAre(3, 10));

    root.AddComponent<CanvasGroup>().SetInteractable(false);
    // On a working slider this press would bring the value down to 0.
    Tap({770, 540});
    EXPECT_EQ(slider.Value(), 10);
}

}  // namespace
}  // namespace engine
