/*
 * Exception types for the tutorial code; each derives from std::runtime_error and inherits its
 * constructors, so handlers can tell them apart by type alone.
 */
#pragma once

#include <stdexcept>

namespace game::tutorials {

// clang-format off
struct TutorialFlowDependenciesNotSetException : std::runtime_error { using runtime_error::runtime_error; };
struct TutorialTankException : std::runtime_error { using runtime_error::runtime_error; };
struct UiTutorialException : std::runtime_error { using runtime_error::runtime_error; };
struct TutorialServiceException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

}  // namespace game::tutorials
