#pragma once

#include <string>
#include <vector>

#include "engine/core/schema_fwd.h"
#include "framework/contracts/ab_tests.h"
#include "framework/singletons.h"
#include "framework/util/extended_version.h"

namespace framework {

// Which events one analytics module drops, and for what share of the players.
struct SamplingAbTestData : IAbTestData {
    int samplingDropPercent = 95;
    std::vector<std::string> samplingDropEvents = DefaultDropEvents();

    static void Describe(engine::Schema<SamplingAbTestData>& schema);
    static std::vector<std::string> DefaultDropEvents();
};

// The sampling of each analytics module by its key.
struct ModulesSamplingAbTestData : IAbTestData {
    // A module's key is the display name of its bridge's class; see TypeNameHelper.
    static constexpr auto AttributionModule = "sdk.analytics.AttributionAnalyticsServiceImplementor";
    static constexpr auto InstallTrackingModule = "sdk.analytics.InstallTrackingAnalyticsServiceImplementor";
    static constexpr auto CloudAnalyticsModule = "sdk.analytics.CloudAnalyticsServiceImplementor";

    bool isSamplingMigrationAllowed = false;  // Draws again, once, those not sampled.
    engine::OrderedMap<std::string, SamplingAbTestData> samplingTestDataPerModule;

    ModulesSamplingAbTestData();
    static void Describe(engine::Schema<ModulesSamplingAbTestData>& schema);
};

// Switches that the server may turn off: the whole application, and the start of install tracking.
struct RemoteAvailabilityAbTestData : IAbTestData {
    bool isApplicationEnabled = true;
    bool isInstallTrackingInitializationEnabled = true;  // Of the install-tracking module.

    static void Describe(engine::Schema<RemoteAvailabilityAbTestData>& schema);
};

// Which consent popup is shown: the system's tracking one from the target version on, and our own below it.
class AbTestPopupData : public IAbTestData {
public:
    static void Describe(engine::Schema<AbTestPopupData>& schema);

    std::string AttPopupTargetIosVersion() const { return targetVersion.ToString(); }
    void SetAttPopupTargetIosVersion(const std::string& text) { targetVersion = ToVersion(text); }
    Version CurrentIosVersion() const { return {{1, 0}}; }
    bool IsShowGdprPopup() const { return CurrentIosVersion() < targetVersion; }
    bool IsShowAttPopup() const { return !IsShowGdprPopup(); }

private:
    Version targetVersion{{14, 5}};
};

// The record classes that the A/B test service always keeps, by their registered names.
struct RequiredAbDataStorage : ScriptableSingleton<RequiredAbDataStorage> {
    std::vector<std::string> requiredAbDataClasses;

    static void Describe(engine::Schema<RequiredAbDataStorage>& schema);

    void AddTestData(const std::string& className);
    void RemoveTestData(const std::string& className);
    // Null for a name that is not registered.
    std::vector<const engine::Kind*> GetAllTestDataTypes() const;
    static std::shared_ptr<IAbTestData> CreateTestData(const engine::Kind& type);
};

}  // namespace framework
