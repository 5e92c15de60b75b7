#pragma once

#include "engine/core/enum.h"

namespace game::vehicles {

// The way a vehicle faces, which follows its aim and need not be the way it sails.
enum class VehicleDirection { Left, Right };
BOOST_DESCRIBE_ENUM(VehicleDirection, Left, Right)

// How battered a ship looks; the numbers are percentages of its health.
enum class SkinDamageState { Health_0 = 0, Health_25 = 25, Health_50 = 50, Health_75 = 75, Health_100 = 100 };
BOOST_DESCRIBE_ENUM(SkinDamageState, Health_0, Health_25, Health_50, Health_75, Health_100)

}  // namespace game::vehicles
