#pragma once

#include <stdexcept>

namespace game::flow {

// clang-format off
// The application's set-up is missing a part, or was done twice.
struct ConfiguratorException : std::runtime_error { using runtime_error::runtime_error; };
// A service could not start, or the start-up queue was configured twice.
struct InitQueueException : std::runtime_error { using runtime_error::runtime_error; };
// A flow builder was asked to build before it was given what it needs.
struct GameFlowBuilderNotPreparedException : std::runtime_error { using runtime_error::runtime_error; };
// A result state was handed the record of a battle of another mode.
struct ResultStateException : std::runtime_error { using runtime_error::runtime_error; };
// The upgrade state was asked to pick a ship without one.
struct UpgradeStateException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

}  // namespace game::flow
