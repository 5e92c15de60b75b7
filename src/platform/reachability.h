#pragma once

#include <boost/describe/enum.hpp>
#include <memory>
#include <optional>

#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/core/task.h"

namespace platform {

enum class NetworkStatus { NotReachable, ReachableViaWwan, ReachableViaWiFi };
BOOST_DESCRIBE_ENUM(NetworkStatus, NotReachable, ReachableViaWwan, ReachableViaWiFi)

// A source of the network state. The one made last owns the shared setter.
class Reachability {
public:
    using Setter = engine::Action<NetworkStatus>;

    explicit Reachability(Setter networkStatusSetter);
    virtual ~Reachability() = default;
    virtual NetworkStatus GetNetworkStatus() const = 0;

protected:
    static void SetNetworkStatus(NetworkStatus status);
};

// The native reachability plug-in, which answers on request and calls back on every change.
class ReachabilityAndroid final : public Reachability {
public:
    static constexpr auto ClassName = "NxNetworkReachability";
    static constexpr auto MethodInit = "NxNetworkReachabilityInit";
    static constexpr auto MethodGetNetworkStatus = "NxNetworkReachabilityNetworkStatus";

    explicit ReachabilityAndroid(Setter networkStatusSetter);
    NetworkStatus GetNetworkStatus() const override;

    // The plug-in's callback. A value outside the enumeration passes unchanged.
    static void NetworkReachabilityChanged(int networkStatus);
};

// The engine's own view, looked at once a second. Nothing in the game makes one: the plug-in answers on
// every platform, this desktop's included.
class ReachabilityEditor final : public Reachability {
public:
    static constexpr double NetworkReachabilityCheckFrequency = 1;  // Seconds of real time.

    explicit ReachabilityEditor(Setter networkStatusSetter);
    ~ReachabilityEditor() override;

    NetworkStatus GetNetworkStatus() const override;
    void StopChecking();

private:
    static engine::Task<> CheckNetworkReachability(ReachabilityEditor* source,
                                                   engine::CancellationToken token);

    NetworkStatus applicationNetworkReachability = NetworkStatus::NotReachable;
    std::optional<engine::CancellationSource> cancellation;
};

// The process's view of the network: whether it can be reached, and how. Made on first use, with the
// plug-in's state then; later changes are announced once each.
class ReachabilityHandler {
public:
    static ReachabilityHandler& Instance();

    NetworkStatus GetNetworkStatus() const { return networkStatus; }
    // A different value is stored, then announced; the same value does nothing.
    void SetNetworkStatus(NetworkStatus status);

    engine::Event<NetworkStatus> NetworkReachabilityStatusChanged;

private:
    friend struct ReachabilityHandlerHolder;
    ReachabilityHandler();

    NetworkStatus networkStatus = NetworkStatus::NotReachable;
    std::unique_ptr<Reachability> source;
};

}  // namespace platform
