#pragma once

namespace engine {
class TypeRegistry;
}

namespace game::weapons {

// The types of what moves a weapon and decides what it does in flight: motions, collision, activators and
// the area affects that it leaves.
void RegisterFlightTypes(engine::TypeRegistry& types);

}  // namespace game::weapons
