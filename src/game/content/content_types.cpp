/*
 * Makes the content components known to the type registry, each under a fixed name.
 */
#include "game/content/content_types.h"

#include "engine/core/describe.h"
#include "engine/scene/schema.h"
#include "game/content/assets_loader.h"
#include "game/content/remote/remote_loading_service.h"
#include "game/content/scenes_loader.h"
#include "game/content/settings_service.h"

namespace game::content {

void RegisterContentTypes(engine::TypeRegistry& types) {
    // The names are literals, so renaming a class does not change the name it is registered under.
    types.Add<RemoteLoadingService>("RemoteLoadingService")
        .Add<ExternalGameSettingsService>("ExternalGameSettingsService")
        .Add<AssetsLoader>("AssetsLoader")
        .Add<ScenesLoader>("ScenesLoader");
}

}  // namespace game::content
