#pragma once

#include <string>
#include <variant>

#include "engine/core/ordered_map.h"

namespace game::analytics {

using DataValue = std::variant<std::string, bool, int, float, double>;

// The raw parameters of one event. An event record makes one over the caller's and copies only what it asks
// for.
class DataObject : public engine::OrderedMap<std::string, DataValue> {
public:
    using OrderedMap::OrderedMap;

    DataObject() = default;
    // The source may be null, and must outlive every AddIfExist.
    explicit DataObject(const DataObject* source) : pairs(source) {}

    // Never replaces a value.
    void AddIfExist(const std::string& key) {
        if (const DataValue* value = pairs && !key.empty() ? pairs->Find(key) : nullptr) {
            TryAdd(key, *value);
        }
    }

private:
    const DataObject* pairs = nullptr;
};

}  // namespace game::analytics
