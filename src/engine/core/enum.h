#pragma once

#include <array>
#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// An enumeration that is read, stored or shown by name lists its values after its definition:
//
//     enum class AffectType { None, FireZone };
//     BOOST_DESCRIBE_ENUM(AffectType, None, FireZone)
//
// Inside a class, use BOOST_DESCRIBE_NESTED_ENUM.
namespace engine {

struct Enumerator {
    const char* name;
    std::int64_t value;
};

namespace detail {

template <template <class...> class List, class... Descriptor>
constexpr auto ListEnumerators(List<Descriptor...>) {
    return std::array<Enumerator, sizeof...(Descriptor)>{
        Enumerator{Descriptor::name, static_cast<std::int64_t>(Descriptor::value)}...};
}

std::string EnumName(std::span<const Enumerator> enumerators, std::int64_t value);
std::optional<std::int64_t> ParseEnum(std::span<const Enumerator> enumerators, std::string_view text);

}  // namespace detail

template <class E>
inline constexpr auto Enumerators = detail::ListEnumerators(boost::describe::describe_enumerators<E>());

// The number as text for a value that has no name.
template <class E>
std::string EnumName(E value) {
    return detail::EnumName(Enumerators<E>, static_cast<std::int64_t>(value));
}

// By name in any case, or by number.
template <class E>
std::optional<E> ParseEnum(std::string_view text) {
    const std::optional<std::int64_t> value = detail::ParseEnum(Enumerators<E>, text);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <class E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const Enumerator& enumerator : Enumerators<E>) {
        values.push_back(static_cast<E>(enumerator.value));
    }
    return values;
}

}  // namespace engine
