/*
 * Checks where rectangles land on the screen: from their JSON shorthands, after a change of screen
 * or parent, and under rows, columns, grids and size fitters. Coordinates grow to the right and
 * upwards from the bottom left corner. The tests spawn a canvas, change something, then either
 * step, force an update or rebuild one branch before they read the rectangles, so they also fix
 * which of these is needed for a change to show.
 */
#include "engine/ui/layout.h"

#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_test.h"

namespace engine {
namespace {

using Layout = UiTest;

TEST_F(Layout, PlacesRectanglesByTheirShorthands) {
    // Without a pivot of its own a rectangle takes the one that matches its anchor: TopRight at
    // [-20, -10] with size 50 has its left edge at 1920 - 20 - 50 = 1850. Four margins go left,
    // top, right, bottom, so the fourth, 40, is the y of the lower edge.
    const std::pair<std::string, Rect> cases[] = {
        {R"("size": [200, 100])", {860, 490, 200, 100}},
        {R"("anchor": "TopRight", "position": [-20, -10], "size": 50)", {1850, 1020, 50, 50}},
        {R"("pivot": 0.5, "anchor": "BottomLeft", "size": 50)", {-25, -25, 50, 50}},
        {R"("margins": [10, 20, 30, 40])", {10, 40, 1880, 1020}},
        {R"("margins": [100, 0], "anchor": "StretchTop", "y": -5, "height": 80)", {100, 995, 1720, 80}},
        {R"("anchorMin": [0.5, 0], "anchorMax": [1, 0.5], "margins": 10)", {970, 10, 940, 520}},
    };
    for (const auto& [fields, expected] : cases) {
        SceneObject& root = SpawnCanvas(R"({"name": "It", "rect": {)" + fields + "}}");
        EXPECT_THAT(Named("It").ScreenRect(), IsRect(expected.x, expected.y, expected.width, expected.height))
            << fields;
        // The next pass spawns another "It", so the finished one is switched off before the next
        // lookup by name.
        root.SetActive(false);
    }
}

TEST_F(Layout, ACanvasGainsRoomOnAnyScreenAndFollowsItsCamera) {
    SceneObject& root = SpawnCanvas(R"({"name": "Corner", "rect": {"anchor": "TopRight", "size": 300}})");
    SceneObject& eye = Spawn(R"({"position": [500, 70], "components": [{"type": "Camera"}]})");
    // The same numbers must come out with no camera and with one that stands away from the origin.
    for (Camera* camera : {static_cast<Camera*>(nullptr), eye.GetComponent<Camera>()}) {
        root.RequireComponent<Canvas>().SetWorldCamera(camera);
        Global<Screen>().Resize(2560, 1080);
        Step();
        EXPECT_THAT(Named("Corner").ScreenRect(), IsRect(2260, 780, 300, 300));
        // The smaller of the two scales wins: 960 / 1920 = 0.5 against 720 / 1080 = 0.67. The
        // canvas then measures 1920 by 1440 units, and the corner of 300 units takes 150 pixels.
        Global<Screen>().Resize(960, 720);
        Step();
        EXPECT_THAT(Named("Corner").ScreenRect(), IsRect(810, 570, 150, 150));
        EXPECT_EQ(root.RequireComponent<RectTransform>().Size(), Vec2(1920, 1440));
    }
}

TEST_F(Layout, ARunThatNobodySeesLaysOutOnlyWhenAsked) {
    SpawnCanvas(R"({"name": "Corner", "rect": {"anchor": "TopRight", "size": 300}})");
    Global<CanvasList>().SetLayoutEveryStep(false);
    Global<Screen>().Resize(2560, 1080);
    Step();
    EXPECT_THAT(Named("Corner").ScreenRect(), IsRect(1620, 780, 300, 300)) << "still the first screen's";
    // The forced update works at once, without a step and while layout on each step is still off.
    Canvas::ForceUpdateCanvases();
    EXPECT_THAT(Named("Corner").ScreenRect(), IsRect(2260, 780, 300, 300));
    Global<CanvasList>().SetLayoutEveryStep(true);
    Global<Screen>().Resize(960, 720);
    Step();
    EXPECT_THAT(Named("Corner").ScreenRect(), IsRect(810, 570, 150, 150));
}

TEST_F(Layout, KeepsWhatCodeDoesToTheObject) {
    SceneObject& root = SpawnCanvas(R"({"name": "Box", "rect": {"anchor": "BottomLeft", "size": 400}},
                                       {"name": "It", "rect": {"anchor": "TopRight", "size": 100}})");
    SceneObject& it = Named("It").Object();
    // This places the pivot, here the top right corner, so the rectangle runs from 900 to 1000
    // both ways and must stay there under its new parent.
    it.SetPosition(Vec2(1000, 1000));
    it.SetParent(&Named("Box").Object(), Keep::World);
    Step();
    EXPECT_THAT(Named("It").ScreenRect(), IsRect(900, 900, 100, 100));

    Named("It").SetAnchoredPosition({-10, -10});
    // Keep::Local carries the offset of -10 over to the new parent's corner: 1920 - 10 - 100 =
    // 1810. No step is needed before reading it.
    it.SetParent(&root, Keep::Local);
    EXPECT_THAT(Named("It").ScreenRect(), IsRect(1810, 970, 100, 100));
}

TEST_F(Layout, ARowSharesItsRoomAndSqueezesWhenShort) {
    SpawnCanvas(R"({"name": "Row", "rect": {"anchor": "BottomLeft", "size": [620, 100]},
        "components": [{"type": "HorizontalLayout", "padding": 10, "spacing": 20, "controlWidth": true}],
        "children": [
            {"name": "Fixed", "rect": {"size": [100, 40]}},
            {"active": false, "rect": {}},
            {"rect": {}, "components": [{"type": "LayoutElement", "ignoreLayout": true}]},
            {"name": "Wide", "rect": {"size": [300, 80]}, "components": [{"type": "LayoutElement", "flexible": 1}]}]})");
    // The inactive child and the one that ignores layout take neither width nor spacing. Of 620,
    // padding and one gap leave 580; the two members prefer 400, and the spare 180 goes to Wide,
    // the flexible one.
    EXPECT_THAT(Named("Fixed").ScreenRect(), IsRect(10, 30, 100, 40));
    EXPECT_THAT(Named("Wide").ScreenRect(), IsRect(130, 10, 480, 80));
    // Wide counts with its own 300 here, not with the 480 it was given: 10 + 100 + 20 + 300 + 10 =
    // 440.
    EXPECT_EQ(Named("Row").PreferredSize(Horizontal), 440);

    // Now 200 is left for members that prefer 400, so each gets half of what it prefers.
    Named("Row").SetWidth(240);
    Named("Row").RebuildLayout();
    EXPECT_THAT(Named("Fixed").ScreenRect(), IsRect(10, 30, 50, 40));
    EXPECT_THAT(Named("Wide").ScreenRect(), IsRect(80, 10, 150, 80));

    Named("Wide").SetX(900);
    Step();
    EXPECT_EQ(Named("Wide").X(), 900) << "a member may be animated while its slot stays the same";
}

TEST_F(Layout, FittersGrowWithGridsAndWrappedTextsInOneRebuild) {
    SpawnCanvas(R"({"name": "Column", "rect": {"anchor": "TopLeft", "width": 250},
        "components": [{"type": "VerticalLayout", "controlWidth": true, "controlHeight": true},
                       {"type": "SizeFitter", "vertical": true}],
        "children": [
            {"rect": {}, "components": [{"type": "GridLayout", "spacing": 10, "align": "TopLeft"}],
             "children": [{"rect": {}}, {"rect": {}}, {"name": "Third", "rect": {}}]},
            {"name": "Words", "rect": {}, "text": {"text": "Ahoy", "fontSize": 40, "wrap": true}}]})");
    // Two cells of 100 and a gap of 10 fit into 250, a third does not, so it starts a second row
    // and the grid is 210 high.
    EXPECT_THAT(Named("Third").ScreenRect(), IsRect(0, 870, 100, 100));
    const float line = Named("Words").Height();
    EXPECT_EQ(Named("Column").Height(), 210 + line);

    Named<Text>("Words").SetText("Broadside broadside broadside");
    // Heights here depend on widths, and the column's height on both children, so a single rebuild
    // has to settle all of them. Each word now needs a line of its own.
    Named("Column").RebuildLayout();
    EXPECT_NEAR(Named("Column").Height(), 210 + 3 * line, 3);
    EXPECT_FALSE(Named<Text>("Words").Overflows());
}

}  // namespace
}  // namespace engine
