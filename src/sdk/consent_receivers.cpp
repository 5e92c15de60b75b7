#include "sdk/consent_receivers.h"

#include <string_view>

#include "sdk/ads/mediation.h"
#include "sdk/analytics/attribution.h"
#include "sdk/analytics/cloud_analytics.h"

namespace sdk {

engine::Action<bool> FindConsentReceiver(const std::string& className) {
    struct Receiver {
        std::string_view name;
        void (*setUserConsent)(bool);
    };
    constexpr Receiver Receivers[] = {
        {"sdk.analytics.CloudAnalyticsManager", &analytics::CloudAnalyticsManager::SetUserConsent},
        {"sdk.analytics.NxAttributionManager", &analytics::NxAttributionManager::SetUserConsent},
        {"sdk.analytics.NxInstallTrackingManager", &analytics::NxInstallTrackingManager::SetUserConsent},
        {"sdk.ads.NxMediationManager", &ads::NxMediationManager::SetUserConsent},
    };
    for (const Receiver& receiver : Receivers) {
        if (receiver.name == className) {
            return engine::Action<bool>(receiver.setUserConsent);
        }
    }
    return {};
}

}  // namespace sdk
