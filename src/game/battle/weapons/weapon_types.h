#pragma once

namespace engine {
class TypeRegistry;
}

namespace game::weapons {

// Every component type and record of the weapons room: the weapon itself, its spawning, damage, effects,
// impacts, sounds and side jobs, and the flight types.
void RegisterWeaponTypes(engine::TypeRegistry& types);

}  // namespace game::weapons
