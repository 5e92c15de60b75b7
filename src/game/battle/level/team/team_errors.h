#pragma once

#include <stdexcept>

namespace game::level {

class TeamManagerException : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

class VehicleActorTypeException : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

class VehicleConfigurationException : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

}  // namespace game::level
