#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/owner.h"
#include "engine/storage/preference_key.h"
#include "framework/contracts/analytics.h"
#include "framework/startup/initializable_service.h"

namespace sdk::ab_tests {

// Drops chosen events of an analytics module for a share of the players, drawn once for each player and
// module and kept under "app.sampling.new".
class EventsSamplingService final : public engine::Owner,
                                    public framework::IEventsSamplingService,
                                    public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<framework::IEventsSamplingService> InitQueue{3};
    static constexpr engine::PreferenceKey StorageKey = engine::StoredText("app.sampling.new");

    // False for a module that the sampling data does not name.
    bool IsBlockingEventsEnabledForModule(const std::string& moduleName) const override;
    std::vector<std::string> FindBlockedEventsListForModule(const std::string& moduleName) const override;

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

private:
    // One module's dropped events, and whether this player was drawn for its sampling.
    struct ModuleDatum {
        std::vector<std::string> eventSamplingData;
        std::optional<bool> isEventSamplingEnabled;  // Absent until drawn.
    };
    // What is kept between runs, under StorageKey.
    struct Storage {
        bool isEventSamplingMigrated = false;
        std::map<std::string, ModuleDatum> dataPerModule;
    };

    void LoadStorage();
    void SaveStorage() const;

    framework::IEventLogger* eventLogger = nullptr;
    Storage storage;
    std::map<std::string, bool> blocking;
    std::map<std::string, std::vector<std::string>> dropLists;
};

}  // namespace sdk::ab_tests
