/*
 * Builds an application host and carries it through its life. The builder gathers services,
 * lifecycle handlers and plug-ins and hands them to the host, which registers itself as the
 * current one, runs the plug-ins layer by layer and then announces the launch. From then on a
 * component on a surviving scene object forwards pause, resume and destruction, and the host
 * passes them on only when its state really changes. CompositeDisposable stands apart from this as
 * a list of things to dispose of together.
 */
#include "dormant/platform/app_host/app_host.h"

#include <algorithm>
#include <sstream>
#include <thread>

#include "dormant/platform/storage/storage_service.h"
#include "engine/core/global.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "framework/errors.h"
#include "platform/native/native_plugins.h"

namespace platform {
namespace {

// Holds a plain pointer and owns nothing, so a host has to take itself out before it is destroyed.
struct CurrentHost {
    IAppHost* host = nullptr;
};

// Applied to a reference, typeid gives the run-time class, so plug-ins behind the same interface
// are told apart by their concrete type.
std::type_index TypeOf(const IAppHostPlugin& plugin) {
    return typeid(plugin);
}

std::string TypeName(std::type_index type) {
    return framework::TypeNameHelper::GetTypeDisplayName(type);
}

}  // namespace

AppHostPluginRef AppHostPluginsHub::Chunk::Get(std::type_index type) const {
    const auto found = std::ranges::find_if(
        plugins, [type](const AppHostPluginRef& plugin) { return TypeOf(*plugin) == type; });
    return found == plugins.end() ? nullptr : *found;
}

// Each plug-in is recorded twice, by type for lookup and in its layer's chunk for running, and
// both must stay in step. The duplicate check comes before either change, so a refused plug-in
// leaves the hub as it was. Within a chunk, the order of adding is the order of running.
void AppHostPluginsHub::AddPlugin(const AppHostPluginRef& plugin) {
    if (!plugin) {
        return;
    }
    const std::type_index type = TypeOf(*plugin);
    if (ContainsPlugin(type)) {
        throw std::logic_error("Failed to add plugin of type '" + TypeName(type) +
                               "' because it already exists.");
    }
    uniquePlugins.emplace_back(type, plugin);
    Chunk* chunk = FindChunk(plugin->Layer());
    if (!chunk) {
        chunk = &chunks.emplace_back(plugin->Layer());
        isSorted = false;
    }
    chunk->plugins.push_back(plugin);
}

// Matches the exact concrete type; asking for a base class or interface finds nothing.
AppHostPluginRef AppHostPluginsHub::GetPlugin(std::type_index type) const {
    const auto found = std::ranges::find(uniquePlugins, type, &decltype(uniquePlugins)::value_type::first);
    return found == uniquePlugins.end() ? nullptr : found->second;
}

bool AppHostPluginsHub::ContainsPlugin(const AppHostPluginRef& plugin) const {
    // True only for this very instance, not for another of the same type.
    return plugin && GetPlugin(TypeOf(*plugin)) == plugin;
}

bool AppHostPluginsHub::ContainsPlugin(std::type_index type) const {
    return GetPlugin(type) != nullptr;
}

bool AppHostPluginsHub::RemovePlugin(const AppHostPluginRef& plugin) {
    if (!plugin) {
        return false;
    }
    std::erase_if(uniquePlugins, [&plugin](const auto& entry) { return entry.first == TypeOf(*plugin); });
    Chunk* chunk = FindChunk(plugin->Layer());
    if (!chunk) {
        return false;
    }
    const bool removed = std::erase(chunk->plugins, plugin) > 0;
    DropChunkIfEmpty(plugin->Layer());
    return removed;
}

bool AppHostPluginsHub::RemovePlugin(std::type_index type) {
    // Fetched before the record is erased, because its layer is needed to find the chunk.
    const AppHostPluginRef recorded = GetPlugin(type);
    if (!recorded) {
        return false;
    }
    std::erase_if(uniquePlugins, [type](const auto& entry) { return entry.first == type; });
    Chunk* chunk = FindChunk(recorded->Layer());
    if (!chunk) {
        return false;
    }
    const auto found = std::ranges::find_if(
        chunk->plugins, [type](const AppHostPluginRef& plugin) { return TypeOf(*plugin) == type; });
    if (found == chunk->plugins.end()) {
        return false;
    }
    chunk->plugins.erase(found);
    DropChunkIfEmpty(recorded->Layer());
    return true;
}

// The pointer leads into the chunks vector, so use it before layers are added, dropped or sorted;
// any of these can move or destroy what it points to.
const AppHostPluginsHub::Chunk* AppHostPluginsHub::GetChunk(AppHostLayer layer) const {
    const auto found =
        std::ranges::find_if(chunks, [layer](const Chunk& chunk) { return chunk.layer == layer; });
    return found == chunks.end() ? nullptr : &*found;
}

AppHostPluginsHub::Chunk* AppHostPluginsHub::FindChunk(AppHostLayer layer) {
    // The cast only gives back the access that this non-const method already has.
    return const_cast<Chunk*>(GetChunk(layer));
}

void AppHostPluginsHub::DropChunkIfEmpty(AppHostLayer layer) {
    if (std::erase_if(chunks, [layer](const Chunk& chunk) {
            return chunk.layer == layer && chunk.plugins.empty();
        }) > 0) {
        isSorted = false;
    }
}

void AppHostPluginsHub::Clear() {
    uniquePlugins.clear();
    chunks.clear();
    isSorted = true;
}

// Sorts only when asked after a change, with higher layers first: layers 1, 3, 2 become 3, 2, 1.
// The result refers to the hub's own list, so later changes to the hub show through it.
const std::vector<AppHostPluginsHub::Chunk>& AppHostPluginsHub::Chunks() {
    if (!isSorted) {
        // An insertion sort, so that chunks of one layer keep their order.
        for (std::size_t i = 1; i < chunks.size(); ++i) {
            for (std::size_t j = i; j > 0 && chunks[j - 1].layer < chunks[j].layer; --j) {
                std::swap(chunks[j - 1], chunks[j]);
            }
        }
        isSorted = true;
    }
    return chunks;
}

IAppHost* AppHost::Instance() {
    return engine::Global<CurrentHost>().host;
}

// Attaching the current host again does nothing, and null clears the slot. A second host is
// refused while another is attached.
void AppHost::AttachAppHost(IAppHost* host) {
    IAppHost*& current = engine::Global<CurrentHost>().host;
    if (current == host) {
        return;
    }
    if (current && host) {
        throw std::logic_error("Another application host is already active.");
    }
    current = host;
}

void AppHost::DetachAppHost(IAppHost* host) {
    // Only the attached host can be detached, so a late call by an old one does not remove its
    // successor.
    IAppHost*& current = engine::Global<CurrentHost>().host;
    if (current != host) {
        engine::LogWarning("Failed to detach application host because it is not attached.");
        return;
    }
    current = nullptr;
}

std::unique_ptr<CommonAppHostBuilder> AppHost::CreateDefault() {
    auto builder = std::make_unique<CommonAppHostBuilder>();
    AddStorageService(*builder);
    return builder;
}

void CommonAppHostBehaviour::Describe(engine::Schema<CommonAppHostBehaviour>&) {}

void CommonAppHostBehaviour::SetAppHost(CommonAppHost& host) {
    appHost = host;
}

// Messages that arrive before SetAppHost are dropped.
void CommonAppHostBehaviour::OnApplicationPause(bool paused) {
    if (!appHost) {
        return;
    }
    if (paused) {
        appHost->ProcessAppPause();
    } else {
        appHost->ProcessAppResume();
    }
}

void CommonAppHostBehaviour::OnDestroyed() {
    if (appHost) {
        appHost->ProcessAppQuit();
    }
}

CommonAppHost::CommonAppHost(std::shared_ptr<framework::IServiceContainer> container,
                             std::shared_ptr<framework::EventAggregator> aggregator,
                             std::shared_ptr<platform::AppLifecycleDispatcher> dispatcher,
                             std::shared_ptr<AppHostPluginsHub> plugins)
    : serviceContainer(std::move(container)),
      eventAggregator(std::move(aggregator)),
      appLifecycleDispatcher(std::move(dispatcher)),
      plugins(std::move(plugins)) {}

CommonAppHost::~CommonAppHost() {
    // Keeps the global pointer from outliving the host. A host that has already quit is no longer
    // current, and nothing is touched.
    if (AppHost::Instance() == this) {
        AppHost::AttachAppHost(nullptr);
    }
}

IStorageService& CommonAppHost::StorageService() {
    if (!storageService) {
        storageService = &*serviceContainer->GetRequiredService<IStorageService>();
    }
    return *storageService;
}

engine::Task<> CommonAppHost::RunAsync() {
    // Attached first, so plug-ins can reach the host through AppHost::Instance while they run, and
    // a second host fails here before it has created any object.
    AppHost::AttachAppHost(this);
    engine::SceneObject& object = engine::SceneObject::Create("CorvaneAppHost");
    engine::Scenes().MarkToSurvive(object);
    appHostBehaviour = object.AddComponent<CommonAppHostBehaviour>();
    // Connected before the waits below. A pause that arrives during them is ignored, because the
    // host does not count as launched yet.
    appHostBehaviour->SetAppHost(*this);
    co_await RunAsyncImpl();
    co_await RunPlugins();
    // Reached only when each plug-in has finished; an exception from one of them means no launch
    // is announced.
    ProcessAppLaunch();
}

engine::Task<> CommonAppHost::RunPlugins() {
    // Copied, so that a plug-in that changes the hub does not disturb the walk.
    const std::vector<AppHostPluginsHub::Chunk> chunks = plugins->Chunks();
    for (const AppHostPluginsHub::Chunk& chunk : chunks) {
        // The whole layer is configured before any of it runs, and the next layer waits for both.
        // So a plug-in can rely, in RunAsync, on its own layer being configured and on higher
        // layers having finished. One added during the walk is not run by it.
        for (const AppHostPluginRef& plugin : chunk) {
            co_await plugin->ConfigureAsync(*this);
        }
        for (const AppHostPluginRef& plugin : chunk) {
            co_await plugin->RunAsync(*this);
        }
    }
}

void CommonAppHost::ProcessAppLaunch() {
    if (isLaunched) {
        return;
    }
    // Set before the handlers are called, so a nested launch does nothing, and because
    // ProcessAppResume below requires it.
    isLaunched = true;
    appLifecycleDispatcher->EnumerateForward([](IAppLifecycleHandler& handler) { handler.OnAppLaunch(); });
    OnAppLaunch();
    ProcessAppResume();
}

void CommonAppHost::ProcessAppResume() {
    if (!isLaunched || !isPaused) {
        return;
    }
    isPaused = false;
    // Handlers go first and the host's own hook last; a pause takes the exact reverse, so what
    // resumed first pauses last.
    appLifecycleDispatcher->EnumerateForward([](IAppLifecycleHandler& handler) { handler.OnAppResume(); });
    OnAppResume();
}

void CommonAppHost::ProcessAppPause() {
    if (!isLaunched || isPaused) {
        return;
    }
    isPaused = true;
    OnAppPause();
    appLifecycleDispatcher->EnumerateBackward([](IAppLifecycleHandler& handler) { handler.OnAppPause(); });
}

void CommonAppHost::ProcessAppQuit() {
    if (!isLaunched) {
        return;
    }
    // Handlers hear of a pause before the quit unless they are already paused.
    ProcessAppPause();
    std::vector<std::exception_ptr> errors;
    // An error in the hook is kept rather than thrown, so that the handlers still get their quit.
    // Those errors are thrown together once the host is detached and no longer launched, so a
    // repeated quit does nothing.
    try {
        OnAppQuit();
    } catch (...) {
        errors.push_back(std::current_exception());
    }
    appLifecycleDispatcher->EnumerateBackwardSafely(
        [](IAppLifecycleHandler& handler) { handler.OnAppQuit(); }, errors);
    isLaunched = false;
    AppHost::DetachAppHost(this);
    if (!errors.empty()) {
        throw framework::MultipleErrors("One or more errors occurred.", std::move(errors));
    }
}

CommonAppHostAndroid::CommonAppHostAndroid(std::shared_ptr<framework::IServiceContainer> container,
                                           std::shared_ptr<framework::EventAggregator> aggregator,
                                           std::shared_ptr<platform::AppLifecycleDispatcher> dispatcher,
                                           std::shared_ptr<AppHostPluginsHub> plugins)
    : CommonAppHost(std::move(container), std::move(aggregator), std::move(dispatcher), std::move(plugins)) {
    RegisterSelf(*this);
}

engine::Task<> CommonAppHostAndroid::RunAsyncImpl() {
    appHostClass = AppHostClass;
    // There is no co_await here, so this is a plain function: the native call is made at once, and
    // an exception from it comes out of the call itself.
    NativePlugins().CallStatic(appHostClass, "run", {});
    return {};
}

CommonAppHostDummy::CommonAppHostDummy(std::shared_ptr<framework::IServiceContainer> container,
                                       std::shared_ptr<framework::EventAggregator> aggregator,
                                       std::shared_ptr<platform::AppLifecycleDispatcher> dispatcher,
                                       std::shared_ptr<AppHostPluginsHub> plugins)
    : CommonAppHost(std::move(container), std::move(aggregator), std::move(dispatcher), std::move(plugins)) {
    RegisterSelf(*this);
}

// The dispatcher and the hub exist from the start, while the container and the aggregator are made
// on first use, which leaves room to replace them.
CommonAppHostBuilder::CommonAppHostBuilder()
    : appLifecycleDispatcher(std::make_shared<platform::AppLifecycleDispatcher>()),
      plugins(std::make_shared<AppHostPluginsHub>()) {}

framework::IServiceContainer& CommonAppHostBuilder::ServiceContainer() {
    if (!serviceContainer) {
        serviceContainer = std::make_shared<framework::ServiceContainer>();
    }
    return *serviceContainer;
}

framework::EventAggregator& CommonAppHostBuilder::EventAggregator() {
    if (!eventAggregator) {
        eventAggregator = std::make_shared<framework::EventAggregator>();
    }
    return *eventAggregator;
}

IAppHostBuilder& CommonAppHostBuilder::SetServiceContainer(
    std::shared_ptr<framework::IServiceContainer> container) {
    // A new container answers three abstractions with itself; anything beyond them is a service.
    if (ServiceContainer().Count() > framework::ServiceContainer().Count()) {
        throw std::logic_error(
            "Failed to change a ServiceContainer implementation because current implementation is already in "
            "use. "
            "To avoid this issue you should call SetServiceContainer on top before any other methods of "
            "IAppHostBuilder.");
    }
    // Null is accepted and means that the next call of ServiceContainer makes a default one.
    serviceContainer = std::move(container);
    return *this;
}

IAppHostBuilder& CommonAppHostBuilder::SetEventAggregator(
    std::shared_ptr<framework::EventAggregator> aggregator) {
    // A single subscriber is enough to refuse the change, since it would be left behind on the old
    // aggregator.
    if (EventAggregator().SubscribersCount() > 0) {
        throw std::logic_error(
            "Failed to change a EventAggregator implementation because current implementation is already in "
            "use. "
            "To avoid this issue you should call SetEventAggregator on top before any other methods of "
            "IAppHostBuilder.");
    }
    eventAggregator = std::move(aggregator);
    return *this;
}

IAppHostBuilder& CommonAppHostBuilder::AddAppLifecycleHandler(IAppLifecycleHandler* handler) {
    if (handler) {
        appLifecycleDispatcher->Add(handler, AppHostLayer::Application, 0);
    }
    return *this;
}

IAppHostBuilder& CommonAppHostBuilder::AddPlugin(const AppHostPluginRef& plugin) {
    if (plugin) {
        // Recorded before Setup, so a duplicate is refused without being set up, and Setup can
        // already find its own plug-in through the builder.
        plugins->AddPlugin(plugin);
        plugin->Setup(*this);
    }
    return *this;
}

AppHostPluginRef CommonAppHostBuilder::GetPlugin(std::type_index type) const {
    return plugins->GetPlugin(type);
}

std::shared_ptr<IAppHost> CommonAppHostBuilder::Build() {
    // Both calls are made for their side effect of creating the defaults, so the host gets no null
    // pointers. The host shares these objects with the builder, and plug-ins or handlers added to
    // the builder later reach the same hub and dispatcher.
    ServiceContainer();
    EventAggregator();
    return std::make_shared<CommonAppHostAndroid>(serviceContainer, eventAggregator, appLifecycleDispatcher,
                                                  plugins);
}

// The failure is logged and not thrown again, so whoever awaits this task sees it finish normally
// and cannot tell that the start failed. The thread's id is logged in both cases.
engine::Task<> ApplyEngineExceptionLogger(engine::Task<> task) {
    std::exception_ptr failure;
    try {
        co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    std::ostringstream thread;
    thread << std::this_thread::get_id();
    engine::LogInfo("Thread Id = " + thread.str());
    if (failure) {
        engine::LogError(engine::MessageOf(failure));
    }
}

// RunAsync goes on using the host after this returns, so the caller has to keep `host` until the
// task ends. An exception from the builder goes straight to the caller, because only the run is
// wrapped by the logger.
engine::Task<> BuildAndRunAsync(IAppHostBuilder& builder, std::shared_ptr<IAppHost>& host,
                                IAppLifecycleHandler* handler) {
    if (handler) {
        builder.AddAppLifecycleHandler(handler);
    }
    host = builder.Build();
    return ApplyEngineExceptionLogger(host->RunAsync());
}

// Once disposed, the list refuses each operation except another Dispose, which does nothing.
void CompositeDisposable::RequireNotDisposed() const {
    if (isDisposed) {
        throw framework::DisposedError("CompositeDisposable");
    }
}

void CompositeDisposable::Add(const Item& item) {
    RequireNotDisposed();
    if (item) {
        disposables.push_back(item);
    }
}

// Takes out the first match without disposing of it, so an item added twice needs two calls. The
// caller is then the one to dispose of it.
bool CompositeDisposable::Remove(const Item& item) {
    RequireNotDisposed();
    const auto found = std::ranges::find(disposables, item);
    if (found == disposables.end()) {
        return false;
    }
    disposables.erase(found);
    return true;
}

bool CompositeDisposable::Contains(const Item& item) const {
    RequireNotDisposed();
    return std::ranges::find(disposables, item) != disposables.end();
}

void CompositeDisposable::Clear() {
    RequireNotDisposed();
    // Forgets the items without calling their Dispose.
    disposables.clear();
}

void CompositeDisposable::Dispose() {
    if (isDisposed) {
        return;
    }
    // Marked and emptied before any item is disposed of. An item that calls back into this list
    // then gets an immediate return from Dispose or an exception from Add, and cannot disturb the
    // loop, which walks a local list in the order of adding.
    isDisposed = true;
    const std::vector<Item> items = std::move(disposables);
    disposables.clear();
    for (const Item& item : items) {
        if (item) {
            item.Dispose();
        }
    }
}

}  // namespace platform
