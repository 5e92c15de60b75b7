/*
 * Declares the call that adds the service components to a registry.
 */
#pragma once

#include "engine/core/schema_fwd.h"

namespace game::services {

void RegisterServiceTypes(engine::TypeRegistry& types);

}  // namespace game::services
