#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "dormant/platform/app_host/app_lifecycle_dispatcher.h"
#include "engine/core/event.h"
#include "engine/core/owner.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "framework/container/service_container.h"
#include "framework/disposable.h"
#include "framework/event_aggregator.h"

// The kit's application host: one per process, owning a service container, an event aggregator, the
// lifecycle dispatcher and plug-ins grouped by layer. The game itself starts its services through the
// start-up queue and never runs a host; the host is here for applications built on the kit alone.
namespace platform {

class IAppHost;
class IAppHostBuilder;
class IStorageService;

// A part of the application that the host sets up, configures and runs, in the order of its layer.
class IAppHostPlugin {
public:
    virtual ~IAppHostPlugin() = default;
    virtual AppHostLayer Layer() const = 0;
    virtual void Setup(IAppHostBuilder& builder) = 0;
    virtual engine::Task<> ConfigureAsync(IAppHost& host) = 0;
    virtual engine::Task<> RunAsync(IAppHost& host) = 0;
};

using AppHostPluginRef = std::shared_ptr<IAppHostPlugin>;

// The plug-ins, one per concrete type, in chunks of one layer each that are walked highest layer first.
class AppHostPluginsHub {
public:
    // The plug-ins of one layer, in the order they were added.
    class Chunk {
    public:
        explicit Chunk(AppHostLayer layer) : layer(layer) {}

        AppHostLayer Layer() const { return layer; }
        int Count() const { return static_cast<int>(plugins.size()); }
        // The first, in insertion order, whose concrete type is exactly that one.
        AppHostPluginRef Get(std::type_index type) const;
        template <class T>
        std::shared_ptr<T> Get() const {
            return std::static_pointer_cast<T>(Get(typeid(T)));
        }
        auto begin() const { return plugins.begin(); }
        auto end() const { return plugins.end(); }

    private:
        friend class AppHostPluginsHub;

        AppHostLayer layer;
        std::vector<AppHostPluginRef> plugins;
    };

    // Throws std::logic_error for a second plug-in of one concrete type; ignores null.
    void AddPlugin(const AppHostPluginRef& plugin);
    AppHostPluginRef GetPlugin(std::type_index type) const;
    template <class T>
    std::shared_ptr<T> GetPlugin() const {
        return std::static_pointer_cast<T>(GetPlugin(typeid(T)));
    }
    bool ContainsPlugin(const AppHostPluginRef& plugin) const;
    bool ContainsPlugin(std::type_index type) const;
    template <class T>
    bool ContainsPlugin() const {
        return ContainsPlugin(typeid(T));
    }
    bool RemovePlugin(const AppHostPluginRef& plugin);
    bool RemovePlugin(std::type_index type);
    template <class T>
    bool RemovePlugin() {
        return RemovePlugin(typeid(T));
    }
    const Chunk* GetChunk(AppHostLayer layer) const;
    bool ContainsChunk(AppHostLayer layer) const { return GetChunk(layer) != nullptr; }
    void Clear();
    // Highest layer first; chunks of one layer keep the order they were made in.
    const std::vector<Chunk>& Chunks();

private:
    Chunk* FindChunk(AppHostLayer layer);
    void DropChunkIfEmpty(AppHostLayer layer);

    std::vector<Chunk> chunks;
    std::vector<std::pair<std::type_index, AppHostPluginRef>> uniquePlugins;
    bool isSorted = true;
};

// The running application: its services, its events and its lifecycle.
class IAppHost {
public:
    virtual ~IAppHost() = default;
    virtual framework::IServiceContainer& ServiceContainer() = 0;
    virtual framework::EventAggregator& EventAggregator() = 0;
    virtual IAppLifecycleDispatcher& AppLifecycleDispatcher() = 0;
    // Resolved from the container on first use; throws std::logic_error when it is not registered.
    virtual IStorageService& StorageService() = 0;
    virtual engine::Task<> RunAsync() = 0;
};

// Gathers the container, the lifecycle handlers and the plug-ins, and builds the host from them.
class IAppHostBuilder {
public:
    virtual ~IAppHostBuilder() = default;
    virtual framework::IServiceContainer& ServiceContainer() = 0;
    virtual IAppHostBuilder& SetServiceContainer(std::shared_ptr<framework::IServiceContainer> container) = 0;
    virtual IAppHostBuilder& AddAppLifecycleHandler(IAppLifecycleHandler* handler) = 0;
    virtual IAppHostBuilder& AddPlugin(const AppHostPluginRef& plugin) = 0;
    virtual AppHostPluginRef GetPlugin(std::type_index type) const = 0;
    virtual std::shared_ptr<IAppHost> Build() = 0;

    template <class T>
    std::shared_ptr<T> GetPlugin() const {
        return std::static_pointer_cast<T>(GetPlugin(typeid(T)));
    }
};

class CommonAppHostBuilder;

// The current host.
class AppHost {
public:
    static IAppHost* Instance();
    // Throws std::logic_error "Another application host is already active." when another is current.
    // Attaching null clears the current one.
    static void AttachAppHost(IAppHost* host);
    // Logs a warning, changing nothing, for a host that is not current.
    static void DetachAppHost(IAppHost* host);
    // A builder that already holds the storage plug-in.
    static std::unique_ptr<CommonAppHostBuilder> CreateDefault();
};

class CommonAppHost;

// Hands the engine's pause, resume and quit to its host. Its object survives scene loads.
class CommonAppHostBehaviour final : public engine::Component {
public:
    static void Describe(engine::Schema<CommonAppHostBehaviour>& schema);

    void SetAppHost(CommonAppHost& host);

private:
    void OnApplicationPause(bool paused) override;
    void OnDestroyed() override;

    engine::Ref<CommonAppHost> appHost;
};

// The kit's host. It owns its container, aggregator, dispatcher and plug-ins, and raises the lifecycle events
// that its scene component passes on.
class CommonAppHost : public engine::Owner, public IAppHost {
public:
    ~CommonAppHost() override;

    engine::Event<> AppLaunch;
    engine::Event<> AppResume;
    engine::Event<> AppPause;
    engine::Event<> AppQuit;

    framework::IServiceContainer& ServiceContainer() override { return *serviceContainer; }
    framework::EventAggregator& EventAggregator() override { return *eventAggregator; }
    IAppLifecycleDispatcher& AppLifecycleDispatcher() override { return *appLifecycleDispatcher; }
    IStorageService& StorageService() override;
    engine::Task<> RunAsync() override;

    bool IsLaunched() const { return isLaunched; }
    bool IsPaused() const { return isPaused; }
    // The object that receives the engine's notifications, once the host runs.
    CommonAppHostBehaviour* Behaviour() const { return appHostBehaviour.Get(); }

    void ProcessAppLaunch();
    void ProcessAppResume();
    void ProcessAppPause();
    // Tells every quit handler even when some fail, detaches the host, then throws one MultipleErrors.
    void ProcessAppQuit();
    void ProcessUpdate() {}

protected:
    CommonAppHost(std::shared_ptr<framework::IServiceContainer> container,
                  std::shared_ptr<framework::EventAggregator> aggregator,
                  std::shared_ptr<platform::AppLifecycleDispatcher> dispatcher,
                  std::shared_ptr<AppHostPluginsHub> plugins);

    // The platform's own start.
    virtual engine::Task<> RunAsyncImpl() = 0;
    virtual void OnAppLaunch() { AppLaunch.Raise(); }
    virtual void OnAppResume() { AppResume.Raise(); }
    virtual void OnAppPause() { AppPause.Raise(); }
    virtual void OnAppQuit() { AppQuit.Raise(); }

    // For the constructors of the final classes, which register the host under IAppHost.
    template <class Self>
    void RegisterSelf(Self& self) {
        serviceContainer->CreateService<Self>()
            .template BindTo<IAppHost>(framework::ServiceBindingOptions::Exclusive)
            .SetImplementationInstance(framework::ServiceRef<Self>(self))
            .AsSingleton();
    }

private:
    engine::Task<> RunPlugins();

    std::shared_ptr<framework::IServiceContainer> serviceContainer;
    std::shared_ptr<framework::EventAggregator> eventAggregator;
    std::shared_ptr<platform::AppLifecycleDispatcher> appLifecycleDispatcher;
    std::shared_ptr<AppHostPluginsHub> plugins;
    engine::Ref<CommonAppHostBehaviour> appHostBehaviour;
    IStorageService* storageService = nullptr;
    bool isLaunched = false;
    bool isPaused = true;
};

// The host of a device build: its start runs the native application host.
class CommonAppHostAndroid final : public CommonAppHost {
public:
    static constexpr auto AppHostClass = "org.corvane.foundation.apphost.AppHost";

    CommonAppHostAndroid(std::shared_ptr<framework::IServiceContainer> container,
                         std::shared_ptr<framework::EventAggregator> aggregator,
                         std::shared_ptr<platform::AppLifecycleDispatcher> dispatcher,
                         std::shared_ptr<AppHostPluginsHub> plugins);

private:
    engine::Task<> RunAsyncImpl() override;

    std::string appHostClass;
};

// A host without a native side.
class CommonAppHostDummy final : public CommonAppHost {
public:
    CommonAppHostDummy(std::shared_ptr<framework::IServiceContainer> container,
                       std::shared_ptr<framework::EventAggregator> aggregator,
                       std::shared_ptr<platform::AppLifecycleDispatcher> dispatcher,
                       std::shared_ptr<AppHostPluginsHub> plugins);

private:
    engine::Task<> RunAsyncImpl() override { return {}; }
};

// The builder of a CommonAppHost.
class CommonAppHostBuilder final : public IAppHostBuilder {
public:
    using IAppHostBuilder::GetPlugin;

    CommonAppHostBuilder();

    framework::IServiceContainer& ServiceContainer() override;
    framework::EventAggregator& EventAggregator();
    // Throws std::logic_error once the current container holds a service.
    IAppHostBuilder& SetServiceContainer(std::shared_ptr<framework::IServiceContainer> container) override;
    // Throws std::logic_error once the current aggregator has a subscriber.
    IAppHostBuilder& SetEventAggregator(std::shared_ptr<framework::EventAggregator> aggregator);
    IAppHostBuilder& AddAppLifecycleHandler(IAppLifecycleHandler* handler) override;
    IAppHostBuilder& AddPlugin(const AppHostPluginRef& plugin) override;
    AppHostPluginRef GetPlugin(std::type_index type) const override;
    std::shared_ptr<IAppHost> Build() override;

private:
    std::shared_ptr<framework::IServiceContainer> serviceContainer;
    std::shared_ptr<framework::EventAggregator> eventAggregator;
    std::shared_ptr<platform::AppLifecycleDispatcher> appLifecycleDispatcher;
    std::shared_ptr<AppHostPluginsHub> plugins;
};

// Builds the host and runs it, logging the run's failure. The host lives as long as the returned task's
// holder keeps `host`.
engine::Task<> BuildAndRunAsync(IAppHostBuilder& builder, std::shared_ptr<IAppHost>& host,
                                IAppLifecycleHandler* handler = nullptr);
// Ends with the task; logs the thread that carried on and the task's error, which it does not pass on.
engine::Task<> ApplyEngineExceptionLogger(engine::Task<> task);

// Steps that are run, and consumed, one after the other, each awaited before the next is taken.
template <class T>
class ConfigurationQueue final : public engine::Owner {
public:
    using Step = engine::Function<engine::Task<>(T)>;

    void Add(Step step) {
        if (step) {
            queue.push_back(std::move(step));
        }
    }
    void Add(engine::Action<T> action) {
        if (action) {
            queue.push_back([action](T config) -> engine::Task<> {
                action(config);
                return {};
            });
        }
    }
    int Count() const { return static_cast<int>(queue.size()); }

    // A failing step ends it with that step's error; the steps after it stay queued.
    engine::Task<> Process(T config) {
        while (!queue.empty()) {
            Step step = std::move(queue.front());
            queue.erase(queue.begin());
            co_await step(config);
        }
    }

private:
    std::vector<Step> queue;
};

// Disposes what it holds together; unusable after that.
class CompositeDisposable final {
public:
    // Anything with a Dispose() operation, held shared; two items are equal when they hold one object.
    class Item {
    public:
        Item(std::nullptr_t) {}
        template <framework::Disposable T>
        Item(std::shared_ptr<T> object)
            : object(std::move(object)), dispose([](void* held) { static_cast<T*>(held)->Dispose(); }) {}

        explicit operator bool() const { return object != nullptr; }
        bool operator==(const Item& other) const { return object == other.object; }
        void Dispose() const { dispose(object.get()); }

    private:
        std::shared_ptr<void> object;
        void (*dispose)(void* held) = nullptr;
    };

    CompositeDisposable() = default;
    explicit CompositeDisposable(std::size_t capacity) { disposables.reserve(capacity); }
    explicit CompositeDisposable(std::vector<Item> items) : disposables(std::move(items)) {}

    // These four throw std::logic_error after Dispose.
    void Add(const Item& item);
    bool Remove(const Item& item);
    bool Contains(const Item& item) const;
    void Clear();
    int Count() const { return static_cast<int>(disposables.size()); }
    bool IsDisposed() const { return isDisposed; }
    auto begin() const { return disposables.begin(); }
    auto end() const { return disposables.end(); }

    void Dispose();

private:
    void RequireNotDisposed() const;

    std::vector<Item> disposables;
    bool isDisposed = false;
};

}  // namespace platform
