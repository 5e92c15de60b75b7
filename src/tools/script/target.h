#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "tools/script/script_line.h"

namespace engine {
class SceneObject;
}

// What a player can see and touch. Positions are the engine's screen pixels, from the bottom left, and the
// pointers to objects are good until the next step.
namespace tools {

engine::Rect ScreenRect();
// The visible texts and the touchable objects, one a line, in a script's pixels.
std::string DescribeScreen();

// Where to touch a target.
struct Spot {
    engine::Vec2 point;
    engine::SceneObject* cover = nullptr;  // What would take the touch in its place.
};

// What a script points at: a visible text in quotes, X,Y in pixels from the top left, or else an active
// object by its name or by a path that may skip levels.
class Target {
public:
    explicit Target(ScriptWord written);

    std::string Name() const;
    // Only for a target written as X,Y.
    std::optional<engine::Vec2> Point() const;
    bool IsPresent() const;
    // Of several matches, the first that is not covered.
    std::optional<Spot> Locate() const;
    // The visible texts at or below it.
    std::vector<std::string> Texts() const;

private:
    std::vector<engine::SceneObject*> Matches() const;

    ScriptWord word;
};

}  // namespace tools
