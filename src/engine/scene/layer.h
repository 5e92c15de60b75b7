#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// One of up to 32 classes of object that cameras and physics queries select by. Their names are listed in
// content/settings/layers.json; the first is the default.
struct Layer {
    int index = 0;

    // Throws ContentError for a name that is not listed.
    static Layer Named(std::string_view name);

    const std::string& Name() const;
    bool operator==(const Layer&) const = default;
};

// A set of layers. In content, a list of names or "Everything".
struct LayerMask {
    std::uint32_t bits = 0;

    static constexpr LayerMask Everything() { return {~0u}; }
    static constexpr LayerMask Of(Layer layer) { return {1u << layer.index}; }
    static LayerMask Named(std::initializer_list<std::string_view> names);

    constexpr bool Contains(Layer layer) const { return (bits >> layer.index & 1) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return {bits & other.bits}; }
    constexpr LayerMask operator~() const { return {~bits}; }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
