#pragma once

#include "engine/core/schema_fwd.h"

namespace game::meta {

// The garage's, the rewards' and the store's component types and content item kinds.
void RegisterMetaTypes(engine::TypeRegistry& types);

}  // namespace game::meta
