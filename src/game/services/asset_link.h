#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/asset_reference.h"
#include "framework/type_id.h"
#include "game/services/service_errors.h"

namespace game::services {

// Names an asset that is loaded on first use and held until the link is disposed. In content it is a text:
// the asset's path, or a GUID that the kit's GUID map turns into one. Loading and disposing are const, since
// links mostly live in shared settings records.
class AssetLink {
public:
    AssetLink() = default;
    explicit AssetLink(std::string assetGUID) : assetGUID(std::move(assetGUID)) {}

    const std::string& AssetGUID() const { return assetGUID; }
    explicit operator bool() const { return !assetGUID.empty(); }
    bool operator==(const AssetLink& other) const { return assetGUID == other.assetGUID; }

    std::string Name() const;  // Without folder and extension.
    std::string ResourcePath() const;

    // A Template<T> for SceneObject or a component, and else an Asset<T>. Throws AssetLinkException.
    template <class T>
    engine::Loaded<T> GetAsset() const {
        const auto load = [](const std::string& path) -> std::shared_ptr<const void> {
            return std::make_shared<engine::Loaded<T>>(engine::LoadNow<T>(path));
        };
        return *static_cast<const engine::Loaded<T>*>(Load(framework::TypeId::Of<T>(), load));
    }

    bool IsLoaded() const { return loadedObject != nullptr; }
    // Forgets the asset without unloading it. The link can be used again.
    void Dispose() const { loadedObject.reset(); }

private:
    const void* Load(framework::TypeId type, std::shared_ptr<const void> (*load)(const std::string&)) const;

    std::string assetGUID;
    mutable std::optional<framework::TypeId> loadedType;
    // The Loaded<T> of that type. A copy of the link shares it; disposing one copy leaves the others' hold.
    mutable std::shared_ptr<const void> loadedObject;
};

template <class T>
std::vector<engine::Loaded<T>> GetAssets(const std::vector<AssetLink>& links) {
    std::vector<engine::Loaded<T>> assets;
    for (const AssetLink& link : links) {
        assets.push_back(link.GetAsset<T>());
    }
    return assets;
}

// A record that a storage can file under its Key().
template <class T, class Key>
concept Storageable = requires(const T& record) {
    { record.Key() } -> std::convertible_to<Key>;
};

}  // namespace game::services

namespace engine {
ENGINE_DECLARE_CODEC(game::services::AssetLink);
}
