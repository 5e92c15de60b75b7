#pragma once

#include "engine/assets/assets.h"
#include "engine/core/curve.h"
#include "engine/core/describe.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"

// The one header that a component's source file needs for its Describe and Register functions. The types that
// its Ref, Template and Asset fields name must be complete there.
namespace engine {

ENGINE_DECLARE_CODEC(Layer);
ENGINE_DECLARE_CODEC(LayerMask);

namespace detail {

// A null cast asks for the object itself.
void* ReadReference(const Reader& reader, ComponentCast cast, const std::type_info& type);
void WriteReference(const Writer& writer, const Owner* target);
std::string ReadTemplateId(const Reader& reader, ComponentCast cast, const std::type_info& type);
void ReadWires(const Reader& reader, EventCore& event, std::initializer_list<TypeTag> arguments);
void WriteWires(const Writer& writer, const EventCore& event);

template <class T>
constexpr ComponentCast CastFor() {
    if constexpr (std::is_same_v<std::remove_const_t<T>, SceneObject>) {
        return nullptr;
    } else {
        return &CastComponent<T>;
    }
}

}  // namespace detail

// A path to an object of the same template, or to a component on it.
template <class T>
struct Codec<Ref<T>> {
    static void Read(const Reader& reader, Ref<T>& ref) {
        ref = static_cast<T*>(detail::ReadReference(reader, detail::CastFor<T>(), typeid(T)));
    }

    static void Write(const Writer& writer, const Ref<T>& ref) {
        detail::WriteReference(writer, dynamic_cast<const Owner*>(ref.Get()));
    }
};

template <class T>
struct Codec<Template<T>> {
    static void Read(const Reader& reader, Template<T>& value) {
        value = Template<T>(detail::ReadTemplateId(reader, detail::CastFor<T>(), typeid(T)));
    }

    static void Write(const Writer& writer, const Template<T>& value) {
        value ? writer.Text(value.Id()) : writer.Null();
    }
};

// The list of actions that the event calls, in order, before any handler added in code.
template <class... Args>
struct Codec<Event<Args...>> {
    static void Read(const Reader& reader, Event<Args...>& event) {
        detail::ReadWires(reader, event, {TagOf<Args>...});
    }
    static void Write(const Writer& writer, const Event<Args...>& event) {
        detail::WriteWires(writer, event);
    }
};

}  // namespace engine
