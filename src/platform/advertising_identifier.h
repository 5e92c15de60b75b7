#pragma once

#include <string>

#include "engine/core/function.h"
#include "engine/core/owner.h"
#include "engine/core/schema_fwd.h"
#include "engine/core/task.h"
#include "engine/storage/preference_key.h"
#include "framework/startup/initializable_service.h"

namespace platform {

// The device's advertising identifier, fetched once and kept for the run.
class IAdvertisingIdentifier {
public:
    virtual ~IAdvertisingIdentifier() = default;
    // At once when it is known, otherwise when it arrives.
    virtual void GetAdvertisingIdentifier(engine::Action<const std::string&> callback,
                                          bool shouldResetCachedId = false) = 0;
    // Looks every `delay` milliseconds whether it has arrived.
    virtual engine::Task<std::string> GetAdvertisingIdentifierAsync(int delay, bool shouldResetCachedId) = 0;
};

// This desktop refuses to give out an advertising identifier, so every request ends with the all-zero one.
class AdvertisingIdentifierService final : public engine::Owner,
                                           public IAdvertisingIdentifier,
                                           public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<IAdvertisingIdentifier> InitQueue{-20000};
    static constexpr auto DefaultAdvertisingId = "00000000-0000-0000-0000-000000000000";
    static constexpr auto GetAmazonAdvertisingIdMethodName = "UtilitiesGetAmazonAdvertisingId";

    void GetAdvertisingIdentifier(engine::Action<const std::string&> callback,
                                  bool shouldResetCachedId = false) override;
    engine::Task<std::string> GetAdvertisingIdentifierAsync(int delay, bool shouldResetCachedId) override;
    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

private:
    // The identifier that a store gives when the platform refuses the request.
    std::string FallbackIdentifier() const;

    std::string advertisingIdentifier;
};

// The kit's salt for device ids: 32 lower-case letters and digits.
struct DeviceIdSettings {
    std::string deviceIdHashSalt;

    static void Describe(engine::Schema<DeviceIdSettings>& schema);
};

// What the kit knows of the device, and the id that it gives this installation: a salted digest of the
// device's identifier, kept in the preference store.
namespace DeviceInfo {
inline constexpr engine::PreferenceKey DeviceIdKey = engine::StoredText("deviceIdKey");
inline constexpr auto DefaultAdvertisingId = "00000000-0000-0000-0000-000000000000";

std::string UUID();
std::string OperationSystemVersion();
// Answers before it returns.
void RequestDeviceId(const engine::Action<const std::string&>& callback);
engine::Task<std::string> RequestDeviceIdAsync(int delay);
}  // namespace DeviceInfo

}  // namespace platform
