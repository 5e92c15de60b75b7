#pragma once

#include "engine/core/schema_fwd.h"

namespace dormant {

// The component types of the kit's sound services, of its older sound system and of the A/B module's sample,
// for the templates that the tests and the developers' program load. The player's program never registers
// them.
void RegisterDormantTypes(engine::TypeRegistry& types);

}  // namespace dormant
