#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/codec.h"
#include "engine/core/schema_fwd.h"
#include "game/content/content_errors.h"
#include "game/enums.h"
#include "game/services/asset_link.h"
#include "game/services/scenes/scene_extensions.h"

// Tables authored with the content, which never change at run time. Look-ups scan the list, and of two
// entries with one key the first wins.
namespace game::content {

// Records filed under their Key(). In content: { "name": ..., "configs": [path or record, ...] }.
template <class TKey, class TConfig>
class ConfigsListStorage {
public:
    using Config = engine::Asset<TConfig>;

    static void Describe(engine::Schema<ConfigsListStorage>& schema) {
        schema.Field("name", &ConfigsListStorage::name).Field("configs", &ConfigsListStorage::configs);
    }

    const std::vector<Config>& Configs() const { return configs; }

    std::vector<TKey> Keys() const {
        const auto keys = configs | std::views::transform([](const Config& config) { return config->Key(); });
        return {keys.begin(), keys.end()};
    }

    const Config& GetConfig(const TKey& key) const {
        const auto found =
            std::ranges::find_if(configs, [&key](const Config& config) { return config->Key() == key; });
        if (found != configs.end()) {
            return *found;
        }
        throw ConfigNotFoundException(engine::detail::KeyText(key), name);
    }

    std::vector<Config> GetConfigs(const std::vector<TKey>& keys) const {
        const auto found = keys | std::views::transform([this](const TKey& key) { return GetConfig(key); });
        return {found.begin(), found.end()};
    }

private:
    std::string name;  // For error messages.
    std::vector<Config> configs;
};

// One row of a ReferencesStorage.
template <class TId>
struct AssetLinkWrapper {
    static void Describe(engine::Schema<AssetLinkWrapper>& schema) {
        schema.Field("key", &AssetLinkWrapper::key).Field("link", &AssetLinkWrapper::link);
    }

    TId key{};
    services::AssetLink link;
};

// Links to assets by key. In content: { "references": [{ "key": ..., "link": path }, ...] }.
template <class TType>
class ReferencesStorage {
public:
    static void Describe(engine::Schema<ReferencesStorage>& schema) {
        schema.Field("references", &ReferencesStorage::references);
    }

    int Count() const { return static_cast<int>(references.size()); }

    std::vector<TType> Keys() const {
        const auto keys = references | std::views::transform(&AssetLinkWrapper<TType>::key);
        return {keys.begin(), keys.end()};
    }

    std::vector<services::AssetLink> Values() const {
        const auto links = references | std::views::transform(&AssetLinkWrapper<TType>::link);
        return {links.begin(), links.end()};
    }

    // Null when there is no entry, or its link is empty.
    const services::AssetLink* TryGetAssetLink(const TType& key) const {
        const auto found = std::ranges::find(references, key, &AssetLinkWrapper<TType>::key);
        return found != references.end() && found->link ? &found->link : nullptr;
    }

    const services::AssetLink& TakeAssetLink(const TType& key) const {
        if (const services::AssetLink* link = TryGetAssetLink(key)) {
            return *link;
        }
        throw AssetReferenceNotFoundException(engine::detail::KeyText(key));
    }

    std::vector<services::AssetLink> TakeAssetLinks(const std::vector<TType>& keys) const {
        const auto links =
            keys | std::views::transform([this](const TType& key) { return TakeAssetLink(key); });
        return {links.begin(), links.end()};
    }

private:
    std::vector<AssetLinkWrapper<TType>> references;
};

// One row of a ScenesStorage.
template <class TId>
struct SceneReferenceWrapper {
    static void Describe(engine::Schema<SceneReferenceWrapper>& schema) {
        schema.Field("key", &SceneReferenceWrapper::key)
            .Field("sceneReference", &SceneReferenceWrapper::sceneReference);
    }

    TId key{};
    services::SceneReference sceneReference;
};

// Scenes by key. In content: { "references": [{ "key": ..., "sceneReference": path }, ...] }.
template <class TType>
class ScenesStorage {
public:
    static void Describe(engine::Schema<ScenesStorage>& schema) {
        schema.Field("references", &ScenesStorage::references);
    }

    const services::SceneReference* TryGetSceneReference(const TType& key) const {
        const auto found = std::ranges::find(references, key, &SceneReferenceWrapper<TType>::key);
        return found == references.end() || found->sceneReference.scenePath.empty() ? nullptr
                                                                                    : &found->sceneReference;
    }

    const services::SceneReference& GetSceneReference(const TType& key) const {
        if (const services::SceneReference* scene = TryGetSceneReference(key)) {
            return *scene;
        }
        throw SceneReferenceNotFoundException(engine::detail::KeyText(key));
    }

private:
    std::vector<SceneReferenceWrapper<TType>> references;
};

// Items that each have an Id(). Unlike the other storages, it refuses an id that is listed twice.
template <class TId, class TItem>
class ItemsStorage {
public:
    static void Describe(engine::Schema<ItemsStorage>& schema) {
        schema.Field("items", &ItemsStorage::items);
    }

    const std::vector<TItem>& Items() const { return items; }

    const TItem& GetItemById(const TId& id) const {
        const TItem* found = nullptr;
        for (const TItem& item : items) {
            if (item.Id() != id) {
                continue;
            }
            if (found) {
                throw StorageException("Found items list contains more than one items.");
            }
            found = &item;
        }
        if (!found) {
            throw StorageException("Found items list is empty");
        }
        return *found;
    }

private:
    std::vector<TItem> items;
};

// Links by a text key, such as the particle effects by their ids.
class ReferencesStorageString : public ReferencesStorage<std::string> {
public:
    // Any key but `exceptId`, unless the storage has a single entry; empty if no other is left. Throws
    // StorageException for a storage without entries.
    std::string GetRandomValueId(std::string_view exceptId = {}) const;
};

enum class CommonTemplateType { None };
BOOST_DESCRIBE_ENUM(CommonTemplateType, None)

// The tables that content fills, each named for what its keys are.
class CommonTemplatesStorage : public ReferencesStorage<CommonTemplateType> {};
class AffectTypeIconStorage : public ReferencesStorage<AffectType> {};
class TankTypeIconStorage : public ReferencesStorage<TankType> {};
class WeaponCardAssetsStorage : public ReferencesStorage<std::string> {};
class LevelScenesStorage : public ScenesStorage<LevelType> {};

// The ids of the effects that the code asks the particle table for by name.
namespace VfxKeys {
inline constexpr auto VFX_Shine = "vfx_shine";
inline constexpr std::array AllConstantValues = {VFX_Shine};
}  // namespace VfxKeys

// The game's reference tables.
struct AssetsStorage {
    static void Describe(engine::Schema<AssetsStorage>& schema);

    LevelScenesStorage levelScenesStorage;
    CommonTemplatesStorage commonTemplatesStorage;
    ReferencesStorageString particleSystemsStorage;
    TankTypeIconStorage tankTypeIconStorage;
    AffectTypeIconStorage affectTypeIconStorage;
};

}  // namespace game::content
