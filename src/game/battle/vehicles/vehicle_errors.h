#pragma once

#include <stdexcept>

namespace game::vehicles {

// clang-format off
struct VehicleException : std::runtime_error { using runtime_error::runtime_error; };
struct VehicleDataException : std::runtime_error { using runtime_error::runtime_error; };
struct VehicleFlowException : std::runtime_error { using runtime_error::runtime_error; };
struct VehicleInventoryException : std::runtime_error { using runtime_error::runtime_error; };
struct WeaponCooldownException : std::runtime_error { using runtime_error::runtime_error; };
struct TankDataException : std::runtime_error { using runtime_error::runtime_error; };
struct AimTrajectoryException : std::runtime_error { using runtime_error::runtime_error; };
struct TankSkinEffectException : std::runtime_error { using runtime_error::runtime_error; };
struct TapticException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

}  // namespace game::vehicles
