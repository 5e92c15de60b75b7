/*
 * Declares the call that adds the arena's components to a registry.
 */
#pragma once

#include "engine/core/schema_fwd.h"

namespace game::arena {

void RegisterArenaTypes(engine::TypeRegistry& types);

}  // namespace game::arena
