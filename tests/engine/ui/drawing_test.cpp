/*
 * Renders small canvases and compares single pixels of the captured picture with expected colours.
 * The screen is a tenth of the 1920 by 1080 layout, so ten layout units make one pixel and sample
 * points can be worked out from the rectangles. Overlapping images in plain colours show which one
 * was drawn last, and blends show fading. The last test also asks which object a touch would reach
 * at the same points, since both answers depend on one order.
 */
#include "engine/render/graphics.h"
#include "engine/ui/graphic.h"
#include "engine/ui/survey.h"
#include "engine/ui/ui_test.h"

namespace engine {
namespace {

using CanvasDrawing = UiTest;

// The camera stands away from the origin, and the canvas must still fill its picture. The red
// strip comes before the blue image in the tree but has a canvas of its own at order 1, so it is
// drawn later; its parent's alpha of 0.5 still reaches it and gives half red, half blue.
TEST_F(CanvasDrawing, OrdersFadesAndClipsThroughItsCamera) {
    Global<Screen>().Resize(192, 108);
    Spawn(R"({"components": [{"type": "Camera"}], "position": [300, -40], "children": [{
        "rect": {}, "components": [{"type": "Canvas", "camera": "/"}], "children": [
            {"rect": {"anchor": "StretchLeft", "width": 400}, "components": [{"type": "CanvasGroup", "alpha": 0.5}],
             "children": [{"rect": {"margins": 0}, "image": {"sprite": "ui/white", "color": "#ff0000"},
                           "components": [{"type": "Canvas", "overrideSorting": true, "sortingOrder": 1}]}]},
            {"rect": {"margins": 0}, "image": {"sprite": "ui/white", "color": "#0000ff"}},
            {"rect": {"size": 400}, "components": [{"type": "ClipMask"}],
             "children": [{"rect": {"size": 900}, "image": {"sprite": "ui/white", "color": "#00ff00", "fillAmount": 0.5}}]},
            {"rect": {"anchor": "Right", "size": 400}, "image": {"sprite": "ui/circle"},
             "components": [{"type": "ClipMask", "usesShape": true}],
             "children": [{"rect": {"margins": 0}, "image": {"sprite": "ui/white", "color": "#00ff00"}}]}]}]})");
    Step();
    const Bitmap picture = Global<Graphics>().Capture();
    // In pixels the middle mask spans x 76 to 116. The green image under it spans 51 to 141 but is
    // filled only up to 96, so 86 is green, 106 lies past the fill and 66 is filled but masked.
    // The circle has its centre at (172, 54) and a radius of 20; (154, 72) is about 25 away,
    // inside its square but outside its shape.
    const std::tuple<const char*, int, int, Vec3> cases[] = {
        {"lifted, and faded by its parent", 20, 54, {0.5f, 0, 0.5f}},
        {"filled", 86, 54, {0, 1, 0}},
        {"past the fill", 106, 54, {0, 0, 1}},
        {"clipped", 66, 54, {0, 0, 1}},
        {"inside the shape", 172, 54, {0, 1, 0}},
        {"outside the shape", 154, 72, {0, 0, 1}},
    };
    for (const auto& [what, x, y, expected] : cases) {
        const Color pixel = picture.At(x, y);
        EXPECT_LT(glm::distance(Vec3(pixel.r, pixel.g, pixel.b), expected), 0.03f) << what;
    }
}

TEST_F(CanvasDrawing, ParticlesTakeTheirPlaceInTheTree) {
    Global<Screen>().Resize(192, 108);
    // One motionless particle, 600 wide, covers pixels 66 to 126 in the middle. The blue image
    // starts at pixel 96, so x = 80 shows the particle over red and x = 110 shows blue over the
    // particle.
    SpawnCanvas(R"(
        {"rect": {"margins": 0}, "image": {"sprite": "ui/white", "color": "#ff0000"}},
        {"rect": {}, "components": [{"type": "ParticleSystem", "burst": 1, "lifetime": 9, "speed": 0, "size": 600,
                                     "sprite": "ui/white", "space": "Local"}]},
        {"rect": {"anchor": "StretchRight", "width": 960}, "image": {"sprite": "ui/white", "color": "#0000ff"}})");
    Step();
    const Bitmap picture = Global<Graphics>().Capture();
    const std::tuple<const char*, int, Vec3> cases[] = {
        {"under nothing", 20, {1, 0, 0}},
        {"the particle over the earlier image", 80, {1, 1, 1}},
        {"the later image over the particle", 110, {0, 0, 1}},
    };
    for (const auto& [what, x, expected] : cases) {
        const Color pixel = picture.At(x, 54);
        EXPECT_LT(glm::distance(Vec3(pixel.r, pixel.g, pixel.b), expected), 0.03f) << what;
    }
}

// At equal order a lifted canvas comes after the whole of its root, and before a later root; overlays come
// after every camera's canvases, whatever their order. The picture and the touches must agree on that.
TEST_F(CanvasDrawing, PictureAndTouchesAgreeOnLiftedCanvasesLaterRootsAndOverlays) {
    Global<Screen>().Resize(192, 108);
    // This canvas fills the screen at order 9, yet white must not show at either point, because
    // the overlays spawned next have to cover it.
    Spawn(R"({"components": [{"type": "Camera"}], "children": [{"name": "Behind", "rect": {},
        "image": {"sprite": "ui/white", "touchable": true}, "components": [{"type": "Canvas", "camera": "/", "sortingOrder": 9}]}]})");
    SpawnCanvas(R"(
        {"name": "Lifted", "rect": {"margins": 0}, "image": {"sprite": "ui/white", "color": "#ff0000", "touchable": true},
         "components": [{"type": "Canvas", "overrideSorting": true}]},
        {"name": "Sibling", "rect": {"anchor": "StretchLeft", "width": 960}, "image": {"sprite": "ui/white", "color": "#0000ff"},
         "components": [{"type": "Button"}]})");
    SpawnCanvas(R"({"name": "Later", "rect": {"anchor": "StretchRight", "width": 480},
                    "image": {"sprite": "ui/white", "color": "#00ff00"}, "components": [{"type": "Button"}]})");
    const Bitmap picture = Global<Graphics>().Capture();
    // At x = 40 Lifted and the later Sibling overlap, and Lifted wins by its own canvas. Later
    // begins at pixel 144, so at x = 170 it lies over Lifted.
    const std::tuple<Vec2, const char*, Vec3> cases[] = {
        {{40, 54}, "Lifted", {1, 0, 0}},
        {{170, 54}, "Later", {0, 1, 0}},
    };
    for (const auto& [point, name, color] : cases) {
        const Color pixel = picture.At(int(point.x), int(point.y));
        EXPECT_LT(glm::distance(Vec3(pixel.r, pixel.g, pixel.b), color), 0.03f) << name;
        const SceneObject* touched = TouchedAt(point);
        EXPECT_EQ(touched ? touched->Name() : "nothing", name);
    }
}

}  // namespace
}  // namespace engine
