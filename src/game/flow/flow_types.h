/*
 * Declares the entry point that registers the flow's component types.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

namespace game::flow {

void RegisterFlowTypes(engine::TypeRegistry& types);

}  // namespace game::flow
