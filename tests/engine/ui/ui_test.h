/*
 * Gives the UI tests a screen of known size, a way to spawn canvases from JSON and a pointer to
 * play with. What is spawned or fed is followed by a step, so a test can read the outcome straight
 * after the call.
 */
#pragma once

#include "engine/core/global.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "support/engine_test.h"

namespace engine {

// The test library finds this through the namespace of Rect and uses it to print rectangles when
// an expectation fails.
inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << '[' << rect.x << ", " << rect.y << ", " << rect.width << ", " << rect.height << ']';
}

MATCHER_P4(IsRect, x, y, width, height, "") {
    return Distance(arg.Min(), Vec2(x, y)) < 0.05f && Distance(arg.Size(), Vec2(width, height)) < 0.05f;
}

// A screen of 1920 by 1080, on which a layout unit is a pixel, and a pointer.
class UiTest : public support::EngineTest {
protected:
    using PointerPhase = window_event::PointerPhase;

    UiTest() { Global<Screen>().Resize(1920, 1080); }

    // `children` is the inside of a JSON list.
    SceneObject& SpawnCanvas(const std::string& children) {
        SceneObject& root =
            Spawn(R"({"rect": {}, "components": [{"type": "Canvas"}], "children": [)" + children + "]}");
        Step();
        return root;
    }

    template <class T = RectTransform>
    static T& Named(std::string_view name) {
        // The name must exist in the scene, as the result of the search is used at once.
        return GetScene().Find(name)->RequireComponent<T>();
    }

    // One event per step: a tap therefore takes two steps, and a drag one more than its moves.
    void Point(PointerPhase phase, Vec2 position, int id = 0) {
        Global<Input>().Feed(window_event::Pointer{phase, id, position});
        Step();
    }

    void Tap(Vec2 position) {
        Point(PointerPhase::Down, position);
        Point(PointerPhase::Up, position);
    }

    // Leaves the pointer down.
    void Drag(Vec2 from, Vec2 to, int steps = 5) {
        Point(PointerPhase::Down, from);
        // Counting from 1 to `steps` puts the last move exactly on `to`: from 800 to 1100 in five
        // steps the pointer goes 60 at a time.
        for (int i = 1; i <= steps; ++i) {
            Point(PointerPhase::Move, Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
        }
    }
};

}  // namespace engine
