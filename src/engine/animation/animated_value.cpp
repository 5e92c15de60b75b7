/*
 * Resolves a path into one animatable target and moves numbers or names in and out of it. The
 * constructor looks for both an object and a component at the path, binds to whichever has the
 * named property or field, and keeps the value found then as the rest value. Binding also chooses
 * a kind, on which Get and Set switch from then on, while SetName hands text to the field's own
 * reader. Reads and writes check the holder first, so once it is gone Get gives zeros and the
 * setters return.
 */
#include "engine/animation/animated_value.h"

#include <nlohmann/json.hpp>

#include "engine/animation/clip.h"
#include "engine/assets/content.h"
#include "engine/scene/component.h"

namespace engine {
namespace {

// A path from the root, or else the name of any descendant.
SceneObject* FindObject(SceneObject& root, std::string_view path) {
    // The path ".x" leads here: the part before its dot is empty and means the root itself.
    if (path.empty()) {
        return &root;
    }
    SceneObject* child = root.Find(path);
    return child ? child : root.FindDescendant(path);
}

Component* FindComponent(SceneObject& root, std::string_view path) {
    // "Body/Arm/Sprite" is split into the object "Body/Arm" and the component "Sprite". Without a
    // slash the root is searched, and because npos + 1 wraps to 0, the whole path is then the
    // component's name.
    const std::size_t slash = path.rfind('/');
    const SceneObject* object = slash == path.npos ? &root : FindObject(root, path.substr(0, slash));
    if (object) {
        for (const auto& component : object->Components()) {
            if (component->IsCalled(path.substr(slash + 1))) {
                return component.get();
            }
        }
    }
    return nullptr;
}

}  // namespace

AnimatedValue::AnimatedValue(SceneObject& root, std::string_view path) {
    const bool isOptional = path.starts_with('?');
    path.remove_prefix(isOptional ? 1 : 0);
    // The last dot divides the path: "Body/Arm.scaleX" gives the holder "Body/Arm" and the name
    // "scaleX".
    const std::size_t dot = path.rfind('.');
    const std::string_view holderPath = path.substr(0, dot);
    const std::string_view name = path.substr(dot + 1);
    SceneObject* target = FindObject(root, holderPath);
    Component* component = FindComponent(root, holderPath);
    // The same holder path may lead to an object and to a component. The object is asked first, so
    // a name from the property table, such as "scale", hides a component's field of that name.
    if ((target && BindProperty(*target, name)) || (component && BindField(*component, name))) {
        // Get needs the holder and the kind, so the rest value can be read only after one of the
        // binds has succeeded.
        rest = Get();
    } else if (!isOptional || target || component) {
        throw ContentError(root.Path() + " has nothing to animate at \"" + std::string(path) + "\"");
    }
}

bool AnimatedValue::BindProperty(SceneObject& target, std::string_view name) {
    static constexpr std::pair<std::string_view, Kind> Properties[] = {
        {"x", Kind::X},
        {"y", Kind::Y},
        {"position", Kind::Position},
        {"offsetX", Kind::OffsetX},
        {"offsetY", Kind::OffsetY},
        {"rotation", Kind::Rotation},
        {"scale", Kind::Scale},
        {"scaleX", Kind::ScaleX},
        {"scaleY", Kind::ScaleY},
        {"active", Kind::Active},
    };
    for (const auto& [propertyName, propertyKind] : Properties) {
        if (propertyName == name) {
            // The holder is what Get and Set test for being alive. The object is a plain pointer,
            // to be used only after that test.
            holder = object = &target;
            kind = propertyKind;
            return true;
        }
    }
    return false;
}

bool AnimatedValue::BindField(Component& component, std::string_view name) {
    const std::pair<TypeTag, Kind> types[] = {
        {TagOf<float>, Kind::Float}, {TagOf<int>, Kind::Int},     {TagOf<bool>, Kind::Bool},
        {TagOf<Vec2>, Kind::Pair},   {TagOf<Vec3>, Kind::Triple}, {TagOf<Color>, Kind::Tint},
    };
    // The kind is still Named at this point, and a field whose tag is not in the table keeps it:
    // such a field can be set by name but not by number.
    field = component.FindField(name);
    if (field) {
        for (const auto& [tag, fieldKind] : types) {
            kind = field.info->tag == tag ? fieldKind : kind;
        }
    } else if (const BoundField color = component.FindField("color");
               name == "alpha" && color && color.Holds<Color>()) {
        // "alpha" means one channel of the field "color", but only for a component that has no
        // field "alpha" of its own and whose "color" really holds a Color.
        field = color;
        kind = Kind::TintAlpha;
    } else {
        return false;
    }
    holder = &component;
    return true;
}

Vec4 AnimatedValue::Get() const {
    if (!holder) {
        return Vec4(0);
    }
    switch (kind) {
        case Kind::X:
            return Vec4(object->LocalPosition().x);
        case Kind::Y:
            return Vec4(object->LocalPosition().y);
        case Kind::Position:
            return {object->LocalPosition(), 0};
        case Kind::OffsetX:
        case Kind::OffsetY:
            // This is the amount added so far and not the position, so the rest value of an offset
            // is 0.
            return Vec4(offset);
        case Kind::Rotation:
            return Vec4(object->LocalRotation());
        case Kind::Scale:
            return {object->LocalScale(), 0, 0};
        case Kind::ScaleX:
            return Vec4(object->LocalScale().x);
        case Kind::ScaleY:
            return Vec4(object->LocalScale().y);
        case Kind::Active:
            return Vec4(object->IsActiveSelf() ? 1 : 0);
        case Kind::Float:
            return Vec4(field.Get<float>());
        case Kind::Int:
            return Vec4(field.Get<int>());
        case Kind::Bool:
            return Vec4(field.Get<bool>() ? 1 : 0);
        case Kind::Pair:
            return {field.Get<Vec2>(), 0, 0};
        case Kind::Triple:
            return {field.Get<Vec3>(), 0};
        case Kind::Tint:
            return ChannelsOf(field.Get<Color>());
        case Kind::TintAlpha:
            return Vec4(field.Get<Color>().a);
        case Kind::Named:
            break;
    }
    return Vec4(0);
}

void AnimatedValue::Set(Vec4 value) {
    if (!holder) {
        return;
    }
    const float number = value.x;
    switch (kind) {
        case Kind::X:
            return object->SetLocalPosition(Vec2(number, object->LocalPosition().y));
        case Kind::Y:
            return object->SetLocalPosition(Vec2(object->LocalPosition().x, number));
        case Kind::Position:
            return object->SetLocalPosition(Vec2(value));
        case Kind::OffsetX:
            // Only the difference from the last offset is applied: after 5, a value of 8 moves the
            // object by 3.
            return MoveBy({number - std::exchange(offset, number), 0});
        case Kind::OffsetY:
            return MoveBy({0, number - std::exchange(offset, number)});
        case Kind::Rotation:
            return object->SetLocalRotation(number);
        case Kind::Scale:
            return object->SetLocalScale(Vec2(value));
        case Kind::ScaleX:
            return object->SetLocalScale({number, object->LocalScale().y});
        case Kind::ScaleY:
            return object->SetLocalScale({object->LocalScale().x, number});
        case Kind::Active:
            // A number blended between 0 and 1 has to pass the middle to count as true; exactly
            // 0.5 is false.
            return object->SetActive(number > 0.5f);
        case Kind::Float:
            return field.Set(number);
        case Kind::Int:
            return field.Set(RoundToInt(number));
        case Kind::Bool:
            return field.Set(number > 0.5f);
        case Kind::Pair:
            return field.Set(Vec2(value));
        case Kind::Triple:
            return field.Set(Vec3(value));
        case Kind::Tint:
            return field.Set(ColorOf(value));
        case Kind::TintAlpha:
            // The colour is read again on each write, so that changes made elsewhere to the other
            // channels survive.
            return field.Set(field.Get<Color>().WithAlpha(number));
        case Kind::Named:
            throw ContentError(holder->DebugName() + ": \"" + std::string(field.info->name) +
                               "\" takes no numbers");
    }
}

void AnimatedValue::SetName(const std::string& name) {
    // Addresses are compared, not texts, which makes holding one key over many steps cheap. It
    // also means that a string must not be changed in place, since the new text would go
    // unnoticed.
    if (!holder || std::exchange(shownName, &name) == &name) {
        return;
    }
    const std::string place = holder->DebugName();
    if (!field) {
        throw ContentError(place + ": a property of an object takes no names");
    }
    // The name is wrapped as JSON so that the field's own reader interprets it, as it would a
    // value from content.
    const Json json = name;
    const ReadContext context{place};
    field.Read(Reader(json, context, field.info->name));
}

// Starts from the current position, so whatever else moved the object between two writes is kept.
void AnimatedValue::MoveBy(Vec2 step) const {
    object->SetLocalPosition(Vec2(object->LocalPosition()) + step);
}

}  // namespace engine
