#pragma once

#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/function.h"
#include "framework/container/service_provider.h"

namespace framework {

enum class ServiceLifetime {
    Singleton,  // One for the container.
    Scoped,     // One for each scope.
    Transient,  // One for each request.
};

// An exclusive binding shares its abstraction with no other registration.
enum class ServiceBindingOptions { None, Exclusive };

// An abstraction under which a registration can be asked for.
struct ServiceBinding {
    TypeId type;
    ServiceBindingOptions options = ServiceBindingOptions::None;
    ServiceObject (*upcast)(const ServiceObject& implementation) = nullptr;

    template <class Implementation, class Abstraction>
    static ServiceBinding Of(ServiceBindingOptions options = ServiceBindingOptions::None) {
        return {TypeId::Of<Abstraction>(), options, [](const ServiceObject& implementation) {
                    return ServiceObject(ServiceRef<Abstraction>(implementation.As<Implementation>()));
                }};
    }

    bool operator==(const ServiceBinding& other) const {
        return type == other.type && options == other.options;
    }
};

// A class offers the container its constructors by listing their parameters, each a ServiceRef or a
// ServiceList. Without such a list, only its default constructor is offered.
//
//     using Constructors = Inject<Parameters<ServiceRef<IClock>, ServiceList<IPlugin>>, Parameters<>>;
template <class... P>
struct Parameters {};

// The constructors on offer, one Parameters list each; the container takes the longest that it can supply.
template <class... ParameterLists>
struct Inject {};

// One constructor of an implementation that the container may call: the services it asks for, in order, and
// the call that asks the provider for them.
struct ServiceConstructor {
    // One service that the constructor asks for: its type, and whether it wants every registration of it.
    struct Parameter {
        TypeId type;
        bool isList = false;

        bool operator==(const Parameter&) const = default;
    };

    std::vector<Parameter> parameters;
    ServiceObject (*invoke)(IServiceProvider& provider) = nullptr;
};

// One registration: an implementation, how it is obtained, how long it lives and what it is bound to. A
// ready instance wins over a factory, and a factory over the constructors. The container refuses one without
// an implementation type, which is the key of its registrations.
struct ServiceDescriptor {
    TypeId implementationType;
    ServiceLifetime lifetime = ServiceLifetime::Singleton;
    std::vector<ServiceBinding> bindings{};
    ServiceObject implementationInstance{};
    engine::Function<ServiceObject(IServiceProvider&)> implementationFactory{};
    std::vector<ServiceConstructor> constructors{};

    bool EqualsTo(const ServiceDescriptor& other) const;
    // Throws for a registration that is contradictory or useless. The container does not call it.
    void Validate() const;
};

namespace detail {

// How one constructor parameter of type P is described to the container and fetched from the provider.
template <class P>
struct Argument;

template <class T>
struct Argument<ServiceRef<T>> {
    static ServiceConstructor::Parameter Describe() { return {TypeId::Of<T>(), false}; }
    static ServiceRef<T> Resolve(IServiceProvider& provider) { return provider.GetService<T>(); }
};

template <class T>
struct Argument<ServiceList<T>> {
    static ServiceConstructor::Parameter Describe() { return {TypeId::Of<T>(), true}; }
    static ServiceList<T> Resolve(IServiceProvider& provider) { return provider.GetServices<T>(); }
};

template <class T, class... P>
ServiceConstructor DescribeConstructor(Parameters<P...>) {
    return {{Argument<P>::Describe()...}, []([[maybe_unused]] IServiceProvider& provider) {
                // The braces resolve the arguments from left to right.
                std::tuple<P...> arguments{Argument<P>::Resolve(provider)...};
                return ServiceObject(ServiceRef<T>(std::make_shared<T>(std::get<P>(arguments)...)));
            }};
}

template <class T, class... ParameterLists>
std::vector<ServiceConstructor> DescribeConstructors(Inject<ParameterLists...>) {
    return {DescribeConstructor<T>(ParameterLists())...};
}

template <class T>
std::vector<ServiceConstructor> ConstructorsOf() {
    if constexpr (requires { typename T::Constructors; }) {
        return DescribeConstructors<T>(typename T::Constructors());
    } else if constexpr (std::is_default_constructible_v<T>) {
        return {DescribeConstructor<T>(Parameters<>())};
    } else {
        return {};
    }
}

}  // namespace detail
}  // namespace framework
