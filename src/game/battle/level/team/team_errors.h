/*
 * Gives battle setup failures distinct exception types, so a caller can catch one kind or all of
 * them as std::runtime_error.
 */
#pragma once

#include <stdexcept>

namespace game::level {

// clang-format off
struct TeamManagerException : std::runtime_error { using runtime_error::runtime_error; };
struct VehicleActorTypeException : std::runtime_error { using runtime_error::runtime_error; };
struct VehicleConfigurationException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

}  // namespace game::level
