#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/physics/collider.h"

// Filters that accept exactly the named layers, triggers included.
namespace game::arena::ContactFilterHelper {

inline engine::ContactFilter GetContactFilterForLayers(std::initializer_list<std::string_view> layerNames) {
    return {engine::LayerMask::Named(layerNames), true};
}

inline engine::ContactFilter GetContactFilterForLayer(std::string_view layerName) {
    return GetContactFilterForLayers({layerName});
}

}  // namespace game::arena::ContactFilterHelper
