#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

// What the interface shows and what can be touched, as a player would find it. Rectangles are in pixels from
// the bottom left, cut to the screen and to the clip masks; lists run from back to front.
namespace engine {

struct VisibleText {
    SceneObject* object;
    std::string text;  // Without its tags.
    Rect rect;
    bool overflows;
};

struct Touchable {
    SceneObject* object;
    Rect rect;
    Vec2 point;  // A touch here reaches it.
};

// The topmost touchable object at that pixel, or null.
SceneObject* TouchedAt(Vec2 screenPoint);

// The texts that are neither empty, faded out nor scrolled away. One behind a popup still counts.
std::vector<VisibleText> VisibleTexts();
// Those of the visible texts over whose middle nothing that stops touches and hides them is drawn: not the
// ones of a screen behind a popup's dimmer, yet those under a shade light enough to read them through.
std::vector<VisibleText> UncoveredTexts();
// The objects that would answer a press or a drag now: not covered, and interactable.
std::vector<Touchable> Touchables();
// None for an object that is not a rectangle on a canvas, is inactive or is out of view.
std::optional<Rect> VisibleRectOf(const SceneObject& object);

}  // namespace engine
