/*
 * Declares the function that registers the content component types.
 */
#pragma once

#include "engine/core/schema_fwd.h"

namespace game::content {

void RegisterContentTypes(engine::TypeRegistry& types);

}  // namespace game::content
