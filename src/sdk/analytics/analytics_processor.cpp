/*
 * Starts the analytics bridges and passes each call on to those that are available.
 * InitializeService takes the bridges from the settings and calls Initialize, which gives each its
 * device id and hands them to the base class; OnAvailableServicesChanged keeps the list of
 * available ones, keyed by concrete class. A call without a type walks that list, a typed call
 * goes through TypedTarget, and both ask IsEventSendingAvailable first, so a blocked name is
 * dropped without a message.
 */
#include "sdk/analytics/analytics_processor.h"

#include <algorithm>

#include "engine/core/text.h"
#include "framework/container/service_container.h"
#include "framework/custom_debug.h"
#include "framework/services.h"
#include "framework/type_id.h"
#include "platform/advertising_identifier.h"
#include "sdk/analytics/analytics_manager.h"
#include "sdk/analytics/common_events.h"

namespace sdk::analytics {
namespace {

// Applied to a reference to a polymorphic object, typeid gives the concrete class, so bridges are
// told apart by class and not by the shared interface.
std::type_index TypeOf(const framework::IAnalyticsService& bridge) {
    return typeid(bridge);
}

}  // namespace

void AnalyticsProcessor::Initialize(
    const std::vector<std::shared_ptr<framework::IAnalyticsService>>& analyticsServices) {
    std::string deviceId;
    platform::DeviceInfo::RequestDeviceId([&](const std::string& id) { deviceId = id; });
    std::vector<Bridge> bridges;
    for (const auto& bridge : analyticsServices) {
        // Called for its side effect: the recorded name lets the manager match typed records
        // stored by an earlier run. A record whose class is still unknown when it is sent on is
        // dropped.
        AnalyticsManager::TypeName(TypeOf(*bridge));
        // Set before the base class gets the bridges, so that each has its id by then.
        bridge->SetDeviceId(deviceId);
        bridges.push_back(bridge);
    }
    ServicesInitializer::Initialize(bridges);
}

framework::IAnalyticsService* AnalyticsProcessor::FindService(std::type_index type) const {
    const auto found = std::ranges::find(availableAnalyticsServices, type,
                                         &decltype(availableAnalyticsServices)::value_type::first);
    if (found == availableAnalyticsServices.end()) {
        framework::CustomDebug::LogWarningFormat("Service with type {0} is empty",
                                                 framework::TypeNameHelper::GetTypeDisplayName(type));
        return nullptr;
    }
    return found->second.get();
}

void AnalyticsProcessor::OnAvailableServicesChanged(CollectionChange change, const Bridge& service) {
    const auto bridge = std::dynamic_pointer_cast<framework::IAnalyticsService>(service);
    if (!bridge) {
        return;
    }
    const std::type_index type = TypeOf(*bridge);
    // Erasing first covers both cases: a removal ends here, and an addition replaces an earlier
    // bridge of the same class, so the list holds at most one entry per class.
    std::erase_if(availableAnalyticsServices, [&](const auto& entry) { return entry.first == type; });
    if (change == CollectionChange::Add) {
        availableAnalyticsServices.emplace_back(type, bridge);
    }
}

// The status is not looked at: the tracker starts whatever outcome is passed in.
void AnalyticsProcessor::AfterInitializationCallback(framework::InitializationStatus) {
    CommonGameAnalyticsTracker::Initialize();
}

bool AnalyticsProcessor::IsEventSendingAvailable(std::type_index type, const std::string& eventName) {
    // The sampling service is looked up until it is found and then kept. While there is none,
    // every name passes.
    if (!eventsSamplingService) {
        eventsSamplingService = framework::Services::EventsSamplingService();
        if (!eventsSamplingService) {
            return true;
        }
    }
    const std::string moduleName = framework::TypeNameHelper::GetTypeDisplayName(type);
    if (!eventsSamplingService->IsBlockingEventsEnabledForModule(moduleName)) {
        return true;
    }
    // Names must match exactly: with "level_start" blocked, the count is 1 for it and the answer
    // false, while "level_end" counts 0 and passes.
    return std::ranges::count(eventsSamplingService->FindBlockedEventsListForModule(moduleName), eventName) ==
           0;
}

framework::IAnalyticsService* AnalyticsProcessor::TypedTarget(std::type_index type,
                                                              const std::string& eventName,
                                                              const char* whatFailed) {
    // The block is tested before the bridge is looked up, so a blocked name returns null with no
    // error, even when the bridge is missing.
    if (!IsEventSendingAvailable(type, eventName)) {
        return nullptr;
    }
    const auto found = std::ranges::find(availableAnalyticsServices, type,
                                         &decltype(availableAnalyticsServices)::value_type::first);
    if (found == availableAnalyticsServices.end()) {
        if (framework::CustomDebug::Enable()) {
            framework::CustomDebug::LogError(
                engine::Format(whatFailed, framework::TypeNameHelper::GetTypeDisplayName(type)) +
                "Service is not available");
        }
        return nullptr;
    }
    return found->second.get();
}

void AnalyticsProcessor::SendEvent(const std::string& eventName,
                                   const framework::EventParameters& parameters) {
    // Walking a copy keeps the loop valid if a bridge's call leads to a change of the list. The
    // copied shared pointers also keep each bridge alive until the loop ends.
    for (const auto& [type, bridge] : std::vector(availableAnalyticsServices)) {
        if (IsEventSendingAvailable(type, eventName)) {
            bridge->SendEvent(eventName, parameters);
        }
    }
}

void AnalyticsProcessor::SendEvent(std::type_index type, const std::string& eventName,
                                   const framework::EventParameters& parameters) {
    if (framework::IAnalyticsService* bridge =
            TypedTarget(type, eventName, "Can't send event to service with type {0}. ")) {
        bridge->SendEvent(eventName, parameters);
    }
}

void AnalyticsProcessor::SendConversionEvent(const std::string& eventName,
                                             const framework::ConversionParameters& parameters) {
    for (const auto& [type, bridge] : std::vector(availableAnalyticsServices)) {
        if (IsEventSendingAvailable(type, eventName)) {
            bridge->SendConversionEvent(eventName, parameters);
        }
    }
}

void AnalyticsProcessor::SendConversionEvent(std::type_index type, const std::string& eventName,
                                             const framework::ConversionParameters& parameters) {
    if (framework::IAnalyticsService* bridge =
            TypedTarget(type, eventName, "Can't send conversion event to service with type {0}. ")) {
        bridge->SendConversionEvent(eventName, parameters);
    }
}

void AnalyticsProcessor::SendImpressionEvent(const framework::ImpressionEvent& impression) {
    for (const auto& [type, bridge] : std::vector(availableAnalyticsServices)) {
        if (IsEventSendingAvailable(type, impression.eventName)) {
            bridge->SendImpressionEvent(impression);
        }
    }
}

void AnalyticsProcessor::SendImpressionEvent(std::type_index type,
                                             const framework::ImpressionEvent& impression) {
    if (framework::IAnalyticsService* bridge = TypedTarget(
            type, impression.eventName, "Can't send impression event to service with type {0}. ")) {
        bridge->SendImpressionEvent(impression);
    }
}

// Property names go through the same block list as event names, so blocking a name stops both.
void AnalyticsProcessor::SetUserProperty(const std::string& propertyName, const std::string& propertyValue) {
    for (const auto& [type, bridge] : std::vector(availableAnalyticsServices)) {
        if (IsEventSendingAvailable(type, propertyName)) {
            bridge->SetUserProperty(propertyName, propertyValue);
        }
    }
}

void AnalyticsProcessor::SetUserProperty(std::type_index type, const std::string& propertyName,
                                         const std::string& propertyValue) {
    if (framework::IAnalyticsService* bridge =
            TypedTarget(type, propertyName, "Can't set property in service with type {0}. ")) {
        bridge->SetUserProperty(propertyName, propertyValue);
    }
}

void AnalyticsProcessor::InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                                           OnError onError) {
    const auto settings = container.GetService<AnalyticsManagerSettings>();
    if (!settings) {
        onError(*this, framework::InitializationStatus::Failed);
        return;
    }
    // The flag is shared because the handler outlives this method. In the handler, std::exchange
    // returns the old value: false for the first status, which is answered, and true for later
    // ones, which are ignored.
    auto handled = std::make_shared<bool>(false);
    // Subscribed before Initialize is called, so that a status reported from inside that call is
    // not missed.
    OnInitialized.Add(this, [this, handled, onComplete, onError](framework::InitializationStatus status) {
        if (std::exchange(*handled, true)) {
            return;
        }
        // A Warning goes to onError like a failure, with its status passed on; other statuses
        // count as complete.
        if (status == framework::InitializationStatus::Warning ||
            status == framework::InitializationStatus::Failed) {
            onError(*this, status);
        } else {
            onComplete();
        }
    });
    Initialize(settings->services);
}

}  // namespace sdk::analytics
