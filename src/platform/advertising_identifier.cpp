/*
 * Supplies two identifiers: the advertising identifier, cached in the service object, and the
 * installation's device id, cached in an engine global and kept in the preference store. In both
 * caches an empty string means not known yet and leads to a lookup. The callback forms do the work
 * and answer before they return; the async forms call them and poll a flag that the callback sets.
 * Startup makes the first advertising request.
 */
#include "platform/advertising_identifier.h"

#include <memory>

#include "engine/core/global.h"
#include "engine/core/hash.h"
#include "engine/core/text.h"
#include "engine/device/device.h"
#include "engine/scene/schema.h"
#include "framework/contracts/regional.h"
#include "framework/services.h"
#include "framework/singletons.h"
#include "framework/storage_utility.h"
#include "framework/util/hash_utilities.h"
#include "platform/native/java_singleton.h"
#include "platform/platform_info.h"

namespace platform {

class Utilities {};

void DeviceIdSettings::Describe(engine::Schema<DeviceIdSettings>& schema) {
    schema.Field("deviceIdHashSalt", &DeviceIdSettings::deviceIdHashSalt);
}

namespace {

struct CachedDeviceId {
    std::string id;
};

engine::Task<> WaitMilliseconds(int delay) {
    // Dividing by a double keeps short delays: 250 becomes 0.25 seconds, where integer division
    // would give 0.
    co_await engine::WaitRealSeconds(delay / 1000.0);
}

}  // namespace

void AdvertisingIdentifierService::GetAdvertisingIdentifier(engine::Action<const std::string&> callback,
                                                            bool shouldResetCachedId) {
    if (shouldResetCachedId) {
        advertisingIdentifier.clear();
    }
    if (!advertisingIdentifier.empty()) {
        callback(advertisingIdentifier);
        return;
    }
    // The desktop turns the platform's request down, so the store's own answer is delivered at once.
    advertisingIdentifier = FallbackIdentifier();
    callback(advertisingIdentifier);
}

std::string AdvertisingIdentifierService::FallbackIdentifier() const {
    switch (PlatformInfo::GetAndroidTarget()) {
        case AndroidTarget::Amazon:
            return NxAndroidJavaSingletone<Utilities>::CallStatic<std::string>(
                GetAmazonAdvertisingIdMethodName);
        case AndroidTarget::Huawei: {
            const auto huawei = framework::Services::GetService<framework::IHuaweiServices>();
            // The service may be missing, or may have no identifier; both cases become an empty
            // string here and so end as the default.
            const std::string identifier = huawei ? huawei->GetAdvertisingIdentifier() : std::string();
            return identifier.empty() ? DefaultAdvertisingId : identifier;
        }
        default:
            return DefaultAdvertisingId;
    }
}

engine::Task<std::string> AdvertisingIdentifierService::GetAdvertisingIdentifierAsync(
    int delay, bool shouldResetCachedId) {
    // The flag is shared with the callback, so it stays valid even if the task is destroyed first.
    // As the request answers before it returns, the loop below finds the flag set and does not
    // wait.
    auto isAnswered = std::make_shared<bool>(false);
    GetAdvertisingIdentifier([isAnswered](const std::string&) { *isAnswered = true; }, shouldResetCachedId);
    while (!*isAnswered) {
        co_await WaitMilliseconds(delay);
    }
    co_return advertisingIdentifier;
}

void AdvertisingIdentifierService::InitializeService(framework::IServiceContainer&, OnComplete onComplete,
                                                     OnError) {
    GetAdvertisingIdentifier({});
    onComplete();
}

std::string DeviceInfo::UUID() {
    return engine::Global<engine::Device>().UniqueIdentifier();
}

std::string DeviceInfo::OperationSystemVersion() {
    return engine::Global<engine::Device>().OperatingSystemVersion();
}

void DeviceInfo::RequestDeviceId(const engine::Action<const std::string&>& callback) {
    // A reference into the global, so the assignments below fill the memory copy that later calls
    // find.
    std::string& cached = engine::Global<CachedDeviceId>().id;
    if (cached.empty()) {
        cached = framework::StorageUtility::Instance().Load(DeviceIdKey);
        if (cached.empty()) {
            const std::string& salt =
                framework::ScriptableSingleton<DeviceIdSettings>::Instance().deviceIdHashSalt;
            // Lower-casing first gives the same digest whatever case the device reports. A stored
            // id wins over this step, so a changed salt affects just the installations that have
            // none saved.
            cached = framework::HashUtilities::Sha1Hash(engine::ToLower(UUID()), salt);
            framework::StorageUtility::Instance().Save(DeviceIdKey, cached);
        }
    }
    callback(cached);
}

engine::Task<std::string> DeviceInfo::RequestDeviceIdAsync(int delay) {
    std::string& cached = engine::Global<CachedDeviceId>().id;
    if (!cached.empty()) {
        co_return cached;
    }
    auto isReceived = std::make_shared<bool>(false);
    RequestDeviceId([isReceived](const std::string&) { *isReceived = true; });
    while (!*isReceived) {
        co_await WaitMilliseconds(delay);
    }
    co_return engine::Global<CachedDeviceId>().id;
}

}  // namespace platform
