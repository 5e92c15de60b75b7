/*
 * Declares the panel's type registration; a forward declaration of TypeRegistry is enough for it.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace tools::cheat_panel {

void RegisterCheatPanelTypes(engine::TypeRegistry& types);

}  // namespace tools::cheat_panel
