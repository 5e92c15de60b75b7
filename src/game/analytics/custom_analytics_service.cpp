/*
 * Takes an event id with raw parameters, lets the container that knows the id build the final
 * ones, and passes these on as texts to the cloud analytics. SendEvent counts the event in the
 * data collector first, then sends it, then sends the user properties again. The containers are
 * filled in InitializeService, so an event sent before that matches nothing.
 */
#include "game/analytics/custom_analytics_service.h"

#include "engine/core/text.h"
#include "framework/container/service_container.h"
#include "framework/contracts/analytics.h"
#include "framework/services.h"
#include "game/analytics/data_collector_service.h"
#include "game/analytics/event_records.h"
#include "game/analytics/screen_analytics_helper.h"
#include "game/services/cached_services.h"
#include "game/services/ui/ui_item_manager.h"
#include "sdk/analytics/cloud_analytics.h"

namespace game::analytics {
namespace {

// A value as its text: whole numbers in decimal, fractions in the plain number form.
std::string TextOf(const DataValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return held;
            } else if constexpr (std::is_same_v<T, bool>) {
                // Bool is taken before the number branch, so that true goes out as the word True.
                return held ? "True" : "False";
            } else {
                return engine::ToText(held);
            }
        },
        value);
}

}  // namespace

void CustomAnalyticsProcessor::ProcessEvent(const std::string& eventName, const DataObject& parameters) {
    framework::EventParameters texts;
    for (const auto& [key, value] : parameters) {
        texts[key] = TextOf(value);
    }
    if (const auto manager = framework::Services::GetService<framework::IAnalyticsManager>()) {
        manager->SendEvent(typeid(sdk::analytics::CloudAnalyticsServiceImplementor), eventName, texts);
    }
}

void CustomAnalyticsProcessor::ProcessUserProperty(const DataObject& parameters) {
    const auto manager = framework::Services::GetService<framework::IAnalyticsManager>();
    if (!manager) {
        return;
    }
    for (const auto& [key, value] : parameters) {
        manager->SetUserProperty(typeid(sdk::analytics::CloudAnalyticsServiceImplementor), key,
                                 TextOf(value));
    }
}

void SendAnalyticsEvent(const std::string& eventId, const DataObject& data) {
    if (const auto analyticsService = services::CachedServices::CustomAnalyticsService()) {
        analyticsService->SendEvent(eventId, data);
    }
}

// Every screen and popup that shows is reported, as soon as this service is bound.
CustomAnalyticsService::CustomAnalyticsService() {
    services::UiEvents().OnItemShown.Add(this, &ScreenAnalyticsHelper::SendScreenEvent);
}

// Defined here because the header just forward declares BaseEventsContainer, and unique_ptr needs
// the full type to delete it.
CustomAnalyticsService::~CustomAnalyticsService() = default;

// Must run once: a second call would append another pair of containers, and each registered event
// would then go out twice.
void CustomAnalyticsService::InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                                               OnError) {
    analyticsProcessor = container.GetService<ICustomAnalyticsProcessor>();
    dataCollectorService = container.GetService<IDataCollectorService>();
    // The containers read from the collector, so without one none are made, yet start-up still
    // completes.
    if (dataCollectorService) {
        eventsContainers.push_back(std::make_unique<CommonEventsContainer>(*dataCollectorService));
        eventsContainers.push_back(std::make_unique<TutorialEventsContainer>(*dataCollectorService));
        for (const auto& eventsContainer : eventsContainers) {
            eventsContainer->Register();
        }
    }
    onComplete();
}

void CustomAnalyticsService::SendEvent(const std::string& eventId, const DataObject& dataObject) {
    for (const auto& container : eventsContainers) {
        // The loop doesn't stop at a match, so an id registered in both containers would be
        // counted and sent twice; keep their ids apart.
        if (container->IsEventExists(eventId)) {
            // This refers to the container's own storage, which its next GetData overwrites.
            const DataObject& data = container->GetData(eventId, dataObject);
            // No null check is needed here, since containers are made only when a collector was
            // found.
            dataCollectorService->UpdateEventsCount(eventId, data);
            if (analyticsProcessor) {
                analyticsProcessor->ProcessEvent(eventId, data);
            }
        }
    }
    // Reached for an unregistered id too, and when there are no containers, hence the check of the
    // collector.
    if (analyticsProcessor && dataCollectorService) {
        analyticsProcessor->ProcessUserProperty(UserPropertiesEventData().GetData(*dataCollectorService, {}));
    }
}

}  // namespace game::analytics
