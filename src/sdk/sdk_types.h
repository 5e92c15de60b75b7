#pragma once

#include "engine/core/schema_fwd.h"

namespace sdk {

// The kit modules' component types, for their service templates.
void RegisterSdkTypes(engine::TypeRegistry& types);

}  // namespace sdk
