/*
 * Maps class names from the privacy settings to the static functions that take the player's
 * consent.
 */
#include "sdk/consent_receivers.h"

#include <algorithm>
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
    // The match is exact, including case and namespace. The returned action holds the function
    // pointer, not the array entry, so it stays valid after this local table is gone.
    const auto* found = std::ranges::find(Receivers, className, &Receiver::name);
    return found == std::end(Receivers) ? engine::Action<bool>()
                                        : engine::Action<bool>(found->setUserConsent);
}

}  // namespace sdk
