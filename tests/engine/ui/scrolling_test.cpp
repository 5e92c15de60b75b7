/*
 * Drives scroll views and a carousel with drags, releases and the wheel, then lets time run and
 * checks where they come to rest. The strip is 400 wide over a content of 2000, so it can travel
 * 1600, and its reported position runs from 0 to 1 over that way. The carousel test registers its
 * own cell and list types, whose cells record what they are given, to tell moving a cell from
 * filling it again.
 */
#include "engine/scene/schema.h"
#include "engine/ui/carousel.h"
#include "engine/ui/controls.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_test.h"

namespace engine {
namespace {

class Scrolling : public UiTest {
protected:
    // A view 400 wide in the middle of the screen, on one button 2000 wide.
    ScrollView& SpawnStrip() {
        SpawnCanvas(R"({"name": "Strip", "rect": {"size": 400},
            "components": [{"type": "ScrollView", "content": "Road", "horizontal": true}, {"type": "ClipMask"}],
            "children": [{"name": "Road", "rect": {"anchor": "StretchLeft", "width": 2000}, "components": [{"type": "Button"}]}]})");
        return Named<ScrollView>("Strip");
    }
};

TEST_F(Scrolling, ADragTakesOverFromAButtonAndCoastsToRest) {
    ScrollView& strip = SpawnStrip();
    int clicks = 0;
    float reported = 0;
    Named<Button>("Road").OnClick.Add(this, [&] { ++clicks; });
    strip.OnValueChanged.Add(this, [&](Vec2 position) { reported = position.x; });
    Drag({1100, 540}, {940, 600}, 10);
    // The drag covers 160 of the 1600 units of travel, which is 0.1. Its 60 units of height leave
    // the content's Y at 0, as the strip scrolls only sideways.
    EXPECT_NEAR(reported, 0.1f, 0.001f);
    EXPECT_EQ(strip.Content().Y(), 0);
    EXPECT_FALSE(Named<Button>("Road").IsPressed());
    Point(PointerPhase::Up, {940, 600});
    RunFor(4);
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(reported, 0.25f);
    EXPECT_EQ(strip.Velocity(), Vec2(0, 0));
}

TEST_F(Scrolling, SpringsBackFromAnEndThatTheWheelNeverPasses) {
    ScrollView& strip = SpawnStrip();
    Drag({800, 540}, {1100, 540});
    // The pointer pulls 300 past the start, and the content follows only part of the way.
    EXPECT_THAT(strip.Content().X(), testing::AllOf(testing::Gt(20), testing::Lt(200)));
    Point(PointerPhase::Up, {1100, 540});
    RunFor(1.5);
    EXPECT_NEAR(strip.Content().X(), 0, 0.02f);

    Global<Input>().Feed(window_event::Wheel{{960, 540}, {0, -2}});
    RunFor(1);
    // Two notches move 320, so fifty would move 8000; the content has to stop at 400 - 2000 =
    // -1600. The short wait below would catch it on its way back if it had gone further.
    EXPECT_NEAR(strip.Content().X(), -320, 0.1f);
    Global<Input>().Feed(window_event::Wheel{{960, 540}, {0, -50}});
    RunFor(0.2);
    EXPECT_NEAR(strip.Content().X(), -1600, 0.1f);
}

struct LetterCell final : CarouselCell<char> {
    void UpdateContent(const char& item) override {
        letter = item;
        ++fills;
    }
    void UpdatePosition(float position) override { place = position; }

    char letter = 0;
    float place = 0;
    // Counts the fills, so that a cell which only moved can be told from one that got an item
    // again.
    int fills = 0;
};

struct Letters final : Carousel<char> {
    TemplateBase CellTemplate() const override { return cellTemplate; }

    // From left to right.
    std::string Shown() const {
        auto shown = Object().GetComponentsInChildren<LetterCell>();
        // Recycled cells change places, so their order in the tree says nothing about their order
        // on the screen.
        std::ranges::sort(shown, {}, &LetterCell::place);
        std::string letters;
        for (const LetterCell* cell : shown) {
            letters += cell->letter;
        }
        return letters;
    }

    Template<> cellTemplate;
};

TEST_F(Scrolling, ACarouselRecyclesItsCellsAndSettlesOnAnItem) {
    // The JSON below names both types, so they have to be registered before it is spawned.
    Types().Add<LetterCell>("LetterCell").Add<Letters>("Letters");
    SpawnCanvas(R"({"name": "Wheel", "rect": {"anchor": "Stretch"},
                    "components": [{"type": "Scroller"}, {"type": "Letters", "cellInterval": 0.4}]})");
    auto& scroller = Named<Scroller>("Wheel");
    auto& letters = Named<Letters>("Wheel");
    // The template has to be set before UpdateContents, which needs it to make cells.
    letters.cellTemplate = MakeTemplate(R"({"components": [{"type": "LetterCell"}]})");
    letters.UpdateContents({'a', 'b', 'c', 'd', 'e', 'f'});
    scroller.SetTotalCount(6);
    scroller.OnValueChanged.Add(&letters, &Letters::UpdatePosition);
    EXPECT_EQ(letters.Shown(), "ab");

    Drag({1500, 540}, {600, 540});
    RunFor(0.5);
    Point(PointerPhase::Up, {600, 540});
    RunFor(0.5);
    EXPECT_EQ(scroller.Position(), 2);
    EXPECT_EQ(letters.Shown(), "bcd");
    // One fill shows that scrolling moved this cell without giving it its content again.
    EXPECT_EQ(letters.Cells()[1]->GetComponent<LetterCell>()->fills, 1);

    // There are six items, so the target is held at the last, 5, and "f" shows with "e" beside it.
    // JumpTo does not hold its target and throws for 6.
    scroller.ScrollTo(9, 0.3f);
    RunFor(0.5);
    EXPECT_EQ(letters.Shown(), "ef");
    EXPECT_EQ(letters.Cells().size(), 3u);
    EXPECT_THROW(scroller.JumpTo(6), std::out_of_range);
}

}  // namespace
}  // namespace engine
