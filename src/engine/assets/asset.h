#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/owner.h"

namespace engine {

// A shared, read-only piece of content: a sprite, a sound, a settings record. It may be empty, and using it
// then throws. Load one with LoadAsset (engine/assets/assets.h). In content it is a path without the
// extension, null, or, for a record, the record itself written in place.
template <class T>
class Asset {
public:
    Asset() = default;
    Asset(std::nullptr_t) {}
    // Made at run time, or loaded from that path.
    Asset(std::shared_ptr<const T> loaded, std::string loadedPath = {})
        : value(std::move(loaded)), path(std::move(loadedPath)) {}

    template <class U>
        requires std::is_convertible_v<const U*, const T*>
    Asset(const Asset<U>& other) : value(other.Shared()), path(other.Path()) {}

    const T* Get() const { return value.get(); }
    const std::shared_ptr<const T>& Shared() const { return value; }
    // Empty unless it came from a file of its own.
    const std::string& Path() const { return path; }
    explicit operator bool() const { return value != nullptr; }
    const T& operator*() const { return *operator->(); }

    const T* operator->() const {
        if (!value) {
            detail::ThrowDeadReference(false);
        }
        return value.get();
    }

    bool operator==(const Asset& other) const { return value == other.value; }

private:
    std::shared_ptr<const T> value;
    std::string path;
};

}  // namespace engine
