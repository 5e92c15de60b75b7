#pragma once

namespace engine {
class TypeRegistry;
}

namespace gui {

// Every component, record and animator behaviour of the interface, under the names its templates use.
void RegisterGuiTypes(engine::TypeRegistry& types);

}  // namespace gui
