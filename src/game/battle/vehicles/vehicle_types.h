#pragma once

namespace engine {
class TypeRegistry;
}

namespace game::vehicles {

// The components and records of the vehicles and the computer opponent.
void RegisterVehicleTypes(engine::TypeRegistry& types);

}  // namespace game::vehicles
