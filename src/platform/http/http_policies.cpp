#include "platform/http/http_policies.h"

#include "platform/host_settings.h"

namespace platform::http {

bool IsInternetReachable() {
    return HostSettings::Get().networkStatus != 0;
}

engine::Task<> WaitForInternetReachableAsync(engine::CancellationToken token) {
    while (!IsInternetReachable()) {
        co_await engine::WaitRealSeconds(1, token);
    }
}

engine::Task<> DelayWithoutException(int milliseconds, engine::CancellationToken token) {
    if (token.IsCancelled()) {
        co_return;
    }
    try {
        co_await engine::WaitRealSeconds(milliseconds / 1000.0, token);
    } catch (const engine::OperationCancelled&) {  // NOLINT(bugprone-empty-catch)
        // A cancelled delay ends early and quietly: that is this function's point.
    }
}

}  // namespace platform::http
