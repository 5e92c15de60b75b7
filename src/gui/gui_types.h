#pragma once

namespace engine {
class TypeRegistry;
}

namespace gui {

void RegisterGuiTypes(engine::TypeRegistry& types);

}  // namespace gui
