/*
 * Brings network state from a source to the process-wide ReachabilityHandler, which keeps the last
 * value and announces changes. A source hands its setter to the Reachability base, which stores it
 * in shared state, because the native callback is a static function and has no object to ask. A
 * report then goes from the callback through that setter into
 * ReachabilityHandler::SetNetworkStatus.
 */
#include "platform/reachability.h"

#include "engine/core/global.h"
#include "platform/host_settings.h"
#include "platform/native/java_callback.h"
#include "platform/native/java_singleton.h"

namespace platform {

// Stands outside the unnamed namespace because ReachabilityHandler names it as a friend in
// platform. The friendship is also why Get calls new itself: std::make_unique could not reach the
// private constructor.
struct ReachabilityHandlerHolder {
    ReachabilityHandler* Get() {
        if (!handler) {
            handler.reset(new ReachabilityHandler());
        }
        return handler.get();
    }

    std::unique_ptr<ReachabilityHandler> handler;
};

namespace {

struct SharedSetter {
    Reachability::Setter setter;
};

using ReachabilityClass = NxAndroidJavaSingletone<ReachabilityAndroid>;

}  // namespace

Reachability::Reachability(Setter networkStatusSetter) {
    engine::Global<SharedSetter>().setter = std::move(networkStatusSetter);
}

void Reachability::SetNetworkStatus(NetworkStatus status) {
    if (const Setter& setter = engine::Global<SharedSetter>().setter) {
        setter(status);
    }
}

ReachabilityAndroid::ReachabilityAndroid(Setter networkStatusSetter)
    : Reachability(std::move(networkStatusSetter)) {
    // The class name is registered before the first call made through it. The base constructor has
    // already stored the setter, so a callback that arrives during the init call finds it.
    ReachabilityClass::RegisterClassName(ClassName);
    ReachabilityClass::CallStatic(
        MethodInit, {NxAndroidJavaCallback::ProxyCallback(engine::Action<int>(&NetworkReachabilityChanged))});
}

NetworkStatus ReachabilityAndroid::GetNetworkStatus() const {
    // The plug-in's number is taken as the enumerator's position: 0 not reachable, 1 mobile
    // network, 2 Wi-Fi.
    return static_cast<NetworkStatus>(ReachabilityClass::CallStatic<int>(MethodGetNetworkStatus));
}

void ReachabilityAndroid::NetworkReachabilityChanged(int networkStatus) {
    SetNetworkStatus(static_cast<NetworkStatus>(networkStatus));
}

ReachabilityEditor::ReachabilityEditor(Setter networkStatusSetter)
    : Reachability(std::move(networkStatusSetter)) {
    // The starting state is recorded before the loop begins, so the first pass reports only a
    // change from it. The cancellation source must exist before its token is taken.
    applicationNetworkReachability = GetNetworkStatus();
    cancellation.emplace();
    engine::Task<> loop = CheckNetworkReachability(this, cancellation->Token());
}

ReachabilityEditor::~ReachabilityEditor() {
    // The loop holds a plain pointer to this object, so it has to be cancelled before the object
    // goes.
    StopChecking();
}

// On this desktop the engine's view is the host settings'.
NetworkStatus ReachabilityEditor::GetNetworkStatus() const {
    return static_cast<NetworkStatus>(HostSettings::Get().networkStatus);
}

void ReachabilityEditor::StopChecking() {
    if (cancellation) {
        cancellation->Cancel();
    }
}

engine::Task<> ReachabilityEditor::CheckNetworkReachability(ReachabilityEditor* source,
                                                            engine::CancellationToken token) {
    while (!token.IsCancelled()) {
        const NetworkStatus current = source->GetNetworkStatus();
        if (current != source->applicationNetworkReachability) {
            source->applicationNetworkReachability = current;
            SetNetworkStatus(current);
        }
        co_await engine::WaitRealSeconds(NetworkReachabilityCheckFrequency, token);
    }
}

ReachabilityHandler& ReachabilityHandler::Instance() {
    return *engine::Global<ReachabilityHandlerHolder>().Get();
}

// The first state is taken without an announcement.
ReachabilityHandler::ReachabilityHandler()
    : source(
          std::make_unique<ReachabilityAndroid>([this](NetworkStatus status) { SetNetworkStatus(status); })) {
    // Assigned directly, since SetNetworkStatus would raise the event. networkStatus is declared
    // before source and so has its initial value before the plug-in can call back. The setter
    // captures this instead of using Instance(), because the holder's pointer is still null while
    // this constructor runs.
    networkStatus = source->GetNetworkStatus();
}

void ReachabilityHandler::SetNetworkStatus(NetworkStatus status) {
    if (status != networkStatus) {
        // Stored first, so a handler that asks GetNetworkStatus during the event gets the new
        // value.
        networkStatus = status;
        NetworkReachabilityStatusChanged.Raise(status);
    }
}

}  // namespace platform
