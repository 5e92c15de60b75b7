/*
 * Declares the one call that adds the dev menu's component types to a registry.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace tools::dev_menu {

void RegisterDevMenuTypes(engine::TypeRegistry& types);

}  // namespace tools::dev_menu
