#pragma once

#include "game/battle/terrain/motion/terrain_motion.h"
#include "game/battle/vehicles/vehicle_enums.h"

namespace game::vehicles::VehicleHelper {

// Whether a vehicle drives the way it faces.
constexpr bool IsForwardDirection(VehicleDirection vehicleDirection,
                                  terrain::MovementDirection tankMovementDirection) {
    return (vehicleDirection == VehicleDirection::Right) ==
           (tankMovementDirection == terrain::MovementDirection::Right);
}

}  // namespace game::vehicles::VehicleHelper
