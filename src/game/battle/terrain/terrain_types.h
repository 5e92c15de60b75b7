#pragma once

#include "engine/core/schema_fwd.h"

namespace game::terrain {

// The components of ground and its craters, its marks and debris, motion along it, and the water.
void RegisterTerrainTypes(engine::TypeRegistry& types);

}  // namespace game::terrain
