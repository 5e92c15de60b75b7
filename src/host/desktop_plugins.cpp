#include "host/desktop_plugins.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/core/global.h"
#include "engine/engine.h"
#include "engine/render/screen.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/ui/controls.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/survey.h"
#include "engine/ui/text.h"
#include "platform/host_settings.h"
#include "platform/native/java_callback.h"

namespace host {
namespace {

using platform::NativeArgs;
using platform::NativeValue;

constexpr auto Activity = "com.nimbrel.NxActivity.NxActivity";
constexpr auto Utilities = "com.nimbrel.Utilities.Utilities";
constexpr auto Reachability = "com.nimbrel.NxNetworkReachability.NxNetworkReachability";
constexpr auto Location = "com.nimbrel.NxEeaLocationManager.NxEeaLocationManager";
constexpr auto NotificationsClass = "com.nimbrel.NxNotificationManager.NxNotificationManager";
constexpr auto PlatformNotificationsClass = "com.nimbrel.NxPlatformNotifications.NxPlatformNotifications";
constexpr auto GameServices = "com.nimbrel.NxSocialGPGS.NxSocialGPGS";
constexpr auto InstallTracking = "com.nimbrel.NxInstallTrackingManager.NxInstallTrackingManager";
constexpr auto LocalUser = "com.nimbrel.NxSocialGPGS.NxLocalUserGPGS";
constexpr auto SavedGames = "com.nimbrel.NxSocialGPGS.NxSavedGamesGPGS";

constexpr float ToastSeconds = 2.5F;

// Whether what takes touches there spans most of the screen, as a popup's dimmer or a screen's scrolled strip
// does, rather than being a control that stands in some part of it.
bool IsBackdrop(const engine::Rect& rect, engine::Vec2 screen) {
    return rect.width >= screen.x / 2 && rect.height >= screen.y / 2;
}

engine::Rect SlotRect(const engine::SceneObject& toast, std::string_view slot) {
    return toast.Find(slot)->GetComponent<engine::RectTransform>()->ScreenRect();
}

// What of the screen the toast must leave in sight: the controls and the texts that no popup covers, other
// than its own; and, as far as it can, what each text belongs to when that is no bigger than twice the toast,
// as a title's ribbon, a counter's pill or a rank's badge with its name.
struct InSight {
    std::vector<engine::Rect> marks;
    std::vector<engine::Rect> surroundings;
};

InSight SurveyFor(const engine::SceneObject& toast) {
    const engine::Vec2 screen = engine::Global<engine::Screen>().Size();
    const engine::Rect toastRect = SlotRect(toast, "AtFoot");
    InSight seen;
    for (const engine::Touchable& touchable : engine::Touchables()) {
        if (!IsBackdrop(touchable.rect, screen)) {
            seen.marks.push_back(touchable.rect);
        }
    }
    for (const engine::VisibleText& text : engine::UncoveredTexts()) {
        if (text.object->IsWithin(toast)) {
            continue;
        }
        seen.marks.push_back(text.rect);
        const engine::SceneObject* parent = text.object->Parent();
        const auto* around = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
        if (const engine::Rect rect = around ? around->ScreenRect() : engine::Rect{};
            rect.width * rect.height <= 2 * toastRect.width * toastRect.height) {
            seen.surroundings.push_back(rect);
        }
    }
    return seen;
}

float CoveredArea(const engine::Rect& spot, const std::vector<engine::Rect>& parts) {
    float area = 0;
    for (const engine::Rect& part : parts) {
        const engine::Vec2 min = glm::max(spot.Min(), part.Min());
        const engine::Vec2 max = glm::min(spot.Max(), part.Max());
        if (max.x > min.x && max.y > min.y) {
            area += (max.x - min.x) * (max.y - min.y);
        }
    }
    return area;
}

// A place for the toast: one of its slots, moved by so much.
struct Spot {
    std::string_view slot;
    engine::Vec2 shift;
    engine::Rect rect;
    float covered = 0;  // Of the controls and texts.
};

// Where the toast stands: at the foot of the screen, below the top strip that the battle and the menus keep
// for their own buttons, bars and balances, or at the top edge, as the result screens leave it free, the
// first of these in the middle that covers nothing the player reads or touches. Failing those, the nearest
// place to one of them that covers nothing, moved sideways or, at twice the cost, towards the middle of the
// screen. On a screen with no such place, it covers the least: of the controls and texts first, and then of
// what those belong to.
Spot ChooseSpot(const engine::SceneObject& toast) {
    const engine::Vec2 screen = engine::Global<engine::Screen>().Size();
    const InSight seen = SurveyFor(toast);
    const float step = std::max(SlotRect(toast, "AtFoot").height / 4, 1.f);
    std::vector<Spot> spots;
    for (const std::string_view slot : {"AtFoot", "BelowTop", "AtTop"}) {
        const engine::Rect rect = SlotRect(toast, slot);
        const float toMiddle = screen.y / 2 - (rect.y + rect.height / 2);
        const float inwards = toMiddle > 0 ? step : -step;
        for (float dy = 0; std::abs(dy) <= std::abs(toMiddle); dy += inwards) {
            const engine::Rect row{rect.x, rect.y + dy, rect.width, rect.height};
            // In the middle always, sideways as far as the screen's edges.
            for (float dx = 0; dx == 0 || (rect.x - dx >= 0 && rect.XMax() + dx <= screen.x); dx += step) {
                spots.push_back({slot, {dx, dy}, {row.x + dx, row.y, row.width, row.height}});
                if (dx > 0) {
                    spots.push_back({slot, {-dx, dy}, {row.x - dx, row.y, row.width, row.height}});
                }
            }
        }
    }
    std::ranges::stable_sort(
        spots, {}, [](const Spot& spot) { return std::abs(spot.shift.x) + 2 * std::abs(spot.shift.y); });
    // The first of the least harmful.
    Spot chosen = *std::ranges::min_element(spots, {}, [&](const Spot& spot) {
        return std::pair(CoveredArea(spot.rect, seen.marks), CoveredArea(spot.rect, seen.surroundings));
    });
    chosen.covered = CoveredArea(chosen.rect, seen.marks);
    return chosen;
}

// Puts the toast where it covers nothing, or the least, of what the screen now shows, and says how much of
// its controls and texts it covers there.
float Place(engine::SceneObject& toast) {
    const Spot spot = ChooseSpot(toast);
    engine::SceneObject& slot = *toast.Find(spot.slot);
    const float unitsPerPixel = slot.GetComponent<engine::RectTransform>()->Width() / spot.rect.width;
    engine::SceneObject& bubble = *toast.FindDescendant("Bubble");
    bubble.SetParent(&slot, engine::Keep::Local);
    bubble.GetComponent<engine::RectTransform>()->SetAnchoredPosition(spot.shift * unitsPerPixel);
    return spot.covered;
}

// Keeps the toast clear of controls and texts that come to stand under it while it shows: a popup that closes
// over the menus' tabs, a screen whose buttons are still coming in, a tutorial's hint that pops up. It moves
// once what came has settled, and only once, so that it never jumps back and forth.
class ToastClearance final : public engine::Component {
public:
    // How much it covered where it was put.
    void SetCovered(float area) { covered = lastSeen = area; }

private:
    void LateUpdate(float) override {
        engine::SceneObject& toast = Object();
        const engine::Rect at =
            toast.FindDescendant("Bubble")->GetComponent<engine::RectTransform>()->ScreenRect();
        const float now = CoveredArea(at, SurveyFor(toast).marks);
        if (now > covered && now == lastSeen) {
            Place(toast);
            DestroyComponent();
        }
        lastSeen = now;
    }

    float covered = 0;
    float lastSeen = 0;
};

template <class T>
const T& Arg(const NativeArgs& args, std::size_t index) {
    if (index >= args.size()) {
        throw platform::NativeCallException("A native call is missing its arguments");
    }
    if (const T* value = std::get_if<T>(&args[index])) {
        return *value;
    }
    throw platform::NativeCallException("A native call was given an argument of another kind");
}

NativeValue Nothing(const NativeArgs&) {
    return {};
}

}  // namespace

DesktopPlugins::DesktopPlugins() {
    AddActivity();
    AddUtilities();
    AddReachability();
    AddLocation();
    AddNotifications();
    AddGameServices();
    AddInstallTracking();
    engine::Engine::Current().OnPauseChanged.Add(this, &DesktopPlugins::OnPauseChanged);
}

DesktopPlugins::~DesktopPlugins() = default;

bool DesktopPlugins::HasClass(const std::string& javaClass) const {
    return classes.contains(javaClass);
}

NativeValue DesktopPlugins::CallStatic(const std::string& javaClass, const std::string& method,
                                       const NativeArgs& args) {
    const auto found = classes.find(javaClass);
    if (found == classes.end()) {
        throw platform::NativeCallException("There is no native class " + javaClass);
    }
    const auto call = found->second.find(method);
    if (call == found->second.end()) {
        throw platform::NativeCallException("The native class " + javaClass + " has no method " + method);
    }
    return call->second(args);
}

void DesktopPlugins::AddActivity() {
    auto& methods = classes[Activity];
    methods["NxActivitySetDebugEnable"] = [this](const NativeArgs& args) {
        isDebugEnabled = Arg<bool>(args, 0);
        return NativeValue();
    };
    methods["NxActivitySetCallbackChangeVisibleState"] = [this](const NativeArgs& args) {
        visibilityCallback = Arg<platform::NativeCallbackObject>(args, 0);
        return NativeValue();
    };
    methods["NxActivityShowToast"] = [this](const NativeArgs& args) {
        ShowToast(Arg<std::string>(args, 0));
        return NativeValue();
    };
    methods["NxActivityShowPopup"] = [this](const NativeArgs& args) {
        ShowPopup(args);
        return NativeValue();
    };
    methods["NxActivityIsNeedToUpdate"] = [](const NativeArgs&) { return NativeValue(false); };
    methods["NxActivityGetIsReferrerInfoValid"] = [](const NativeArgs&) { return NativeValue(false); };
    for (const char* getter :
         {"NxActivityGetReferrerScheme", "NxActivityGetReferrerInfo", "NxActivityGetReferrerString"}) {
        methods[getter] = [](const NativeArgs&) { return NativeValue(std::string()); };
    }
    methods["NxActivityProcessReferrer"] = Nothing;
}

void DesktopPlugins::AddUtilities() {
    auto& methods = classes[Utilities];
    // No manifest here: every meta-data entry reads as 0.
    methods["UtilitiesGetMetaDataInt"] = [](const NativeArgs& args) {
        Arg<std::string>(args, 0);
        return NativeValue(0);
    };
    methods["UtilitiesGetAmazonAdvertisingId"] = [](const NativeArgs&) { return NativeValue(std::string()); };
}

void DesktopPlugins::AddReachability() {
    auto& methods = classes[Reachability];
    methods["NxNetworkReachabilityInit"] = [this](const NativeArgs& args) {
        CallBackLater(Arg<platform::NativeCallbackObject>(args, 0),
                      {platform::HostSettings::Get().networkStatus});
        return NativeValue();
    };
    methods["NxNetworkReachabilityNetworkStatus"] = [](const NativeArgs&) {
        return NativeValue(platform::HostSettings::Get().networkStatus);
    };
}

void DesktopPlugins::AddLocation() {
    auto& methods = classes[Location];
    methods["NxEEALocationManagerRequestLocation"] = [this](const NativeArgs& args) {
        Arg<std::string>(args, 0);
        isLocationReceived = true;
        CallBackLater(Arg<platform::NativeCallbackObject>(args, 2),
                      {platform::HostSettings::Get().isLocationInConsentArea});
        return NativeValue();
    };
    methods["NxEEALocationManagerIsLocationInEEAOrUknown"] = [](const NativeArgs&) {
        return NativeValue(platform::HostSettings::Get().isLocationInConsentArea);
    };
    methods["NxEEALocationManagerIsLocationReceived"] = [this](const NativeArgs&) {
        return NativeValue(isLocationReceived);
    };
}

void DesktopPlugins::AddNotifications() {
    // The kit's current notifications: kept in the same list, under their channel.
    auto& platform = classes[PlatformNotificationsClass];
    platform["RegisterNotificationChannel"] = Nothing;
    platform["SendNotification"] = [this](const NativeArgs& args) {
        const int id = ++lastNotificationId;
        notifications.push_back({Arg<std::string>(args, 0), std::to_string(id), Arg<std::string>(args, 1),
                                 Arg<std::string>(args, 2), Arg<std::string>(args, 5), 0});
        return NativeValue(id);
    };
    platform["CancelNotification"] = [this](const NativeArgs& args) {
        const std::string id = std::to_string(Arg<int>(args, 0));
        std::erase_if(notifications,
                      [&](const ScheduledNotification& notification) { return notification.id == id; });
        return NativeValue();
    };
    platform["CancelAllNotifications"] = [this](const NativeArgs&) {
        std::erase_if(notifications, [](const ScheduledNotification& notification) {
            return notification.key == "default_channel";
        });
        return NativeValue();
    };
    platform["GetLastNotificationIntent"] = [](const NativeArgs&) { return NativeValue(std::string()); };

    auto& methods = classes[NotificationsClass];
    methods["NxNotificationInit"] = Nothing;
    methods["NxNotificationScheduleLocalNotification"] = [this](const NativeArgs& args) {
        notifications.push_back({Arg<std::string>(args, 0), Arg<std::string>(args, 1),
                                 Arg<std::string>(args, 5), Arg<std::string>(args, 7),
                                 Arg<std::string>(args, 9), Arg<int>(args, 10)});
        return NativeValue();
    };
    methods["NxNotificationCancelAllLocalNotificationWithKey"] = [this](const NativeArgs& args) {
        const std::string& key = Arg<std::string>(args, 0);
        std::erase_if(notifications,
                      [&](const ScheduledNotification& notification) { return notification.key == key; });
        return NativeValue();
    };
}

void DesktopPlugins::AddInstallTracking() {
    // The service is never started here: no user id and no conversion data.
    auto& methods = classes[InstallTracking];
    for (const char* plain : {"NxInstallTrackingSetUserConsent", "NxInstallTrackingLogRichEvent",
                              "NxInstallTrackingSetCustomerUserId"}) {
        methods[plain] = Nothing;
    }
    methods["NxInstallTrackingGetUserID"] = [](const NativeArgs&) { return NativeValue(std::string()); };
    methods["NxInstallTrackingGetConversionData"] = [](const NativeArgs&) {
        return NativeValue(std::string());
    };
    methods["NxInstallTrackingInit"] = [this](const NativeArgs& args) {
        CallBackLater(Arg<platform::NativeCallbackObject>(args, 3),
                      {4, std::string("No install tracking here")});
        return NativeValue();
    };
}

void DesktopPlugins::AddGameServices() {
    auto& methods = classes[GameServices];
    for (const char* plain : {"NxSocialGPGSInit", "NxSocialGPGSSignOut", "NxSocialGPGSShowAchievementsUI",
                              "NxSocialGPGSShowLeaderboardUI"}) {
        methods[plain] = Nothing;
    }
    methods["NxSocialGPGSGetServerAuthCode"] = [](const NativeArgs&) { return NativeValue(std::string()); };
    methods["NxSocialGPGSHasPermission"] = [](const NativeArgs&) { return NativeValue(false); };
    // Nobody is signed in: each request is refused, once, in a later step.
    const auto refuse = [this](std::size_t callbackIndex, NativeValue answer) {
        return [this, callbackIndex, answer](const NativeArgs& args) {
            CallBackLater(Arg<platform::NativeCallbackObject>(args, callbackIndex), {answer});
            return NativeValue();
        };
    };
    methods["NxSocialGPGSUnlockAchievement"] = refuse(1, false);
    methods["NxSocialGPGSLoadAchievements"] = refuse(0, std::string("[]"));
    methods["NxSocialGPGSSubmitScore"] = refuse(2, false);
    methods["NxSocialGPGSLoadScores"] = refuse(4, std::string("[]"));
    methods["NxSocialGPGSRequestPermission"] = refuse(1, false);

    auto& user = classes[LocalUser];
    user["NxLocalUserGPGSIsAuthenticated"] = [](const NativeArgs&) { return NativeValue(false); };
    user["NxLocalUserGPGSIsUnderage"] = [](const NativeArgs&) { return NativeValue(false); };
    user["NxLocalUserGPGSGetCurrentPlayerJSON"] = [](const NativeArgs&) {
        return NativeValue(std::string());
    };
    user["NxLocalUserGPGSAuthenticate"] = refuse(0, false);

    // Never reached without a signed-in player, but answered all the same.
    auto& saved = classes[SavedGames];
    for (const char* plain :
         {"NxSavedGamesGPGSInit", "NxSavedGamesGPGSSetCallbacks", "NxSavedGamesGPGSLoadGameProgress",
          "NxSavedGamesGPGSSaveGameProgress", "NxSavedGamesGPGSDeleteGameProgress"}) {
        saved[plain] = Nothing;
    }
}

void DesktopPlugins::ShowToast(const std::string& text) {
    engine::SceneObject& toast = engine::Template<>("host/toast").Instantiate();
    engine::Scenes().MarkToSurvive(toast);
    toast.GetComponentInChildren<engine::Text>()->SetText(text);
    toast.AddComponent<ToastClearance>().SetCovered(Place(toast));
    engine::DelayedCall(&toast, ToastSeconds, {&toast, [&toast] { toast.Destroy(); }}).SetRealTime();
}

void DesktopPlugins::ShowPopup(const NativeArgs& args) {
    const std::string& title = Arg<std::string>(args, 0);
    const std::string& message = Arg<std::string>(args, 1);
    const bool isCancelable = Arg<bool>(args, 2);
    const std::vector<std::string>& labels = Arg<std::vector<std::string>>(args, 3);

    engine::SceneObject& popup = engine::Template<>("host/popup").Instantiate();
    engine::Scenes().MarkToSurvive(popup);
    popup.Find("Window/Title")->GetComponent<engine::Text>()->SetText(title);
    popup.Find("Window/Message")->GetComponent<engine::Text>()->SetText(message);

    static constexpr const char* SlotNames[] = {"Positive", "Negative", "Neutral"};
    for (std::size_t slot = 0; slot < std::size(SlotNames); ++slot) {
        engine::SceneObject& button = *popup.Find(std::string("Window/Buttons/") + SlotNames[slot]);
        const std::string label = slot < labels.size() ? labels[slot] : std::string();
        button.SetActive(!label.empty());
        if (label.empty()) {
            continue;
        }
        button.GetComponentInChildren<engine::Text>()->SetText(label);
        const NativeValue callback = 4 + slot < args.size() ? args[4 + slot] : NativeValue();
        button.GetComponent<engine::Button>()->OnClick.Add(&popup, [this, &popup, callback] {
            popup.Destroy();
            CallBackLater(callback, {});
        });
    }
    if (isCancelable) {
        engine::SceneObject& dimmer = *popup.Find("Dimmer");
        dimmer.AddComponent<engine::EventTrigger>()
            .On(engine::PointerEventType::PointerClick)
            .Add(&popup, [&popup](const engine::PointerEvent&) { popup.Destroy(); });
    }
}

void DesktopPlugins::CallBackLater(const NativeValue& callback, NativeArgs args) {
    const auto* proxy = std::get_if<platform::NativeCallbackObject>(&callback);
    if (proxy == nullptr || !*proxy) {
        return;
    }
    engine::DelayedCall(this, 0,
                        {this, [target = *proxy, args = std::move(args)] { target->OnCallback(args); }})
        .SetRealTime();
}

void DesktopPlugins::OnPauseChanged(bool isPaused) {
    if (visibilityCallback) {
        visibilityCallback->OnCallback({!isPaused});
    }
}

}  // namespace host
