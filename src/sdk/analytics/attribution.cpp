/*
 * Turns the game's analytics calls into records that go to the analytics backend under the
 * "attribution" service name. Consent has to be set first. Initialize then records the start,
 * leaves the install data and the id hand-over to a scheduled call, and raises the event that the
 * bridge class turns into its start status. Game events are looked up in a token table and leave
 * under their token, while ad revenue takes a path of its own without a token. Consent, the start
 * flag and the device id live in one global state, which the background handler and the delayed
 * callbacks read later.
 */
#include "sdk/analytics/attribution.h"

#include <fmt/format.h>

#include "engine/animation/tween.h"
#include "engine/core/global.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/scene/schema.h"
#include "framework/custom_debug.h"
#include "framework/custom_player_prefs.h"
#include "framework/singletons.h"
#include "platform/advertising_identifier.h"
#include "platform/native/nx_activity.h"
#include "platform/scheduler.h"
#include "sdk/analytics/analytics_backend.h"
#include "sdk/analytics/cloud_analytics.h"

namespace sdk::analytics {
namespace {

using engine::Json;
using framework::CustomPlayerPrefs;

constexpr auto Service = "attribution";

// Without a backend the record is dropped silently, so callers need no check of their own.
void Record(const char* kind, const Json& fields) {
    if (IAnalyticsBackend* backend = AnalyticsBackend()) {
        backend->Record(Service, kind, fields);
    }
}

// Empty when there is no backend; GetAttributionUID takes that as the sign to fall back on the
// stored id.
std::string ServiceDeviceId() {
    IAnalyticsBackend* backend = AnalyticsBackend();
    return backend ? backend->InstallationId(Service) : std::string();
}

// Also serves as the owner handed over with the background handler and the delayed start step.
struct AttributionState : engine::Owner {
    engine::Event<bool> onAttributionInit;
    bool isInitializationStarted = false;
    bool isConsentSpecified = false;
    bool isConsentAllowed = false;
    std::string cachedDeviceId;
};

// The optional tells "not built yet" from "built and empty", so an empty token list is not walked
// again at each lookup.
struct TokenTable {
    std::optional<std::map<std::string, std::string, std::less<>>> tokens;
};

AttributionState& State() {
    return engine::Global<AttributionState>();
}

// Token lookups read this authored object even if Initialize was given another one, from which it
// takes just the app token.
const NxAttributionSettings& Settings() {
    return framework::ScriptableSingleton<NxAttributionSettings>::Instance();
}

// Stays silent until consent has been answered, because the resume branch would otherwise report a
// default nobody chose.
void OnApplicationEnteredBackground(bool isBackground) {
    const AttributionState& state = State();
    if (!state.isConsentSpecified) {
        return;
    }
    if (isBackground) {
        Record("pause", Json::object());
    } else {
        Record("resume", Json::object());
        // Repeats the latest answer after each resume, so a change made through SetUserConsent is
        // what the service hears next.
        Record("measurement_consent", {{"allowed", state.isConsentAllowed}});
    }
}

}  // namespace

void EventTokenStruct::Describe(engine::Schema<EventTokenStruct>& schema) {
    schema.Field("eventName", &EventTokenStruct::eventName)
        .Field("eventToken", &EventTokenStruct::eventToken);
}

void NxAttributionSettings::Describe(engine::Schema<NxAttributionSettings>& schema) {
    schema.Field("appToken", &NxAttributionSettings::appToken)
        .Field("isDesignedForFamilies", &NxAttributionSettings::isDesignedForFamilies)
        .Field("eventTokenList", &NxAttributionSettings::eventTokenList);
}

const std::string& NxAttributionSettings::AppToken() {
    return Settings().appToken;
}

bool NxAttributionSettings::IsDesignedForFamilies() {
    return Settings().isDesignedForFamilies;
}

const std::map<std::string, std::string, std::less<>>& NxAttributionSettings::EventTokens() {
    auto& table = engine::Global<TokenTable>().tokens;
    if (!table) {
        table.emplace();
        for (const EventTokenStruct& entry : Settings().eventTokenList) {
            // try_emplace leaves an existing entry alone; plain assignment would let a later
            // duplicate replace the token.
            table->try_emplace(entry.eventName, entry.eventToken);
        }
    }
    return *table;
}

engine::Event<bool>& NxAttributionManager::OnAttributionInit() {
    return State().onAttributionInit;
}

// A refusal counts as an answer too: it sets isConsentSpecified, so Initialize may go on, and just
// the "allowed" value differs.
void NxAttributionManager::SetUserConsent(bool isConsentAvailable) {
    AttributionState& state = State();
    state.isConsentAllowed = isConsentAvailable;
    Record("measurement_consent", {{"allowed", isConsentAvailable}});
    state.isConsentSpecified = true;
    framework::CustomDebug::LogFormat("Attribution consent: {0}", isConsentAvailable);
}

// Both early returns leave onAttributionInit unraised, so a bridge waiting for it gets no status
// from such a call.
void NxAttributionManager::Initialize(const NxAttributionSettings& settings, const std::string& deviceId) {
    AttributionState& state = State();
    // The flag is set before the consent check, so a call turned away for want of consent still
    // counts as the first one.
    if (std::exchange(state.isInitializationStarted, true)) {
        return;
    }
    if (!state.isConsentSpecified) {
        engine::LogError("You should call SetUserConsent method before Initialize!");
        engine::Engine::Current().RequestQuit();
        return;
    }
    // Kept because SendInstallTrackingData reads it from the state in a callback, when this
    // parameter is long out of reach.
    state.cachedDeviceId = deviceId;
    platform::NxApplicationStateRegister::AddOnApplicationEnteredBackground(&state,
                                                                            &OnApplicationEnteredBackground);
    // One switch decides two fields: debug gives "sandbox" with allowSuppressLogLevel false,
    // otherwise "production" with true.
    const bool isDebug = framework::CustomDebug::Enable();
    Record("start", {{"appToken", settings.appToken},
                     {"environment", isDebug ? "sandbox" : "production"},
                     {"allowSuppressLogLevel", !isDebug},
                     {"logLevel", "verbose"},
                     {"urlStrategy", "india"},
                     {"sendInBackground", true},
                     {"sessionParameters", {{"adid", ServiceDeviceId()}}}});
    platform::Scheduler::Instance().CallMethodWithDelay({&state,
                                                         [] {
                                                             FetchUserData();
                                                             SetAttributionIdToCloudAnalytics();
                                                         }},
                                                        1, false);
    // Raised inside this call, so a listener must have subscribed before calling Initialize.
    state.onAttributionInit.Raise(true);
}

void NxAttributionManager::Initialize() {
    platform::DeviceInfo::RequestDeviceId([](const std::string& id) { Initialize(Settings(), id); });
}

// An entry authored with an empty token comes back as an empty string, not as nullopt;
// LogRichEvent rejects both.
std::optional<std::string> NxAttributionManager::GetEventTokenByEventName(const std::string& eventName) {
    const auto& tokens = NxAttributionSettings::EventTokens();
    const auto found = tokens.find(eventName);
    return found == tokens.end() ? std::nullopt : std::optional(found->second);
}

// The record carries the token and the parameters but not the event name, so an event without a
// token could not be told apart and is dropped with a warning.
void NxAttributionManager::LogRichEvent(const std::string& eventName,
                                        const framework::EventParameters& parameters) {
    const std::optional<std::string> token = GetEventTokenByEventName(eventName);
    if (!token || token->empty()) {
        framework::CustomDebug::LogWarningFormat("The attribution event {0} has no token", eventName);
        return;
    }
    // Starts as an object, so an event without parameters still carries an empty object.
    Json callbackParameters = Json::object();
    for (const auto& [name, value] : parameters) {
        callbackParameters[name] = value;
    }
    Record("event", {{"token", *token}, {"callbackParameters", callbackParameters}});
}

// Wraps a single value as "param_1"; a missing value becomes empty text. The event needs a token
// as in LogRichEvent.
void NxAttributionManager::LogEvent(const std::string& eventName, const std::optional<std::string>& value) {
    LogRichEvent(eventName, {{"param_1", value.value_or("")}});
}

// Ignores the event name and picks three known keys. For example, "value" 0.25f with "ad_source"
// "x" gives amount 0.25, network "x" and an empty ad unit.
void NxAttributionManager::TrackAdRevenue(const std::string&,
                                          const framework::ConversionParameters& parameters) {
    double amount = 0;
    std::string network;
    std::string adUnit;
    for (const auto& [key, value] : parameters) {
        // The amount is taken from the variant's float alternative; a value held as another type
        // leaves it at 0.
        if (key == "value" && std::holds_alternative<float>(value)) {
            amount = std::get<float>(value);
        } else if (const std::string* text = std::get_if<std::string>(&value); text && !text->empty()) {
            if (key == "ad_source") {
                network = *text;
            } else if (key == "ad_unit_name") {
                adUnit = *text;
            }
        }
    }
    // The amount goes out unconverted beside a fixed currency, so callers must pass US dollars.
    Record("ad_revenue", {{"source", "mediation"},
                          {"amount", amount},
                          {"currency", "USD"},
                          {"network", network},
                          {"adUnit", adUnit},
                          {"placement", "placement"}});
}

// Prefers the backend's id and keeps a copy in the preferences, written just when it differs. If
// "a" is stored and the backend says "b", "b" is saved and returned; if the backend later gives
// nothing, "b" is still returned.
std::string NxAttributionManager::GetAttributionUID() {
    const std::string current = ServiceDeviceId();
    const std::string stored = CustomPlayerPrefs::GetString(AttributionIdKey);
    if (current.empty()) {
        return stored;
    }
    if (current != stored) {
        CustomPlayerPrefs::SetString(AttributionIdKey, current, true);
    }
    return current;
}

void NxAttributionManager::FetchUserData() {
    // The install-tracking manager always has a map, empty while its service has told nothing.
    SendInstallTrackingData(NxInstallTrackingManager::GetConversionData());
}

// The saved flag makes this a one-time event across launches. It is set in the callback, so a
// launch in which the id never arrives leaves the next one free to try again.
void NxAttributionManager::SendInstallTrackingData(framework::EventParameters& conversionData) {
    if (CustomPlayerPrefs::GetBool(ConversionDataSaveKey)) {
        return;
    }
    // The installation id may come later than this call; the map is the install-tracking manager's own.
    framework::EventParameters* data = &conversionData;
    // The install-tracking id is read now, the device id when the callback runs. The cloud id may
    // be empty, since a failed fetch also calls back, and the event goes out all the same.
    CloudAnalyticsManager::FetchInstanceId(
        [data,
         installTrackingId = NxInstallTrackingManager::GetInstallTrackingUID()](const std::string& cloudId) {
            (*data)["installTrackingId"] = installTrackingId;
            (*data)["cloudId"] = cloudId;
            (*data)["deviceId"] = State().cachedDeviceId;
            // The three ids were written into the shared map itself, so later readers of that map
            // see them too.
            LogRichEvent(InstallTrackingConversionDataEventName, *data);
            CustomPlayerPrefs::SetBool(ConversionDataSaveKey, true);
        });
}

void NxAttributionManager::SetAttributionIdToCloudAnalytics() {
    CloudAnalyticsManager::SetUserProperty("attribution_id", GetAttributionUID());
}

void AttributionAnalyticsServiceImplementor::SetUserConsent(bool isConsentAvailable) {
    NxAttributionManager::SetUserConsent(isConsentAvailable);
}

void AttributionAnalyticsServiceImplementor::Initialize() {
    // Subscribes first because the manager raises the event before its Initialize returns. The
    // device id is handed over once here, so SetDeviceId must come earlier to have an effect.
    NxAttributionManager::OnAttributionInit().Add(
        this, &AttributionAnalyticsServiceImplementor::OnAttributionInitialized);
    NxAttributionManager::Initialize(attributionSettings, deviceId);
}

void AttributionAnalyticsServiceImplementor::OnAttributionInitialized(bool result) {
    // Unsubscribes before reporting, so that one start gives one status.
    NxAttributionManager::OnAttributionInit().Remove(
        this, &AttributionAnalyticsServiceImplementor::OnAttributionInitialized);
    OnServiceInitialized.Raise(
        *this, result ? framework::InitializationStatus::Success : framework::InitializationStatus::Failed);
}

// Worker jobs run on the main thread a step after they were handed over, as a thread pool would take them.
void AttributionAnalyticsServiceImplementor::SendEvent(const std::string& eventName,
                                                       const framework::EventParameters& parameters) {
    // The lambda holds copies, since the caller's name and parameters may be gone when it runs.
    engine::DelayedCall(
        this, 0,
        {this, [eventName, parameters] { NxAttributionManager::LogRichEvent(eventName, parameters); }})
        .SetRealTime();
}

// Treats a conversion event as ad revenue and records it at once, so it can overtake an event
// passed to SendEvent just before.
void AttributionAnalyticsServiceImplementor::SendConversionEvent(
    const std::string& eventName, const framework::ConversionParameters& parameters) {
    NxAttributionManager::TrackAdRevenue(eventName, parameters);
}

// Goes out as a token event, so the impression's name needs a token as well. Revenue becomes
// fixed-point text with 17 decimals and no exponent: 0.25 turns into "0.25000000000000000".
void AttributionAnalyticsServiceImplementor::SendImpressionEvent(
    const framework::ImpressionEvent& impression) {
    SendEvent(impression.eventName, {{"unit_id", impression.adIdentifier},
                                     {"af_revenue", fmt::format("{:.17f}", impression.revenue)},
                                     {"impression_json_data", impression.impressionJsonData},
                                     {"session_id", impression.sessionId}});
}

std::string AttributionAnalyticsServiceImplementor::GetAttributionUID() const {
    return NxAttributionManager::GetAttributionUID();
}

}  // namespace sdk::analytics
