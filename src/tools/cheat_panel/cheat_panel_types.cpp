/*
 * Adds the cheat panel's component to the engine's type registry under the name
 * "CustomDevContent".
 */
#include "tools/cheat_panel/cheat_panel_types.h"

#include "engine/scene/schema.h"
#include "tools/cheat_panel/custom_dev_content.h"

namespace tools::cheat_panel {

void RegisterCheatPanelTypes(engine::TypeRegistry& types) {
    types.Add<CustomDevContent>("CustomDevContent");
}

}  // namespace tools::cheat_panel
