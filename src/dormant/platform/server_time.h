#pragma once

#include <string>

#include "engine/core/date_time.h"
#include "engine/core/owner.h"
#include "engine/core/task.h"
#include "framework/startup/initializable_service.h"
#include "platform/reachability.h"

// How far the device clock is from the maker's server, and a corrected time that never runs back behind the
// last time the server confirmed, so that timers cannot be rewound by changing the clock. The game does not
// queue this service.
namespace platform {

// The time as the maker's server confirms it.
class IServerTimeChecker {
public:
    virtual ~IServerTimeChecker() = default;
    // RealUtcTime, but never earlier than the last time that a server confirmed.
    virtual engine::DateTime CheckedDate() const = 0;
    // The device's universal time less its measured lead over the server.
    virtual engine::DateTime RealUtcTime() const = 0;
};

// Asks the maker's server for its time at start-up, and keeps the last confirmed time among the preferences.
class CheckServerTimeService final : public engine::Owner,
                                     public IServerTimeChecker,
                                     public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<IServerTimeChecker> InitQueue{-10000};

    // Appended to the maker's server address, which is a setting of the build.
    static constexpr auto ServerPath = "/v1/info/time?build=";
    static constexpr auto TimeFormat = "yyyy-MM-ddTHH:mm:ss.fffZ";
    static constexpr auto LastRealUtcTimeKey = "last_real_utc_time";

    ~CheckServerTimeService() override;

    engine::DateTime CheckedDate() const override;
    engine::DateTime RealUtcTime() const override;

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

    // The application identifier without its first two parts: "com.example.game" gives "game".
    static std::string BuildKey(const std::string& applicationIdentifier);
    const std::string& WebRequestUrl();
    // Several may run at once; each ends by itself.
    engine::Task<> Check();
    engine::TimeSpan CheatedTime() const { return cheatedTime; }

private:
    engine::DateTime LastRealUtcTime() const;
    void OnApplicationEnteredBackground(bool isInBackground);
    void OnNetworkStatusChanged(NetworkStatus status);

    engine::TimeSpan cheatedTime;
    std::string webRequestUrl;
    bool isSubscribed = false;
};

}  // namespace platform
