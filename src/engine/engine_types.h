#pragma once

#include "engine/core/schema_fwd.h"

namespace engine {

// Every component type and kind that the engine itself offers to content.
void RegisterEngineTypes(TypeRegistry& types);

}  // namespace engine
