#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "framework/container/service_descriptor.h"
#include "framework/startup/initializable_service.h"

namespace framework {

struct InitializationQueueConfiguration;

// Creates every service, then starts them strictly one after another and binds each into the container of
// Services as it completes. What a service or a callback throws reaches whoever caused that step.
class InitializationQueue final : public engine::Owner {
public:
    engine::Event<engine::Owner&> OnServicePreInit;
    engine::Event<> OnServicePostInit;  // The service is bound by then.

    static InitializationQueue& Instance();

    // A new T; for a component, on an object of its own.
    template <class T>
    InitializationQueue& AddService() {
        return Add<T>([]() -> ServiceRef<T> {
            if constexpr (std::is_base_of_v<engine::Component, T>) {
                return engine::SceneObject::Create(TypeId::Of<T>().ShortName()).template AddComponent<T>();
            } else {
                return std::make_shared<T>();
            }
        });
    }

    // The T of a copy of the template. A template without one is skipped.
    template <class T>
    InitializationQueue& AddService(const engine::TemplateBase& serviceTemplate) {
        if constexpr (std::is_default_constructible_v<T>) {
            if (!serviceTemplate) {
                return AddService<T>();
            }
        }
        return Add<T>([serviceTemplate] {
            T* service = serviceTemplate.InstantiateObject().GetComponent<T>();
            return service ? ServiceRef<T>(*service) : ServiceRef<T>();
        });
    }

    // A ready object, such as a record from engine::LoadRecord.
    template <class T>
    InitializationQueue& AddService(std::shared_ptr<T> asset) {
        return Add<T>([asset] { return ServiceRef<T>(asset); });
    }

    // Services of equal order start as their class names stand here; unlisted ones follow, as they were
    // added.
    InitializationQueue& SetOrderOfEquals(std::vector<std::string> classNames);
    InitializationQueue& SetOnComplete(engine::Action<> callback);
    InitializationQueue& SetOnError(IInitializableService::OnError callback);

    int ServicesCount() const { return static_cast<int>(services.size()); }

    // Throws std::out_of_range when there is nothing to start.
    void Apply();
    // Adds the configuration's services for this platform first.
    void Apply(const InitializationQueueConfiguration& configuration);

private:
    // One queued service: how to make it, what to bind it to, and once started, the service itself.
    struct Entry {
        TypeId serviceType;
        int order = 0;
        std::optional<ServiceBinding> bindTo;
        engine::Function<ServiceObject()> create;
        ServiceObject service{};
    };

    template <class T, class Factory>
    InitializationQueue& Add(Factory create) {
        static_assert(
            requires { T::InitQueue; }, "A queued service declares an InitQueueService named InitQueue.");
        static_assert(std::is_base_of_v<engine::Owner, T>, "A service is an engine::Owner.");
        using Interface = typename decltype(T::InitQueue)::BindTo;
        std::optional<ServiceBinding> binding;
        if constexpr (!std::is_void_v<Interface>) {
            binding = ServiceBinding::Of<T, Interface>();
        }
        services.push_back(
            {TypeId::Of<T>(), T::InitQueue.order, binding, [create] { return ServiceObject(create()); }});
        return *this;
    }

    void StartNext();
    void Complete(std::size_t startedIndex);

    std::vector<Entry> services;  // As added.
    std::deque<Entry> queue;      // Created and not yet started.
    std::vector<Entry> started;   // Keeps alive those that the container does not hold.
    std::vector<std::string> orderOfEquals;
    engine::Action<> onComplete;
    IInitializableService::OnError onError;
};

}  // namespace framework
