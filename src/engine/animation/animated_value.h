#pragma once

#include <string>
#include <string_view>

#include "engine/core/describe.h"
#include "engine/core/math.h"
#include "engine/core/owner.h"

namespace engine {

class SceneObject;

// What an animator's track writes to: a property of an object or a described field of a component, seen as up
// to four numbers. Once its holder is gone it does nothing.
class AnimatedValue {
public:
    // "Path/To/Child.property" or "Path/To/Child/Component.field". Throws ContentError if there is no such
    // thing, unless the path starts with '?' and it is the holder that is missing.
    AnimatedValue(SceneObject& root, std::string_view path);

    Vec4 Get() const;
    void Set(Vec4 value);
    // For a field that content gives by name: a sprite, an enumerator, a text. The string must outlive this.
    void SetName(const std::string& name);
    // As it was before anything animated it.
    Vec4 Rest() const { return rest; }

private:
    // clang-format off
    enum class Kind {
        X, Y, Position, OffsetX, OffsetY, Rotation, Scale, ScaleX, ScaleY, Active,  // Of an object.
        Float, Int, Bool, Pair, Triple, Tint, TintAlpha, Named,                     // Of a field.
    };
    // clang-format on

    bool BindProperty(SceneObject& target, std::string_view name);
    bool BindField(Component& component, std::string_view name);
    void MoveBy(Vec2 step) const;

    Ref<const Owner> holder;
    SceneObject* object = nullptr;
    BoundField field;
    Kind kind = Kind::Named;
    Vec4 rest{0};
    float offset = 0;  // What an offset track has added so far.
    const std::string* shownName = nullptr;
};

}  // namespace engine
