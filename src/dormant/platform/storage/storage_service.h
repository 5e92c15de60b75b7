#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dormant/platform/app_host/app_host.h"
#include "dormant/platform/storage/data_source.h"
#include "engine/core/function.h"
#include "engine/core/global.h"
#include "engine/core/owner.h"
#include "engine/core/task.h"
#include "framework/errors.h"

// The owner of the kit's data sources: where each storage scope lives, the registry of open sources, the
// factory of sources with the kit's defaults, and the saving of every source when the application pauses.
namespace platform {

// The registry of open data sources, by identifier.
class IDataSourceHub {
public:
    using SourceRef = std::shared_ptr<IDataSource>;

    virtual ~IDataSourceHub() = default;
    // Throws std::invalid_argument for an identifier that is already there.
    virtual void Add(const SourceRef& source) = 0;
    virtual bool Contains(const std::string& identifier) const = 0;
    // Only this very source under its identifier.
    virtual bool Contains(const SourceRef& source) const = 0;
    virtual bool Remove(const std::string& identifier) = 0;
    virtual bool Remove(const SourceRef& source) = 0;
    virtual SourceRef GetDataSource(const std::string& identifier) const = 0;
    // Throws std::out_of_range for a missing identifier.
    virtual SourceRef At(const std::string& identifier) const = 0;
    virtual void Clear() = 0;
    virtual int Count() const = 0;
    virtual const std::vector<SourceRef>& Sources() const = 0;
    // Each visits every source, then throws one MultipleErrors with what the sources threw.
    virtual void SaveAll() = 0;
    virtual void CloseAll(bool save) = 0;
    virtual void DeleteAll() = 0;

    template <class T>
    std::shared_ptr<IDataSourceOf<T>> GetDataSource() const {
        return GetDataSource<T>(DataSourceUtilities::GetIdentifierFromType<T>());
    }
    // Throws std::logic_error for a source of another model type.
    template <class T>
    std::shared_ptr<IDataSourceOf<T>> GetDataSource(const std::string& identifier) const {
        const SourceRef source = GetDataSource(identifier);
        if (!source) {
            return nullptr;
        }
        auto typed = std::dynamic_pointer_cast<IDataSourceOf<T>>(source);
        if (!typed) {
            ThrowReinterpretError(*source, framework::TypeId::Of<T>().DisplayName());
        }
        return typed;
    }

private:
    [[noreturn]] static void ThrowReinterpretError(const IDataSource& source, const std::string& wanted);
};

// Sources in the order they were added, also after removals.
class DataSourceHub final : public IDataSourceHub {
public:
    void Add(const SourceRef& source) override;
    bool Contains(const std::string& identifier) const override {
        return GetDataSource(identifier) != nullptr;
    }
    bool Contains(const SourceRef& source) const override;
    bool Remove(const std::string& identifier) override;
    bool Remove(const SourceRef& source) override;
    SourceRef GetDataSource(const std::string& identifier) const override;
    SourceRef At(const std::string& identifier) const override;
    void Clear() override { dataSources.clear(); }
    int Count() const override { return static_cast<int>(dataSources.size()); }
    const std::vector<SourceRef>& Sources() const override { return dataSources; }
    void SaveAll() override;
    void CloseAll(bool save) override;
    void DeleteAll() override;

    using IDataSourceHub::GetDataSource;

private:
    void VisitAll(const char* name, const engine::Action<IDataSource&>& operation);

    std::vector<SourceRef> dataSources;
};

// Makes a model type's source with the kit's defaults: a file or a key, a serializer and a storage.
class IDataSourceFactory {
public:
    virtual ~IDataSourceFactory() = default;
    virtual std::shared_ptr<IDataSource> CreateDefaultDataSource(const DataModelType& type,
                                                                 const std::string& identifier) = 0;
    virtual std::shared_ptr<IDataSource> CreateDefaultKeyValueDataSource(const DataModelType& type,
                                                                         const std::string& identifier,
                                                                         const std::string& key) = 0;
    virtual std::shared_ptr<IDataSource> CreateDefaultFileSystemDataSource(const DataModelType& type,
                                                                           const std::string& identifier,
                                                                           const std::string& path,
                                                                           StorageScope scope) = 0;

    template <class T>
    std::shared_ptr<IDataSourceOf<T>> CreateDefaultDataSource(const std::string& identifier = {}) {
        return std::dynamic_pointer_cast<IDataSourceOf<T>>(
            CreateDefaultDataSource(DataModelType::Of<T>(), identifier));
    }
    template <class T>
    std::shared_ptr<IDataSourceOf<T>> CreateDefaultKeyValueDataSource(const std::string& identifier,
                                                                      const std::string& key) {
        return std::dynamic_pointer_cast<IDataSourceOf<T>>(
            CreateDefaultKeyValueDataSource(DataModelType::Of<T>(), identifier, key));
    }
    template <class T>
    std::shared_ptr<IDataSourceOf<T>> CreateDefaultFileSystemDataSource(const std::string& identifier,
                                                                        const std::string& path,
                                                                        StorageScope scope) {
        return std::dynamic_pointer_cast<IDataSourceOf<T>>(
            CreateDefaultFileSystemDataSource(DataModelType::Of<T>(), identifier, path, scope));
    }
};

// Files as <identifier>.dat under Roaming in BSON with a previous copy kept; keys in the preference store as
// JSON text.
class DataSourceFactory final : public IDataSourceFactory {
public:
    std::shared_ptr<IDataSource> CreateDefaultDataSource(const DataModelType& type,
                                                         const std::string& identifier) override;
    std::shared_ptr<IDataSource> CreateDefaultKeyValueDataSource(const DataModelType& type,
                                                                 const std::string& identifier,
                                                                 const std::string& key) override;
    std::shared_ptr<IDataSource> CreateDefaultFileSystemDataSource(const DataModelType& type,
                                                                   const std::string& identifier,
                                                                   const std::string& path,
                                                                   StorageScope scope) override;

    using IDataSourceFactory::CreateDefaultDataSource;
    using IDataSourceFactory::CreateDefaultFileSystemDataSource;
    using IDataSourceFactory::CreateDefaultKeyValueDataSource;

    // Whether a source may fall back to the preference store. Nothing reads it.
    bool allowFallbackToPlayerPrefs = false;
};

// The hub and the factory that the storage service runs with; the plug-in and the service share them.
struct StorageServiceConfig {
    std::shared_ptr<IDataSourceHub> dataSources = std::make_shared<DataSourceHub>();
    std::shared_ptr<IDataSourceFactory> dataSourceFactory = std::make_shared<DataSourceFactory>();
};

// The hub, the factory and the folders of the storage scopes.
class IStorageService {
public:
    virtual ~IStorageService() = default;
    // Both throw std::logic_error before the service runs.
    virtual IDataSourceHub& DataSources() = 0;
    virtual IDataSourceFactory& DataSourceFactory() = 0;
    // Throws std::logic_error for a scope without a place.
    virtual std::string GetScopeLocation(StorageScope scope) = 0;
};

// What the storage services of every platform share: the hub and factory of their config, and the saving of
// every open source when the application pauses.
class StorageServiceBase : public engine::Owner, public IStorageService, public IAppLifecycleHandler {
public:
    static constexpr auto RoamingDirectory = "Roaming";
    static constexpr auto LocalDirectory = "Local";
    static constexpr auto CacheDirectory = "Cache";

    static std::string GetScopeDefaultLocation(const std::string& rootPath, StorageScope scope);

    IDataSourceHub& DataSources() override;
    platform::IDataSourceFactory& DataSourceFactory() override;

    void OnAppLaunch() override {}
    void OnAppResume() override {}
    // Saves every open source; lets the hub's MultipleErrors through.
    void OnAppPause() override;
    void OnAppQuit() override {}

    engine::Task<> RunAsync(const StorageServiceConfig& config);

private:
    std::shared_ptr<IDataSourceHub> dataSources;
    std::shared_ptr<platform::IDataSourceFactory> dataSourceFactory;
};

// A device's storage, whose two folders the native side names.
class StorageServiceAndroid final : public StorageServiceBase {
public:
    static constexpr auto StorageServiceClass = "org.corvane.foundation.storage.StorageService";

    std::string GetScopeLocation(StorageScope scope) override;

private:
    std::string internalStoragePath;
    std::string cacheStoragePath;
};

// Under the engine's data folder, with the cache in the system's temporary folder.
class StorageServiceGeneric final : public StorageServiceBase {
public:
    std::string GetScopeLocation(StorageScope scope) override;
};

// Registers the platform's storage service with the host and runs it.
class StorageServicePlugin final : public IAppHostPlugin {
public:
    explicit StorageServicePlugin(std::shared_ptr<StorageServiceConfig> config) : config(std::move(config)) {}

    StorageServiceConfig& Config() const { return *config; }
    AppHostLayer Layer() const override { return AppHostLayer::PostInternal; }
    void Setup(IAppHostBuilder&) override {}
    engine::Task<> ConfigureAsync(IAppHost& host) override;
    engine::Task<> RunAsync(IAppHost& host) override;

private:
    std::shared_ptr<StorageServiceConfig> config;
};

IAppHostBuilder& AddStorageService(IAppHostBuilder& builder);
// Throws std::logic_error when the builder has no storage plug-in.
IAppHostBuilder& ConfigureStorageService(IAppHostBuilder& builder,
                                         const engine::Action<StorageServiceConfig&>& action);

// One shared model of T, loaded on first use from the current host's source for T (made with the factory's
// defaults when none was registered).
template <class T>
class DataModelSingleton : public DataModel {
public:
    static T& Instance() {
        Shared& shared = engine::Global<Shared>();
        T*& instance = shared.instance;
        if (!instance) {
            IStorageService& storage = RequireStorage();
            const std::string identifier = DataSourceUtilities::GetIdentifierFromType<T>();
            std::shared_ptr<IDataSourceOf<T>> source =
                storage.DataSources().template GetDataSource<T>(identifier);
            if (!source) {
                source = storage.DataSourceFactory().template CreateDefaultDataSource<T>(identifier);
                storage.DataSources().Add(source);
            }
            source->Load();
            instance = source->Model();
            shared.source = source;
        }
        return *instance;
    }

    // Unregisters its source, saves and unloads through it, and forgets the shared model.
    void Close() override {
        IDataSource* source = DataSource();
        if (!source) {
            return;
        }
        // Closing the source destroys this model, so nothing of it is used afterwards; these keep the source
        // alive until then.
        Shared& shared = engine::Global<Shared>();
        std::shared_ptr<IDataSource> sharedSource = std::move(shared.source);
        shared.instance = nullptr;
        std::shared_ptr<IDataSource> registered;
        if (IAppHost* host = AppHost::Instance()) {
            IDataSourceHub& hub = host->StorageService().DataSources();
            registered = hub.GetDataSource(source->Identifier());
            if (registered.get() == source) {
                hub.Remove(registered);
            }
        }
        source->Close(true);
    }

private:
    // Only T derives from it.
    DataModelSingleton() = default;
    friend T;

    // The running engine's shared model of T, so that the next engine loads it afresh.
    struct Shared {
        T* instance = nullptr;  // Owned by its source.
        std::shared_ptr<IDataSourceOf<T>> source;
    };

    static IStorageService& RequireStorage();
};

template <class T>
IStorageService& DataModelSingleton<T>::RequireStorage() {
    IAppHost* host = AppHost::Instance();
    if (!host) {
        throw std::logic_error("No application host is running");
    }
    return host->StorageService();
}

}  // namespace platform
