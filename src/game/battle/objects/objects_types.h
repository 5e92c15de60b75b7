/*
 * Declares the one call that adds battle object types to a registry.
 */
#pragma once

#include "engine/core/schema_fwd.h"

namespace game::objects {

void RegisterObjectTypes(engine::TypeRegistry& types);

}  // namespace game::objects
