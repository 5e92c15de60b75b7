#pragma once

#include <stdexcept>

#include "game/meta/meta_errors.h"

namespace game::vehicles {

// clang-format off
struct VehicleException : std::runtime_error { using runtime_error::runtime_error; };
struct VehicleFlowException : std::runtime_error { using runtime_error::runtime_error; };
struct VehicleInventoryException : std::runtime_error { using runtime_error::runtime_error; };
struct WeaponCooldownException : std::runtime_error { using runtime_error::runtime_error; };
struct TankDataException : std::runtime_error { using runtime_error::runtime_error; };
struct AimTrajectoryException : std::runtime_error { using runtime_error::runtime_error; };
struct TankSkinEffectException : std::runtime_error { using runtime_error::runtime_error; };
struct TapticException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on
// The definitions of the vehicle models stand in the meta, which throws it first.
using VehicleDataException = meta::VehicleDataException;

}  // namespace game::vehicles
