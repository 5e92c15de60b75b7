/*
 * Moves a value between the variant and one typed slot; parameterType, not what the variant holds,
 * decides which slot is read or written.
 */
#include "dormant/framework/util/serialized_value.h"

namespace framework {

// Slots outlive a change of kind: after SetParameterType this returns whatever the new kind's slot
// last held, or its default.
SerializedValue::Value SerializedValue::GetValue() const {
    switch (parameterType) {
        case SerializedType::Boolean:
            return boolValue;
        case SerializedType::Integer:
            return intValue;
        case SerializedType::Float:
            return floatValue;
        case SerializedType::String:
            return stringValue;
        case SerializedType::ObjectReference:
            return objectValue;
        case SerializedType::Vector2:
            return vector2Value;
        case SerializedType::Vector3:
            return vector3Value;
        // Also reached while the kind is still 0; the result holds std::monostate.
        default:
            return {};
    }
}

void SerializedValue::Store(const Value& value) {
    // The slot's type is the alternative looked for, so nothing is converted: under Float, an int
    // 3 is not found and floatValue stays as it was.
    const auto store = [&]<class T>(T& slot) {
        if (const T* given = std::get_if<T>(&value)) {
            slot = *given;
        }
    };
    switch (parameterType) {
        case SerializedType::Boolean:
            store(boolValue);
            break;
        case SerializedType::Integer:
            store(intValue);
            break;
        case SerializedType::Float:
            store(floatValue);
            break;
        case SerializedType::String:
            store(stringValue);
            break;
        case SerializedType::ObjectReference:
            store(objectValue);
            break;
        case SerializedType::Vector2:
            store(vector2Value);
            break;
        case SerializedType::Vector3:
            store(vector3Value);
            break;
        default:
            break;
    }
}

}  // namespace framework
