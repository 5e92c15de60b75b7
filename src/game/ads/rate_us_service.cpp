/*
 * Opens the store page that fits the platform and keeps two flags in the stored preferences. The
 * addresses come from the settings singleton, while the flags are static and need no instance.
 * Both ways of rating end in SetRated.
 */
#include "game/ads/rate_us_service.h"

#include <stdexcept>

#include "engine/core/global.h"
#include "engine/device/device.h"
#include "engine/scene/schema.h"
#include "framework/custom_player_prefs.h"
#include "platform/platform_info.h"

namespace game::ads {

void RateUsSettings::Describe(engine::Schema<RateUsSettings>& schema) {
    schema.Field("urlIos", &RateUsSettings::urlIos)
        .Field("urlAndroid", &RateUsSettings::urlAndroid)
        .Field("urlAmazon", &RateUsSettings::urlAmazon);
}

bool RateUsSettings::WasGameRateShown() {
    return framework::CustomPlayerPrefs::GetBool(WasRateUsShownKey);
}

void RateUsSettings::SetWasGameRateShown(bool value) {
    framework::CustomPlayerPrefs::SetBool(WasRateUsShownKey, value);
}

bool RateUsSettings::WasGameRated() {
    return framework::CustomPlayerPrefs::GetBool(WasGameRatedKey);
}

void RateUsSettings::SetWasGameRated(bool value) {
    framework::CustomPlayerPrefs::SetBool(WasGameRatedKey, value);
}

void RateUsService::Describe(engine::Schema<RateUsService>&) {}

void RateUsService::RateApp() {
    const RateUsSettings& settings = RateUsSettings::Instance();
    switch (platform::PlatformInfo::GetAndroidTarget()) {
        case platform::AndroidTarget::GooglePlay:
            engine::Global<engine::Device>().OpenUrl(settings.UrlAndroid());
            break;
        case platform::AndroidTarget::Amazon:
            engine::Global<engine::Device>().OpenUrl(settings.UrlAmazon());
            break;
        // Throwing here leaves the function before SetRated, so the flag keeps its value.
        default:
            throw std::logic_error("No store page for this build's store");
    }
    // Set once the page has been requested; whether the player left a rating is not known here.
    SetRated();
}

void RateUsService::SetRated() {
    RateUsSettings::SetWasGameRated(true);
}

// Opens the iOS page in the same way, marks the game as rated and returns false in each case, so
// the result does not tell whether a page was opened.
bool RateUsService::TryToShowNativeRatePopupIos() {
    engine::Global<engine::Device>().OpenUrl(RateUsSettings::Instance().UrlIos());
    SetRated();
    return false;
}

}  // namespace game::ads
