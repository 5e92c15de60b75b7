/*
 * Builds the four smaller pages: Dev, Gui, AB test and UA. Each Create adds widgets whose handlers
 * call a service, reset a saved preference or raise an event for the rest of the game. Dev and AB
 * test share one helper that deletes the saved preferences. The UA page stores some of its values
 * in the shared developer overrides and then raises an event, and that order matters to listeners
 * which read the value back.
 */
#include <fmt/format.h>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "framework/custom_player_prefs.h"
#include "game/ads/ads_popup_service.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/remote/remote_loading.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/overrides/cheat_events.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"
#include "game/services/util/loggers.h"
#include "tools/cheat_panel/tabs.h"
#include "tools/dev_menu/special_widgets.h"
#include "tools/dev_menu/widget_models.h"

namespace tools::cheat_panel {
namespace {

namespace CachedServices = game::services::CachedServices;

constexpr int DefaultFrameRate = 60;  // What the desktop's screen refreshes at.

// Saves straight after deleting, so the deletion doesn't wait for some later save. It affects all
// preferences, not just those of the page that calls it.
void DeleteAllPreferences() {
    framework::CustomPlayerPrefs::DeleteAll();
    framework::CustomPlayerPrefs::Save();
}

// The debug console is not part of this game, so nothing ever reports it ready.
namespace DebugConsoleHelper {
bool IsInitialized() {
    return false;
}
}  // namespace DebugConsoleHelper

}  // namespace

void DevTab::Create(int index) {
    BaseTab::Create(index);
    AddSeparator("DEV");

    AddSeparator("General");
    Menu().AddBuildInfoWidget(-1);
    AddButton("Reset player prefs", "Reset", [] {
        DeleteAllPreferences();
        Tell("Please, restart the application to apply changes.");
    });
    if (DebugConsoleHelper::IsInitialized()) {
        AddButton("Debug console", "Open", [] {});
    }

    AddSeparator("Logging");
    AddButton("Global Logger", "Flush", [] { game::services::SimpleLogger::GlobalLogger().FlushLogs(true); });

    AddSeparator("Frame rate");
    // The rate typed goes straight to the engine's clock, and the button below brings back 60. The
    // 0 is the input's starting value and not the rate in force.
    AddIntInput("target frame rate", "Enter int value and press Enter", 0,
                [](int rate) { engine::Time().SetTargetFrameRate(rate); });
    AddButton("Frame rate", "Reset", [] { engine::Time().SetTargetFrameRate(DefaultFrameRate); });

    AddSeparator("Performance");
    AddButton("Print perf. test logs", "Logs", [] { game::services::PerformanceTester::PrintLogs(); });
    // Starts from the running engine's own option, so the switch agrees with how the game was
    // launched.
    AddSwitch("Logs enabled?", engine::Engine::Current().Options().log,
              [](bool isOn) { engine::Engine::Current().SetLogEnabled(isOn); });

    AddSeparator("Remote");
    const auto settings = CachedServices::ExternalGameSettingsService();
    // The settings service may be missing when the page is built; the check comes first, and the
    // switch then starts in the off position.
    AddSwitch("Force built-in external settings?", settings && settings->ForceBuiltInSettings(),
              [](bool isOn) {
                  // The service refuses every change in this build; say so rather than fail the game.
                  try {
                      CachedServices::ExternalGameSettingsService()->SetForceBuiltInSettings(isOn);
                  } catch (const std::exception& error) {
                      Tell(error.what());
                  }
              });
    AddButton("Clear asset bundles cache", "Clear bundles",
              [] { CachedServices::RemoteLoadingService()->ClearBundleCache(); });
    AddButton("Clear versions and manifests cache", "Clear jsons",
              [] { CachedServices::RemoteLoadingService()->ClearVersionsAndManifestsCache(); });
}

void GuiTab::Create(int index) {
    BaseTab::Create(index);
    AddSeparator("GUI TAB");

    AddSeparator("Ads Popup");
    AddButton("Refresh rewards", "Apply", [] { CachedServices::AdsPopupService()->RefreshRewardsForced(); });
    AddButton("Decrease last refresh day", "Apply", [] {
        game::meta::AdsPopupPrefs& prefs = CachedServices::PlayerPrefs()->AdsPopup();
        const engine::DateTime last = prefs.LastRewardsRefreshDate();
        // A day before the earliest date cannot be written.
        if (last < engine::DateTime::MinValue().AddDays(1)) {
            engine::LogWarning("Cannot remove day from rewards last refresh date");
            return;
        }
        // Moves the stored date and not the clock, so each press goes one more day back.
        prefs.SetLastRewardsRefreshDate(last.AddDays(-1));
    });
    AddButton("Skip button cooldown", "Reset", [] {
        // The earliest possible date serves as "long ago", so a cooldown counted from it has
        // already run out. The result screen's expiration date below is reset in the same way.
        CachedServices::PlayerPrefs()->AdsPopup().SetLastDateTimerSkipped(engine::DateTime::MinValue());
    });

    AddSeparator("Result Screen");
    AddButton("RV button", "Reset cooldown", [] {
        CachedServices::PlayerPrefs()->ResultScreen().SetLastRvWatchesExpirationDate(
            engine::DateTime::MinValue());
    });
    // The cooldown date and the number of watches are stored separately. Resetting one leaves the
    // other as it was, so a full reset takes both buttons.
    AddButton("RV button", "Reset attempts count",
              [] { CachedServices::PlayerPrefs()->ResultScreen().SetRvWatchesCount(0); });
}

void AbTestTab::Create(int index) {
    BaseTab::Create(index);
    AddSeparator("AB TEST");
    // Both callbacks are set before the menu receives the widget, so it can't report a change that
    // goes unheard. Choosing a group and resetting lead to the same function.
    auto widget = std::make_shared<dev_menu::AbTestModel>();
    widget->onGroupChanged = &AbTestTab::OnAbConfigChanged;
    widget->onReset = &AbTestTab::OnAbConfigChanged;
    Menu().AddWidget(widget, -1);
    AddSeparator("AB Group Settings");
}

// Deletes at once and, unlike the reset button on the Dev page, shows no message asking for a
// restart.
void AbTestTab::OnAbConfigChanged() {
    DeleteAllPreferences();
}

void UaTab::Create(int index) {
    BaseTab::Create(index);
    AddSeparator("UA");

    AddSeparator("Panel Settings");
    Menu().AddTransparencySlider(-1);

    AddSeparator("Ui Settings");
    game::overrides::UaTabEvents& events = game::overrides::UaTab();
    // Visibility and the red cross are passed on only as events, with nothing stored here, so a
    // listener that subscribes later won't learn the current position from this page's overrides.
    AddSwitch("Ui On/Off", true, [&events](bool isOn) { events.OnChangeUiVisibility.Raise(isOn); });
    AddSwitch("Red Cross On/Off", false, [&events](bool isOn) { events.OnRedCrossEnabled.Raise(isOn); });
    AddSwitch("Exit temp button On/off", false, [&events](bool isOn) {
        // Stored before the event is raised, so a listener that reads the override already finds
        // the new value.
        game::overrides::DevOverrides().isExitButtonEnabled = isOn;
        events.OnExitButtonEnabled.Raise(isOn);
    });
    // Starts at 8 and runs from 1 to 30. The event carries no value, so listeners have to read
    // cameraZoom from the overrides; raising it before the assignment would give them the previous
    // zoom.
    AddSlider("Camera Zoom", 8, 1, 30, [&events](float zoom) {
        game::overrides::DevOverrides().cameraZoom = zoom;
        events.OnCameraZoomChanged.Raise();
    });

    AddSeparator("Colors");
    // The colour is both stored and sent with the event: current listeners get it directly, and
    // code that starts later can read it from the overrides.
    AddColor("Background Color", engine::Color::White(), [&events](engine::Color color) {
        game::overrides::DevOverrides().backgroundColor = color;
        events.OnBackgroundColorChanged.Raise(color);
    });
}

}  // namespace tools::cheat_panel
