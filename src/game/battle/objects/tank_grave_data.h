#pragma once

#include "engine/core/owner.h"
#include "game/battle/vehicles/skin/vehicle_death_config.h"

namespace game::vehicles {
class VehicleController;
}

namespace game::objects {

// What a grave needs of a sunk vehicle: how it goes down, and whom to tell when the grave has risen.
struct TankGraveData {
    vehicles::VehicleDeathConfig deathConfig;
    engine::Ref<vehicles::VehicleController> targetVehicle;
};

}  // namespace game::objects
