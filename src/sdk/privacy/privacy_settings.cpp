/*
 * Serves the privacy module's settings through static getters. Describe ties the stored fields to
 * the struct's members, and the getters read them from one shared instance reached through
 * Settings(). Three getters do more than read a field: AppId checks the format until it passes
 * once, SecretKey picks a key by build type, and ServerUri builds its text from the host settings
 * instead.
 */
#include "sdk/privacy/privacy_settings.h"

#include <regex>
#include <stdexcept>

#include "engine/core/global.h"
#include "engine/scene/schema.h"
#include "framework/custom_debug.h"
#include "framework/singletons.h"
#include "platform/host_settings.h"

namespace sdk::privacy {
namespace {

const NxPrivacySettings& Settings() {
    return framework::ScriptableSingleton<NxPrivacySettings>::Instance();
}

struct AppIdCheck {
    bool isVerified = false;
};

}  // namespace

void NxPrivacySettings::Describe(engine::Schema<NxPrivacySettings>& schema) {
    using T = NxPrivacySettings;
    // The quoted names are what the schema knows the members by, so a member can be renamed freely
    // as long as its string stays the same.
    schema.Field("appID", &T::appID)
        .Field("developmentSecretKey", &T::developmentSecretKey)
        .Field("productionSecretKey", &T::productionSecretKey)
        .Field("termsOfUseUri", &T::termsOfUseUri)
        .Field("secondsForSendDataOnServer", &T::secondsForSendDataOnServer)
        .Field("publisherID", &T::publisherID)
        .Field("maxSecondsBeforeEeaLocationResponse", &T::maxSecondsBeforeEeaLocationResponse)
        .Field("additionalDelayBeforeFirstGDPRPopup", &T::additionalDelayBeforeFirstGDPRPopup)
        .Field("consentApiClasses", &T::consentApiClasses);
}

const std::string& NxPrivacySettings::AppId() {
    const std::string& id = Settings().appID;
    // The flag lives in engine-wide state, apart from the settings. Once it is set, later reads
    // skip the check, so an appID changed after that is returned unchecked.
    bool& isVerified = engine::Global<AppIdCheck>().isVerified;
    if (!isVerified) {
        if (id.empty()) {
            framework::CustomDebug::LogWarning("AppId in privacy plugin settings is empty!");
        } else if (!std::regex_match(id, std::regex("com(\\.[a-z0-9_]+){2,3}"))) {
            // The whole text has to match: "com.studio.game" passes, while "com.game" has too few
            // parts and "com.Studio.game" has a capital. Throwing leaves the flag unset, so the
            // next read checks again.
            throw std::invalid_argument("AppId in privacy plugin settings has incorrect format!");
        }
        // An empty id gets here too, so its warning is logged once and the empty text is returned
        // from then on.
        isVerified = true;
    }
    return id;
}

const std::string& NxPrivacySettings::SecretKey() {
    return IsDebugBuild() ? Settings().developmentSecretKey : Settings().productionSecretKey;
}

std::string NxPrivacySettings::ServerUri() {
    std::string base = platform::HostSettings::Get().privacyServerAddress;
    // Trailing slashes go first so that the join has exactly one: "host//" becomes "host/api". A
    // base of nothing but slashes ends up empty and gets no "/api".
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return base.empty() ? base : base + "/api";
}

const std::string& NxPrivacySettings::TermsOfUseUri() {
    return Settings().termsOfUseUri;
}

// Decided when this source is compiled, so callers built with other flags still get the same
// answer, and SecretKey follows it.
bool NxPrivacySettings::IsDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

int NxPrivacySettings::SecondsForSendDataOnServer() {
    return Settings().secondsForSendDataOnServer;
}

const std::string& NxPrivacySettings::PublisherId() {
    return Settings().publisherID;
}

float NxPrivacySettings::MaxSecondsBeforeEeaLocationResponse() {
    return Settings().maxSecondsBeforeEeaLocationResponse;
}

float NxPrivacySettings::AdditionalDelayBeforeFirstGDPRPopup() {
    return Settings().additionalDelayBeforeFirstGDPRPopup;
}

const std::vector<std::string>& NxPrivacySettings::ConsentApiClasses() {
    return Settings().consentApiClasses;
}

}  // namespace sdk::privacy
