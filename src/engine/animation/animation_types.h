/*
 * Declares the function that adds the animation component types to a registry.
 */
#pragma once

#include "engine/core/schema_fwd.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& types);

}  // namespace engine
