#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/owner.h"
#include "framework/contracts/analytics.h"
#include "framework/startup/initializable_service.h"
#include "framework/startup/services_initializer.h"

namespace sdk::analytics {

// The bridges to start, in start order. The game registers one in the container before the processor
// starts; it is an Owner only so that the container can hold it.
struct AnalyticsManagerSettings final : engine::Owner {
    std::vector<std::shared_ptr<framework::IAnalyticsService>> services;
};

// Starts the configured bridges and routes each call to those that started, or to the one named, unless
// the sampling service blocks that event for that bridge.
class AnalyticsProcessor final : public engine::Owner,
                                 public framework::ServicesInitializer,
                                 public framework::IAnalyticsProcessor,
                                 public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<framework::IAnalyticsProcessor> InitQueue{1};

    void Initialize(
        const std::vector<std::shared_ptr<framework::IAnalyticsService>>& analyticsServices) override;
    framework::IAnalyticsService* FindService(std::type_index type) const override;

    using framework::IAnalyticsProcessor::SendConversionEvent;
    using framework::IAnalyticsProcessor::SendEvent;
    using framework::IAnalyticsProcessor::SendImpressionEvent;
    using framework::IAnalyticsProcessor::SetUserProperty;

    void SendEvent(const std::string& eventName, const framework::EventParameters& parameters) override;
    void SendEvent(std::type_index type, const std::string& eventName,
                   const framework::EventParameters& parameters) override;
    void SendConversionEvent(const std::string& eventName,
                             const framework::ConversionParameters& parameters) override;
    void SendConversionEvent(std::type_index type, const std::string& eventName,
                             const framework::ConversionParameters& parameters) override;
    void SendImpressionEvent(const framework::ImpressionEvent& impression) override;
    void SendImpressionEvent(std::type_index type, const framework::ImpressionEvent& impression) override;
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override;
    void SetUserProperty(std::type_index type, const std::string& propertyName,
                         const std::string& propertyValue) override;

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

private:
    void OnAvailableServicesChanged(CollectionChange change, const Bridge& service) override;
    // Starts the kit's session and retention events.
    void AfterInitializationCallback(framework::InitializationStatus status) override;
    bool IsEventSendingAvailable(std::type_index type, const std::string& eventName);
    // Null, with an error line, when no bridge of that class started.
    framework::IAnalyticsService* TypedTarget(std::type_index type, const std::string& eventName,
                                              const char* whatFailed);

    // In the order they became available.
    std::vector<std::pair<std::type_index, std::shared_ptr<framework::IAnalyticsService>>>
        availableAnalyticsServices;
    engine::Ref<framework::IEventsSamplingService> eventsSamplingService;
};

}  // namespace sdk::analytics
