#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "engine/core/function.h"

namespace platform {

// How near a handler or plug-in is to the kit's core; a higher layer starts first and stops last.
enum class AppHostLayer : std::int32_t {
    Application = 0,
    PreApplication = 10,
    PostInternal = 90,
    Internal = 100,
    Default = Application,
};
BOOST_DESCRIBE_ENUM(AppHostLayer, Application, PreApplication, PostInternal, Internal)

// Something that hears when the application starts, comes back, goes to the background and quits.
class IAppLifecycleHandler {
public:
    virtual ~IAppLifecycleHandler() = default;
    virtual void OnAppLaunch() = 0;
    virtual void OnAppResume() = 0;
    virtual void OnAppPause() = 0;
    virtual void OnAppQuit() = 0;
};

// Where a handler stands in the walks. A descriptor is known by its identity: the dispatcher holds shared
// descriptors and compares their addresses.
struct AppLifecycleHandlerDescriptor {
    IAppLifecycleHandler* handler = nullptr;
    AppHostLayer layer = AppHostLayer::Application;
    std::int32_t order = 0;
};

using AppLifecycleHandlerDescriptorRef = std::shared_ptr<const AppLifecycleHandlerDescriptor>;

// Higher layers first; within a layer, lower order numbers first.
struct AppLifecycleHandlerDescriptorComparer {
    bool operator()(const AppLifecycleHandlerDescriptorRef& x,
                    const AppLifecycleHandlerDescriptorRef& y) const;
};

// Passes the application's lifecycle on to its handlers, in the order of their descriptors.
class IAppLifecycleDispatcher {
public:
    virtual ~IAppLifecycleDispatcher() = default;
    virtual int Count() const = 0;
    virtual void Add(const AppLifecycleHandlerDescriptorRef& descriptor) = 0;
    virtual void Remove(const AppLifecycleHandlerDescriptorRef& descriptor) = 0;
    virtual void Remove(const IAppLifecycleHandler* handler) = 0;
    virtual bool Contains(const AppLifecycleHandlerDescriptorRef& descriptor) const = 0;
    virtual bool Contains(const IAppLifecycleHandler* handler) const = 0;
    virtual AppLifecycleHandlerDescriptorRef TryGetDescriptor(const IAppLifecycleHandler* handler) const = 0;

    // Each makes a descriptor, adds it and returns it, even when the dispatcher already had the handler.
    AppLifecycleHandlerDescriptorRef Add(IAppLifecycleHandler* handler,
                                         AppHostLayer layer = AppHostLayer::Application,
                                         std::int32_t order = 0);
    AppLifecycleHandlerDescriptorRef Add(IAppLifecycleHandler* handler, std::int32_t order) {
        return Add(handler, AppHostLayer::Application, order);
    }
};

// Holds the handlers in layer and order, walks them forwards for launch and resume and backwards for pause
// and quit, and defers the changes asked for during a walk to its end. Used from the main thread only.
class AppLifecycleDispatcher final : public IAppLifecycleDispatcher {
public:
    using Action = engine::Action<IAppLifecycleHandler&>;
    using IAppLifecycleDispatcher::Add;

    int Count() const override { return static_cast<int>(descriptors.size()); }
    void Add(const AppLifecycleHandlerDescriptorRef& descriptor) override;
    void Remove(const AppLifecycleHandlerDescriptorRef& descriptor) override;
    void Remove(const IAppLifecycleHandler* handler) override;
    bool Contains(const AppLifecycleHandlerDescriptorRef& descriptor) const override;
    bool Contains(const IAppLifecycleHandler* handler) const override;
    AppLifecycleHandlerDescriptorRef TryGetDescriptor(const IAppLifecycleHandler* handler) const override;

    // An error of the action leaves the walk at once and the dispatcher walking, so changes stay deferred
    // until a later walk completes.
    void EnumerateForward(const Action& action);
    void EnumerateBackward(const Action& action);
    // Collects the errors of the action and goes on with the next handler.
    void EnumerateBackwardSafely(const Action& action, std::vector<std::exception_ptr>& errors);

    void BeginEnumerate();
    void EndEnumerate();

private:
    void AddNow(const AppLifecycleHandlerDescriptorRef& descriptor);
    void RemoveNow(const AppLifecycleHandlerDescriptorRef& descriptor);

    // In walking order once a walk has begun.
    std::vector<AppLifecycleHandlerDescriptorRef> descriptors;
    std::vector<AppLifecycleHandlerDescriptorRef> descriptorsToAdd;
    std::vector<AppLifecycleHandlerDescriptorRef> descriptorsToRemove;
    bool isSorted = true;
    bool isInProgress = false;
};

}  // namespace platform
