/*
 * Holds the installed plug-in implementation in one global slot, which is read afresh on each
 * call.
 */
#include "platform/native/native_plugins.h"

#include "engine/core/global.h"

namespace platform {
namespace {

struct InstalledPlugins {
    std::shared_ptr<INativePlugins> plugins;
};

}  // namespace

void InstallNativePlugins(std::shared_ptr<INativePlugins> plugins) {
    engine::Global<InstalledPlugins>().plugins = std::move(plugins);
}

INativePlugins& NativePlugins() {
    const std::shared_ptr<INativePlugins>& plugins = engine::Global<InstalledPlugins>().plugins;
    if (!plugins) {
        throw NativeCallException("No native plug-ins are installed");
    }
    // The reference takes no ownership, so it must not be kept across another install.
    return *plugins;
}

}  // namespace platform
