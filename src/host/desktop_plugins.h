#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/owner.h"
#include "platform/native/native_plugins.h"

namespace host {

// A local notification as the game asked for it; nothing shows it on this desktop.
struct ScheduledNotification {
    std::string key;
    std::string id;
    std::string title;
    std::string description;
    std::string fireDate;
    int daysToRepeat = 0;
};

// The desktop's answers to the plug-ins that the kit calls on a phone. Dialogs and toasts are drawn by the
// engine on top of everything; the application's visibility follows the window's minimising; the network and
// the location check answer from the host settings; nobody is signed in to game services. Callbacks come on
// the main thread, in a later step than the call.
class DesktopPlugins final : public engine::Owner, public platform::INativePlugins {
public:
    DesktopPlugins();
    ~DesktopPlugins() override;

    bool HasClass(const std::string& javaClass) const override;
    platform::NativeValue CallStatic(const std::string& javaClass, const std::string& method,
                                     const platform::NativeArgs& args) override;

    bool IsDebugEnabled() const { return isDebugEnabled; }
    const std::vector<ScheduledNotification>& Notifications() const { return notifications; }

private:
    using Method = std::function<platform::NativeValue(const platform::NativeArgs&)>;

    void AddActivity();
    void AddUtilities();
    void AddReachability();
    void AddInstallTracking();
    void AddLocation();
    void AddNotifications();
    void AddGameServices();

    void ShowToast(const std::string& text);
    void ShowPopup(const platform::NativeArgs& args);
    // Calls a plug-in callback with these arguments in the next step.
    void CallBackLater(const platform::NativeValue& callback, platform::NativeArgs args);
    void OnPauseChanged(bool isPaused);

    std::map<std::string, std::map<std::string, Method>> classes;
    bool isDebugEnabled = false;
    platform::NativeCallbackObject visibilityCallback;
    bool isLocationReceived = false;
    int lastNotificationId = 0;
    std::vector<ScheduledNotification> notifications;
};

}  // namespace host
