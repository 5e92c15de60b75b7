#pragma once

#include "framework/singletons.h"

namespace framework {

// The kit's one shared scene component, made on first use: services without an object of their own keep
// their scene objects under it.
class SharedBehaviour final : public SingletonComponent<SharedBehaviour> {};

}  // namespace framework
