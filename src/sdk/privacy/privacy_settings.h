#pragma once

#include <string>
#include <vector>

#include "engine/core/schema_fwd.h"

namespace sdk::privacy {

// The privacy module's settings, read from settings/nx_privacy_settings. The keys are secrets: nothing
// here or in its users writes them to a log.
struct NxPrivacySettings {
    std::string appID;
    std::string developmentSecretKey;
    std::string productionSecretKey;
    std::string termsOfUseUri;
    int secondsForSendDataOnServer = 10;
    std::string publisherID;
    float maxSecondsBeforeEeaLocationResponse = 2;
    float additionalDelayBeforeFirstGDPRPopup = -1;  // Seconds; never less than 0.1 is waited.
    // The consent receivers, by class name.
    std::vector<std::string> consentApiClasses;

    static void Describe(engine::Schema<NxPrivacySettings>& schema);

    // Checked at each read until it passes: empty warns, and any other text but "com" and two or three
    // parts of lower-case letters, digits and "_" throws std::invalid_argument.
    static const std::string& AppId();
    static const std::string& SecretKey();
    // The privacy server's base address from the host settings, with "/api"; empty when there is none.
    static std::string ServerUri();
    static const std::string& TermsOfUseUri();
    static bool IsDebugBuild();
    static int SecondsForSendDataOnServer();
    static const std::string& PublisherId();
    static float MaxSecondsBeforeEeaLocationResponse();
    static float AdditionalDelayBeforeFirstGDPRPopup();
    static const std::vector<std::string>& ConsentApiClasses();
};

}  // namespace sdk::privacy
