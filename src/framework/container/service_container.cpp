/*
 * Registers services by implementation type and builds them on request. A resolve finds the
 * entities bound to the asked type, takes the last, settles its constructor by checking what can
 * be supplied, then creates the object or takes it from a scope's cache, as its lifetime says, and
 * casts it to the asked type. The object's maker is handed a scope as its provider, so resolving
 * can recurse. The root scope keeps the singletons, and each scope its own scoped objects.
 * Disposing closes a scope first and then disposes what it captured.
 */
#include "framework/container/service_container.h"

#include <algorithm>
#include <map>
#include <ranges>

#include "engine/core/text.h"
#include "framework/errors.h"

namespace framework {
namespace {

// The types fill {0}, {1} and so on in the order given.
template <class... Types>
[[noreturn]] void Fail(std::string_view message, const Types&... types) {
    throw std::logic_error(engine::Format(message, types.DisplayName()...));
}

// Gives a text such as Foo(IBar, IBaz[]) for the ambiguity message.
std::string Signature(TypeId type, const ServiceConstructor& constructor) {
    std::vector<std::string> names;
    for (const auto& parameter : constructor.parameters) {
        names.push_back(parameter.type.DisplayName() + (parameter.isList ? "[]" : ""));
    }
    return type.ShortName() + "(" + engine::Join(", ", names) + ")";
}

// The other constructor may use only parameters that the chosen one has too. With (A, B) chosen,
// (A) passes and (A, C) throws, since neither covers the other.
void RequireUnambiguous(TypeId type, const ServiceConstructor& chosen, const ServiceConstructor& other) {
    for (const auto& parameter : other.parameters) {
        if (std::ranges::count(chosen.parameters, parameter) == 0) {
            throw std::logic_error(engine::Format(
                "Unable to activate type '{0}'. The following constructors are ambiguous:\n{1}\n{2}",
                type.DisplayName(), Signature(type, chosen), Signature(type, other)));
        }
    }
}

}  // namespace

struct ServiceContainer::ServiceEntity {
    ServiceDescriptor descriptor;
    // Points into this entity's own descriptor, so the descriptor's constructors must not change
    // once it is set.
    const ServiceConstructor* constructor = nullptr;  // Chosen on first use, and then for good.

    // Of a repeated abstraction, the last binding counts.
    const ServiceBinding* TryGetServiceAbstraction(TypeId abstraction) const {
        const auto bindings = std::views::reverse(std::views::all(descriptor.bindings));
        const auto found = std::ranges::find(bindings, abstraction, &ServiceBinding::type);
        return found == bindings.end() ? nullptr : &*found;
    }

    bool ContainsServiceAbstraction(TypeId abstraction) const {
        return TryGetServiceAbstraction(abstraction) != nullptr;
    }

    const ServiceBinding& GetServiceAbstraction(TypeId abstraction) const {
        if (const ServiceBinding* binding = TryGetServiceAbstraction(abstraction)) {
            return *binding;
        }
        Fail(
            "A service of type '{0}' cannot be resolved by type '{1}'. Ensure the service of type '{0}' "
            "inherits all required abstractions.",
            descriptor.implementationType, abstraction);
    }

    // ChooseConstructor() has to run first, because a null constructor is taken to mean that the
    // factory makes the service.
    ServiceObject Create(IServiceProvider& provider) const {
        return constructor ? constructor->invoke(provider) : descriptor.implementationFactory(provider);
    }
};

class ServiceContainer::Scope final : public IServiceScope {
public:
    explicit Scope(ServiceContainer& container) : container(container) {}

    // Of several services bound to the type, the one added last wins. An unknown type gives an
    // empty object and no error.
    ServiceObject Resolve(TypeId type) override {
        const Entities bound = BoundTo(type);
        return bound.empty() ? ServiceObject() : container->Provide(*bound.back(), type, *this);
    }

    // Services come in the order in which they were added, and an unknown type gives an empty
    // list.
    std::vector<ServiceObject> ResolveAll(TypeId type) override {
        std::vector<ServiceObject> services;
        for (const auto& entity : BoundTo(type)) {
            services.push_back(container->Provide(*entity, type, *this));
        }
        return services;
    }

    void Dispose() override {
        // Set before anything is disposed, so a service that tries to resolve from this scope
        // while it is being disposed gets a DisposedError.
        isDisposed = true;
        // Taking the list out first means that a second or nested Dispose() does not dispose the
        // same services again. The newest goes first: a service is captured after those made
        // during its creation, so it is disposed before them.
        for (const auto doomed = std::exchange(disposables, {});
             const auto& service : std::views::reverse(doomed)) {
            service.Dispose();
        }
        // The cache is dropped last, which keeps its objects held while others are still being
        // disposed.
        resolvedServices.clear();
    }

    ServiceObject GetOrCreate(const ServiceEntity& entity) {
        // Keyed by implementation and not by the type asked for, so two abstractions of one
        // service share a single object in this scope.
        const TypeId key = entity.descriptor.implementationType;
        if (const auto cached = resolvedServices.find(key); cached != resolvedServices.end()) {
            return cached->second;
        }
        // Captured only when created, so a cached object enters the list of disposables once,
        // however often it is resolved.
        const ServiceObject service = CaptureDisposable(entity.Create(*this));
        resolvedServices.insert_or_assign(key, service);
        return service;
    }

    ServiceObject CaptureDisposable(ServiceObject service) {
        if (service.IsDisposable()) {
            disposables.push_back(service);
        }
        return service;
    }

private:
    Entities BoundTo(TypeId type) const {
        // A scope stops working when it is disposed itself or when its container is.
        if (isDisposed) {
            throw DisposedError("IServiceProvider");
        }
        container->RequireNotDisposed();
        return container->BoundTo(type);
    }

    engine::Ref<ServiceContainer> container;
    std::map<TypeId, ServiceObject> resolvedServices;  // By implementation.
    std::vector<ServiceObject> disposables;
    bool isDisposed = false;
};

ServiceContainer::ServiceContainer(ServiceContainerOptions options)
    : options(options), rootScope(std::make_unique<Scope>(*this)) {
    if (options.mode != ServiceContainerMode::RuntimeMultiThread) {
        throw std::logic_error("Mode");
    }
    // The container offers itself under these three interfaces, so services can ask for it like
    // for any other dependency.
    AddSingletonService<IServiceProvider, IServiceProvider>({}, *this);
    AddSingletonService<IServiceContainer, IServiceContainer>({}, *this);
    AddSingletonService<IServiceScopeFactory, IServiceScopeFactory>({}, *this);
}

ServiceContainer::~ServiceContainer() {
    // Newest first, so that a dying service can still ask for those it was built on.
    while (!entities.empty()) {
        // Moved out before the list shrinks, so the entity lets go only at the end of the loop
        // body. A destructor that calls back then meets a list that no longer holds the dying
        // service.
        const auto doomed = std::move(entities.back());
        entities.pop_back();
    }
}

int ServiceContainer::Count() const {
    return static_cast<int>(entities.size());
}

void ServiceContainer::AddService(ServiceDescriptor descriptor) {
    RequireNotDisposed();
    const TypeId type = descriptor.implementationType;
    if (!type) {
        throw std::invalid_argument("ImplementationType");
    }
    // An implementation type can be registered once, which is what lets the scopes use it as their
    // cache key.
    if (std::ranges::any_of(
            entities, [&](const auto& entity) { return entity->descriptor.implementationType == type; })) {
        Fail(
            "Unable to add a new service of type '{0}'. The service container already contains a service "
            "with the same type.",
            type);
    }
    // All bindings are checked before the service is stored, so a refused one leaves the container
    // as it was. The service is not in the list yet, so its own bindings are not checked against
    // each other.
    for (const ServiceBinding& binding : descriptor.bindings) {
        CheckBinding(type, binding);
    }
    entities.push_back(std::make_shared<ServiceEntity>(std::move(descriptor)));
}

bool ServiceContainer::RemoveService(const ServiceDescriptor& descriptor) {
    RequireNotDisposed();
    // The copy holds the removed entities until the erasure is over; otherwise a service's
    // destructor could run and call back while the list is being rearranged. Objects that scopes
    // have cached stay there.
    const Entities keptAlive = entities;
    return std::erase_if(entities,
                         [&](const auto& entity) { return entity->descriptor.EqualsTo(descriptor); }) > 0;
}

ServiceObject ServiceContainer::Resolve(TypeId type) {
    RequireNotDisposed();
    return rootScope->Resolve(type);
}

std::vector<ServiceObject> ServiceContainer::ResolveAll(TypeId type) {
    RequireNotDisposed();
    return rootScope->ResolveAll(type);
}

std::unique_ptr<IServiceScope> ServiceContainer::CreateScope() {
    RequireNotDisposed();
    return std::make_unique<Scope>(*this);
}

void ServiceContainer::Dispose() {
    // Set first, so resolving through any scope of this container fails from here on. Only the
    // root scope is disposed here; the owner of another scope has to dispose that one.
    isDisposed = true;
    rootScope->Dispose();
}

void ServiceContainer::RequireNotDisposed() const {
    if (isDisposed) {
        throw DisposedError("IServiceContainer");
    }
}

void ServiceContainer::CheckBinding(TypeId implementation, const ServiceBinding& binding) const {
    const Entities bound = BoundTo(binding.type);
    if (bound.empty()) {
        return;
    }
    // Looking at the last service is enough: nothing can join an exclusive binding, and an
    // exclusive one cannot join others, so it stands alone.
    if (bound.back()->GetServiceAbstraction(binding.type).options == ServiceBindingOptions::Exclusive) {
        Fail(
            "Unable to make a binding between a service of type '{0}' and a service abstraction of type "
            "'{1}' "
            "because the abstraction is already reserved by another service and marked as exclusive.",
            implementation, binding.type);
    }
    if (binding.options == ServiceBindingOptions::Exclusive) {
        Fail(
            "Unable to make an exclusive binding between a service of type '{0}' and a service abstraction "
            "of "
            "type '{1}' because the abstraction is already reserved by other services.",
            implementation, binding.type);
    }
}

// Returns copies of the shared pointers in the order of adding. They keep the entities alive for
// the caller even if a service is removed during a resolve.
ServiceContainer::Entities ServiceContainer::BoundTo(TypeId abstraction) const {
    Entities bound;
    std::ranges::copy_if(entities, std::back_inserter(bound),
                         [&](const auto& entity) { return entity->ContainsServiceAbstraction(abstraction); });
    return bound;
}

ServiceObject ServiceContainer::Provide(ServiceEntity& entity, TypeId abstraction, Scope& scope) {
    // The object is obtained as its implementation, and the binding's upcast turns it into the
    // abstraction asked for.
    return entity.GetServiceAbstraction(abstraction).upcast(Obtain(entity, scope));
}

ServiceObject ServiceContainer::Obtain(ServiceEntity& entity, Scope& scope) {
    // A ready-made instance skips scopes and capturing, so the container does not dispose it.
    if (entity.descriptor.implementationInstance != ServiceObject()) {
        return entity.descriptor.implementationInstance;
    }
    CallSiteChain chain;
    // Walks the dependencies before anything is built, so a circle or an unusable constructor
    // among them is reported with no object half made. The chain is new for each call, so a throw
    // leaves nothing to undo in it.
    ChooseConstructor(entity, chain);
    switch (entity.descriptor.lifetime) {
        case ServiceLifetime::Singleton:
            // The root scope also becomes the provider, so a singleton's scoped dependencies are
            // kept in the root scope and not in the one that happened to ask first.
            return rootScope->GetOrCreate(entity);
        case ServiceLifetime::Scoped:
            return scope.GetOrCreate(entity);
        case ServiceLifetime::Transient: {
            // Made anew each time and not cached. Without the option, disposing it is left to the
            // caller.
            const ServiceObject service = entity.Create(scope);
            return options.captureDisposableTransientServices ? scope.CaptureDisposable(service) : service;
        }
    }
    // Reached only with a lifetime value that is none of the three above.
    throw std::out_of_range("descriptorLifetime");
}

// Holds the types whose constructors are being chosen right now, numbered as they were entered.
// Meeting one again means that it depends on itself: for A needing B needing A, the message lists
// A, B and A.
void ServiceContainer::CallSiteChain::Add(TypeId type) {
    if (!services.contains(type)) {
        services.emplace(type, order++);
        return;
    }
    // The map is ordered by type, so the links are sorted back by number to show the path as it
    // was walked.
    std::vector<std::pair<int, TypeId>> path;
    for (const auto& [link, number] : services) {
        path.emplace_back(number, link);
    }
    std::ranges::sort(path);
    std::string message = engine::Format(
        "A circular dependency was detected for the service of type '{0}'.\n", type.DisplayName());
    for (const auto& [number, link] : path) {
        message += engine::Format("{0} ->", link.DisplayName()) + "\n";
    }
    throw std::logic_error(message + type.DisplayName());
}

void ServiceContainer::CallSiteChain::Remove(TypeId type) {
    // A finished type leaves the chain, or a later circle's message would list it although it is
    // not part of the path.
    services.erase(type);
}

void ServiceContainer::ChooseConstructor(ServiceEntity& entity, CallSiteChain& chain) {
    // The choice outlasts this resolve, so services added later do not change it. With an instance
    // or a factory it stays null, and the quick test in CreateCallSite() simply runs again.
    if (!entity.constructor) {
        entity.constructor = CreateCallSite(entity.descriptor, chain);
    }
}

const ServiceConstructor* ServiceContainer::CreateCallSite(const ServiceDescriptor& descriptor,
                                                           CallSiteChain& chain) {
    // What a factory asks for is not known here, so a circle that runs through one is not found by
    // the chain.
    if (descriptor.implementationInstance != ServiceObject() || descriptor.implementationFactory) {
        return nullptr;
    }
    if (descriptor.implementationType) {
        return CreateConstructorCallSite(descriptor.implementationType, descriptor.constructors, chain);
    }
    throw std::logic_error("Invalid service descriptor.");
}

const ServiceConstructor* ServiceContainer::CreateConstructorCallSite(
    TypeId type, const std::vector<ServiceConstructor>& constructors, CallSiteChain& chain) {
    if (constructors.empty()) {
        Fail(
            "A suitable constructor for type '{0}' could not be located. Ensure the type is concrete and "
            "services "
            "are registered for all parameters of a public constructor.",
            type);
    }
    // Entered before the parameters are examined, since that examination may lead back to this
    // type.
    chain.Add(type);

    // The longest first; of equally long ones, the first offered.
    std::vector<const ServiceConstructor*> longestFirst;
    for (const ServiceConstructor& constructor : constructors) {
        longestFirst.push_back(&constructor);
    }
    std::ranges::stable_sort(longestFirst, std::greater(), [](const ServiceConstructor* constructor) {
        return constructor->parameters.size();
    });
    const ServiceConstructor* chosen = nullptr;
    // The loop goes on after a choice, because each shorter constructor that could also be
    // supplied must be checked for ambiguity. If (A, B) and (A) can both be supplied, (A, B) is
    // taken.
    for (const ServiceConstructor* constructor : longestFirst) {
        if (CanSupply(type, *constructor, chain)) {
            chosen = chosen ? chosen : constructor;
            RequireUnambiguous(type, *chosen, *constructor);
        }
    }
    if (!chosen) {
        Fail(
            "No constructor for type '{0}' can be instantiated using services from the service container and "
            "default values.",
            type);
    }
    chain.Remove(type);
    return chosen;
}

// One parameter without a service rules the constructor out, unless defaults are allowed. A
// parameter whose service is registered but cannot itself be built throws from here, so no shorter
// constructor is tried instead.
bool ServiceContainer::CanSupply(TypeId client, const ServiceConstructor& constructor, CallSiteChain& chain) {
    for (const auto& parameter : constructor.parameters) {
        if (!CheckCircularDependency(client, parameter, chain, false) && !options.allowToInjectDefaults) {
            return false;
        }
    }
    return true;
}

// Tells whether the parameter has a service, and on the way settles the constructors of those it
// would get. That recursion through ChooseConstructor() is what brings a circle back to
// CallSiteChain::Add(). The client serves only for the error message.
bool ServiceContainer::CheckCircularDependency(TypeId client, const ServiceConstructor::Parameter& parameter,
                                               CallSiteChain& chain, bool throwIfServiceNotFound) {
    const Entities bound = BoundTo(parameter.type);
    // This holds for list parameters too: with nothing bound, the list counts as missing and not
    // as empty.
    if (bound.empty()) {
        if (throwIfServiceNotFound) {
            Fail(
                "Unable to resolve service for type '{0}' that required to activate another service of type "
                "'{1}'.",
                parameter.type, client);
        }
        return false;
    }
    for (const auto& entity : bound) {
        // A list receives all bound services, so each is checked; a single parameter receives the
        // last one, just as Resolve() picks it.
        if (parameter.isList || entity == bound.back()) {
            ChooseConstructor(*entity, chain);
        }
    }
    return true;
}

}  // namespace framework
