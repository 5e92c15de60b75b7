#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/core/owner.h"
#include "engine/core/schema_fwd.h"
#include "engine/core/task.h"
#include "framework/contracts/analytics.h"

namespace sdk::analytics {

// One remote setting's value before the first fetch.
struct DefaultValueStruct {
    std::string key;
    std::string value;
    std::string description;

    static void Describe(engine::Schema<DefaultValueStruct>& schema);
};

// Read from settings/nx_cloud_analytics_settings. Only the retry delay is for this build, between looks at an
// installation id that is still on its way; here the id comes at once, so nothing waits it.
struct NxCloudAnalyticsSettings {
    std::int64_t cacheExpiration = 3600;  // Seconds.
    std::vector<DefaultValueStruct> defaultValues;
    int cloudIdFetchRetryDelay = 250;  // Milliseconds.

    int CloudIdFetchRetryDelay() const { return cloudIdFetchRetryDelay; }
    static void Describe(engine::Schema<NxCloudAnalyticsSettings>& schema);
};

// One facility of the analytics service. Higher priorities start first.
class ICloudModule : public engine::Owner {
public:
    virtual int InitializationPriority() const { return 0; }
    // Done when the module has started.
    virtual engine::Task<> Initialize(const NxCloudAnalyticsSettings* settings);
};

// The service's event log.
class ICloudAnalytics : public ICloudModule {
public:
    virtual void SetUserConsent(bool isConsentAvailable) = 0;
    virtual void LogEvent(const std::string& eventName,
                          const framework::ConversionParameters& parameters) = 0;
    virtual void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) = 0;
    virtual void SetScreenName(const std::string& screenName, const std::string& screenClass) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
};

// The player's sign-in to the service.
class ICloudAuthentication : public ICloudModule {
public:
    virtual bool IsLoggedIn() const = 0;
    virtual void SignIn(const std::string& token, engine::Action<bool> callback) = 0;
};

// The crash reports, with what is known of the player.
class ICloudCrashReporting : public ICloudModule {
public:
    virtual void SetUserMetadata(const std::string& dataKey, const std::string& dataValue) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual void LogException(const std::exception& exception) = 0;
    virtual void Log(const std::string& message) = 0;
};

// One text of the player's data, kept by the service.
class ICloudDatabase : public ICloudModule {
public:
    virtual void SetUserData(const std::string& data, engine::Action<bool> callback) = 0;
    virtual void GetUserData(engine::Action<const std::string&> callback) = 0;
};

// The module that checks the service's dependencies at start; it offers nothing once started.
class ICloudInitialization : public ICloudModule {};

// Settings that the service hands down, read by key once fetched.
class ICloudRemoteConfig : public ICloudModule {
public:
    engine::Event<bool> OnRemoteConfigFetch;

    virtual bool IsDataFetched() const = 0;
    virtual float GetRemoteSettingsFloat(const std::string& key) const = 0;
    virtual int GetRemoteSettingsInt(const std::string& key) const = 0;
    virtual bool GetRemoteSettingsBool(const std::string& key) const = 0;
    virtual std::string GetRemoteSettingsString(const std::string& key) const = 0;
};

// The service's identifier of this installation.
class ICloudInstallations : public ICloudModule {
public:
    virtual void FetchInstanceId(engine::Action<const std::string&> callback) = 0;
};

// The analytics service's facilities, one module each, as this build has them: analytics, crash reports,
// installations and the dependency check are real; sign-in, the database and remote settings answer that
// there is nothing. It is also a consent receiver: consent must be given before it starts.
class CloudAnalyticsManager {
public:
    static void SetUserConsent(bool isConsentAvailable);
    // Without consent given, logs an error and quits the application.
    static void Initialize(const NxCloudAnalyticsSettings* settings);
    // After the last group of modules has started, on the main thread.
    static engine::Event<>& OnInitialize();

    static void LogEvent(const std::string& eventName, const framework::ConversionParameters& parameters);
    static void SetUserProperty(const std::string& propertyName, const std::string& propertyValue);
    static void SetScreenName(const std::string& screenName, const std::string& screenClass);
    static void SetUserId(const std::string& userId);
    static void SetCrashReportingUserMetadata(const std::string& dataKey, const std::string& dataValue);
    static void SetCrashReportingUserId(const std::string& userId);
    static void LogException(const std::exception& exception);
    static void Log(const std::string& message);
    static void FetchInstanceId(engine::Action<const std::string&> callback);
    static bool IsLoggedIn();
    static void SignIn(const std::string& token, engine::Action<bool> callback);
    static void SetUserData(const std::string& data, engine::Action<bool> callback);
    static void GetUserData(engine::Action<const std::string&> callback);
    static float GetRemoteSettingsFloat(const std::string& key);
    static int GetRemoteSettingsInt(const std::string& key);
    static bool GetRemoteSettingsBool(const std::string& key);
    static std::string GetRemoteSettingsString(const std::string& key);

    // Null when the table has no module of that facility.
    template <class T>
    static T* GetModule() {
        return dynamic_cast<T*>(FindModule(typeid(T)));
    }

private:
    static ICloudModule* FindModule(std::type_index facility);
    static engine::Task<> StartModules(std::vector<std::shared_ptr<ICloudModule>> modules,
                                       const NxCloudAnalyticsSettings* settings);
};

// The analytics layer's bridge to the analytics service; the only one that hears the game's own events.
// Events are handed over a step after they are sent.
class CloudAnalyticsServiceImplementor final : public engine::Owner, public framework::IAnalyticsService {
public:
    explicit CloudAnalyticsServiceImplementor(const NxCloudAnalyticsSettings& settings)
        : settings(settings) {}

    bool IsAsyncWorkAvailable() const override { return isAsyncWorkAvailable; }
    void SetDeviceId(const std::string& userId) override;
    bool IsAsyncInitializationEnabled() const override { return false; }
    void PreInitialize() override {}
    void SetUserConsent(bool isConsentAvailable) override;
    void Initialize() override;
    void SendEvent(const std::string& eventName, const framework::EventParameters& parameters) override;
    void SendConversionEvent(const std::string& eventName,
                             const framework::ConversionParameters& parameters) override;
    void SendImpressionEvent(const framework::ImpressionEvent& impression) override;
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override;

private:
    void Deliver(const std::string& eventName, const framework::ConversionParameters& parameters);
    void OnManagerInitialized();

    const NxCloudAnalyticsSettings& settings;
    bool isInitialized = false;
    std::string savedDeviceId;
    bool isAsyncWorkAvailable = true;
};

}  // namespace sdk::analytics
