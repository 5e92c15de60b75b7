/*
 * Declares the call that registers the effect components.
 */
#pragma once

#include "engine/core/schema_fwd.h"

namespace game::arena {

void RegisterEffectTypes(engine::TypeRegistry& types);

}  // namespace game::arena
