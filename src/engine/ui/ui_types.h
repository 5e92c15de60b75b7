/*
 * Declares the one call that enters the UI components into a type registry.
 */
#pragma once

namespace engine {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& types);

}  // namespace engine
