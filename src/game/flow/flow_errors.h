#pragma once

#include <stdexcept>
#include <string>

#include "framework/startup/initializable_service.h"

namespace game::flow {

// The application's set-up is missing a part, or was done twice.
class ConfiguratorException : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// A service could not start, or the start-up queue was configured twice.
class InitQueueException : public std::runtime_error {
public:
    using runtime_error::runtime_error;
    // The reason, when there is one, follows the status.
    InitQueueException(const std::string& service, framework::InitializationStatus status,
                       const std::string& reason = {});
};

// A flow builder was asked to build before it was given what it needs.
class GameFlowBuilderNotPreparedException : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// A result state was handed the record of a battle of another mode.
class ResultStateException : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// The upgrade state was asked to pick a ship without one.
class UpgradeStateException : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

}  // namespace game::flow
