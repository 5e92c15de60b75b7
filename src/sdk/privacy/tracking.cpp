/*
 * Answers two privacy questions: the tracking authorization status, and whether the device is in
 * the region where consent must be asked. AtTrackingManager keeps its status per object, but its
 * events are shared engine-wide, so listeners can subscribe before a manager exists. The location
 * functions call a Java plug-in by class and method name. Location requests share one
 * LocationState: callers queue up, one native call is made, and OnAnswer gives its result to the
 * whole queue.
 */
#include "sdk/privacy/tracking.h"

#include "engine/core/global.h"
#include "framework/custom_debug.h"
#include "framework/services.h"
#include "platform/native/java_callback.h"
#include "platform/native/java_singleton.h"
#include "platform/scheduler.h"
#include "sdk/privacy/privacy_settings.h"

namespace sdk::privacy {

// An empty tag: it only gives the Java singleton template an instantiation of its own, to which
// the class name is then registered.
class NxEeaLocationManagerClass {};

namespace {

// Behind the static event getters. ownInstance keeps the fallback manager alive, since Instance()
// hands out a plain reference to it.
struct TrackingEvents {
    engine::Event<> beforeAuthorizationRequestStarted;
    engine::Event<framework::UserAuthorizationStatus> onAuthorizationRequestDone;
    engine::Event<framework::UserAuthorizationStatus> onAuthorizationStatusChange;
    std::shared_ptr<AtTrackingManager> ownInstance;
};

// isRequestAllowed is false from the native call until its answer; requests made in between only
// join pending.
struct LocationState {
    std::vector<engine::Action<bool>> pending;
    bool isRequestAllowed = true;
};

using LocationPlugin = platform::NxAndroidJavaSingletone<NxEeaLocationManagerClass>;

// Runs before every call into the plug-in, so the location functions can be called in any order.
void NameThePlugin() {
    LocationPlugin::RegisterClassName("NxEeaLocationManager");
}

// Hands the answer to every request that waited for it, and lets the next one ask again.
void OnAnswer(bool isInEeaOrUnknown) {
    LocationState& state = engine::Global<LocationState>();
    // The queue is emptied and the flag reset before any callback runs. A callback that asks again
    // therefore joins a fresh queue and starts a new native call, and does not change the list
    // being walked here.
    const std::vector<engine::Action<bool>> callbacks = std::exchange(state.pending, {});
    state.isRequestAllowed = true;
    for (const engine::Action<bool>& callback : callbacks) {
        callback(isInEeaOrUnknown);
    }
}

}  // namespace

engine::Event<>& AtTrackingManager::BeforeAuthorizationRequestStarted() {
    return engine::Global<TrackingEvents>().beforeAuthorizationRequestStarted;
}

engine::Event<framework::UserAuthorizationStatus>& AtTrackingManager::OnAuthorizationRequestDone() {
    return engine::Global<TrackingEvents>().onAuthorizationRequestDone;
}

engine::Event<framework::UserAuthorizationStatus>& AtTrackingManager::OnAuthorizationStatusChange() {
    return engine::Global<TrackingEvents>().onAuthorizationStatusChange;
}

framework::IAtTrackingManager& AtTrackingManager::Instance() {
    if (const auto registered = framework::Services::AtTrackingManager()) {
        return *registered;
    }
    // Logged at each call without a registered manager, though the fallback object is made only
    // once.
    framework::CustomDebug::LogWarning("Services.AtTrackingManager is null.");
    std::shared_ptr<AtTrackingManager>& own = engine::Global<TrackingEvents>().ownInstance;
    if (!own) {
        own = std::make_shared<AtTrackingManager>();
    }
    return *own;
}

void AtTrackingManager::SetStatus(framework::UserAuthorizationStatus value) {
    // The status starts as an empty optional, which differs from every value. The first
    // NotDetermined therefore still raises the change event, although AuthorizationStatus()
    // already reported it.
    if (status == value) {
        return;
    }
    status = value;
    OnAuthorizationStatusChange().Raise(value);
}

void AtTrackingManager::Initialize(engine::Action<> onCompleteCallback) {
    pendingCompletion = std::move(onCompleteCallback);
    // Calling this local copy lets RemoveAll drop the subscribed one without destroying the
    // function that is running.
    const auto handle = [this](framework::UserAuthorizationStatus answer) {
        SetStatus(answer);
        OnAuthorizationRequestDone().RemoveAll(this);
        // Taken out of the member before the call, so the completion runs once and may itself set
        // a new one.
        const engine::Action<> completion = std::exchange(pendingCompletion, {});
        completion();
    };
    OnAuthorizationRequestDone().Add(this, handle);
    // The direct call settles the status, removes the subscription just added and runs the
    // completion, all before Initialize returns.
    handle(framework::UserAuthorizationStatus::NotDetermined);
}

void AtTrackingManager::InitializeService(framework::IServiceContainer&, OnComplete onComplete, OnError) {
    Initialize([this, onComplete] {
        // Initialize completes synchronously, so the report to the start-up queue goes through the
        // scheduler instead of running inside this call. The error callback is left unnamed
        // because this path has no failure to report.
        platform::Scheduler::Instance().CallMethodFromEngineThread({this, [onComplete] { onComplete(); }});
    });
}

void AtTrackingManager::AuthorizationRequestCallback(int status) {
    OnAuthorizationRequestDone().Raise(static_cast<framework::UserAuthorizationStatus>(status));
}

void NxEeaLocationManager::RequestIsEeaLocation(engine::Action<bool> callback) {
    LocationState& state = engine::Global<LocationState>();
    // Queued before the flag is tested, so the caller that starts the native request gets its
    // answer the same way as those who only wait.
    state.pending.push_back(std::move(callback));
    if (!state.isRequestAllowed) {
        return;
    }
    // Cleared before the native call: if the answer came during that call, clearing the flag
    // afterwards would undo OnAnswer's reset and block every later request.
    state.isRequestAllowed = false;
    NameThePlugin();
    LocationPlugin::CallStatic(
        "NxEEALocationManagerRequestLocation",
        {NxPrivacySettings::PublisherId(), NxPrivacySettings::MaxSecondsBeforeEeaLocationResponse(),
         platform::NxAndroidJavaCallback::ProxyCallback(engine::Action<bool>(&OnAnswer))});
}

bool NxEeaLocationManager::IsLocationInEeaOrUnknown() {
    NameThePlugin();
    return LocationPlugin::CallStatic<bool>("NxEEALocationManagerIsLocationInEEAOrUknown");
}

bool NxEeaLocationManager::IsLocationReceived() {
    NameThePlugin();
    return LocationPlugin::CallStatic<bool>("NxEEALocationManagerIsLocationReceived");
}

}  // namespace sdk::privacy
