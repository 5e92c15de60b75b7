#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/owner.h"
#include "framework/disposable.h"
#include "framework/type_id.h"

namespace framework {

// A Ref to a service that also keeps the service alive, unless the scene owns it. Store it as a plain Ref
// unless the service is transient.
template <class T>
class ServiceRef : public engine::Ref<T> {
public:
    ServiceRef() = default;
    ServiceRef(T& sceneService) : engine::Ref<T>(sceneService) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    ServiceRef(std::shared_ptr<U> service) : engine::Ref<T>(service.get()), holder(std::move(service)) {}

    template <class U>
        requires std::is_convertible_v<U*, T*>
    ServiceRef(const ServiceRef<U>& other) : engine::Ref<T>(other), holder(other.holder) {}

private:
    template <class>
    friend class ServiceRef;

    std::shared_ptr<const void> holder;
};

template <class T>
using ServiceList = std::vector<ServiceRef<T>>;

// A ServiceRef of any type, or nothing. It gives the reference back only as the type that it was made with.
class ServiceObject {
public:
    ServiceObject() = default;

    template <class T>
    explicit ServiceObject(const ServiceRef<T>& service)
        : type(TypeId::Of<T>()),
          reference(std::make_shared<ServiceRef<T>>(service)),
          owner(dynamic_cast<engine::Owner*>(service.Get())) {
        if constexpr (Disposable<T>) {
            dispose = [](const void* reference) {
                if (T* object = static_cast<const ServiceRef<T>*>(reference)->Get()) {
                    object->Dispose();
                }
            };
        }
    }

    explicit operator bool() const { return static_cast<bool>(owner); }
    engine::Owner* GetOwner() const { return owner.Get(); }
    bool operator==(const ServiceObject& other) const { return owner == other.owner; }

    // Whether the type that it was made with has a Dispose() operation; Dispose does nothing otherwise, nor
    // once the service is gone.
    bool IsDisposable() const { return dispose != nullptr; }
    void Dispose() const {
        if (dispose) {
            dispose(reference.get());
        }
    }

    // T may be incomplete. Throws std::logic_error for another type.
    template <class T>
    ServiceRef<T> As() const {
        if (!reference) {
            return {};
        }
        RequireType(TypeId::Of<T>());
        return *static_cast<const ServiceRef<T>*>(reference.get());
    }

private:
    void RequireType(TypeId wanted) const;

    std::optional<TypeId> type;
    std::shared_ptr<const void> reference;
    engine::Ref<engine::Owner> owner;
    void (*dispose)(const void* reference) = nullptr;
};

// Something that services can be asked of: the container, one of its scopes, or a cache in front of them.
class IServiceProvider {
public:
    virtual ~IServiceProvider() = default;

    // The latest registration bound to the type, or nothing.
    virtual ServiceObject Resolve(TypeId type) = 0;
    // Every one, oldest first.
    virtual std::vector<ServiceObject> ResolveAll(TypeId type) = 0;

    template <class T>
    ServiceRef<T> GetService() {
        return Resolve(TypeId::Of<T>()).template As<T>();
    }

    template <class T>
    ServiceList<T> GetServices() {
        ServiceList<T> services;
        for (const ServiceObject& service : ResolveAll(TypeId::Of<T>())) {
            services.push_back(service.As<T>());
        }
        return services;
    }

    // These two throw std::logic_error where the others find nothing.
    template <class T>
    ServiceRef<T> GetRequiredService() {
        ServiceRef<T> service = GetService<T>();
        RequireFound(static_cast<bool>(service), TypeId::Of<T>());
        return service;
    }

    template <class T>
    ServiceList<T> GetRequiredServices() {
        ServiceList<T> services = GetServices<T>();
        RequireFound(!services.empty(), TypeId::Of<T>());
        return services;
    }

private:
    static void RequireFound(bool isFound, TypeId type);
};

}  // namespace framework
