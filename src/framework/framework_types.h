/*
 * Declares the call that enters the kit's types in a registry.
 */
#pragma once

#include "engine/core/schema_fwd.h"

namespace framework {

void RegisterFrameworkTypes(engine::TypeRegistry& types);

}  // namespace framework
