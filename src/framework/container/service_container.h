#pragma once

#include <map>
#include <memory>

#include "framework/container/service_descriptor.h"

namespace framework {

class IServiceContainer;

// Holds the scoped instances that were asked of it. Disposing it disposes those whose type has a Dispose()
// operation, newest first. It must not outlive its container.
class IServiceScope : public IServiceProvider {
public:
    virtual void Dispose() = 0;
};

// Makes the scopes of a container.
class IServiceScopeFactory {
public:
    virtual ~IServiceScopeFactory() = default;
    virtual std::unique_ptr<IServiceScope> CreateScope() = 0;
};

template <class T>
class ServiceFluentDescriptor;

// The registry of services. Every implementation is an engine::Owner and is registered at most once; several
// may be bound to one abstraction.
class IServiceContainer : public IServiceProvider, public IServiceScopeFactory {
public:
    virtual int Count() const = 0;
    // Disposes the singletons as a scope disposes its instances; nothing can be asked of it afterwards.
    virtual void Dispose() = 0;
    // Throws std::logic_error, changing nothing, for a second registration of an implementation or a
    // breach of an exclusive binding.
    virtual void AddService(ServiceDescriptor descriptor) = 0;
    // Only a registration that equals the descriptor. Instances that scopes have cached stay.
    virtual bool RemoveService(const ServiceDescriptor& descriptor) = 0;

    //     container.CreateService<Clock>().BindTo<IClock>().AsSingleton();
    template <class T>
    ServiceFluentDescriptor<T> CreateService() {
        return ServiceFluentDescriptor<T>(*this);
    }

    // `source` is nothing (to construct the implementation), a factory or, for a singleton, an instance.
    template <class Implementation, class Abstraction, class... Source>
    void AddTransientService(ServiceBindingOptions options = {}, Source&&... source) {
        Add<Implementation, Abstraction>(ServiceLifetime::Transient, options, source...);
    }

    template <class Implementation, class Abstraction, class... Source>
    void AddScopedService(ServiceBindingOptions options = {}, Source&&... source) {
        Add<Implementation, Abstraction>(ServiceLifetime::Scoped, options, source...);
    }

    template <class Implementation, class Abstraction, class... Source>
    void AddSingletonService(ServiceBindingOptions options = {}, Source&&... source) {
        Add<Implementation, Abstraction>(ServiceLifetime::Singleton, options, source...);
    }

private:
    template <class Implementation, class Abstraction, class... Source>
    void Add(ServiceLifetime lifetime, ServiceBindingOptions options, Source&... source) {
        auto service = CreateService<Implementation>();
        (service.SetSource(source), ...);
        service.template BindTo<Abstraction>(options).SetLifetime(lifetime).Apply();
    }
};

// Collects a registration of T step by step; nothing is registered before Apply or one of the As calls.
template <class T>
class ServiceFluentDescriptor {
public:
    explicit ServiceFluentDescriptor(IServiceContainer& container) : container(&container) {}

    template <class Abstraction>
    ServiceFluentDescriptor& BindTo(ServiceBindingOptions options = ServiceBindingOptions::None) {
        descriptor.bindings.push_back(ServiceBinding::Of<T, Abstraction>(options));
        return *this;
    }

    ServiceFluentDescriptor& SetLifetime(ServiceLifetime lifetime) {
        descriptor.lifetime = lifetime;
        return *this;
    }

    // A shared_ptr, or a reference to something that the scene owns. The container never disposes it.
    ServiceFluentDescriptor& SetImplementationInstance(const ServiceRef<T>& instance) {
        descriptor.implementationInstance = ServiceObject(instance);
        return *this;
    }

    ServiceFluentDescriptor& SetImplementationFactory(
        engine::Function<ServiceRef<T>(IServiceProvider&)> factory) {
        descriptor.implementationFactory = nullptr;
        if (factory) {
            descriptor.implementationFactory = [factory](IServiceProvider& provider) {
                return ServiceObject(factory(provider));
            };
        }
        return *this;
    }

    const ServiceDescriptor& Descriptor() const { return descriptor; }

    void Apply() { container->AddService(descriptor); }
    void AsTransient() { SetLifetime(ServiceLifetime::Transient).Apply(); }
    void AsScoped() { SetLifetime(ServiceLifetime::Scoped).Apply(); }
    void AsSingleton() { SetLifetime(ServiceLifetime::Singleton).Apply(); }

private:
    friend class IServiceContainer;

    template <class Source>
    void SetSource(Source& source) {
        if constexpr (std::is_invocable_v<Source&, IServiceProvider&>) {
            SetImplementationFactory(source);
        } else {
            SetImplementationInstance(source);
        }
    }

    IServiceContainer* container;
    ServiceDescriptor descriptor{.implementationType = TypeId::Of<T>(),
                                 .constructors = detail::ConstructorsOf<T>()};
};

// The only way a container works: it may be asked from any thread.
enum class ServiceContainerMode { RuntimeMultiThread };

// How a container chooses and lets go of what it makes.
struct ServiceContainerOptions {
    ServiceContainerMode mode = ServiceContainerMode::RuntimeMultiThread;
    // Whether a scope also disposes the transient instances that were asked of it.
    bool captureDisposableTransientServices = false;
    // Whether a constructor may be chosen although nothing is registered for some of its parameters.
    bool allowToInjectDefaults = false;
};

// A new container already answers IServiceProvider, IServiceContainer and IServiceScopeFactory with itself;
// it throws std::logic_error for a mode that it does not know.
// Of an implementation's constructors it takes the longest whose parameters it can all supply.
class ServiceContainer final : public engine::Owner, public IServiceContainer {
public:
    explicit ServiceContainer(ServiceContainerOptions options = {});
    ~ServiceContainer() override;

    int Count() const override;
    void AddService(ServiceDescriptor descriptor) override;
    bool RemoveService(const ServiceDescriptor& descriptor) override;
    ServiceObject Resolve(TypeId type) override;
    std::vector<ServiceObject> ResolveAll(TypeId type) override;
    std::unique_ptr<IServiceScope> CreateScope() override;
    void Dispose() override;

    // The implementations whose constructors are being chosen, in the order they were reached.
    class CallSiteChain {
    public:
        // Throws std::logic_error, naming the whole path, for a type that is already on it.
        void Add(TypeId type);
        void Remove(TypeId type);

    private:
        int order = 0;
        std::map<TypeId, int> services;  // The order number of each.
    };

    // How a registration is made: by the constructor this answers, or, where it answers none, by the
    // descriptor's ready instance or factory. Throws std::logic_error for a descriptor that has none of
    // the three, or whose constructors cannot be supplied.
    const ServiceConstructor* CreateCallSite(const ServiceDescriptor& descriptor, CallSiteChain& chain);

    // Of an implementation's constructors, the longest first, the first whose parameters can all be
    // supplied; throws std::logic_error where none can, or where a later one asks for what it does not.
    const ServiceConstructor* CreateConstructorCallSite(TypeId type,
                                                        const std::vector<ServiceConstructor>& constructors,
                                                        CallSiteChain& chain);

    // Whether something can be supplied for a constructor's parameter of `client`; choosing the
    // constructors that would supply it on the way. Where nothing can, throws std::logic_error if asked to.
    bool CheckCircularDependency(TypeId client, const ServiceConstructor::Parameter& parameter,
                                 CallSiteChain& chain, bool throwIfServiceNotFound);

private:
    struct ServiceEntity;
    class Scope;
    using Entities = std::vector<std::shared_ptr<ServiceEntity>>;

    void RequireNotDisposed() const;
    void CheckBinding(TypeId implementation, const ServiceBinding& binding) const;
    Entities BoundTo(TypeId abstraction) const;

    ServiceObject Provide(ServiceEntity& entity, TypeId abstraction, Scope& scope);
    ServiceObject Obtain(ServiceEntity& entity, Scope& scope);
    void ChooseConstructor(ServiceEntity& entity, CallSiteChain& chain);
    bool CanSupply(TypeId client, const ServiceConstructor& constructor, CallSiteChain& chain);

    ServiceContainerOptions options;
    Entities entities;  // Oldest first.
    std::unique_ptr<Scope> rootScope;
    bool isDisposed = false;
};

}  // namespace framework
