/*
 * Declares the single call that registers the media components with a type registry.
 */
#pragma once

#include "engine/core/schema_fwd.h"

namespace game::media {

void RegisterMediaTypes(engine::TypeRegistry& types);

}  // namespace game::media
