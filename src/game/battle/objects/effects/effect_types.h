/*
 * Declares the function that adds effect types to a type registry.
 */
#pragma once

#include "engine/core/schema_fwd.h"

namespace game::objects {

void RegisterEffectTypes(engine::TypeRegistry& types);

}  // namespace game::objects
