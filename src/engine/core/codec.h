#pragma once

#include <array>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/enum.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/ordered_map.h"

namespace engine {

struct Curve;
struct Gradient;
class DateTime;

// How a type is read from and written to JSON. Records get theirs from Describe (see describe.h); specialise
// it only for a type with a notation of its own. Reading overwrites what the JSON names and keeps the rest.
template <class T>
struct Codec;

template <class T>
void ReadValue(const Reader& reader, T& value) {
    if (reader.IsStrict() || !reader.IsNull()) {
        Codec<T>::Read(reader, value);
    } else if constexpr (requires { value.reset(); }) {
        value.reset();
    }
}

template <class T>
T ReadAs(const Reader& reader) {
    T value{};
    ReadValue(reader, value);
    return value;
}

template <class T>
void WriteValue(const Writer& writer, const T& value) {
    Codec<T>::Write(writer, value);
}

// Declares a codec whose two functions are defined in a source file. Use it inside namespace engine.
// Type names a type, which cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ENGINE_DECLARE_CODEC(Type)                                  \
    template <>                                                     \
    struct Codec<Type> {                                            \
        static void Read(const Reader& reader, Type& value);        \
        static void Write(const Writer& writer, const Type& value); \
    }
// NOLINTEND(bugprone-macro-parentheses)

ENGINE_DECLARE_CODEC(bool);
ENGINE_DECLARE_CODEC(float);
ENGINE_DECLARE_CODEC(double);
ENGINE_DECLARE_CODEC(std::string);
ENGINE_DECLARE_CODEC(Json);
ENGINE_DECLARE_CODEC(Vec2);  // [x, y], {"x", "y"}, or one number for both.
ENGINE_DECLARE_CODEC(Vec3);  // Likewise; z may be left out.
ENGINE_DECLARE_CODEC(Vec4);
ENGINE_DECLARE_CODEC(Color);   // "#RRGGBB", "#RRGGBBAA", [r, g, b, a] or {"r", "g", "b", "a"}.
ENGINE_DECLARE_CODEC(Bounds);  // {"center", "size"}.
ENGINE_DECLARE_CODEC(Curve);
ENGINE_DECLARE_CODEC(Gradient);
ENGINE_DECLARE_CODEC(DateTime);  // ISO 8601.

template <std::integral T>
struct Codec<T> {
    static void Read(const Reader& reader, T& value) {
        if constexpr (sizeof(T) < sizeof(std::int64_t)) {
            value =
                static_cast<T>(reader.Integer(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
        } else {
            value = static_cast<T>(reader.Integer(std::numeric_limits<T>::min()));
        }
    }

    static void Write(const Writer& writer, const T& value) {
        writer.Integer(static_cast<std::int64_t>(value));
    }
};

namespace detail {

std::int64_t ReadEnum(const Reader& reader, std::span<const Enumerator> enumerators);
std::int64_t ReadEnumKey(const Reader& member, std::span<const Enumerator> enumerators);
std::int64_t ReadIntegerKey(const Reader& member);

template <class Key>
Key ReadKey(const Reader& member) {
    if constexpr (std::is_enum_v<Key>) {
        return static_cast<Key>(ReadEnumKey(member, Enumerators<Key>));
    } else if constexpr (std::is_integral_v<Key>) {
        return static_cast<Key>(ReadIntegerKey(member));
    } else {
        return Key(member.Key());
    }
}

template <class Key>
std::string KeyText(const Key& key) {
    if constexpr (std::is_enum_v<Key>) {
        return engine::EnumName(key);
    } else if constexpr (std::is_integral_v<Key>) {
        return std::to_string(key);
    } else {
        return key;
    }
}

// An object whose member names are texts, integers or enumerators. Reading replaces the whole map.
template <class Map, class Key>
struct MapCodec {
    static void Read(const Reader& reader, Map& map) {
        map.clear();
        for (std::size_t i = 0, count = reader.MemberCount(); i < count; ++i) {
            const Reader member = reader.MemberAt(i);
            ReadValue(member, map[ReadKey<Key>(member)]);
        }
    }

    static void Write(const Writer& writer, const Map& map) {
        writer.BeginObject();
        for (const auto& [key, value] : map) {
            WriteValue(writer.Member(KeyText(key)), value);
        }
    }
};

}  // namespace detail

// Read by name or number; written as a number, except as the key of a map.
template <class E>
    requires std::is_enum_v<E>
struct Codec<E> {
    static void Read(const Reader& reader, E& value) {
        value = static_cast<E>(detail::ReadEnum(reader, Enumerators<E>));
    }
    static void Write(const Writer& writer, const E& value) {
        writer.Integer(static_cast<std::int64_t>(value));
    }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(const Reader& reader, std::optional<T>& value) {
        if (reader.IsNull()) {
            value.reset();
        } else {
            ReadValue(reader, value ? *value : value.emplace(T()));
        }
    }

    static void Write(const Writer& writer, const std::optional<T>& value) {
        value ? WriteValue(writer, *value) : writer.Null();
    }
};

// Reading replaces the whole list.
template <class T>
struct Codec<std::vector<T>> {
    static void Read(const Reader& reader, std::vector<T>& items) {
        items.clear();
        for (std::size_t i = 0, count = reader.Size(); i < count; ++i) {
            items.push_back(ReadAs<T>(reader.Item(i)));
        }
    }

    static void Write(const Writer& writer, const std::vector<T>& items) {
        writer.BeginList();
        for (const T& item : items) {
            WriteValue(writer.Append(), item);
        }
    }
};

template <class T, std::size_t Count>
struct Codec<std::array<T, Count>> {
    static void Read(const Reader& reader, std::array<T, Count>& items) {
        if (reader.Size() != Count) {
            reader.Fail("expected a list of " + std::to_string(Count));
        }
        for (std::size_t i = 0; i < Count; ++i) {
            ReadValue(reader.Item(i), items[i]);
        }
    }

    static void Write(const Writer& writer, const std::array<T, Count>& items) {
        writer.BeginList();
        for (const T& item : items) {
            WriteValue(writer.Append(), item);
        }
    }
};

template <class Key, class Value>
struct Codec<OrderedMap<Key, Value>> : detail::MapCodec<OrderedMap<Key, Value>, Key> {};

template <class Key, class Value, class Less>
struct Codec<std::map<Key, Value, Less>> : detail::MapCodec<std::map<Key, Value, Less>, Key> {};

// A value's type, for code that handles values of any type.
struct ValueType {
    void (*read)(const Reader& reader, void* value);
    void (*write)(const Writer& writer, const void* value);
};

namespace detail {

template <class T>
void ReadErased(const Reader& reader, void* value) {
    ReadValue(reader, *static_cast<T*>(value));
}

template <class T>
void WriteErased(const Writer& writer, const void* value) {
    WriteValue(writer, *static_cast<const T*>(value));
}

void ReadText(std::string_view text, const ReadContext& context, const ValueType& type, void* value);
std::string WriteText(const ValueType& type, const void* value, int indent);

}  // namespace detail

template <class T>
inline constexpr ValueType ValueTypeOf{&detail::ReadErased<T>, &detail::WriteErased<T>};

// Reads a save or a document from outside. Throws JsonError.
template <class T>
T FromJson(const Json& json, std::string_view sourceName = "JSON",
           Strictness strictness = Strictness::Lenient) {
    const ReadContext context{sourceName, strictness};
    return ReadAs<T>(Reader(json, context));
}

template <class T>
T FromJsonText(std::string_view text, std::string_view sourceName = "JSON",
               Strictness strictness = Strictness::Lenient) {
    T value{};
    detail::ReadText(text, {sourceName, strictness}, ValueTypeOf<T>, &value);
    return value;
}

template <class T>
std::string ToJsonText(const T& value, int indent = -1) {
    return detail::WriteText(ValueTypeOf<T>, &value, indent);
}

}  // namespace engine
