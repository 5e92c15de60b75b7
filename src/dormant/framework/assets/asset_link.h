#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/assets/asset_reference.h"
#include "engine/core/function.h"
#include "engine/core/owner.h"
#include "engine/core/task.h"

namespace framework {

// Something loadable whose holder decides when it is let go. Disposing unloads it.
class Asset {
public:
    virtual ~Asset() = default;
    void Dispose() { Unload(); }
    virtual bool IsLoaded() const = 0;
    virtual void Load() = 0;
    // Calls back exactly once, when the load has ended, whether it loaded anything or not.
    virtual void LoadAsync(engine::Action<> callback) = 0;
    // Whether something was let go.
    virtual bool Unload() = 0;
    virtual Asset& Copy() { return *this; }
};

// A file of the content folder that ships with the game as it is, read whole.
class StreamingAssetRequest {
public:
    StreamingAssetRequest(std::string url, std::string bytes)
        : url(std::move(url)), bytes(std::move(bytes)) {}

    const std::string& Url() const { return url; }  // With "file://" in front.
    const std::string& Bytes() const { return bytes; }

private:
    std::string url;
    std::string bytes;
};

// Where an asset's GUID leads, worked out once from the GUID map. Project paths under "Resources/" are
// built-in resources, loaded through the engine; those under "StreamingAssets/" are files of the content
// folder.
class AssetLinkPaths {
public:
    static constexpr std::string_view RESOURCE_FOLDER = "Resources/";
    static constexpr std::string_view STREAMING_ASSETS_FOLDER = "StreamingAssets/";

    explicit AssetLinkPaths(std::string assetGUID) : assetGUID(std::move(assetGUID)) {}

    const std::string& AssetGUID() const { return assetGUID; }
    const std::string& FullPath() const;
    const std::string& Name() const;
    const std::string& ResourcePath() const;
    const std::string& StreamingAssetPath() const;
    const std::string& CachedWWWStreamingAssetPath() const;
    bool IsAssetExists() const { return !FullPath().empty(); }
    bool IsResource() const { return !ResourcePath().empty(); }
    bool IsStreamingAsset() const { return !StreamingAssetPath().empty(); }

    // The file of a streaming asset, read now; nothing, with the error logged, when it cannot be read.
    std::shared_ptr<const StreamingAssetRequest> ReadStreamingAsset() const;
    // The resource, loaded now; nothing, with the error logged, when it cannot be loaded.
    template <class T>
    engine::Loaded<T> LoadResource() const {
        engine::Loaded<T> loaded;
        try {
            loaded = engine::LoadNow<T>(ResourcePath());
        } catch (const std::runtime_error& error) {
            LogLoadError(error);
        }
        return loaded;
    }
    void LogLoadError(const std::exception& error) const;

private:
    struct Resolved;

    const Resolved& Resolve() const;

    std::string assetGUID;
    mutable std::shared_ptr<const Resolved> resolved;
};

// The kit's link to an asset by its GUID. T is what a resource loads as: a SceneObject or component for a
// template, else an asset type. The loaded asset is held until the link is unloaded or disposed. A link that
// dies during an asynchronous load never calls back.
template <class T>
class AssetLink : public Asset, public engine::Owner {
public:
    using Loaded = engine::Loaded<T>;
    using Instance = std::conditional_t<std::is_same_v<Loaded, engine::Asset<T>>, engine::Asset<T>, T*>;

    static constexpr std::string_view RESOURCE_FOLDER = AssetLinkPaths::RESOURCE_FOLDER;
    static constexpr std::string_view STREAMING_ASSETS_FOLDER = AssetLinkPaths::STREAMING_ASSETS_FOLDER;

    AssetLink() = default;
    explicit AssetLink(std::string assetGUID) : paths(std::move(assetGUID)) {}

    const std::string& AssetGUID() const { return paths.AssetGUID(); }
    const std::string& FullPath() const { return paths.FullPath(); }
    const std::string& Name() const { return paths.Name(); }
    const std::string& ResourcePath() const { return paths.ResourcePath(); }
    const std::string& StreamingAssetPath() const { return paths.StreamingAssetPath(); }
    const std::string& CachedWWWStreamingAssetPath() const { return paths.CachedWWWStreamingAssetPath(); }
    bool IsAssetExists() const { return paths.IsAssetExists(); }
    bool IsResource() const { return paths.IsResource(); }
    bool IsStreamingAsset() const { return paths.IsStreamingAsset(); }

    bool IsLoaded() const override { return static_cast<bool>(loadedAsset) || loadedWWW != nullptr; }

    void Load() override {
        if (IsLoaded()) {
            return;
        }
        if (IsResource()) {
            loadedWWW.reset();
            loadedAsset = paths.LoadResource<T>();
        } else if (IsStreamingAsset()) {
            loadedAsset = {};
            loadedWWW = paths.ReadStreamingAsset();
        }
    }

    void LoadAsync(engine::Action<> callback) override {
        if (IsLoaded() || (!IsResource() && !IsStreamingAsset())) {
            callback();
        } else if (IsResource()) {
            loadedWWW.reset();
            LoadResourceAsync(std::move(callback));
        } else {
            loadedAsset = {};
            ReadStreamingAssetAsync(std::move(callback));
        }
    }

    bool Unload() override {
        if (!IsLoaded()) {
            return false;
        }
        bool released = false;
        if (IsResource()) {
            // A template stays, since instances of it may still be in the scene.
            released = std::is_same_v<Loaded, engine::Asset<T>>;
            loadedAsset = {};
            if (released) {
                engine::ReleaseAsset(ResourcePath());
            }
        } else if (IsStreamingAsset()) {
            released = true;
        } else {
            return false;
        }
        loadedAsset = {};
        loadedWWW.reset();
        return released;
    }

    // Nothing when loading failed.
    Loaded GetAsset() {
        Load();
        return loadedAsset;
    }

    void GetAssetAsync(engine::Action<Loaded> callback) {
        LoadAsync([this, callback] { callback(loadedAsset); });
    }

    // A template's instance enters the scene; an asset's is a copy of its own. Nothing when loading failed.
    Instance GetInstance() { return InstanceOf(GetAsset()); }

    void GetInstanceAsync(engine::Action<Instance> callback) {
        GetAssetAsync([callback](const Loaded& loaded) { callback(InstanceOf(loaded)); });
    }

    const std::shared_ptr<const StreamingAssetRequest>& GetWWW() {
        Load();
        return loadedWWW;
    }

    void GetWWWAsync(engine::Action<std::shared_ptr<const StreamingAssetRequest>> callback) {
        LoadAsync([this, callback] { callback(loadedWWW); });
    }

private:
    static Instance InstanceOf(const Loaded& loaded) {
        if constexpr (std::is_same_v<Loaded, engine::Asset<T>>) {
            return loaded ? engine::Asset<T>(std::make_shared<const T>(*loaded)) : engine::Asset<T>();
        } else {
            return loaded ? &loaded.Instantiate() : nullptr;
        }
    }

    // A link given another GUID meanwhile keeps nothing of the earlier one.
    engine::Task<> LoadResourceAsync(engine::Action<> callback) {
        const std::string guid = AssetGUID();
        const engine::LoadHandle<T> handle = engine::LoadAssetAsync<T>(ResourcePath());
        try {
            co_await handle.Completion();
            if (AssetGUID() == guid) {
                loadedAsset = handle.WaitForCompletion();
            }
        } catch (const std::runtime_error& error) {
            paths.LogLoadError(error);
        }
        callback();
    }

    // Read on the next step, as a request would answer at the earliest.
    engine::Task<> ReadStreamingAssetAsync(engine::Action<> callback) {
        const std::string guid = AssetGUID();
        co_await engine::NextFrame();
        if (AssetGUID() == guid) {
            loadedWWW = paths.ReadStreamingAsset();
        }
        callback();
    }

    AssetLinkPaths paths{""};
    Loaded loadedAsset;
    std::shared_ptr<const StreamingAssetRequest> loadedWWW;
};

}  // namespace framework

namespace engine {

// In content a link is its GUID's text.
template <class T>
struct Codec<framework::AssetLink<T>> {
    static void Read(const Reader& reader, framework::AssetLink<T>& value) {
        value = framework::AssetLink<T>(reader.IsNull() ? std::string() : reader.Text());
    }

    static void Write(const Writer& writer, const framework::AssetLink<T>& value) {
        writer.Text(value.AssetGUID());
    }
};

}  // namespace engine
