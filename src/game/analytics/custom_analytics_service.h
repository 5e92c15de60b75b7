#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/owner.h"
#include "framework/container/service_provider.h"
#include "framework/startup/initializable_service.h"
#include "game/analytics/data_object.h"

namespace game::analytics {

class BaseEventsContainer;
class IDataCollectorService;

// An event sent without an id.
// clang-format off
struct LostEventException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// The one entry for the game's own analytics events.
class ICustomAnalyticsService {
public:
    virtual ~ICustomAnalyticsService() = default;
    // Only registered ids are sent; the user properties are refreshed after every call. Throws
    // LostEventException for an empty id. The event containers make that check, and there are none when no
    // data collector was found at start: then nothing is sent and an empty id passes unnoticed.
    virtual void SendEvent(const std::string& eventId, const DataObject& dataObject = {}) = 0;
};

// Hands the game's events and user properties to the cloud analytics bridge alone.
class ICustomAnalyticsProcessor {
public:
    virtual ~ICustomAnalyticsProcessor() = default;
    virtual void ProcessEvent(const std::string& eventName, const DataObject& parameters) = 0;
    virtual void ProcessUserProperty(const DataObject& parameters) = 0;
};

// The game's ICustomAnalyticsProcessor, made by the start-up queue and kept by the service container.
class CustomAnalyticsProcessor final : public engine::Owner, public ICustomAnalyticsProcessor {
public:
    static constexpr framework::InitQueueService<ICustomAnalyticsProcessor> InitQueue{3007};

    void ProcessEvent(const std::string& eventName, const DataObject& parameters) override;
    void ProcessUserProperty(const DataObject& parameters) override;
};

// The game's ICustomAnalyticsService, made by the start-up queue and kept by the service container.
class CustomAnalyticsService final : public engine::Owner,
                                     public ICustomAnalyticsService,
                                     public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<ICustomAnalyticsService> InitQueue{3008};

    CustomAnalyticsService();
    ~CustomAnalyticsService() override;

    void SendEvent(const std::string& eventId, const DataObject& dataObject = {}) override;
    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

private:
    framework::ServiceRef<ICustomAnalyticsProcessor> analyticsProcessor;
    framework::ServiceRef<IDataCollectorService> dataCollectorService;
    std::vector<std::unique_ptr<BaseEventsContainer>> eventsContainers;
};

// Sends one of the game's events through the analytics service when it runs. The game works without it, so
// before the service has started, and in a run that has none, the event is dropped.
void SendAnalyticsEvent(const std::string& eventId, const DataObject& data = {});

}  // namespace game::analytics
