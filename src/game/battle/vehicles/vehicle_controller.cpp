#include "game/battle/vehicles/vehicle_controller.h"

#include "game/battle/vehicles/actors/vehicle_actors.h"
#include "game/battle/vehicles/vehicle_damage_receiver.h"
