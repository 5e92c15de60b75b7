#pragma once

#include <optional>

#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/core/owner.h"
#include "framework/contracts/privacy.h"
#include "framework/startup/initializable_service.h"

namespace sdk::privacy {

// The operating system's answer to tracking across applications. This platform has no such request, so
// the status settles on NotDetermined at start and stays there.
class AtTrackingManager final : public engine::Owner,
                                public framework::IAtTrackingManager,
                                public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<framework::IAtTrackingManager> InitQueue{-101};

    static engine::Event<>& BeforeAuthorizationRequestStarted();
    static engine::Event<framework::UserAuthorizationStatus>& OnAuthorizationRequestDone();
    static engine::Event<framework::UserAuthorizationStatus>& OnAuthorizationStatusChange();
    // The registered manager, or one of its own, with a warning.
    static framework::IAtTrackingManager& Instance();

    framework::UserAuthorizationStatus AuthorizationStatus() const override {
        return status.value_or(framework::UserAuthorizationStatus::NotDetermined);
    }
    bool IsIDFAAvailable() const {
        return AuthorizationStatus() == framework::UserAuthorizationStatus::Authorized;
    }
    void Initialize(engine::Action<> onCompleteCallback) override;
    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;
    // The native answer to an authorization request.
    static void AuthorizationRequestCallback(int status);

private:
    void SetStatus(framework::UserAuthorizationStatus value);

    std::optional<framework::UserAuthorizationStatus> status;
    engine::Action<> pendingCompletion;
};

// Asks the device's plug-in whether it stands where consent must be asked (or cannot tell), once at a time;
// everyone who asked meanwhile gets the same answer.
namespace NxEeaLocationManager {
void RequestIsEeaLocation(engine::Action<bool> callback);
bool IsLocationInEeaOrUnknown();
bool IsLocationReceived();
}  // namespace NxEeaLocationManager

}  // namespace sdk::privacy
