/*
 * Starts the native install-tracking plug-in once, passes events to it, reads back its attribution
 * answers, and sends cross-promotion impressions and clicks as web requests. The manager's static
 * methods share one TrackingState, and the analytics service and the cross-promotion tracker both
 * work through them. Consent has to be recorded before Initialize, whose outcome reaches the
 * listeners of the init event through OnTrackingStarted. Conversion data comes in two steps: the
 * plug-in's callback just signals it, then GetConversionData asks for the text and keeps the
 * parsed map, from which the campaign name is read.
 */
#include "sdk/analytics/install_tracking.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/animation/tween.h"
#include "engine/core/global.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "engine/device/device.h"
#include "engine/scene/schema.h"
#include "framework/contracts/ab_test_data.h"
#include "framework/contracts/ab_tests.h"
#include "framework/custom_debug.h"
#include "framework/services.h"
#include "platform/advertising_identifier.h"
#include "platform/host_settings.h"
#include "platform/http/http_client.h"
#include "platform/native/java_callback.h"
#include "platform/native/java_singleton.h"

namespace sdk::analytics {
namespace {

using Plugin = platform::NxAndroidJavaSingletone<NxInstallTrackingManager>;
using Status = NxInstallTrackingManager::InitializationStatus;

// The flags move separately: isInitializationStarted is set by the first Initialize even when that
// start fails or is skipped, while isEnabled is set once the consent and A/B test checks have
// passed.
struct TrackingState {
    engine::Event<Status> onInstallTrackingInit;
    engine::Event<> onConversionDataReceived;
    bool isInitializationStarted = false;
    bool isConsentSpecified = false;
    bool isConsentAllowed = false;
    bool isEnabled = false;
    framework::EventParameters conversionData;
};

TrackingState& State() {
    return engine::Global<TrackingState>();
}

// A text answer; an answer of nothing reads as the empty text.
std::string AskText(const char* method) {
    // The lambda writes into this local by reference and the lines below read it, so the call must
    // have run by the time CheckThreadAttach returns.
    platform::NativeValue answer;
    platform::ThreadDispatcher::CheckThreadAttach(
        [&] { answer = platform::NativePlugins().CallStatic(Plugin::Instance(), method, {}); });
    // An answer of another type also becomes the empty text, so callers cannot tell "no answer"
    // from "empty answer".
    const auto* text = std::get_if<std::string>(&answer);
    return text ? *text : std::string();
}

// One cross-promotion GET; a failed send or any status but 200 answers false. Missing endpoints answer
// false too, though a step later, as a refused connection would.
engine::Task<> SendCrossPromoRequest(std::string endpoint, std::string appId,
                                     framework::EventParameters parameters, engine::Action<bool> callback) {
    bool isOk = false;
    if (endpoint.empty()) {
        co_await engine::WaitRealSeconds(0);
    } else {
        engine::CancellationSource source;
        // The try covers building the client as well as sending, so an exception from either
        // leaves isOk false and the callback still runs. The callback itself is outside it: what
        // it throws is not logged as a failed request.
        try {
            const auto client = platform::http::EngineHttpClient::Create(endpoint);
            // Escaping keeps the id one path segment: "a/b" goes out as "a%2Fb".
            const auto request = client->Get("/" + platform::http::EscapeUrlComponent(appId));
            for (const auto& [key, value] : parameters) {
                request->SetParameter(key, value);
            }
            const platform::http::HttpGetResponse response = co_await request->SendAsync(source.Token());
            isOk = response.responseCode == platform::http::HttpResponseCode::Ok;
        } catch (const std::exception& error) {
            framework::CustomDebug::LogError(std::string("Cross-promotion request failed: ") + error.what());
        }
    }
    if (callback) {
        callback(isOk);
    }
}

}  // namespace

// An explicit false is kept even when the debug switch is on; the switch decides only when no
// value is given.
InstallTrackingSettings::InstallTrackingSettings(std::string appId, std::string devKey,
                                                 std::optional<bool> isDebug)
    : applicationIdentifier(std::move(appId)),
      developerKey(std::move(devKey)),
      isDebugEnabled(isDebug.value_or(framework::CustomDebug::Enable())) {}

// The quoted names are given apart from the member pointers, so renaming a C++ member does not
// change the name the schema holds for it.
void NxInstallTrackingSettings::Describe(engine::Schema<NxInstallTrackingSettings>& schema) {
    schema.Field("appID", &NxInstallTrackingSettings::appID)
        .Field("devKey", &NxInstallTrackingSettings::devKey)
        .Field("isDesignedForFamilies", &NxInstallTrackingSettings::isDesignedForFamilies);
}

const std::string& NxInstallTrackingSettings::AppID() {
    return Instance().appID;
}

const std::string& NxInstallTrackingSettings::DevKey() {
    return Instance().devKey;
}

bool NxInstallTrackingSettings::IsDesignedForFamilies() {
    return Instance().isDesignedForFamilies;
}

InstallTrackingSettings NxInstallTrackingSettings::GetInstallTrackingSettings(std::optional<bool> isDebug) {
    return InstallTrackingSettings(AppID(), DevKey(), isDebug);
}

engine::Event<Status>& NxInstallTrackingManager::OnInstallTrackingInit() {
    return State().onInstallTrackingInit;
}

engine::Event<>& NxInstallTrackingManager::OnConversionDataReceived() {
    return State().onConversionDataReceived;
}

// Records the answer for Initialize, which checks that one was given. Nothing is sent to the
// plug-in from here, so a call after the start changes the two flags and no more.
void NxInstallTrackingManager::SetUserConsent(bool value) {
    framework::CustomDebug::Log(std::string("NxInstallTrackingManager SetUserConsent ") +
                                (value ? "True" : "False"));
    State().isConsentSpecified = true;
    State().isConsentAllowed = value;
}

bool NxInstallTrackingManager::IsConsentSpecified() {
    return State().isConsentSpecified;
}

bool NxInstallTrackingManager::IsConsentAllowed() {
    return State().isConsentAllowed;
}

bool NxInstallTrackingManager::IsInitializationStarted() {
    return State().isInitializationStarted;
}

bool NxInstallTrackingManager::IsEnabled() {
    return State().isEnabled;
}

// Each way out of the first call ends in OnTrackingStarted: at once for missing consent or a
// disabled A/B test, later through the plug-in's callback otherwise. Listeners must therefore be
// added before this is called.
void NxInstallTrackingManager::Initialize(const InstallTrackingSettings& settings,
                                          const std::string& deviceId) {
    TrackingState& state = State();
    // The flag is set before the checks below, so a first call without consent uses up the start:
    // a second call returns here and raises no event, even if SetUserConsent has been called in
    // between.
    if (std::exchange(state.isInitializationStarted, true)) {
        return;
    }
    if (!state.isConsentSpecified) {
        OnTrackingStarted(static_cast<int>(Status::Failed),
                          "You should call SetUserConsent method before Initialize!");
        return;
    }
    // Only data that says "off" stops the start. A missing service, one that is not ready, or one
    // without this test's data lets it go on.
    if (const auto abTests = framework::Services::AbTestService(); abTests && abTests->IsReady()) {
        const auto availability = abTests->GetTestData<framework::RemoteAvailabilityAbTestData>();
        if (availability && !availability->isInstallTrackingInitializationEnabled) {
            OnTrackingStarted(static_cast<int>(Status::Skipped), "Disabled via AbTest");
            return;
        }
    }
    // Set before the plug-in has answered, and not taken back if it later reports a failure; the
    // init event is what tells the outcome.
    state.isEnabled = true;
    Plugin::CallStatic(METHOD_SET_CONSENT, {true});
    // The arguments are matched by position: key, device id, debug flag, start callback,
    // conversion callback. Both lambdas capture nothing and go to static methods, so they hold no
    // object that could be gone when the plug-in calls back.
    Plugin::CallStatic(
        METHOD_INIT,
        {settings.developerKey, deviceId, settings.isDebugEnabled,
         platform::NxAndroidJavaCallback::ProxyCallback(engine::Action<int, std::string>(
             [](int result, std::string description) { OnTrackingStarted(result, description); })),
         platform::NxAndroidJavaCallback::ProxyCallback(
             engine::Action<std::string>([](std::string json) { OnGetConversionData(json); }))});
}

// The start waits for the device id, so IsInitializationStarted can still be false when this
// returns. If two calls are made before the id arrives, both reach the other Initialize and the
// second one stops at its flag.
void NxInstallTrackingManager::Initialize(std::optional<bool> isDebug) {
    platform::DeviceInfo::RequestDeviceId([isDebug](const std::string& id) {
        Initialize(NxInstallTrackingSettings::GetInstallTrackingSettings(isDebug), id);
    });
}

// Takes the status as a number because that is how the plug-in reports it; its values must match
// InitializationStatus. A number outside the enum, such as 7, is not logged but is still raised,
// and ToKitStatus then turns it into None.
void NxInstallTrackingManager::OnTrackingStarted(int result, const std::string& errorDescription) {
    switch (static_cast<Status>(result)) {
        case Status::None:
            framework::CustomDebug::LogError("Install tracking status " + engine::ToText(result) +
                                             ": something went wrong");
            break;
        case Status::Failed:
            framework::CustomDebug::LogError(errorDescription);
            break;
        case Status::Warning:
            framework::CustomDebug::LogWarning(errorDescription);
            break;
        // Success and Skipped land here, so a skip's description, such as "Disabled via AbTest",
        // is not logged.
        default:
            break;
    }
    State().onInstallTrackingInit.Raise(static_cast<Status>(result));
}

// The payload is left unused: listeners call GetConversionData, which asks the plug-in for the
// same kind of data itself.
void NxInstallTrackingManager::OnGetConversionData(const std::string&) {
    State().onConversionDataReceived.Raise();
}

// Sends the map as two parallel lists, so keys[i] belongs to values[i]. With {a: 1, b: 2} the
// plug-in gets the count 2, the keys a, b and the values 1, 2. Null parameters mean an event
// without any and give the count 0.
void NxInstallTrackingManager::LogRichEvent(const std::string& eventName,
                                            const framework::EventParameters* parameters) {
    std::vector<std::string> keys;
    std::vector<std::string> values;
    if (parameters) {
        for (const auto& [key, value] : *parameters) {
            keys.push_back(key);
            values.push_back(value);
        }
    }
    if (parameters) {
        Plugin::CallStatic(METHOD_LOG_RICH_EVENT, {eventName, static_cast<int>(keys.size()), keys, values});
    } else {
        Plugin::CallStatic(METHOD_LOG_RICH_EVENT, {eventName, 0, {}, {}});
    }
}

// A missing value is sent as an empty text under the first parameter name, so the plug-in gets one
// parameter either way.
void NxInstallTrackingManager::LogEvent(const std::string& eventName,
                                        const std::optional<std::string>& value) {
    const framework::EventParameters parameters{{NxInstallTrackingEvents::PARAM_1, value.value_or("")}};
    LogRichEvent(eventName, &parameters);
}

std::string NxInstallTrackingManager::GetInstallTrackingUID() {
    return AskText(METHOD_GET_USER_ID);
}

// Returns a reference into the shared state, so a change made by a caller is seen by the later
// ones. While the map is empty each call asks the plug-in again; once it holds an entry the
// plug-in is no longer asked.
framework::EventParameters& NxInstallTrackingManager::GetConversionData() {
    framework::EventParameters& kept = State().conversionData;
    if (!kept.empty()) {
        return kept;
    }
    const std::string answer = AskText(METHOD_GET_CONVERSION_DATA);
    if (answer.empty()) {
        return kept;
    }
    try {
        const engine::Json json = engine::ParseJson(answer, "conversion data");
        if (!json.is_object()) {
            throw engine::JsonError("conversion data: not an object");
        }
        // Filled on the side and moved over only when complete. With {"a": "x", "b": 1} the entry
        // a is read, b throws, and the kept map stays empty, so the next call tries again.
        framework::EventParameters read;
        for (const auto& [key, value] : json.items()) {
            if (!value.is_string()) {
                throw engine::JsonError("conversion data: '" + key + "' is not a text");
            }
            read[key] = value.get<std::string>();
        }
        kept = std::move(read);
    } catch (const engine::JsonError& error) {
        framework::CustomDebug::LogError(std::string("Cannot read the conversion data: ") + error.what());
    }
    return kept;
}

// The campaign counts only for a non-organic install with a campaign name that is not empty. The
// status "Non-organic" with the campaign "summer" gives "summer"; any other status, or a missing
// key, gives the default name.
std::string NxInstallTrackingManager::GetCampaignName() {
    const framework::EventParameters& data = GetConversionData();
    const std::string* status = data.Find("af_status");
    const std::string* campaign = data.Find("campaign");
    if (status && *status == "Non-organic" && campaign && !campaign->empty()) {
        return *campaign;
    }
    return DefaultCampaignName;
}

// Passed straight on and not kept here, so Reset does not affect it.
void NxInstallTrackingManager::SetCustomerUserId(const std::string& customerUserId) {
    Plugin::CallStatic(METHOD_SET_CUSTOMER_USER_ID, {customerUserId});
}

std::string NxInstallTrackingManager::ImpressionEndpoint() {
    return platform::HostSettings::Get().crossPromoImpressionAddress;
}

std::string NxInstallTrackingManager::ClickEndpoint() {
    return platform::HostSettings::Get().crossPromoClickAddress;
}

void NxInstallTrackingManager::TrackCrossPromoImpression(const std::string& appId,
                                                         const framework::EventParameters& parameters,
                                                         engine::Action<bool> callback) {
    // The task is not awaited, so the callback is the caller's one report of the outcome. The
    // coroutine takes its arguments by value because it can go on after the references passed in
    // here have ended.
    SendCrossPromoRequest(ImpressionEndpoint(), appId, parameters, std::move(callback));
}

void NxInstallTrackingManager::TrackCrossPromoClick(const std::string& appId,
                                                    const framework::EventParameters& parameters,
                                                    engine::Action<bool> callback) {
    SendCrossPromoRequest(ClickEndpoint(), appId, parameters, std::move(callback));
}

std::string NxInstallTrackingManager::BuildCrossPromoUrl(const std::string& baseAddress,
                                                         const std::string& storeId,
                                                         const framework::EventParameters& parameters) {
    // The "?" is added even without parameters, giving "base/id?". The base address goes in
    // unescaped, so it must already be a valid address, without a trailing slash if a double one
    // is unwanted.
    std::string url = baseAddress + "/" + platform::http::EscapeUrlComponent(storeId) + "?";
    bool isFirst = true;
    for (const auto& [key, value] : parameters) {
        // The exchange gives true for the first pair alone, so "&" stands between pairs and not
        // before the first: {a: "1 2", b: "3"} becomes "a=1%202&b=3".
        url += (std::exchange(isFirst, false) ? "" : "&") + platform::http::EscapeUrlComponent(key) + "=" +
               platform::http::EscapeUrlComponent(value);
    }
    return url;
}

// Clears the flags, the kept conversion data and the events together. The plug-in is not told, so
// an answer to an earlier start would be raised on the new state.
void NxInstallTrackingManager::Reset() {
    State() = TrackingState();
}

// The event belongs to the shared state and can outlive this object, so the listener has to be
// taken off here if no status has arrived yet.
InstallTrackingAnalyticsServiceImplementor::~InstallTrackingAnalyticsServiceImplementor() {
    NxInstallTrackingManager::OnInstallTrackingInit().RemoveAll(this);
}

// The listener goes on first because a failed or skipped start raises the event inside Initialize.
// If tracking was already started elsewhere, that call does nothing, and this service hears the
// earlier start's answer if it is still to come.
void InstallTrackingAnalyticsServiceImplementor::Initialize() {
    NxInstallTrackingManager::OnInstallTrackingInit().Add(
        this, &InstallTrackingAnalyticsServiceImplementor::OnInstallTrackingInitialized);
    NxInstallTrackingManager::Initialize(installTrackingSettings, deviceId);
}

// None counts as a failure, matching the error that OnTrackingStarted logs for it.
framework::InitializationStatus InstallTrackingAnalyticsServiceImplementor::ToKitStatus(Status status) {
    using Kit = framework::InitializationStatus;
    switch (status) {
        case Status::None:
        case Status::Failed:
            return Kit::Failed;
        case Status::Success:
            return Kit::Success;
        case Status::Warning:
            return Kit::Warning;
        case Status::Skipped:
            return Kit::Skipped;
    }
    // Reached only when the plug-in's number matches no enumerator. The switch has no default, so
    // a compiler can warn when a new status is added without a case.
    return Kit::None;
}

// Answers once: the listener is removed before the service's own event is raised, so another
// status from the plug-in does not announce the initialization again.
void InstallTrackingAnalyticsServiceImplementor::OnInstallTrackingInitialized(Status status) {
    NxInstallTrackingManager::OnInstallTrackingInit().RemoveAll(this);
    OnServiceInitialized.Raise(*this, ToKitStatus(status));
}

// Worker jobs run on the main thread a step after they were handed over, as a thread pool would take them.
void InstallTrackingAnalyticsServiceImplementor::SendEvent(const std::string& eventName,
                                                           const framework::EventParameters& parameters) {
    // The name and the parameters are copied into the lambda because the caller's references may
    // have ended when it runs. The pointer handed to LogRichEvent is to that copy.
    engine::DelayedCall(
        this, 0,
        {this, [eventName, parameters] { NxInstallTrackingManager::LogRichEvent(eventName, &parameters); }})
        .SetRealTime();
}

void InstallTrackingAnalyticsServiceImplementor::SendImpressionEvent(
    const framework::ImpressionEvent& impression) {
    // The revenue is written in fixed notation with 17 decimals, so tiny amounts do not turn into
    // exponent form: 2 to the power of -17 is sent as "0.00000762939453125".
    SendEvent(impression.eventName, {{"unit_id", impression.adIdentifier},
                                     {"af_revenue", fmt::format("{:.17f}", impression.revenue)},
                                     {"impression_json_data", impression.impressionJsonData},
                                     {"session_id", impression.sessionId}});
}

// If tracking is already started, the manager's Initialize has no effect and this tracker still
// listens for the conversion data. Until this method has run, tracking calls go out with the
// default advertising id.
void InstallTrackingCrossPromoTracker::Initialize() {
    NxInstallTrackingManager::Initialize();
    NxInstallTrackingManager::OnConversionDataReceived().Add(
        this, &InstallTrackingCrossPromoTracker::OnManagerConversionDataReceived);
    // The container owns the service: keep a Ref to it, not a share.
    // NOLINTNEXTLINE(cppcoreguidelines-slicing)
    advertisingIdentifier = framework::Services::GetService<platform::IAdvertisingIdentifier>();
}

// Passes on the first signal only, by removing the listener before raising its own event.
void InstallTrackingCrossPromoTracker::OnManagerConversionDataReceived() {
    NxInstallTrackingManager::OnConversionDataReceived().RemoveAll(this);
    OnConversionDataReceived.Raise();
}

void InstallTrackingCrossPromoTracker::WithAdvertisingId(engine::Action<const std::string&> then) {
    // An empty id is an answer too: once stored, the service is not asked again during this
    // tracker's life.
    if (advertisingId) {
        then(*advertisingId);
        return;
    }
    if (!advertisingIdentifier) {
        // No one to ask (not initialized, or no such service): the id a device gives when it refuses.
        then(platform::DeviceInfo::DefaultAdvertisingId);
        return;
    }
    // The callback is copied into the lambda, as the answer may come after this method has
    // returned. Calls made before the first answer each ask the service, and each stores what it
    // hears.
    advertisingIdentifier->GetAdvertisingIdentifier({this, [this, then](const std::string& id) {
                                                         advertisingId = id;
                                                         then(id);
                                                     }});
}

framework::EventParameters InstallTrackingCrossPromoTracker::QueryParameters(
    const framework::CrossPromoAdData& data, const std::string& placement, const std::string& version,
    const std::string& id) const {
    // The campaign is the one read from this install's own conversion data, or the default name,
    // so it can differ between a call made before that data arrives and one made after.
    return {{"pid", data.mediaSource},
            {"c", CampaignName()},
            {"af_c_id", data.campainId},
            {"af_ad", data.promotionName},
            {"af_siteid", data.currentAppId},
            {"af_sub1", version},
            {"af_sub2", placement},
            {"af_sub5", data.currentAppId},
            {"af_click_lookback", data.clickLookbackPeriod},
            {"af_viewthrough_lookback", data.viewthroughLookbackPeriod},
            {AdIdentifierKey, id}};
}

void InstallTrackingCrossPromoTracker::TrackImpression(const framework::CrossPromoAdData& data,
                                                       const std::string& placement,
                                                       const std::string& version) {
    // The ad data and texts are captured by value because the id may come later. The query is
    // built only then, so it uses the campaign name of that moment.
    WithAdvertisingId({this, [this, data, placement, version](const std::string& id) {
                           NxInstallTrackingManager::TrackCrossPromoImpression(
                               data.storeId, QueryParameters(data, placement, version, id));
                       }});
}

void InstallTrackingCrossPromoTracker::TrackClickAndOpenStore(const framework::CrossPromoAdData& data,
                                                              const std::string& placement,
                                                              const std::string& version) {
    // The store is opened right after the request is started, without waiting for its result, so a
    // slow or failed click request does not keep the player from the page.
    WithAdvertisingId(
        {this, [this, data, placement, version](const std::string& id) {
             NxInstallTrackingManager::TrackCrossPromoClick(data.storeId,
                                                            QueryParameters(data, placement, version, id));
             // The same store page that the update check opens; no store host, no page.
             const std::string& store = platform::HostSettings::Get().storeAddress;
             if (!store.empty()) {
                 engine::Global<engine::Device>().OpenUrl(
                     store + "/store/apps/details?id=" + platform::http::EscapeUrlComponent(data.storeId));
             }
         }});
}

void InstallTrackingCrossPromoTracker::TrackAdShow(const std::string& eventName, const std::string& status,
                                                   const framework::CrossPromoAdData& data,
                                                   const std::string& isWatched) {
    // Goes to the plug-in as an event, unlike impressions and clicks, which are web requests.
    // Nothing of the tracker is used inside, so the lambda does not capture it.
    WithAdvertisingId({this, [eventName, status, data, isWatched](const std::string& id) {
                           framework::EventParameters parameters{{"pid", "af_cross_promotion"},
                                                                 {"status", status},
                                                                 {"ad", data.promotionName},
                                                                 {AdIdentifierKey, id},
                                                                 {"appname", data.appId}};
                           // An empty text means "not applicable": the key is then left out
                           // instead of being sent empty.
                           if (!isWatched.empty()) {
                               parameters["is_watched"] = isWatched;
                           }
                           NxInstallTrackingManager::LogRichEvent(eventName, &parameters);
                       }});
}

}  // namespace sdk::analytics
