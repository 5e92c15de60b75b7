#include "engine/engine_types.h"

#include "engine/render/renderer.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& types) {
    RegisterRenderTypes(types);
}

}  // namespace engine
