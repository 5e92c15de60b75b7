/*
 * Puts a cache in front of the engine's one service container. The named accessors share one
 * helper, which asks the cache by interface type, and the cache turns to the container only for
 * types it has not found yet. Services::Container hands out the container itself, so lookups made
 * through it bypass the cache.
 */
#include "framework/services.h"

#include "engine/core/global.h"

namespace framework {
namespace {

// The cache keeps the owning ServiceRef; callers get a Ref, which cannot dangle, and hold no share of it.
template <class T>
engine::Ref<T> Cached() {
    return engine::Global<ServiceCache>().GetService<T>();  // NOLINT(cppcoreguidelines-slicing)
}

}  // namespace

ServiceObject ServiceCache::Resolve(TypeId type) {
    if (const auto cached = found.find(type); cached != found.end()) {
        return cached->second;
    }
    ServiceObject service = Services::Container().Resolve(type);
    // An empty result is not stored. A lookup made before the service is bound therefore reaches
    // the container again next time and can succeed then, whereas a stored hit hides any later
    // rebinding of the type.
    if (service) {
        found.emplace(type, service);
    }
    return service;
}

// Lists are passed straight through, so they show the container as it is now, even where Resolve
// still answers from `found`.
std::vector<ServiceObject> ServiceCache::ResolveAll(TypeId type) {
    return Services::Container().ResolveAll(type);
}

IServiceContainer& Services::Container() {
    return engine::Global<ServiceContainer>();
}

engine::Ref<IAdvertisingManager> Services::AdvertisingManager() {
    return Cached<IAdvertisingManager>();
}

engine::Ref<IAbTestService> Services::AbTestService() {
    return Cached<IAbTestService>();
}

engine::Ref<IStatisticsManager> Services::StatisticsManager() {
    return Cached<IStatisticsManager>();
}

engine::Ref<IAtTrackingManager> Services::AtTrackingManager() {
    return Cached<IAtTrackingManager>();
}

engine::Ref<IAnalyticsManager> Services::AnalyticsManager() {
    return Cached<IAnalyticsManager>();
}

engine::Ref<IAnalyticsProcessor> Services::AnalyticsProcessor() {
    return Cached<IAnalyticsProcessor>();
}

engine::Ref<INotificationManager> Services::NotificationManager() {
    return Cached<INotificationManager>();
}

engine::Ref<IPrivacyManager> Services::PrivacyManager() {
    return Cached<IPrivacyManager>();
}

engine::Ref<ISystemPopupService> Services::SystemPopupService() {
    return Cached<ISystemPopupService>();
}

engine::Ref<IEventsSamplingService> Services::EventsSamplingService() {
    return Cached<IEventsSamplingService>();
}

}  // namespace framework
