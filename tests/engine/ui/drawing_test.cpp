#include "engine/render/graphics.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_test.h"

namespace engine {
namespace {

using CanvasDrawing = UiTest;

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

}  // namespace
}  // namespace engine
