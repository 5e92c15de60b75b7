/*
 * Turns a link's text into a resource path, loads the asset on first request and keeps it for
 * later ones. The content codec reads and writes only the text, not the loaded asset.
 */
#include "game/services/asset_link.h"

#include "engine/core/text.h"
#include "framework/assets/guid_mapper.h"
#include "framework/util/path_utils.h"

namespace game::services {

std::string AssetLink::Name() const {
    const std::string path = ResourcePath();
    // Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole path is the name.
    return path.substr(path.rfind('/') + 1);
}

std::string AssetLink::ResourcePath() const {
    if (!framework::GUIDMapper::Contains(assetGUID)) {
        return assetGUID;
    }
    const std::string projectPath = framework::GUIDMapper::GUIDToAssetPath(assetGUID);
    // "Assets/Resources/ui/card.prefab" becomes "ui/card".
    return framework::PathUtils::RemovePathExtension(engine::Replace(projectPath, "Assets/Resources/", ""));
}

const void* AssetLink::Load(framework::TypeId type,
                            std::shared_ptr<const void> (*load)(const std::string&)) const {
    // One object is held at a time, so asking for another type replaces it.
    if (!loadedObject || loadedType != type) {
        // Dropped first, so a failed load leaves the link empty and the next call tries again.
        loadedObject.reset();
        try {
            loadedObject = load(ResourcePath());
        } catch (const std::runtime_error& cause) {
            throw AssetLinkException(engine::Format(
                "Asset not found or has incorrect type (path: '{0}')\n{1}", ResourcePath(), cause.what()));
        }
        loadedType = type;
    }
    return loadedObject.get();
}

}  // namespace game::services

namespace engine {

void Codec<game::services::AssetLink>::Read(const Reader& reader, game::services::AssetLink& value) {
    value = game::services::AssetLink(reader.IsNull() ? "" : reader.Text());
}

void Codec<game::services::AssetLink>::Write(const Writer& writer, const game::services::AssetLink& value) {
    writer.Text(value.AssetGUID());
}

}  // namespace engine
