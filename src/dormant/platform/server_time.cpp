/*
 * Measures how far the device clock leads a time server and hands out a corrected time. A
 * successful check keeps the lead in memory and the confirmed time in the preferences; reads
 * subtract the lead and use the stored time as a floor. Checks start at initialization, on return
 * to the foreground and when the network becomes reachable. A check that fails changes neither
 * value, so the earlier correction stays in force.
 */
#include "dormant/platform/server_time.h"

#include <nlohmann/json.hpp>
#include <regex>

#include "engine/core/clock.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/net/web_request.h"
#include "framework/custom_debug.h"
#include "framework/custom_player_prefs.h"
#include "platform/host_settings.h"
#include "platform/native/nx_activity.h"
#include "platform/target_settings.h"

namespace platform {

CheckServerTimeService::~CheckServerTimeService() {
    // Handlers are bound to this object, so they must be gone before it is. The flag skips this
    // for a service that was never initialized.
    if (isSubscribed) {
        NxApplicationStateRegister::RemoveOnApplicationEnteredBackground(
            this, &CheckServerTimeService::OnApplicationEnteredBackground);
        ReachabilityHandler::Instance().NetworkReachabilityStatusChanged.RemoveAll(this);
    }
}

engine::DateTime CheckServerTimeService::LastRealUtcTime() const {
    return framework::CustomPlayerPrefs::GetDateTime(LastRealUtcTimeKey, engine::DateTime::MinValue());
}

engine::DateTime CheckServerTimeService::RealUtcTime() const {
    return engine::Time().UtcNow() - cheatedTime;
}

engine::DateTime CheckServerTimeService::CheckedDate() const {
    const engine::DateTime real = RealUtcTime();
    if (framework::CustomPlayerPrefs::HasKey(LastRealUtcTimeKey)) {
        const engine::DateTime last = LastRealUtcTime();
        // With a confirmed 12:00 stored and a corrected time of 11:05, the caller gets 12:00; from
        // 12:00 on the corrected time is used again.
        if (real.Ticks() < last.Ticks()) {
            return last;
        }
    }
    return real;
}

void CheckServerTimeService::InitializeService(framework::IServiceContainer&, OnComplete onComplete,
                                               OnError) {
    Check();
    NxApplicationStateRegister::AddOnApplicationEnteredBackground(
        this, &CheckServerTimeService::OnApplicationEnteredBackground);
    ReachabilityHandler::Instance().NetworkReachabilityStatusChanged.Add(
        this, &CheckServerTimeService::OnNetworkStatusChanged);
    isSubscribed = true;
    // Completion does not depend on the server's answer, so start-up goes on without a network.
    onComplete();
}

void CheckServerTimeService::OnApplicationEnteredBackground(bool isInBackground) {
    // False means the application has come back; the device clock may have been changed meanwhile.
    if (!isInBackground) {
        Check();
    }
}

void CheckServerTimeService::OnNetworkStatusChanged(NetworkStatus status) {
    if (status != NetworkStatus::NotReachable) {
        Check();
    }
}

std::string CheckServerTimeService::BuildKey(const std::string& applicationIdentifier) {
    static const std::regex pattern(R"(^.+?\..+?\.(.*)$)");
    std::smatch match;
    // Both skipped parts need at least one character and a dot after them: "com.example.game.beta"
    // gives "game.beta", while "com.example" does not match and gives empty text.
    return std::regex_match(applicationIdentifier, match, pattern) ? match[1].str() : std::string();
}

const std::string& CheckServerTimeService::WebRequestUrl() {
    // Built on first use and then kept, so later changes of the settings do not reach it. Key and
    // version are joined without a separator: "game" and "1.2" end the address as "game1.2".
    if (webRequestUrl.empty()) {
        webRequestUrl = HostSettings::Get().timeServerAddress + ServerPath +
                        BuildKey(TargetSettings::ApplicationIdentifier()) + TargetSettings::VersionName();
    }
    return webRequestUrl;
}

engine::Task<> CheckServerTimeService::Check() {
    if (HostSettings::Get().timeServerAddress.empty()) {
        co_return;  // No server on this machine.
    }
    engine::WebRequest request = engine::WebRequest::Get(WebRequestUrl());
    request.Send();
    try {
        while (!request.IsDone()) {
            co_await engine::WaitRealSeconds(0.25);
        }
    } catch (...) {
        // A cancelled check ends here, its request with it; nothing of the answer is read.
        request.Abort();
        throw;
    }
    const engine::WebResponse& response = request.Response();
    if (response.result == engine::WebResult::Success && response.status == 200) {
        if (response.body.empty()) {
            framework::CustomDebug::LogError("Check time: Data cannot be handled");
            co_return;
        }
        std::optional<engine::DateTime> serverTime;
        try {
            const engine::Json body = engine::ParseJson(response.body, "server time");
            // The answer must be a bare JSON string. Other valid JSON leaves serverTime empty and
            // is reported below.
            if (body.is_string()) {
                serverTime = engine::DateTime::ParseExact(body.get<std::string>(), TimeFormat,
                                                          engine::DateTimeKind::Utc);
            }
        } catch (const engine::JsonError& error) {
            engine::LogError(std::string("Check time: ") + error.what());
            co_return;
        }
        if (!serverTime) {
            engine::LogError("Check time: the answer is not a time in " + std::string(TimeFormat));
            co_return;
        }
        // Positive when the device is ahead: device 12:10 and server 12:00 give ten minutes, so a
        // later device reading of 12:15 is corrected to 12:05.
        cheatedTime = engine::Time().UtcNow() - *serverTime;
        framework::CustomPlayerPrefs::SetDateTime(LastRealUtcTimeKey, engine::Time().UtcNow() - cheatedTime);
    } else if (response.result == engine::WebResult::ConnectionError) {
        framework::CustomDebug::LogError("Check time: network problem!");
    }
}

}  // namespace platform
