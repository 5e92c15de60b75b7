#pragma once

#include "engine/core/schema_fwd.h"

namespace game::level {

// The components of the level: its managers, cameras, observers, teams and the two kinds of level.
void RegisterLevelTypes(engine::TypeRegistry& types);

}  // namespace game::level
