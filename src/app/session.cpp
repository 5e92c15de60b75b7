/*
 * Brings up an engine with the saved game, the types, the host's services and the window, and
 * closes it down again. Notices from the store and the host settings become banners at the next
 * Update; the store's last ones, at the end, go to the log.
 */
#include "app/session.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/game_setup.h"
#include "app/notice_banner.h"
#include "engine/assets/assets.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite.h"
#include "engine/render/window.h"
#include "engine/storage/preference_key.h"
#include "engine/storage/preference_store.h"
#include "platform/host_settings.h"

namespace app {
namespace {

constexpr const char* Title = "Ferrowind";

}  // namespace

Session::Session(const engine::EngineOptions& options, bool isFullscreen, bool isSpareWanted)
    : engine(options) {
    engine::Preferences().Declare(StoredKeys());
    engine::Preferences().Open(options.dataFolder, isSpareWanted);
    RegisterAllTypes();
    InstallHost(options.dataFolder);
    if (!options.headless) {
        engine::Global<engine::Graphics>()
            .OpenWindow({Title, options.screenWidth, options.screenHeight, isFullscreen})
            .SetIcon(*engine::LoadAsset<engine::Sprite>("ui/window_icon"));
    }
    engine.On(engine::Phase::Update).Add(this, &Session::TellNotices);
}

Session::~Session() {
    if (!hasEnded) {
        End();
    }
}

bool Session::End() {
    // Set before anything that may throw, so that the destructor does not end the run a second
    // time.
    hasEnded = true;
    engine.NotifyQuit();
    // Closing comes after the quit notice, so that what the game stores in answer to it is still
    // saved.
    const bool isSaved = engine::Preferences().Close();
    // The run is over and no banner would be seen, so these notices, any from Close among them,
    // are just logged.
    for (const std::string& notice : engine::Preferences().TakeNotices()) {
        engine::LogError(notice);
    }
    return isSaved;
}

void Session::TellNotices() {
    std::vector<std::string> notices = engine::Preferences().TakeNotices();
    std::ranges::move(platform::HostSettings::TakeNotices(), std::back_inserter(notices));
    for (const std::string& notice : notices) {
        engine::LogError(notice);
        ShowNoticeBanner(notice);
    }
}

void ReportFatal(std::string_view message, bool showWindow) {
    fmt::print(stderr, "{}\n", message);
    if (showWindow) {
        engine::Window::ShowError(Title, std::string(message));
    }
}

}  // namespace app
