/*
 * Keeps the application's data sources, builds default ones and decides where each storage scope
 * lives on disk. The plugin binds the service while the host is configured; on running it
 * registers the service for lifecycle events and passes it the config, from which it takes its hub
 * and factory. Until then the accessors throw and a pause saves nothing. Afterwards a pause saves
 * all sources through the hub, which visits each one even when some fail.
 */
#include "dormant/platform/storage/storage_service.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/enum.h"
#include "engine/engine.h"
#include "framework/errors.h"
#include "platform/native/native_plugins.h"

namespace platform {
namespace {

// Calls a static method of the Android service class without arguments. A result that holds
// anything but a string becomes a NativeCallException, so callers never see a missing path as an
// empty one.
std::string NativeText(const char* method) {
    const NativeValue value =
        NativePlugins().CallStatic(StorageServiceAndroid::StorageServiceClass, method, {});
    const auto* text = std::get_if<std::string>(&value);
    if (!text) {
        throw NativeCallException(std::string(method) + " gave no text");
    }
    return *text;
}

}  // namespace

void IDataSourceHub::ThrowReinterpretError(const IDataSource& source, const std::string& wanted) {
    throw std::logic_error("Unable to reinterpret a data source of type " + source.FullTypeName() +
                           " as data source of type " + wanted);
}

// Keeps identifiers unique when sources are added, which the lookups rely on: they return the
// first match. Null and an identifier already in use both throw, and the list is then unchanged.
void DataSourceHub::Add(const SourceRef& source) {
    if (!source) {
        throw std::invalid_argument("source");
    }
    if (Contains(source->Identifier())) {
        throw std::invalid_argument("A data source with the identifier '" + source->Identifier() +
                                    "' has already been added.");
    }
    dataSources.push_back(source);
}

// True only for the very source that was added; another one with the same identifier does not
// count, and null gives false.
bool DataSourceHub::Contains(const SourceRef& source) const {
    return source && GetDataSource(source->Identifier()) == source;
}

bool DataSourceHub::Remove(const std::string& identifier) {
    return std::erase_if(dataSources, [&identifier](const SourceRef& source) {
               return source->Identifier() == identifier;
           }) > 0;
}

bool DataSourceHub::Remove(const SourceRef& source) {
    // The Contains check keeps a different source that shares the identifier from being removed,
    // and stops a null source before it is dereferenced.
    return Contains(source) && Remove(source->Identifier());
}

IDataSourceHub::SourceRef DataSourceHub::GetDataSource(const std::string& identifier) const {
    const auto found = std::ranges::find_if(
        dataSources, [&identifier](const SourceRef& source) { return source->Identifier() == identifier; });
    return found == dataSources.end() ? nullptr : *found;
}

// The throwing counterpart of GetDataSource, which answers an unknown identifier with null.
IDataSourceHub::SourceRef DataSourceHub::At(const std::string& identifier) const {
    SourceRef source = GetDataSource(identifier);
    if (!source) {
        throw std::out_of_range("The given key '" + identifier + "' was not present in the dictionary.");
    }
    return source;
}

// Runs the operation on each source and lets no failure stop the rest. Exceptions are collected
// and thrown together at the end: if the second of three sources fails, the third is still visited
// and the caller gets one MultipleErrors. The name serves only for its message.
void DataSourceHub::VisitAll(const char* name, const engine::Action<IDataSource&>& operation) {
    std::vector<std::exception_ptr> errors;
    // Iterates over a copy, since an operation that adds or removes sources would otherwise
    // invalidate the loop.
    for (const std::vector<SourceRef> sources = dataSources; const SourceRef& source : sources) {
        try {
            operation(*source);
        } catch (...) {
            errors.push_back(std::current_exception());
        }
    }
    if (!errors.empty()) {
        throw framework::MultipleErrors(
            std::string("One or more exceptions occurred in method '") + name + "'.", std::move(errors));
    }
}

void DataSourceHub::SaveAll() {
    VisitAll("SaveAll", [](IDataSource& source) { source.Save(); });
}

// The flag goes to each source's Close unchanged. A source that fails to close stays in the hub
// like the others, as nothing is removed here.
void DataSourceHub::CloseAll(bool save) {
    VisitAll("CloseAll", [save](IDataSource& source) { source.Close(save); });
}

void DataSourceHub::DeleteAll() {
    VisitAll("DeleteAll", [](IDataSource& source) { source.Delete(); });
}

std::shared_ptr<IDataSource> DataSourceFactory::CreateDefaultDataSource(const DataModelType& type,
                                                                        const std::string& identifier) {
    // The fallback must come before the path is derived, so that a source without an identifier
    // gets both its name and its path from the type.
    const std::string id = identifier.empty() ? type.name : identifier;
    return CreateDefaultFileSystemDataSource(type, id, DataSourceUtilities::GetPathFromIdentifier(id),
                                             StorageScope::Roaming);
}

std::shared_ptr<IDataSource> DataSourceFactory::CreateDefaultFileSystemDataSource(
    const DataModelType& type, const std::string& identifier, const std::string& path, StorageScope scope) {
    // Repeated for callers that come here directly. Only the identifier falls back to the type
    // name; the path is used as given.
    const std::string id = identifier.empty() ? type.name : identifier;
    return type.makeFileSource(id, path, std::make_shared<CommonFileSystemStorage>(),
                               std::make_shared<BsonSerializer>(), scope,
                               DataSourceBackupMode::KeepPreviousCopy);
}

// Unlike the file source, this one stores JSON text and passes identifier and key on unchanged,
// with no fallback to the type name.
std::shared_ptr<IDataSource> DataSourceFactory::CreateDefaultKeyValueDataSource(const DataModelType& type,
                                                                                const std::string& identifier,
                                                                                const std::string& key) {
    return type.makeKeySource(identifier, key, std::make_shared<PlayerPrefsStorage>(),
                              std::make_shared<JsonTextSerializer>());
}

// Joins the root with the scope's directory. An empty root leaves just the directory, and a scope
// outside the three known ones throws.
std::string StorageServiceBase::GetScopeDefaultLocation(const std::string& rootPath, StorageScope scope) {
    const char* directory = nullptr;
    switch (scope) {
        case StorageScope::Roaming:
            directory = RoamingDirectory;
            break;
        case StorageScope::Local:
            directory = LocalDirectory;
            break;
        case StorageScope::Cache:
            directory = CacheDirectory;
            break;
        default:
            throw std::logic_error("Unable to determine a root path for storage scope '$" +
                                   engine::EnumName(scope) + "'");
    }
    return (std::filesystem::path(rootPath) / directory).string();
}

IDataSourceHub& StorageServiceBase::DataSources() {
    if (!dataSources) {
        throw std::logic_error("The storage service has not run yet");
    }
    return *dataSources;
}

IDataSourceFactory& StorageServiceBase::DataSourceFactory() {
    if (!dataSourceFactory) {
        throw std::logic_error("The storage service has not run yet");
    }
    return *dataSourceFactory;
}

// May arrive before RunAsync has set the hub, because the plugin registers for lifecycle events
// first; there is nothing to save then. Errors from saving reach the caller.
void StorageServiceBase::OnAppPause() {
    if (dataSources) {
        dataSources->SaveAll();
    }
}

// Takes over the hub and factory that the config holds at this moment. Replacing them in the
// config later does not change the service.
engine::Task<> StorageServiceBase::RunAsync(const StorageServiceConfig& config) {
    dataSources = config.dataSources;
    dataSourceFactory = config.dataSourceFactory;
    return {};
}

// Roaming and Local share one native root and differ in the directory added to it, while Cache
// returns the native path as it is. Each path is fetched on first need and kept; if the call
// throws, nothing is kept and the next request asks again.
std::string StorageServiceAndroid::GetScopeLocation(StorageScope scope) {
    switch (scope) {
        case StorageScope::Roaming:
        case StorageScope::Local:
            if (internalStoragePath.empty()) {
                internalStoragePath = NativeText("getInternalStoragePath");
            }
            return GetScopeDefaultLocation(internalStoragePath, scope);
        case StorageScope::Cache:
            if (cacheStoragePath.empty()) {
                cacheStoragePath = NativeText("getCacheStoragePath");
            }
            return cacheStoragePath;
        default:
            // Reached only by an unknown scope, so this call serves to throw the common error and
            // the empty root is never used.
            return GetScopeDefaultLocation({}, scope);
    }
}

// Cache goes below the system's temporary directory and needs no engine. The other scopes use the
// engine's data folder, or an empty root while no engine exists, which leaves only the scope's
// directory.
std::string StorageServiceGeneric::GetScopeLocation(StorageScope scope) {
    if (scope == StorageScope::Cache) {
        return (std::filesystem::temp_directory_path() / "ferrowind-cache").string();
    }
    const std::filesystem::path root =
        engine::Engine::Exists() ? engine::Engine::Current().Options().dataFolder : std::filesystem::path();
    return GetScopeDefaultLocation(root.string(), scope);
}

// The singleton binding matters: RunAsync prepares the one object it resolves, and later requests
// must get that same object with its hub and factory set.
engine::Task<> StorageServicePlugin::ConfigureAsync(IAppHost& host) {
    host.ServiceContainer()
        .CreateService<StorageServiceAndroid>()
        .BindTo<IStorageService>(framework::ServiceBindingOptions::Exclusive)
        .AsSingleton();
    return {};
}

engine::Task<> StorageServicePlugin::RunAsync(IAppHost& host) {
    const framework::ServiceRef<IStorageService> service =
        host.ServiceContainer().GetRequiredService<IStorageService>();
    // The interface alone does not offer what is needed here, so a replacement bound to
    // IStorageService must also derive from StorageServiceBase or startup fails.
    auto* base = dynamic_cast<StorageServiceBase*>(&*service);
    if (!base) {
        throw std::logic_error("The storage service is not a StorageServiceBase");
    }
    // Registered before the service runs, which OnAppPause allows for by checking its hub.
    host.AppLifecycleDispatcher().Add(base, AppHostLayer::PostInternal, -1000);
    return base->RunAsync(*config);
}

// Each call creates a plugin with a fresh config of its own; ConfigureStorageService fills it in
// afterwards.
IAppHostBuilder& AddStorageService(IAppHostBuilder& builder) {
    return builder.AddPlugin(
        std::make_shared<StorageServicePlugin>(std::make_shared<StorageServiceConfig>()));
}

// Needs AddStorageService to have been called on the same builder. Changes must be made before the
// plugin runs, as the service reads the config then. An empty action is accepted and changes
// nothing.
IAppHostBuilder& ConfigureStorageService(IAppHostBuilder& builder,
                                         const engine::Action<StorageServiceConfig&>& action) {
    const auto plugin = builder.GetPlugin<StorageServicePlugin>();
    if (!plugin) {
        throw std::logic_error("Add the storage service before configuring it");
    }
    if (action) {
        action(plugin->Config());
    }
    return builder;
}

}  // namespace platform
