#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/owner.h"
#include "engine/core/schema_fwd.h"
#include "engine/storage/preference_key.h"
#include "framework/contracts/analytics.h"
#include "sdk/analytics/install_tracking.h"

namespace sdk::analytics {

// The attribution service's token for one of the game's events.
struct EventTokenStruct {
    std::string eventName;
    std::string eventToken;

    static void Describe(engine::Schema<EventTokenStruct>& schema);
};

// Read from settings/nx_attribution_settings. Only events with a token reach the attribution service.
struct NxAttributionSettings {
    std::string appToken;
    bool isDesignedForFamilies = false;
    std::vector<EventTokenStruct> eventTokenList;

    static void Describe(engine::Schema<NxAttributionSettings>& schema);
    static const std::string& AppToken();
    static bool IsDesignedForFamilies();
    // Built from the list at its first use; the first entry of a name wins.
    static const std::map<std::string, std::string, std::less<>>& EventTokens();
};

// The attribution service's manager: its start, its token events, ad revenue and its device id. It is a
// consent receiver, and consent must be given before it starts.
namespace NxAttributionManager {
inline constexpr auto InstallTrackingConversionDataEventName = "af_conversion_data";
inline constexpr engine::PreferenceKey ConversionDataSaveKey = engine::StoredFlag("conversionDataSaveKey");
inline constexpr engine::PreferenceKey AttributionIdKey = engine::StoredText("attributionIdKey");

engine::Event<bool>& OnAttributionInit();
void SetUserConsent(bool isConsentAvailable);
// Only the first call does anything. Without consent given, logs an error and quits the application.
void Initialize(const NxAttributionSettings& settings, const std::string& deviceId);
// With the authored settings and the device's id; the game starts the manager through its bridge instead.
void Initialize();
void LogRichEvent(const std::string& eventName, const framework::EventParameters& parameters);
void LogEvent(const std::string& eventName, const std::optional<std::string>& value);
std::optional<std::string> GetEventTokenByEventName(const std::string& eventName);
void TrackAdRevenue(const std::string& eventName, const framework::ConversionParameters& parameters);
std::string GetAttributionUID();
void FetchUserData();
void SendInstallTrackingData(framework::EventParameters& conversionData);
void SetAttributionIdToCloudAnalytics();
}  // namespace NxAttributionManager

// The analytics layer's bridge to the attribution service. It reports its start inside Initialize.
class AttributionAnalyticsServiceImplementor final : public engine::Owner,
                                                     public framework::IAnalyticsService {
public:
    explicit AttributionAnalyticsServiceImplementor(const NxAttributionSettings& settings)
        : attributionSettings(settings) {}

    bool IsAsyncWorkAvailable() const override { return true; }
    void SetDeviceId(const std::string& id) override { deviceId = id; }
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool isConsentAvailable) override;
    void Initialize() override;
    void SendEvent(const std::string& eventName, const framework::EventParameters& parameters) override;
    void SendConversionEvent(const std::string& eventName,
                             const framework::ConversionParameters& parameters) override;
    void SendImpressionEvent(const framework::ImpressionEvent& impression) override;
    void SetUserProperty(const std::string&, const std::string&) override {}
    std::string GetAttributionUID() const;

private:
    void OnAttributionInitialized(bool result);

    std::string deviceId;
    const NxAttributionSettings& attributionSettings;
};

}  // namespace sdk::analytics
