#pragma once

#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/core/owner.h"
#include "engine/core/schema_fwd.h"
#include "framework/contracts/analytics.h"
#include "framework/singletons.h"
#include "framework/startup/initializable_service.h"

// The install-tracking service's bridge. The game does not configure it; the attribution manager only asks
// its manager for the conversion data and the user id.
namespace platform {
class IAdvertisingIdentifier;
}

namespace sdk::analytics {

// What the install-tracking plug-in is started with.
struct InstallTrackingSettings {
    std::string applicationIdentifier;
    std::string developerKey;
    bool isDebugEnabled = false;

    InstallTrackingSettings() = default;
    // Without a debug value, the kit's debug switch (off in this build).
    InstallTrackingSettings(std::string appId, std::string devKey,
                            std::optional<bool> isDebug = std::nullopt);
};

// The application's keys with the install-tracking service, read from content.
struct NxInstallTrackingSettings : framework::ScriptableSingleton<NxInstallTrackingSettings> {
    std::string appID;
    std::string devKey;
    bool isDesignedForFamilies = false;

    static void Describe(engine::Schema<NxInstallTrackingSettings>& schema);
    static const std::string& AppID();
    static const std::string& DevKey();
    static bool IsDesignedForFamilies();
    static InstallTrackingSettings GetInstallTrackingSettings(std::optional<bool> isDebug = std::nullopt);
};

// The service's standard event and parameter names; only LogEvent uses one, the first parameter.
namespace NxInstallTrackingEvents {
inline constexpr auto LEVEL_ACHIEVED = "af_level_achieved";
inline constexpr auto TUTORIAL_COMPLETION = "af_tutorial_completion";
inline constexpr auto ADD_TO_WISH_LIST = "af_add_to_wishlist";
inline constexpr auto REGSITRATION_METHOD = "af_registration_method";
inline constexpr auto LATITUDE = "af_lat";
inline constexpr auto LONGTITUDE = "af_long";
inline constexpr auto PARAM_1 = "af_param_1";
inline constexpr auto PARAM_2 = "af_param_2";
inline constexpr auto PARAM_3 = "af_param_3";
inline constexpr auto PARAM_4 = "af_param_4";
inline constexpr auto PARAM_5 = "af_param_5";
inline constexpr auto PARAM_6 = "af_param_6";
inline constexpr auto PARAM_7 = "af_param_7";
inline constexpr auto PARAM_8 = "af_param_8";
inline constexpr auto PARAM_9 = "af_param_9";
inline constexpr auto PARAM_10 = "af_param_10";
}  // namespace NxInstallTrackingEvents

// The calls into the install-tracking plug-in, and what its answers left behind: whether it started, the
// consent and the conversion data. Its state lives in the engine, so it dies with it.
class NxInstallTrackingManager {
public:
    static constexpr auto METHOD_INIT = "NxInstallTrackingInit";
    static constexpr auto METHOD_SET_CONSENT = "NxInstallTrackingSetUserConsent";
    static constexpr auto METHOD_LOG_RICH_EVENT = "NxInstallTrackingLogRichEvent";
    static constexpr auto METHOD_GET_USER_ID = "NxInstallTrackingGetUserID";
    static constexpr auto METHOD_TRACK_CROSS_PROMO_CLICK = "NxInstallTrackingTrackCrossPromoClick";
    static constexpr auto METHOD_TRACK_CROSS_PROMO_SHOW = "NxInstallTrackingTrackCrossPromoShow";
    static constexpr auto METHOD_GET_CONVERSION_DATA = "NxInstallTrackingGetConversionData";
    static constexpr auto METHOD_SET_CUSTOMER_USER_ID = "NxInstallTrackingSetCustomerUserId";
    static constexpr auto DefaultCampaignName = "CommonxPromo";

    enum class InitializationStatus { None = 0, Success = 1, Failed = 2, Warning = 3, Skipped = 4 };

    static engine::Event<InitializationStatus>& OnInstallTrackingInit();
    static engine::Event<>& OnConversionDataReceived();

    // A consent receiver: the answer only marks consent as given; the plug-in is always told yes.
    static void SetUserConsent(bool value);
    static bool IsConsentSpecified();
    // The last answer, for the consent flow's tests.
    static bool IsConsentAllowed();
    static bool IsInitializationStarted();
    static bool IsEnabled();

    // Only the first call does anything.
    static void Initialize(const InstallTrackingSettings& settings, const std::string& deviceId);
    static void Initialize(std::optional<bool> isDebug = std::nullopt);
    static void LogRichEvent(const std::string& eventName, const framework::EventParameters* parameters);
    static void LogEvent(const std::string& eventName, const std::optional<std::string>& value);
    static std::string GetInstallTrackingUID();
    // The kept map, filled from the plug-in's first answer that is not empty; the same map each time.
    static framework::EventParameters& GetConversionData();
    static std::string GetCampaignName();
    static void SetCustomerUserId(const std::string& customerUserId);

    // The service's web endpoints for cross-promotion requests (base addresses, from the host settings;
    // empty, as shipped, means there is no such server and every request answers false).
    static std::string ImpressionEndpoint();
    static std::string ClickEndpoint();
    // A GET of "/" and the store id on the endpoint, every parameter as a query pair, all percent-encoded.
    // The callback hears, on the main thread a step later or more, whether the answer had status 200.
    static void TrackCrossPromoImpression(const std::string& appId,
                                          const framework::EventParameters& parameters,
                                          engine::Action<bool> callback = {});
    static void TrackCrossPromoClick(const std::string& appId, const framework::EventParameters& parameters,
                                     engine::Action<bool> callback = {});
    // Base address, "/", store id, "?" and the key=value pairs joined by "&", each part percent-encoded.
    static std::string BuildCrossPromoUrl(const std::string& baseAddress, const std::string& storeId,
                                          const framework::EventParameters& parameters);

    // The plug-in's two callbacks.
    static void OnTrackingStarted(int result, const std::string& errorDescription);
    static void OnGetConversionData(const std::string& conversionDataJson);

    // For tests: back to not started.
    static void Reset();
};

// The analytics layer's bridge to the install-tracking service. It passes on plain events and ad impressions;
// conversion events and user properties are not the service's.
class InstallTrackingAnalyticsServiceImplementor final : public engine::Owner,
                                                         public framework::IAnalyticsService {
public:
    explicit InstallTrackingAnalyticsServiceImplementor(InstallTrackingSettings settings)
        : installTrackingSettings(std::move(settings)) {}
    ~InstallTrackingAnalyticsServiceImplementor() override;

    bool IsAsyncWorkAvailable() const override { return true; }
    void SetDeviceId(const std::string& id) override { deviceId = id; }
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool value) override { NxInstallTrackingManager::SetUserConsent(value); }
    void Initialize() override;
    void SendEvent(const std::string& eventName, const framework::EventParameters& parameters) override;
    void SendConversionEvent(const std::string&, const framework::ConversionParameters&) override {}
    void SendImpressionEvent(const framework::ImpressionEvent& impression) override;
    void SetUserProperty(const std::string&, const std::string&) override {}
    std::string GetInstallTrackingUID() const { return NxInstallTrackingManager::GetInstallTrackingUID(); }
    void TrackCrossPromoImpression(const std::string& appId, const framework::EventParameters& parameters,
                                   engine::Action<bool> callback = {}) {
        NxInstallTrackingManager::TrackCrossPromoImpression(appId, parameters, std::move(callback));
    }
    void TrackCrossPromoClick(const std::string& appId, const framework::EventParameters& parameters) {
        NxInstallTrackingManager::TrackCrossPromoClick(appId, parameters);
    }

    static framework::InitializationStatus ToKitStatus(NxInstallTrackingManager::InitializationStatus status);

private:
    void OnInstallTrackingInitialized(NxInstallTrackingManager::InitializationStatus status);

    std::string deviceId;
    InstallTrackingSettings installTrackingSettings;
};

// Cross-promotion of the maker's other games through the install-tracking service. Nothing in the game
// creates it.
class InstallTrackingCrossPromoTracker final : public engine::Owner {
public:
    static constexpr auto AdIdentifierKey = "advertising_id";

    engine::Event<> OnConversionDataReceived;

    std::string CampaignName() const { return NxInstallTrackingManager::GetCampaignName(); }
    void Initialize();
    void TrackImpression(const framework::CrossPromoAdData& data, const std::string& placement,
                         const std::string& version);
    void TrackClickAndOpenStore(const framework::CrossPromoAdData& data, const std::string& placement,
                                const std::string& version);
    void TrackAdShow(const std::string& eventName, const std::string& status,
                     const framework::CrossPromoAdData& data, const std::string& isWatched);

    // The query pairs of an impression or a click, in the service's order.
    framework::EventParameters QueryParameters(const framework::CrossPromoAdData& data,
                                               const std::string& placement, const std::string& version,
                                               const std::string& advertisingId) const;

private:
    void OnManagerConversionDataReceived();
    // At once when the id is cached, otherwise when the advertising-id service answers.
    void WithAdvertisingId(engine::Action<const std::string&> then);

    engine::Ref<platform::IAdvertisingIdentifier> advertisingIdentifier;
    std::optional<std::string> advertisingId;
};

}  // namespace sdk::analytics
