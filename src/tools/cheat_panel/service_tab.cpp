/*
 * Builds the page for trying out services: popups, advertising, sound, haptics and crash
 * reporting. Most handlers call a service directly and keep nothing, while the two advertising
 * overrides are stored in the shared developer overrides. The test sound and the chosen haptic are
 * members of the page, read at the click, so the page has to outlive its widgets. The crash
 * buttons go to static functions, two of which throw out of the click handler and one of which
 * only logs.
 */
#include <fmt/format.h>

#include "engine/core/global.h"
#include "engine/core/log.h"
#include "engine/core/owner.h"
#include "framework/contracts/advertising.h"
#include "framework/services.h"
#include "game/ads/rate_us_service.h"
#include "game/media/sound_config.h"
#include "game/media/sound_manager.h"
#include "game/media/taptic_service.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"
#include "gui/helpers/gui_helper.h"
#include "gui/popups/rate_us_popup.h"
#include "sdk/ads/mediation.h"
#include "tools/cheat_panel/tabs.h"
#include "tools/dev_menu/widget_models.h"

namespace tools::cheat_panel {
namespace {

namespace CachedServices = game::services::CachedServices;

// Without an advertising manager the click does nothing. The outcome of the attempt isn't reported
// either, so an ad that can't be shown gives no message from here.
void ShowTestAd(framework::AdModule module, const std::string& placement) {
    if (const auto ads = framework::Services::AdvertisingManager()) {
        ads->TryShowAdByModule(module, placement);
    }
}

}  // namespace

// The member and the parameter share a name: outside the parentheses it means the member, inside
// them the parameter. The asset arrives by value and is moved into place.
ServiceTab::ServiceTab(dev_menu::TabIcon icon, engine::Asset<game::media::SoundConfig> soundTestConfig)
    : BaseTab(icon), soundTestConfig(std::move(soundTestConfig)) {}

void ServiceTab::Create(int index) {
    BaseTab::Create(index);
    AddSeparator("SERVICE");
    game::overrides::OverrideDevContentProperties& overrides = game::overrides::DevOverrides();

    AddSeparator("UI");
    AddButton("Rate us", "Show", [] {
        // With the mark clear, the popup marks it and shows, even for a player who has seen it.
        game::ads::RateUsSettings::SetWasGameRateShown(false);
        gui::popups::RateUsPopup::Show();
    });
    AddButton("No internet", "Show", [] { gui::helpers::GuiHelper::ShowNoInternetPopup(); });

    AddSeparator("Advertising");
    AddButton("Mediation debugger", "Show", [] { sdk::ads::NxMediationManager::ShowMediationDebugger(); });
    AddButton("Interstitial", "Show",
              [] { ShowTestAd(framework::AdModule::Interstitial, "debug_interstitial"); });
    AddButton("Rewarded Video", "Show",
              [] { ShowTestAd(framework::AdModule::RewardedVideo, "debug_rewarded_video"); });
    AddSwitch("Ads disabled", overrides.isAdsDisabled,
              [&overrides](bool isOn) { overrides.isAdsDisabled = isOn; });
    // The extra first entry shifts each result by one position, which the handler undoes. Position
    // 0 clears the override, and position 3 becomes the enum value 2. The cast relies on the
    // results being listed in the order of their values, starting at 0 and without gaps.
    std::vector<std::string> results{"[Default]"};
    for (std::string& name : EnumOptions<framework::AdActionResultType>()) {
        results.push_back(std::move(name));
    }
    AddDropdown("RV buttons result override", results, 0, [&overrides](int chosen) {
        if (chosen == 0) {
            overrides.rvButtonResultOverride.reset();
        } else {
            overrides.rvButtonResultOverride = static_cast<framework::AdActionResultType>(chosen - 1);
        }
    });

    AddSeparator("Sound and taptic");
    AddButton("Sound", "Test", [this] { CachedServices::SoundManager()->Play(soundTestConfig); });
    // The choice is only remembered here; the "Play" button below reads it at the click. Until
    // something is chosen, that is HapticKind::None.
    AddDropdown("Taptics type", EnumOptions<game::media::HapticKind>(), static_cast<int>(hapticType),
                [this](int chosen) { hapticType = static_cast<game::media::HapticKind>(chosen); });
    AddButton("Taptics", "Play", [this] { CachedServices::TapticService()->Play(hapticType); });

    // The haptic patterns are tuned per platform, and this build runs on neither phone.

    AddSeparator("Crash");
    AddButton("NRE", "Crash", &ServiceTab::CrashWithNre);
    AddButton("Exception", "Throw", &ServiceTab::ThrowTestException);
    AddButton("Log Exception", "Log", &ServiceTab::LogTestException);
}

// Throws the engine's dead-reference error instead of dereferencing a null pointer, which in C++
// would be undefined behaviour and might not produce a report at all.
void ServiceTab::CrashWithNre() {
    throw engine::DeadReferenceError("A test of a null reference, for the crash reports");
}

void ServiceTab::ThrowTestException() {
    throw CrashReportTestException();
}

// Builds the exception only for its text. Nothing is thrown, so the game carries on after the log
// entry.
void ServiceTab::LogTestException() {
    engine::LogError(fmt::format("CrashReportTestException: {}", CrashReportTestException().what()));
}

}  // namespace tools::cheat_panel
