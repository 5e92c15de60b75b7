#pragma once

#include <string>
#include <vector>

#include "engine/core/schema_fwd.h"
#include "framework/contracts/advertising.h"

namespace sdk::ads {

using framework::AdActionResultType;

// A key that closes a simulated ad with this result; keys go by the window's names.
struct AdCloseStatusHotKey {
    std::string hotkey = "Escape";
    AdActionResultType closeResultType = AdActionResultType::Success;

    static void Describe(engine::Schema<AdCloseStatusHotKey>& schema);
};

// How a simulated format loads: seconds before the first answer and after each close.
struct AdModuleSettings {
    int firstLoadDelay = 1;
    int reloadDelay = 2;
    std::vector<AdCloseStatusHotKey> hotKeys{AdCloseStatusHotKey{}};

    static void Describe(engine::Schema<AdModuleSettings>& schema);
};

// How a simulated full-screen ad behaves on screen.
struct VideoSettings {
    float fullScreenAdDuration = 15;         // Seconds.
    float interstitialCloseButtonDelay = 5;  // Seconds.
    bool shouldUseUnscaledDeltaTime = false;

    static void Describe(engine::Schema<VideoSettings>& schema);
};

}  // namespace sdk::ads
