/*
 * Holds the shared state behind the static memory-warning and texture-loader functions. Both
 * records live in engine::Global, so the functions that register and those that native code enters
 * reach the same instance without any object being passed.
 */
#include "dormant/platform/native/nx_managers.h"

#include "engine/core/global.h"

namespace platform {
namespace {

// The flag is set by registering and by unregistering alike, so it does not tell whether anyone is
// listening.
struct MemoryWarnings {
    engine::Event<> onMemoryWarning;
    bool initialized = false;
};

struct TextureCallbacks {
    NxTextureManager::NxTextureLoader::Callback load;
    NxTextureManager::NxTextureLoader::Callback fail;
};

}  // namespace

engine::Event<>& NxMemoryWarningManager::OnMemoryWarning() {
    return engine::Global<MemoryWarnings>().onMemoryWarning;
}

bool& NxMemoryWarningManager::Initialized() {
    return engine::Global<MemoryWarnings>().initialized;
}

void NxTextureManager::NxTextureLoader::Init(Callback callbackLoad, Callback callbackFail) {
    TextureCallbacks& callbacks = engine::Global<TextureCallbacks>();
    callbacks.load = std::move(callbackLoad);
    callbacks.fail = std::move(callbackFail);
}

void NxTextureManager::NxTextureLoader::Deinit() {
    // Empties both callbacks together; a load or failure reported afterwards finds nothing to call
    // and is dropped.
    engine::Global<TextureCallbacks>() = {};
}

void NxTextureManager::NxTextureLoader::OnTextureLoad(int textureId, std::intptr_t newTexturePointer) {
    if (const Callback& load = engine::Global<TextureCallbacks>().load) {
        load(textureId, newTexturePointer);
    }
}

void NxTextureManager::NxTextureLoader::OnTextureFail(int textureId, std::intptr_t newTexturePointer) {
    if (const Callback& fail = engine::Global<TextureCallbacks>().fail) {
        fail(textureId, newTexturePointer);
    }
}

}  // namespace platform
