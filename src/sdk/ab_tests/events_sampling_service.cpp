/*
 * Decides for each analytics module whether this player's listed events are blocked, then answers
 * questions from two maps in memory. InitializeService reads the stored draws, refreshes the drop
 * lists from the A/B test data, draws for modules without a decision and saves after each new
 * draw. The A/B service has to be available first, since the lists, the percentages and the group
 * name come from it.
 */
#include "sdk/ab_tests/events_sampling_service.h"

#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "framework/container/service_container.h"
#include "framework/contracts/ab_test_data.h"
#include "framework/contracts/ab_tests.h"
#include "platform/data_state.h"

namespace sdk::ab_tests {

using engine::Json;

bool EventsSamplingService::IsBlockingEventsEnabledForModule(const std::string& moduleName) const {
    const auto found = blocking.find(moduleName);
    return found != blocking.end() && found->second;
}

// Gives the list whether or not the player was drawn, so a caller has to ask
// IsBlockingEventsEnabledForModule as well. An unknown module gives an empty list.
std::vector<std::string> EventsSamplingService::FindBlockedEventsListForModule(
    const std::string& moduleName) const {
    const auto found = dropLists.find(moduleName);
    return found == dropLists.end() ? std::vector<std::string>() : found->second;
}

void EventsSamplingService::LoadStorage() {
    const std::string text = platform::DataStateService::Instance().Get<std::string>(StorageKey, "");
    if (text.empty()) {
        return;
    }
    try {
        const Json json = engine::ParseJson(text, StorageKey);
        storage.isEventSamplingMigrated = json.value("IsEventSamplingMigrated", false);
        // Held in a named variable because value() returns a copy and items() merely refers to it;
        // looping over the temporary directly could read a destroyed object.
        const Json modules = json.value("DataPerModule", Json::object());
        for (const auto& [module, datum] : modules.items()) {
            ModuleDatum& kept = storage.dataPerModule[module];
            kept.eventSamplingData = datum.value("EventSamplingData", std::vector<std::string>());
            // SaveStorage writes null for a module not yet drawn, so just a boolean counts as a
            // decision and null leaves the optional empty.
            if (const auto drawn = datum.find("IsEventSamplingEnabled");
                drawn != datum.end() && drawn->is_boolean()) {
                kept.isEventSamplingEnabled = drawn->get<bool>();
            }
        }
    } catch (const std::exception& error) {
        engine::LogWarning(std::string("The stored event sampling is unreadable and starts afresh: ") +
                           error.what());
        // Drops the modules read before the failure too, so no half-read state is used.
        storage = {};
    }
}

void EventsSamplingService::SaveStorage() const {
    Json modules = Json::object();
    for (const auto& [module, datum] : storage.dataPerModule) {
        modules[module] = {
            {"EventSamplingData", datum.eventSamplingData},
            {"IsEventSamplingEnabled",
             datum.isEventSamplingEnabled ? Json(*datum.isEventSamplingEnabled) : Json(nullptr)}};
    }
    const Json json{{"IsEventSamplingMigrated", storage.isEventSamplingMigrated}, {"DataPerModule", modules}};
    platform::DataStateService::Instance().Set(StorageKey, engine::PrintJson(json), true);
}

void EventsSamplingService::InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                                              OnError onError) {
    const auto analytics = container.GetService<framework::IAnalyticsManager>();
    const auto dataState = container.GetService<platform::IDataStateService>();
    const auto abTests = container.GetService<framework::IAbTestService>();
    if (!analytics || !dataState || !abTests) {
        onError(*this, framework::InitializationStatus::Failed);
        return;
    }
    eventLogger = &*analytics;
    LoadStorage();

    const auto sampling = abTests->GetTestData<framework::ModulesSamplingAbTestData>();
    // The current lists replace the stored ones. A module that is stored but no longer named keeps
    // its draw in storage, yet gets no entry in blocking and so is not blocked.
    for (const auto& [module, data] : sampling->samplingTestDataPerModule) {
        dropLists[module] = data.samplingDropEvents;
        storage.dataPerModule[module].eventSamplingData = data.samplingDropEvents;
    }
    if (abTests->CurrentGroupName() == abTests->GetDefaultGroupName()) {
        SaveStorage();
    }
    for (const auto& [module, data] : sampling->samplingTestDataPerModule) {
        ModuleDatum& datum = storage.dataPerModule[module];
        bool isDrawnNow = false;
        // An empty optional does not equal false, so this concerns a stored refusal; a player
        // already drawn in keeps that result.
        if (datum.isEventSamplingEnabled == false && sampling->isSamplingMigrationAllowed &&
            !storage.isEventSamplingMigrated) {
            storage.isEventSamplingMigrated = true;
            SaveStorage();
            datum.isEventSamplingEnabled.reset();
        }
        if (!datum.isEventSamplingEnabled) {
            // A percent of 0 decides without drawing a number. With 30, a drawn 29 turns blocking
            // on and a drawn 30 leaves it off.
            datum.isEventSamplingEnabled =
                data.samplingDropPercent != 0 && engine::Random().Range(0, 100) < data.samplingDropPercent;
            isDrawnNow = true;
        }
        blocking[module] = *datum.isEventSamplingEnabled;
        if (isDrawnNow) {
            // Sent on a fresh draw that leaves the events on, so later runs that find the stored
            // decision do not repeat it.
            if (!*datum.isEventSamplingEnabled) {
                eventLogger->SendEvent("analytics_join", {{"module_name", module}});
            }
            SaveStorage();
        }
    }
    onComplete();
}

}  // namespace sdk::ab_tests
