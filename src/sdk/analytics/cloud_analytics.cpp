/*
 * Offers cloud services through a global table of modules keyed by interface type, and forwards
 * the manager's static calls to the module found there. Analytics, crash reporting and
 * installations talk to the analytics backend under the "cloud" service name, while sign-in,
 * database and remote config answer with fixed negative or empty results. Consent must be set
 * before Initialize, which starts the modules in groups from the highest priority down and then
 * raises one event. The bridge class at the end waits for that event, sends the device id and
 * reports success, and it turns the game's events into typed parameters for the analytics module.
 */
#include "sdk/analytics/cloud_analytics.h"

#include <algorithm>
#include <ranges>

#include "engine/animation/tween.h"
#include "engine/core/global.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/schema.h"
#include "framework/custom_debug.h"
#include "framework/singletons.h"
#include "platform/advertising_identifier.h"
#include "sdk/analytics/analytics_backend.h"

namespace sdk::analytics {
namespace {

using engine::Json;

constexpr auto Service = "cloud";

// Analytics and crash records share this one service name, so the kind alone tells them apart.
// Without a backend the record is dropped.
void Record(const char* kind, const Json& fields) {
    if (IAnalyticsBackend* backend = AnalyticsBackend()) {
        backend->Record(Service, kind, fields);
    }
}

// Whole numbers stay whole, fractions stay fractions, and everything else is text; a flag reads "True".
Json TypedParameters(const framework::ConversionParameters& parameters) {
    Json typed = Json::object();
    for (const auto& [key, value] : parameters) {
        // Flags are taken out before the visit, which would store them as JSON booleans. So
        // {"win": true, "level": 3} becomes {"win": "True", "level": 3}.
        if (const bool* flag = std::get_if<bool>(&value)) {
            typed[key] = *flag ? "True" : "False";
        } else {
            // The init-capture gives the lambda an ordinary reference to key, which is a
            // structured binding in this loop.
            std::visit([&, &key = key](const auto& held) { typed[key] = held; }, value);
        }
    }
    return typed;
}

// Left open for deriving: CloudAnalyticsAttribution inherits the consent and user id calls from
// here and silences the rest.
class CloudAnalyticsImplementation : public ICloudAnalytics {
public:
    // Collection is switched on whatever the answer: the consent asked for is to personalised ads.
    void SetUserConsent(bool isConsentAvailable) override {
        framework::CustomDebug::LogFormat("Cloud analytics consent requested: {0}", isConsentAvailable);
        Record("collection", {{"enabled", true}});
        framework::CustomDebug::Log("Cloud analytics consent set to true");
    }
    void LogEvent(const std::string& eventName, const framework::ConversionParameters& parameters) override {
        Json fields{{"name", eventName}};
        // An event without parameters has no "parameters" field at all, rather than an empty
        // object.
        if (!parameters.empty()) {
            fields["parameters"] = TypedParameters(parameters);
        }
        Record("event", fields);
    }
    void SetUserProperty(const std::string& propertyName, const std::string& propertyValue) override {
        Record("user_property", {{"name", propertyName}, {"value", propertyValue}});
    }
    void SetScreenName(const std::string& screenName, const std::string& screenClass) override {
        Record("screen", {{"name", screenName}, {"class", screenClass}});
    }
    void SetUserId(const std::string& userId) override { Record("user_id", {{"id", userId}}); }
};

// Stands in for the analytics module when the manager starts without settings: only consent and the user id
// go through.
class CloudAnalyticsAttribution final : public CloudAnalyticsImplementation {
public:
    void LogEvent(const std::string&, const framework::ConversionParameters&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetScreenName(const std::string&, const std::string&) override {}
};

// Answers inside the call with false, so a caller waiting for the callback is never left hanging.
class CloudAuthenticationDummy final : public ICloudAuthentication {
public:
    bool IsLoggedIn() const override { return false; }
    void SignIn(const std::string&, engine::Action<bool> callback) override { callback(false); }
};

// Its user id has a record kind of its own, so setting the analytics user id does not set this
// one, nor the other way round.
class CloudCrashReportingImplementation final : public ICloudCrashReporting {
public:
    void SetUserMetadata(const std::string& dataKey, const std::string& dataValue) override {
        Record("crash_key", {{"key", dataKey}, {"value", dataValue}});
    }
    void SetUserId(const std::string& userId) override { Record("crash_user_id", {{"id", userId}}); }
    // Keeps the what() text and nothing else; the exception's type is not recorded.
    void LogException(const std::exception& exception) override {
        Record("crash_exception", {{"message", exception.what()}});
    }
    void Log(const std::string& message) override { Record("crash_log", {{"message", message}}); }
};

// Both callbacks run before the call returns: saving reports false, and reading gives an empty
// string, which here means that there is no data.
class CloudDatabaseDummy final : public ICloudDatabase {
public:
    void SetUserData(const std::string&, engine::Action<bool> callback) override { callback(false); }
    void GetUserData(engine::Action<const std::string&> callback) override { callback(std::string()); }
};

// Checks that the service can be reached; without a backend its dependencies are missing.
class CloudInitializationImplementation final : public ICloudInitialization {
public:
    // StartModules sorts by this number from high to low, so modules with a lower one do not begin
    // until this check has finished.
    int InitializationPriority() const override { return 100; }
    // A missing backend is logged but does not stop the start: the task ends normally and the
    // remaining groups still run.
    engine::Task<> Initialize(const NxCloudAnalyticsSettings*) override {
        // Gives up the current frame, so the manager's event is not raised within the call that
        // began the start.
        co_await engine::NextFrame();
        if (AnalyticsBackend() == nullptr) {
            engine::LogError("The cloud analytics dependencies are not available: missing");
        }
    }
};

// The getters return 0, false or empty text whatever the key; IsDataFetched is how a caller learns
// that these are not fetched values.
class CloudRemoteConfigDummy final : public ICloudRemoteConfig {
public:
    engine::Task<> Initialize(const NxCloudAnalyticsSettings*) override {
        // Raised while the module starts, so listeners must have subscribed before the manager's
        // Initialize.
        OnRemoteConfigFetch.Raise(false);
        co_return;
    }
    bool IsDataFetched() const override { return false; }
    float GetRemoteSettingsFloat(const std::string&) const override { return 0; }
    int GetRemoteSettingsInt(const std::string&) const override { return 0; }
    bool GetRemoteSettingsBool(const std::string&) const override { return false; }
    std::string GetRemoteSettingsString(const std::string&) const override { return {}; }
};

class CloudInstallationsImplementation final : public ICloudInstallations {
public:
    // Calls back inside the call on success and failure alike, with an empty id on failure. The
    // attribution manager relies on the callback to send its install data, so leaving it out on
    // failure would hold that event back.
    void FetchInstanceId(engine::Action<const std::string&> callback) override {
        IAnalyticsBackend* backend = AnalyticsBackend();
        const std::string id = backend ? backend->InstallationId(Service) : std::string();
        if (id.empty()) {
            framework::CustomDebug::LogError("Fetching the cloud installation id failed");
        } else {
            framework::CustomDebug::LogFormat("Cloud installation id: {0}", id);
        }
        callback(id);
    }
};

struct CloudState : engine::Owner {
    // Keys are the interface types, not the implementing classes, because lookups ask for the
    // interface. The order of type_index values is up to the implementation, so nothing may depend
    // on the order of modules with equal priority.
    std::map<std::type_index, std::shared_ptr<ICloudModule>> cloudModules{
        {typeid(ICloudAnalytics), std::make_shared<CloudAnalyticsImplementation>()},
        {typeid(ICloudAuthentication), std::make_shared<CloudAuthenticationDummy>()},
        {typeid(ICloudCrashReporting), std::make_shared<CloudCrashReportingImplementation>()},
        {typeid(ICloudDatabase), std::make_shared<CloudDatabaseDummy>()},
        {typeid(ICloudInitialization), std::make_shared<CloudInitializationImplementation>()},
        {typeid(ICloudRemoteConfig), std::make_shared<CloudRemoteConfigDummy>()},
        {typeid(ICloudInstallations), std::make_shared<CloudInstallationsImplementation>()},
    };
    engine::Event<> onInitialize;
    // Records that an answer was given, not what it was; a refusal sets it too.
    bool isConsentSpecified = false;
};

CloudState& State() {
    return engine::Global<CloudState>();
}

}  // namespace

void DefaultValueStruct::Describe(engine::Schema<DefaultValueStruct>& schema) {
    schema.Field("key", &DefaultValueStruct::key)
        .Field("value", &DefaultValueStruct::value)
        .Field("description", &DefaultValueStruct::description);
}

void NxCloudAnalyticsSettings::Describe(engine::Schema<NxCloudAnalyticsSettings>& schema) {
    schema.Field("cacheExpiration", &NxCloudAnalyticsSettings::cacheExpiration)
        .Field("defaultValues", &NxCloudAnalyticsSettings::defaultValues)
        .Field("cloudIdFetchRetryDelay", &NxCloudAnalyticsSettings::cloudIdFetchRetryDelay);
}

// The default for modules with nothing to start; it completes without waiting.
engine::Task<> ICloudModule::Initialize(const NxCloudAnalyticsSettings*) {
    co_return;
}

// Null when nothing is registered under exactly that type. The table keeps ownership, and
// Initialize may replace the analytics module, so a pointer from here should not be held across a
// start.
ICloudModule* CloudAnalyticsManager::FindModule(std::type_index facility) {
    const auto& modules = State().cloudModules;
    const auto found = modules.find(facility);
    return found == modules.end() ? nullptr : found->second.get();
}

engine::Event<>& CloudAnalyticsManager::OnInitialize() {
    return State().onInitialize;
}

// Reaches the module at once, even before Initialize, so the consent record can precede the start.
// The flag is set whether or not a module took the answer.
void CloudAnalyticsManager::SetUserConsent(bool isConsentAvailable) {
    if (auto* analytics = GetModule<ICloudAnalytics>()) {
        analytics->SetUserConsent(isConsentAvailable);
    }
    State().isConsentSpecified = true;
}

// Without a consent answer it quits the application and raises no event, so waiting bridges hear
// nothing. Each accepted call starts the modules anew, so call it once.
void CloudAnalyticsManager::Initialize(const NxCloudAnalyticsSettings* settings) {
    CloudState& state = State();
    if (!state.isConsentSpecified) {
        engine::LogError("You should call SetUserConsent method before Initialize!");
        engine::Engine::Current().RequestQuit();
        return;
    }
    if (settings == nullptr) {
        state.cloudModules[typeid(ICloudAnalytics)] = std::make_shared<CloudAnalyticsAttribution>();
    }
    const auto started = std::views::values(state.cloudModules);
    // Copies the shared pointers, so the modules stay alive through the start even if a table
    // entry is replaced meanwhile.
    std::vector<std::shared_ptr<ICloudModule>> modules(started.begin(), started.end());
    std::ranges::stable_sort(modules, std::greater<>(), &ICloudModule::InitializationPriority);
    // The returned task is not awaited here; callers learn of the end through OnInitialize.
    StartModules(std::move(modules), settings);
}

// The list is taken by value because the coroutine outlives its caller's locals. The settings are
// just a pointer and must stay valid until the last group has finished.
engine::Task<> CloudAnalyticsManager::StartModules(std::vector<std::shared_ptr<ICloudModule>> modules,
                                                   const NxCloudAnalyticsSettings* settings) {
    // The inner loop moves the same index on, so each round consumes one whole group. With
    // priorities 100, 5, 5 the first round starts one module and leaves index at 1, and the second
    // starts two and leaves it at 3, which ends the loop.
    for (std::size_t index = 0; index < modules.size();) {
        std::vector<engine::Task<>> group{modules[index]->Initialize(settings)};
        const int priority = modules[index]->InitializationPriority();
        // Compares neighbours only, which finds the whole group because the list arrives sorted by
        // priority.
        for (++index; index < modules.size() && modules[index]->InitializationPriority() == priority;
             ++index) {
            group.push_back(modules[index]->Initialize(settings));
        }
        // Modules of one group may overlap, but the next group waits for the slowest of them.
        co_await engine::WhenAll(std::move(group));
    }
    State().onInitialize.Raise();
}

// Does not check that the start has finished: the module is in the table from the beginning and
// records right away. Like the other forwarding calls, it does nothing when its module is missing.
void CloudAnalyticsManager::LogEvent(const std::string& eventName,
                                     const framework::ConversionParameters& parameters) {
    if (auto* analytics = GetModule<ICloudAnalytics>()) {
        analytics->LogEvent(eventName, parameters);
    }
}

void CloudAnalyticsManager::SetUserProperty(const std::string& propertyName,
                                            const std::string& propertyValue) {
    if (auto* analytics = GetModule<ICloudAnalytics>()) {
        analytics->SetUserProperty(propertyName, propertyValue);
    }
}

void CloudAnalyticsManager::SetScreenName(const std::string& screenName, const std::string& screenClass) {
    if (auto* analytics = GetModule<ICloudAnalytics>()) {
        analytics->SetScreenName(screenName, screenClass);
    }
}

void CloudAnalyticsManager::SetUserId(const std::string& userId) {
    if (auto* analytics = GetModule<ICloudAnalytics>()) {
        analytics->SetUserId(userId);
    }
}

void CloudAnalyticsManager::SetCrashReportingUserMetadata(const std::string& dataKey,
                                                          const std::string& dataValue) {
    if (auto* crashes = GetModule<ICloudCrashReporting>()) {
        crashes->SetUserMetadata(dataKey, dataValue);
    }
}

// Separate from SetUserId: the bridge passes the device id to analytics alone, so crash reports
// get a user id just from this call.
void CloudAnalyticsManager::SetCrashReportingUserId(const std::string& userId) {
    if (auto* crashes = GetModule<ICloudCrashReporting>()) {
        crashes->SetUserId(userId);
    }
}

void CloudAnalyticsManager::LogException(const std::exception& exception) {
    if (auto* crashes = GetModule<ICloudCrashReporting>()) {
        crashes->LogException(exception);
    }
}

void CloudAnalyticsManager::Log(const std::string& message) {
    if (auto* crashes = GetModule<ICloudCrashReporting>()) {
        crashes->Log(message);
    }
}

// If no module is registered the callback is dropped and never called; the same holds for SignIn,
// SetUserData and GetUserData.
void CloudAnalyticsManager::FetchInstanceId(engine::Action<const std::string&> callback) {
    if (auto* installations = GetModule<ICloudInstallations>()) {
        installations->FetchInstanceId(std::move(callback));
    }
}

bool CloudAnalyticsManager::IsLoggedIn() {
    auto* authentication = GetModule<ICloudAuthentication>();
    return authentication != nullptr && authentication->IsLoggedIn();
}

void CloudAnalyticsManager::SignIn(const std::string& token, engine::Action<bool> callback) {
    if (auto* authentication = GetModule<ICloudAuthentication>()) {
        authentication->SignIn(token, std::move(callback));
    }
}

void CloudAnalyticsManager::SetUserData(const std::string& data, engine::Action<bool> callback) {
    if (auto* database = GetModule<ICloudDatabase>()) {
        database->SetUserData(data, std::move(callback));
    }
}

void CloudAnalyticsManager::GetUserData(engine::Action<const std::string&> callback) {
    if (auto* database = GetModule<ICloudDatabase>()) {
        database->GetUserData(std::move(callback));
    }
}

// 0 stands for a missing module as well as for a setting of 0, so the result alone cannot tell
// them apart. The getters below follow the same pattern with their own type's empty value.
float CloudAnalyticsManager::GetRemoteSettingsFloat(const std::string& key) {
    auto* remote = GetModule<ICloudRemoteConfig>();
    return remote ? remote->GetRemoteSettingsFloat(key) : 0;
}

int CloudAnalyticsManager::GetRemoteSettingsInt(const std::string& key) {
    auto* remote = GetModule<ICloudRemoteConfig>();
    return remote ? remote->GetRemoteSettingsInt(key) : 0;
}

bool CloudAnalyticsManager::GetRemoteSettingsBool(const std::string& key) {
    auto* remote = GetModule<ICloudRemoteConfig>();
    return remote != nullptr && remote->GetRemoteSettingsBool(key);
}

std::string CloudAnalyticsManager::GetRemoteSettingsString(const std::string& key) {
    auto* remote = GetModule<ICloudRemoteConfig>();
    return remote ? remote->GetRemoteSettingsString(key) : std::string();
}

// Before the start the id is just kept, and OnManagerInitialized sends it. Setting "a" and then
// "b" before the start therefore sends only "b"; after it, each call sends at once.
void CloudAnalyticsServiceImplementor::SetDeviceId(const std::string& userId) {
    savedDeviceId = userId;
    if (isInitialized) {
        CloudAnalyticsManager::SetUserId(userId);
    }
}

void CloudAnalyticsServiceImplementor::SetUserConsent(bool isConsentAvailable) {
    CloudAnalyticsManager::SetUserConsent(isConsentAvailable);
}

void CloudAnalyticsServiceImplementor::Initialize() {
    // Subscribes before starting so that the event cannot be missed. The address of this object's
    // settings goes along, so the bridge must outlive the start.
    CloudAnalyticsManager::OnInitialize().Add(this, &CloudAnalyticsServiceImplementor::OnManagerInitialized);
    CloudAnalyticsManager::Initialize(&settings);
}

void CloudAnalyticsServiceImplementor::OnManagerInitialized() {
    // Unsubscribes first, so a further start of the manager does not make this bridge report
    // twice.
    CloudAnalyticsManager::OnInitialize().Remove(this,
                                                 &CloudAnalyticsServiceImplementor::OnManagerInitialized);
    // Must come before the SetDeviceId call below, which would otherwise store the id without
    // sending it.
    isInitialized = true;
    std::string id = savedDeviceId;
    // An id given through SetDeviceId wins; the device is asked only when there is none.
    if (id.empty()) {
        platform::DeviceInfo::RequestDeviceId([&](const std::string& found) { id = found; });
    }
    SetDeviceId(id);
    // Success means that the manager finished its start. A missing backend does not change it, as
    // the initialization module merely logs that case.
    OnServiceInitialized.Raise(*this, framework::InitializationStatus::Success);
}

// Copies the text values into the variant map so that both kinds of event share Deliver. Text is
// not parsed: "3" stays text and does not become a number.
void CloudAnalyticsServiceImplementor::SendEvent(const std::string& eventName,
                                                 const framework::EventParameters& parameters) {
    framework::ConversionParameters values;
    for (const auto& [key, value] : parameters) {
        values[key] = value;
    }
    Deliver(eventName, values);
}

void CloudAnalyticsServiceImplementor::SendConversionEvent(
    const std::string& eventName, const framework::ConversionParameters& parameters) {
    Deliver(eventName, parameters);
}

// Revenue travels as a number here, where the attribution bridge formats it as text; 0.5 is
// recorded as 0.5. The impression's JSON data is not passed on.
void CloudAnalyticsServiceImplementor::SendImpressionEvent(const framework::ImpressionEvent& impression) {
    framework::ConversionParameters parameters;
    parameters["unit_id"] = impression.adIdentifier;
    parameters["session_id"] = impression.sessionId;
    parameters["value"] = static_cast<double>(impression.revenue);
    parameters["currency"] = std::string("USD");
    Deliver(impression.eventName, parameters);
}

// Skips Deliver, so a property set right after a SendEvent can be recorded before that event while
// asynchronous delivery is on.
void CloudAnalyticsServiceImplementor::SetUserProperty(const std::string& propertyName,
                                                       const std::string& propertyValue) {
    CloudAnalyticsManager::SetUserProperty(propertyName, propertyValue);
}

// Worker jobs run on the main thread a step after they were handed over, as a thread pool would take them.
void CloudAnalyticsServiceImplementor::Deliver(const std::string& eventName,
                                               const framework::ConversionParameters& parameters) {
    // Without asynchronous work the event is recorded before this returns, which keeps it in call
    // order with user properties.
    if (!isAsyncWorkAvailable) {
        CloudAnalyticsManager::LogEvent(eventName, parameters);
        return;
    }
    // The name and parameters are captured by value, because the references end with the caller
    // and SendImpressionEvent passes a local map.
    engine::DelayedCall(
        this, 0, {this, [eventName, parameters] { CloudAnalyticsManager::LogEvent(eventName, parameters); }})
        .SetRealTime();
}

}  // namespace sdk::analytics
