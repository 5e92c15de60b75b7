#pragma once

#include <map>
#include <memory>

#include "framework/container/service_container.h"

namespace framework {

class IAbTestService;
class IAdvertisingManager;
class IAnalyticsManager;
class IAnalyticsProcessor;
class IAtTrackingManager;
class IEventsSamplingService;
class INotificationManager;
class IPrivacyManager;
class IStatisticsManager;
class ISystemPopupService;

template <class T>
class EngineFluentDescriptor;

// Stands in front of the container and keeps, for good, the first service found for each type.
class ServiceCache : public IServiceProvider {
public:
    ServiceObject Resolve(TypeId type) override;
    std::vector<ServiceObject> ResolveAll(TypeId type) override;

private:
    std::map<TypeId, ServiceObject> found;
};

// The way to the engine's one service container. A service that is not bound yet is an empty reference.
class Services {
public:
    static IServiceContainer& Container();

    template <class T>
    static ServiceRef<T> GetService() {
        return Container().GetService<T>();
    }

    template <class T>
    static ServiceRef<T> GetRequiredService() {
        return Container().GetRequiredService<T>();
    }

    // Bound, but not yet applied.
    template <class Interface, class Service>
    static ServiceFluentDescriptor<Service> CreateService(const ServiceRef<Service>& instance = {}) {
        return Container().CreateService<Service>().template BindTo<Interface>().SetImplementationInstance(
            instance);
    }

    template <class Interface, class Service>
    static void CreateServiceScoped() {
        CreateService<Interface, Service>().AsScoped();
    }

    template <class Interface, class Service>
    static void CreateServiceSingleton() {
        CreateService<Interface, Service>().AsSingleton();
    }

    // Registers nothing when the instance is not a Service.
    template <class Interface, class Service, class Given>
    static void CreateServiceSingleton(const std::shared_ptr<Given>& instance) {
        if (const auto service = std::dynamic_pointer_cast<Service>(instance)) {
            CreateService<Interface, Service>(service).AsSingleton();
        }
    }

    // These two need framework/container/engine_fluent_descriptor.h.
    template <class T>
    static EngineFluentDescriptor<T> CreateEngineService() {
        return EngineFluentDescriptor<T>(Container());
    }

    template <class Interface, class Service>
    static EngineFluentDescriptor<Service> CreateEngineService(const ServiceRef<Service>& instance) {
        EngineFluentDescriptor<Service> descriptor(Container());
        descriptor.SetInstantiateOnDemand(false).SetUseInstance().SetImplementationInstance(instance);
        descriptor.template BindTo<Interface>();
        return descriptor;
    }

    // The kit's own services, declared in framework/contracts.
    static engine::Ref<IAdvertisingManager> AdvertisingManager();
    static engine::Ref<IAbTestService> AbTestService();
    static engine::Ref<IStatisticsManager> StatisticsManager();
    static engine::Ref<IAtTrackingManager> AtTrackingManager();
    static engine::Ref<IAnalyticsManager> AnalyticsManager();
    static engine::Ref<IAnalyticsProcessor> AnalyticsProcessor();
    static engine::Ref<INotificationManager> NotificationManager();
    static engine::Ref<IPrivacyManager> PrivacyManager();
    static engine::Ref<ISystemPopupService> SystemPopupService();
    static engine::Ref<IEventsSamplingService> EventsSamplingService();
};

}  // namespace framework
