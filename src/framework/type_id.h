#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>

namespace framework {

// A type as a run-time key. Unlike typeid, it also names types that are only forward-declared. A
// default-made TypeId is no type at all, and false.
class TypeId {
public:
    TypeId() : TypeId(typeid(Tag<NoType>)) {}

    template <class T>
    static TypeId Of() {
        return TypeId(typeid(Tag<T>));
    }

    explicit operator bool() const { return *this != TypeId(); }

    std::string DisplayName() const;  // With namespaces.
    std::string ShortName() const;

    auto operator<=>(const TypeId&) const = default;

private:
    // Has a type_info of its own even where T, being only declared, has none.
    template <class T>
    struct Tag {};
    struct NoType {};

    explicit TypeId(const std::type_info& tag) : tag(tag) {}

    std::type_index tag;
};

// Readable type names for messages: "game.services.Weightable<string>", or "Weightable<string>" without
// the full name.
class TypeNameHelper {
public:
    static std::string GetTypeDisplayName(const std::type_info& type, bool fullName = true);
    static std::string GetTypeDisplayName(std::type_index type, bool fullName = true);

    template <class T>
    static std::string GetTypeDisplayName() {
        return TypeId::Of<T>().DisplayName();
    }
};

}  // namespace framework
