#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ordered_map.h"
#include "engine/core/owner.h"

// Values that the kit's modules keep in content beside their own fields: one named value of a few kinds,
// and a map authored as two parallel lists. Nothing in the game uses them.
namespace framework {

// No value 0 is named: 0 is "not set". Only the kinds up to Vector3 have a slot.
enum class SerializedType {
    Boolean = 1,
    Integer = 2,
    Float = 3,
    String = 4,
    ObjectReference = 5,
    Vector2 = 6,
    Vector3 = 7,
    Vector4 = 8,
    Rect = 9,
    AnimationCurve = 10,
    Bounds = 11,
    Gradient = 12,
    Quaternion = 13,
    Generic = 14,
};

// One value with a name, in the slot of its kind. An enumeration is kept as its integer, and any owner
// (a component, a service) as a reference.
class SerializedValue {
public:
    using Value = std::variant<std::monostate, bool, int, float, std::string, engine::Ref<engine::Owner>,
                               engine::Vec2, engine::Vec3>;

    // The kind of T; a type of no kind does not compile.
    template <class T>
    static constexpr SerializedType TypeOf() {
        if constexpr (std::is_same_v<T, bool>) {
            return SerializedType::Boolean;
        } else if constexpr (std::is_same_v<T, int> || std::is_enum_v<T>) {
            return SerializedType::Integer;
        } else if constexpr (std::is_same_v<T, float>) {
            return SerializedType::Float;
        } else if constexpr (std::is_convertible_v<T, std::string>) {
            return SerializedType::String;
        } else if constexpr (std::is_same_v<T, engine::Vec2>) {
            return SerializedType::Vector2;
        } else if constexpr (std::is_same_v<T, engine::Vec3>) {
            return SerializedType::Vector3;
        } else {
            static_assert(std::is_base_of_v<engine::Owner, std::remove_pointer_t<T>>,
                          "No kind for this type.");
            return SerializedType::ObjectReference;
        }
    }

    SerializedValue() = default;

    template <class T>
    SerializedValue(const T& value, std::string name) : parameterName(std::move(name)) {
        SetParameterType<T>();
        SetValue(value);
    }

    // Names the kind without a value.
    template <class T>
    static SerializedValue Of(std::string name) {
        SerializedValue value;
        value.parameterName = std::move(name);
        value.SetParameterType<T>();
        return value;
    }

    template <class T>
    void SetParameterType() {
        parameterType = TypeOf<T>();
    }

    SerializedType ParameterType() const { return parameterType; }
    const std::string& ParameterName() const { return parameterName; }

    // Nothing for a kind without a slot.
    Value GetValue() const;
    // Into the slot of the kind; a value of another kind, or a kind without a slot, keeps nothing.
    template <class T>
    void SetValue(const T& value) {
        Store(ToValue(value));
    }

private:
    template <class T>
    static Value ToValue(const T& value) {
        if constexpr (std::is_enum_v<T>) {
            return static_cast<int>(value);
        } else if constexpr (std::is_pointer_v<T>) {
            return engine::Ref<engine::Owner>(value);
        } else if constexpr (std::is_convertible_v<T, std::string> && !std::is_same_v<T, bool>) {
            return std::string(value);
        } else {
            return value;
        }
    }

    void Store(const Value& value);

    bool boolValue = false;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    engine::Ref<engine::Owner> objectValue;
    engine::Vec2 vector2Value{0};
    engine::Vec3 vector3Value{0};
    SerializedType parameterType{};
    std::string parameterName;
};

// A map whose content is two parallel lists, as authored; the map is made from them after loading, and
// changes made to it are not written back to them.
template <class TKey, class TValue>
class SerializableDictionary {
public:
    std::vector<TKey> keysList;
    std::vector<TValue> valuesList;

    // Pairs beyond the shorter list are dropped; a repeated key takes its later value.
    void OnAfterDeserialize() {
        dictionary = {};
        for (std::size_t index = 0; index < keysList.size() && index < valuesList.size(); ++index) {
            dictionary[keysList[index]] = valuesList[index];
        }
    }
    void OnBeforeSerialize() {}

    int Count() const { return static_cast<int>(dictionary.size()); }
    TValue& operator[](const TKey& key) { return dictionary[key]; }
    TValue Get(const TKey& key, TValue defaultValue) const {
        const TValue* value = dictionary.Find(key);
        return value ? *value : defaultValue;
    }
    bool TryGetValue(const TKey& key, TValue& value) const {
        const TValue* found = dictionary.Find(key);
        if (found) {
            value = *found;
        }
        return found != nullptr;
    }
    void Add(TKey key, TValue value) { dictionary.Add(std::move(key), std::move(value)); }
    bool Remove(const TKey& key) { return dictionary.Remove(key); }
    void Clear() { dictionary = {}; }
    bool ContainsKey(const TKey& key) const { return dictionary.Contains(key); }
    bool ContainsValue(const TValue& value) const {
        for (const auto& [key, held] : dictionary) {
            if (held == value) {
                return true;
            }
        }
        return false;
    }
    auto begin() const { return dictionary.begin(); }
    auto end() const { return dictionary.end(); }

private:
    engine::OrderedMap<TKey, TValue> dictionary;
};

}  // namespace framework
