/*
 * Takes the player through the terms and consent popups, hands the answer to the consent receivers
 * and keeps the privacy server informed of the player's ids. Initialize gathers the identifiers,
 * asks for the user's status within a time limit and lets DecidePopups choose between data
 * removal, the popups and Finish, which lets the application start. Answers live in the player
 * preferences and carry over between runs. Each server update has a Send method that builds the
 * body, an Await coroutine that stores the result or schedules the Send again, and a flag that
 * keeps a second chain from starting.
 */
#include "sdk/privacy/privacy_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/global.h"
#include "engine/core/hash.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/scene/schema.h"
#include "engine/storage/preference_key.h"
#include "engine/storage/preference_store.h"
#include "framework/container/service_container.h"
#include "framework/contracts/ab_tests.h"
#include "framework/custom_player_prefs.h"
#include "framework/event_aggregator.h"
#include "framework/services.h"
#include "platform/advertising_identifier.h"
#include "platform/http/http_client.h"
#include "platform/native/nx_activity.h"
#include "platform/platform_info.h"
#include "platform/reachability.h"
#include "platform/scheduler.h"
#include "sdk/analytics/analytics_backend.h"
#include "sdk/analytics/cloud_analytics.h"
#include "sdk/consent_receivers.h"
#include "sdk/privacy/privacy_settings.h"
#include "sdk/privacy/tracking.h"

namespace sdk::privacy {
namespace {

using engine::Json;
using framework::CustomPlayerPrefs;

// These names are what is stored on the device, so changing one makes existing players look as if
// they had never set that value. A new key also belongs in StoredKeys, and in RunDeletionActions
// if it has to survive data removal.
constexpr engine::PreferenceKey WasPrivacyPopupsShownKey = engine::StoredFlag("was_privacy_popups_shown");
constexpr engine::PreferenceKey IsUserConsentAvailableKey = engine::StoredFlag("is_user_consent_available");
constexpr engine::PreferenceKey IsLastPositionInEuropeKey = engine::StoredFlag("is_last_position_in_europe");
constexpr engine::PreferenceKey WasPersonalDataDeletedKey = engine::StoredFlag("was_personal_data_deleted");
constexpr engine::PreferenceKey UserIdKey = engine::StoredText("user_id_gdpr");
constexpr engine::PreferenceKey SavedIdfaKey = engine::StoredText("saved_idfa");
constexpr engine::PreferenceKey SavedDeviceIdKey = engine::StoredText("saved_device_id");
constexpr engine::PreferenceKey SavedCloudIdKey = engine::StoredText("saved_cloud_id");
constexpr engine::PreferenceKey WasIdfaSavedKey = engine::StoredFlag("was_idfa_saved_on_server");
constexpr engine::PreferenceKey WasDeviceIdSavedKey = engine::StoredFlag("was_device_id_saved_on_server");

// The counters of popup steps not yet told, which are also the names of the events that tell them. Each
// step is told once for each time it happened, and a player sees the popups a few times at most, so a
// count beyond the bound is no count the game made.
constexpr int MostUntoldSteps = 100;
// The same literals are repeated at the Count calls; a name that differs there would be counted
// but not reported.
constexpr engine::PreferenceKey Counters[] = {
    engine::StoredCount("terms_of_use_popup_show", MostUntoldSteps),
    engine::StoredCount("terms_of_use_popup_accept", MostUntoldSteps),
    engine::StoredCount("terms_of_use_popup_details", MostUntoldSteps),
    engine::StoredCount("consent_popup_show", MostUntoldSteps),
    engine::StoredCount("consent_popup_accept", MostUntoldSteps),
    engine::StoredCount("consent_popup_deny", MostUntoldSteps)};

// Seconds that the start waits for the user status before it goes on without it.
constexpr float UserStatusTimeLimit = 0.5F;

struct PrivacyEvents {
    engine::Event<> termsShow, termsAccept, termsDetails, consentShow, consentAccept, consentDeny, firstReady,
        deletingDetect;
};

PrivacyEvents& Events() {
    return engine::Global<PrivacyEvents>();
}

// Stops at the bound: with 100 stored, the smaller of 101 and 100 is written back.
void Count(std::string_view counter) {
    CustomPlayerPrefs::SetInt(counter, std::min(CustomPlayerPrefs::GetInt(counter) + 1, MostUntoldSteps));
}

// The engine's own analytics, which on this machine write to the analytics backend.
void SendToEngineAnalytics(const std::string& eventName) {
    // Without a backend the event is dropped, with no error and no retry.
    if (analytics::IAnalyticsBackend* backend = analytics::AnalyticsBackend()) {
        backend->Record("engine", "custom_event", {{"name", eventName}});
    }
}

void SetEngineAnalyticsEnabled(bool isEnabled) {
    if (analytics::IAnalyticsBackend* backend = analytics::AnalyticsBackend()) {
        backend->Record("engine", "collection", {{"enabled", isEnabled}});
    }
}

// The word goes into the registration body as osType. The unsupported targets throw, so no body is
// built with a word for them.
std::string PlatformWord() {
    switch (platform::PlatformInfo::GetAndroidTarget()) {
        case platform::AndroidTarget::GooglePlay:
            return "ANDROID";
        case platform::AndroidTarget::Amazon:
            return "AMAZON";
        case platform::AndroidTarget::Huawei:
            return "HUAWEI";
        case platform::AndroidTarget::Samsung:
            throw std::logic_error("Privacy plugin: android target Samsung is not supported");
        default:
            throw std::logic_error("Privacy plugin: android target None is not supported");
    }
}

bool HasNetwork() {
    return platform::ReachabilityHandler::Instance().GetNetworkStatus() !=
           platform::NetworkStatus::NotReachable;
}

// Requests to the privacy server, with the application's credentials. The key never leaves this function.
std::shared_ptr<platform::http::EngineHttpClient> ServerClient() {
    // Basic authorization takes the Base64 form of "id:key": for the id "a" and the key "b" the
    // text "a:b" becomes "YTpi".
    auto client = platform::http::EngineHttpClient::Create(NxPrivacySettings::ServerUri());
    client->SetBasicAuthorizationToken(
        engine::ToBase64(NxPrivacySettings::AppId() + ":" + NxPrivacySettings::SecretKey()));
    return client;
}

// A malformed id fails the request that needs it, never the consent flow around it.
std::optional<std::string> VerifiedAppId() {
    try {
        return NxPrivacySettings::AppId();
    } catch (const std::invalid_argument& error) {
        engine::LogError(error.what());
        return std::nullopt;
    }
}

// The path and the body are taken by value because the coroutine can outlive the caller's
// expressions. The client and the request are its locals, so they stay alive until the answer is
// in.
engine::Task<platform::http::HttpPostResponse> Post(std::string path, Json body) {
    const auto client = ServerClient();
    const auto request = client->Post(path, engine::PrintJson(body));
    request->SetHeader("Content-Type", "application/json");
    co_return co_await request->SendAsync();
}

// isJson changes the request header only; reading the body is left to the caller.
engine::Task<platform::http::HttpGetResponse> Get(std::string path, bool isJson) {
    const auto client = ServerClient();
    const auto request = client->Get(path);
    if (isJson) {
        request->SetHeader("Content-Type", "application/json");
    }
    co_return co_await request->SendAsync();
}

// The body of a good answer is the token itself, not JSON, and it is escaped before it joins the
// address.
engine::Task<> AwaitTermsToken(engine::Task<platform::http::HttpGetResponse> sent,
                               engine::Action<bool, const std::string&> then) {
    const platform::http::HttpGetResponse response = co_await sent;
    if (response.responseCode != 200) {
        then(false, {});
        co_return;
    }
    // Starts the query with "?", so the configured terms address must not carry a query of its
    // own.
    std::string uri =
        NxPrivacySettings::TermsOfUseUri() + "?token=" + platform::http::EscapeUrlComponent(response.body);
    if (NxPrivacySettings::IsDebugBuild()) {
        uri += "&dev=true";
    }
    then(true, uri);
}

}  // namespace

// Separates "no readable status" from "not active", which matters because the latter leads to data
// removal. {"userStatus": "ACTIVE", "targeting": false} gives an active user with targeting off.
// Any other status text counts as not active, while broken JSON or a missing status gives nothing
// at all.
std::optional<UserStatusAnswer> ReadUserStatusAnswer(std::string_view body) {
    Json answer;
    try {
        answer = engine::ParseJson(body, "user status");
    } catch (const engine::JsonError&) {
        return std::nullopt;
    }
    if (!answer.is_object() || !answer.contains("userStatus") || !answer["userStatus"].is_string()) {
        return std::nullopt;
    }
    UserStatusAnswer status{.isActive = answer["userStatus"] == "ACTIVE"};
    // Left unset when absent or not a boolean, so the caller can tell "server says no" from
    // "server says nothing" and keep the stored consent in the second case.
    if (answer.contains("targeting") && answer["targeting"].is_boolean()) {
        status.targeting = answer["targeting"].get<bool>();
    }
    return status;
}

// Lets a JsonError pass to the caller, unlike ReadUserStatusAnswer; AwaitRegistration catches and
// logs it. A readable answer without a text id gives nothing.
std::optional<std::string> ReadRegistrationAnswer(std::string_view body) {
    const Json answer = engine::ParseJson(body, "registration");
    if (answer.is_object() && answer.contains("id") && answer["id"].is_string()) {
        return answer["id"].get<std::string>();
    }
    return std::nullopt;
}

void NxPrivacyManager::Describe(engine::Schema<NxPrivacyManager>&) {}

engine::Event<>& NxPrivacyManager::OnTermsOfUsePopupShow() {
    return Events().termsShow;
}
engine::Event<>& NxPrivacyManager::OnTermsOfUsePopupAccept() {
    return Events().termsAccept;
}
engine::Event<>& NxPrivacyManager::OnTermsOfUsePopupDetails() {
    return Events().termsDetails;
}
engine::Event<>& NxPrivacyManager::OnConsentPopupShow() {
    return Events().consentShow;
}
engine::Event<>& NxPrivacyManager::OnConsentPopupAccept() {
    return Events().consentAccept;
}
engine::Event<>& NxPrivacyManager::OnConsentPopupDeny() {
    return Events().consentDeny;
}
engine::Event<>& NxPrivacyManager::OnFirstGDPRPopupReadyToShow() {
    return Events().firstReady;
}
engine::Event<>& NxPrivacyManager::OnPersonalDataDeletingDetect() {
    return Events().deletingDetect;
}

bool NxPrivacyManager::WasPersonalDataDeleted() const {
    return CustomPlayerPrefs::GetBool(WasPersonalDataDeletedKey);
}

void NxPrivacyManager::SetWasPersonalDataDeleted(bool value) {
    CustomPlayerPrefs::SetBool(WasPersonalDataDeletedKey, value);
}

std::string NxPrivacyManager::UserId() const {
    return CustomPlayerPrefs::GetString(UserIdKey);
}

bool NxPrivacyManager::WasPrivacyPopupsShown() const {
    return CustomPlayerPrefs::GetBool(WasPrivacyPopupsShownKey);
}

// Reads true while no answer is stored. Use WasPrivacyPopupsShown to learn whether the player has
// been through the popup step.
bool NxPrivacyManager::IsUserConsentAvailable() const {
    return CustomPlayerPrefs::GetBool(IsUserConsentAvailableKey, true);
}

// True until a location answer is stored, so a first start without a network shows the popups
// instead of skipping them.
bool NxPrivacyManager::IsLastPositionInEurope() const {
    return CustomPlayerPrefs::GetBool(IsLastPositionInEuropeKey, true);
}

// Engine analytics are switched off here and stay off until Finish has passed the consent on.
void NxPrivacyManager::OnCreated() {
    SingletonComponent::OnCreated();
    SetEngineAnalyticsEnabled(false);
    platform::ReachabilityHandler::Instance().NetworkReachabilityStatusChanged.Add(
        this, [this](platform::NetworkStatus status) {
            OnNetworkStatusChanged(status != platform::NetworkStatus::NotReachable);
        });
    analytics::CloudAnalyticsManager::OnInitialize().Add(this,
                                                         &NxPrivacyManager::OnCloudAnalyticsInitialized);
}

// The events listened to here live outside this object, so each listener has to go before it does.
// The popup texts are null if Initialize has not run.
void NxPrivacyManager::OnDestroyed() {
    platform::ReachabilityHandler::Instance().NetworkReachabilityStatusChanged.RemoveAll(this);
    analytics::CloudAnalyticsManager::OnInitialize().RemoveAll(this);
    AtTrackingManager::OnAuthorizationStatusChange().RemoveAll(this);
    if (popupContentTexts) {
        popupContentTexts->OnSystemPopupsContentTextsChanged.RemoveAll(this);
    }
    SingletonComponent::OnDestroyed();
}

// Adapts the privacy flow to the service container. When personal data was deleted the flow ends
// in RunDeletionActions, which calls neither callback, so this service is then not reported as
// complete.
void NxPrivacyManager::InitializeService(framework::IServiceContainer&, OnComplete onComplete,
                                         OnError onError) {
    Initialize([this, onComplete, onError](PrivacyPluginResponse response) {
        if (response == PrivacyPluginResponse::AppInitializationAvailable) {
            onComplete();
        } else {
            onError(*this, framework::InitializationStatus::Failed);
        }
    });
}

void NxPrivacyManager::Initialize(engine::Action<PrivacyPluginResponse> initialize,
                                  engine::Action<const std::string&> fetchCloudId,
                                  std::shared_ptr<framework::PrivacyPopupContentTexts> contentTexts) {
    AtTrackingManager::OnAuthorizationStatusChange().Add(this, &NxPrivacyManager::OnTrackingStatusChanged);
    // If the A/B tests are missing or not ready, popupData keeps the value it already had.
    if (const auto abTests = framework::Services::AbTestService(); abTests && abTests->IsReady()) {
        popupData = abTests->GetTestData<framework::AbTestPopupData>();
    }
    popupContentTexts = contentTexts ? contentTexts : std::make_shared<DefaultPrivacyPopupContentTexts>();
    initializeCallback = std::move(initialize);
    fetchCloudAnalyticsIdCallback = std::move(fetchCloudId);
    // Must come last: without an advertising-id service and a user to check, the decision is made
    // inside this call, and it uses the popup data, the texts and the callback set above.
    RequestIdentifiers(true);
}

// The device id at once; the advertising id, fresh, then a bounded status check and, on the first run of the
// flow, the popup decision.
void NxPrivacyManager::RequestIdentifiers(bool thenDecide) {
    // An empty id is ignored, so a failed request does not wipe an id that is already known.
    platform::DeviceInfo::RequestDeviceId([this](const std::string& id) {
        if (!id.empty()) {
            deviceId = id;
        }
    });
    const auto identifier = framework::Services::GetService<platform::IAdvertisingIdentifier>();
    // Without the service the flow still goes on, with the advertising id left as it was;
    // otherwise the start would wait for an answer that nobody gives.
    if (!identifier) {
        CheckUserStatusWithin(thenDecide ? engine::Action<>({this, &NxPrivacyManager::DecidePopups})
                                         : engine::Action<>());
        return;
    }
    identifier->GetAdvertisingIdentifier(
        {this,
         [this, thenDecide](const std::string& id) {
             advertisingId = id;
             // The follow-up is handed to the scheduler to run on the engine thread instead of
             // inside the identifier's callback, since it can show popups and start the
             // application.
             platform::Scheduler::Instance().CallMethodFromEngineThread(
                 {this, [this, thenDecide] {
                      CheckUserStatusWithin(thenDecide
                                                ? engine::Action<>({this, &NxPrivacyManager::DecidePopups})
                                                : engine::Action<>());
                  }});
         }},
        true);
}

// Runs the status request against a timer, and whichever ends first calls next. An answer after
// 0.3 seconds goes on at once and the timer then finds the flag set. With an answer after 2
// seconds the flow goes on at 0.5; the late answer is still stored by AwaitUserStatus, and a
// deletion it reports is acted on at a later resume or start.
void NxPrivacyManager::CheckUserStatusWithin(engine::Action<> next) {
    if (UserId().empty() || deviceId.empty() || NxPrivacySettings::ServerUri().empty()) {
        next();
        return;
    }
    // Shared by the copies of the lambda held by the timer and the request; a plain captured bool
    // would be separate in each copy and next could run twice.
    auto isDone = std::make_shared<bool>(false);
    const engine::Action<> once = [isDone, next] {
        if (!std::exchange(*isDone, true)) {
            next();
        }
    };
    platform::Scheduler::Instance().CallMethodWithDelay({this, once}, UserStatusTimeLimit, true);
    CheckUserStatus(once);
}

// Has the same guard as the bounded version because OnApplicationPause calls it directly. A user
// who was never registered has no id to ask about, so next runs at once.
void NxPrivacyManager::CheckUserStatus(engine::Action<> next) {
    if (UserId().empty() || deviceId.empty() || NxPrivacySettings::ServerUri().empty()) {
        next();
        return;
    }
    const std::string path = "/user/" + platform::http::EscapeUrlComponent(UserId());
    AwaitUserStatus(Get(path, true), std::move(next));
}

// Calls then after each answer, also for a failed status code or an unreadable body, so the flow
// that waits for it is not held up by what the server says.
engine::Task<> NxPrivacyManager::AwaitUserStatus(engine::Task<platform::http::HttpGetResponse> sent,
                                                 engine::Action<> then) {
    NxPrivacyManager* self = this;
    {
        const platform::http::HttpGetResponse response = co_await sent;
        if (response.responseCode == 200) {
            // Only a readable status counts: an answer without one changes nothing.
            if (const std::optional<UserStatusAnswer> answer = ReadUserStatusAnswer(response.body)) {
                // Only marks the deletion. The removal is done by DecidePopups at the start or by
                // the callback in OnApplicationPause.
                if (!answer->isActive) {
                    self->SetWasPersonalDataDeleted(true);
                }
                // The server's targeting value replaces the stored consent. The comparison keeps
                // the receivers from being called again when nothing has changed.
                if (answer->targeting && *answer->targeting != self->IsUserConsentAvailable()) {
                    CustomPlayerPrefs::SetBool(IsUserConsentAvailableKey, *answer->targeting);
                    self->PassConsent(*answer->targeting);
                }
            }
        }
    }
    then();
}

// Deletion comes before everything else. A player who has not answered yet gets the popups or,
// outside the area, goes straight to Finish; one who has answered starts with the stored consent.
void NxPrivacyManager::DecidePopups() {
    if (WasPersonalDataDeleted()) {
        RunDeletionActions();
        return;
    }
    if (!WasPrivacyPopupsShown()) {
        if (HasNetwork()) {
            // An unknown location counts as inside the area, so doubt leads to the popups. The
            // answer is stored for a later start without a network, which uses it in the branch
            // below.
            NxEeaLocationManager::RequestIsEeaLocation(
                {this, [this](bool isInEeaOrUnknown) {
                     CustomPlayerPrefs::SetBool(IsLastPositionInEuropeKey, isInEeaOrUnknown);
                     // Outside the area consent is passed as true and the popups are not marked as
                     // shown, so the next start asks for the location again and can still show
                     // them if the player has moved.
                     isInEeaOrUnknown ? ShowTermsPopup() : Finish(true);
                 }});
        } else if (IsLastPositionInEurope()) {
            ShowTermsPopup();
        } else {
            Finish(true);
        }
        return;
    }
    // Finish comes first so that the application can start on the stored answer; the server work
    // below goes on beside it.
    Finish(IsUserConsentAvailable());
    // A player whose registration has succeeded needs only a check for changed ids; one whose
    // registration has not gets another attempt here.
    if (CustomPlayerPrefs::GetBool(WasIdfaSavedKey)) {
        platform::DeviceInfo::RequestDeviceId(
            [this](const std::string& id) { deviceId = id.empty() ? deviceId : id; });
        CheckIdentifiers();
    } else if (HasNetwork() && !isRegistrationUnderWay) {
        SendRegistration();
    }
}

// With the popups switched off this passes straight to ShowConsentPopup, which checks the same
// switch and takes the answer from the tracking permission instead.
void NxPrivacyManager::ShowTermsPopup() {
    if (!popupData->IsShowGdprPopup()) {
        ShowConsentPopup();
        return;
    }
    framework::EventDispatcher::Dispatch(PrivacyFirstGdprPopupReadyToShow{});
    OnFirstGDPRPopupReadyToShow().Raise();
    // The popup waits at least 0.1 seconds after the "ready to show" events, giving listeners time
    // to act: a configured 0 becomes 0.1, while 2 stays 2.
    const float delay = std::max(NxPrivacySettings::AdditionalDelayBeforeFirstGDPRPopup(), 0.1F);
    platform::Scheduler::Instance().CallMethodWithDelay(
        {this,
         [this] {
             // Counted when the popup is really put up, not when it is scheduled, so quitting
             // during the delay leaves no false count.
             Count("terms_of_use_popup_show");
             OnTermsOfUsePopupShow().Raise();
             activePopup = framework::SystemPopupType::First;
             const framework::PopupContentTexts& texts = *popupContentTexts->OfType(activePopup);
             using Index = platform::NxAndroidButtonOnPopup::ButtonIndex;
             platform::NxActivity::ShowPopup(
                 texts.header, texts.message, false,
                 {{texts.firstButtonText,
                   {this,
                    [this] {
                        Count("terms_of_use_popup_details");
                        OnTermsOfUsePopupDetails().Raise();
                        engine::Global<engine::Device>().OpenUrl(NxPrivacySettings::TermsOfUseUri());
                        // The flow stops here while the player reads the page. OnApplicationFocus
                        // sees this flag when the game gets the focus back and shows the terms
                        // again.
                        shouldShowTermsAgain = true;
                    }},
                   Index::Neutral},
                  {texts.secondButtonText,
                   {this,
                    [this] {
                        Count("terms_of_use_popup_accept");
                        OnTermsOfUsePopupAccept().Raise();
                        // Accepting the terms does not store the popups as shown; that waits for
                        // the consent step. Quitting in between brings the terms back at the next
                        // start.
                        ShowConsentPopup();
                    }},
                   Index::Positive}},
                 true);
         }},
        delay, true);
}

// Either asks the player or, with the popups switched off, derives the answer. In the second case
// the consent is true only when tracking is authorized, and the flow finishes without showing
// anything.
void NxPrivacyManager::ShowConsentPopup() {
    if (!popupData->IsShowGdprPopup()) {
        CustomPlayerPrefs::SetBool(WasPrivacyPopupsShownKey, true);
        const bool consent = AtTrackingManager::Instance().AuthorizationStatus() ==
                             framework::UserAuthorizationStatus::Authorized;
        CustomPlayerPrefs::SetBool(IsUserConsentAvailableKey, consent);
        // Here registration is sent only with consent, while AnswerConsent sends it for both
        // answers so that a refusal is reported too.
        if (consent && HasNetwork() && !isRegistrationUnderWay) {
            SendRegistration();
        }
        Finish(consent);
        return;
    }
    Count("consent_popup_show");
    OnConsentPopupShow().Raise();
    activePopup = framework::SystemPopupType::Second;
    const framework::PopupContentTexts& texts = *popupContentTexts->OfType(activePopup);
    using Index = platform::NxAndroidButtonOnPopup::ButtonIndex;
    // Both buttons end in AnswerConsent, and that call is what moves the flow on; a button added
    // here needs it as well.
    platform::NxActivity::ShowPopup(texts.header, texts.message, false,
                                    {{texts.firstButtonText,
                                      {this,
                                       [this] {
                                           Count("consent_popup_deny");
                                           OnConsentPopupDeny().Raise();
                                           AnswerConsent(false);
                                       }},
                                      Index::Neutral},
                                     {texts.secondButtonText,
                                      {this,
                                       [this] {
                                           Count("consent_popup_accept");
                                           OnConsentPopupAccept().Raise();
                                           AnswerConsent(true);
                                       }},
                                      Index::Positive}},
                                    true);
}

// The answer is stored before the registration is sent because SendRegistration reads it back for
// the "targeting" field.
void NxPrivacyManager::AnswerConsent(bool isConsentAvailable) {
    activePopup = framework::SystemPopupType::None;
    CustomPlayerPrefs::SetBool(WasPrivacyPopupsShownKey, true);
    CustomPlayerPrefs::SetBool(IsUserConsentAvailableKey, isConsentAvailable);
    if (HasNetwork() && !isRegistrationUnderWay) {
        SendRegistration();
    }
    Finish(isConsentAvailable);
}

// The order matters: the receivers get the consent before the callback lets the application start
// its services. Install tracking, for one, refuses to start when no consent has been given to it.
void NxPrivacyManager::Finish(bool isConsentAvailable) {
    PassConsent(isConsentAvailable);
    SetEngineAnalyticsEnabled(true);
    ReportCounters();
    isFinished = true;
    // The callback is emptied before it is called, so it runs at most once for each Initialize,
    // even if Finish is reached again from inside it.
    if (const engine::Action<PrivacyPluginResponse> callback = std::exchange(initializeCallback, {})) {
        callback(PrivacyPluginResponse::AppInitializationAvailable);
    }
}

// Called for the popup answer and also when the server or the tracking permission changes it, so
// receivers must accept repeated calls. Names without a receiver are passed over.
void NxPrivacyManager::PassConsent(bool isConsentAvailable) const {
    for (const std::string& className : NxPrivacySettings::ConsentApiClasses()) {
        if (const engine::Action<bool> receiver = FindConsentReceiver(className)) {
            receiver(isConsentAvailable);
        }
    }
}

// Lists each key this class stores, with the popup counters appended from their own table so that
// a new counter is included by itself.
std::vector<engine::PreferenceKey> NxPrivacyManager::StoredKeys() {
    std::vector<engine::PreferenceKey> keys{WasPrivacyPopupsShownKey,
                                            IsUserConsentAvailableKey,
                                            IsLastPositionInEuropeKey,
                                            WasPersonalDataDeletedKey,
                                            UserIdKey,
                                            SavedIdfaKey,
                                            SavedDeviceIdKey,
                                            SavedCloudIdKey,
                                            WasIdfaSavedKey,
                                            WasDeviceIdSavedKey};
    keys.insert(keys.end(), std::begin(Counters), std::end(Counters));
    return keys;
}

void NxPrivacyManager::ReportCounters() {
    // The counts wait, stored, until the cloud analytics have started, however many runs that takes.
    if (!isCloudAnalyticsInitialized) {
        return;
    }
    // A stored count of 3 sends the event three times and is then set to 0, so the next report
    // does not repeat it. A stored number above the bound is cut to it first, and zero or less
    // sends nothing.
    for (const engine::PreferenceKey& counter : Counters) {
        for (int count = std::min(CustomPlayerPrefs::GetInt(counter), MostUntoldSteps); count > 0; --count) {
            SendToEngineAnalytics(std::string(counter.Name()));
        }
        CustomPlayerPrefs::SetInt(counter, 0);
    }
}

// Wipes the preferences except for the privacy state. The deletion mark is among the kept keys, so
// the next start comes straight back here instead of beginning a new game. The popup counters are
// not kept, so steps not yet reported are dropped.
void NxPrivacyManager::RunDeletionActions() {
    constexpr std::string_view Kept[] = {UserIdKey,
                                         SavedIdfaKey,
                                         SavedDeviceIdKey,
                                         SavedCloudIdKey,
                                         WasPersonalDataDeletedKey,
                                         WasPrivacyPopupsShownKey,
                                         IsUserConsentAvailableKey,
                                         WasIdfaSavedKey,
                                         WasDeviceIdSavedKey,
                                         IsLastPositionInEuropeKey};
    // The values are copied out because DeleteAll empties the store they are read from. A key that
    // was not set stays unset, so readers with a default, such as IsLastPositionInEurope, still
    // get it.
    std::vector<std::pair<std::string, engine::PreferenceValue>> kept;
    for (const std::string_view key : Kept) {
        const engine::PreferenceMap& values = engine::Preferences().Values();
        if (const auto found = values.find(key); found != values.end()) {
            kept.emplace_back(key, found->second);
        }
    }
    CustomPlayerPrefs::DeleteAll();
    for (const auto& [key, value] : kept) {
        engine::Preferences().Set(key, value);
    }
    SendToEngineAnalytics("deleted_data_popup_show");
    // The button list is empty, so the popup offers no way on into the game.
    platform::NxActivity::ShowPopup(
        "Data removal",
        "Your data is being deleted. Please reinstall the game to start from the very "
        "beginning.",
        false, {}, false);
    framework::EventDispatcher::Dispatch(PrivacyPersonalDataDeletingDetected{});
    OnPersonalDataDeletingDetect().Raise();
}

// Brings back the terms after the player has looked at the details page. The flag is cleared as it
// is read, so an ordinary change of focus does nothing. The identifiers are refreshed with false
// because the popup flow is already running and must not be decided a second time.
void NxPrivacyManager::OnApplicationFocus(bool focused) {
    if (focused && std::exchange(shouldShowTermsAgain, false)) {
        ShowTermsPopup();
        RequestIdentifiers(false);
    }
}

// Acts on resume only, and only after the flow has finished; before that, RequestIdentifiers does
// the same work as part of the start.
void NxPrivacyManager::OnApplicationPause(bool paused) {
    if (paused || !isFinished) {
        return;
    }
    platform::DeviceInfo::RequestDeviceId(
        [this](const std::string& id) { deviceId = id.empty() ? deviceId : id; });
    CheckIdentifiers();
    // No time limit is needed here, as nothing waits for the answer. This is how a deletion made
    // on the server while the game was in the background takes effect without a restart.
    CheckUserStatus({this, [this] {
                         if (WasPersonalDataDeleted()) {
                             RunDeletionActions();
                         }
                     }});
}

// The device can give a new advertising id at any time. With "A" saved and "B" returned, an update
// is sent; with "A" again, nothing is. While an update is under way the new id is still kept in
// the member, so a retry sends the newest one.
void NxPrivacyManager::CheckIdentifiers() {
    const auto identifier = framework::Services::GetService<platform::IAdvertisingIdentifier>();
    if (!identifier) {
        return;
    }
    identifier->GetAdvertisingIdentifier(
        {this,
         [this](const std::string& id) {
             advertisingId = id;
             if (advertisingId != CustomPlayerPrefs::GetString(SavedIdfaKey) && !isIdentifierUpdateUnderWay) {
                 SendIdentifierUpdate();
             }
         }},
        true);
}

// Runs the counter report that Finish has to leave out when it comes before the analytics are
// ready.
void NxPrivacyManager::OnCloudAnalyticsInitialized() {
    isCloudAnalyticsInitialized = true;
    ReportCounters();
    analytics::CloudAnalyticsManager::FetchInstanceId(
        {this, [this](const std::string& id) {
             // The new id is kept even while an update is under way, since a retry of
             // SendCloudIdUpdate reads the member again. The fetch callback below gets the id in
             // either case.
             if (!id.empty() && id != CustomPlayerPrefs::GetString(SavedCloudIdKey)) {
                 cloudId = id;
                 if (!isCloudIdUpdateUnderWay) {
                     SendCloudIdUpdate();
                 }
             }
             fetchCloudAnalyticsIdCallback(id);
         }});
}

// The tracking permission overrides the stored consent, also when the player answered the popup
// differently. It stores and passes on the answer but does not finish the flow or contact the
// server.
void NxPrivacyManager::OnTrackingStatusChanged(framework::UserAuthorizationStatus status) {
    const bool consent = status == framework::UserAuthorizationStatus::Authorized;
    CustomPlayerPrefs::SetBool(IsUserConsentAvailableKey, consent);
    PassConsent(consent);
}

// Picks up a registration that could not be sent for want of a network. Before the popup step is
// complete nothing is sent, since there is no answer to report yet.
void NxPrivacyManager::OnNetworkStatusChanged(bool isReachable) {
    if (WasPrivacyPopupsShown() && isReachable && !CustomPlayerPrefs::GetBool(WasIdfaSavedKey) &&
        !isRegistrationUnderWay) {
        SendRegistration();
    }
}

// Also called by its own retry with the under-way flag still set, so each early return has to
// clear it; otherwise no later start or network change in this run could register the player.
void NxPrivacyManager::SendRegistration() {
    // Without a privacy server there is nobody to tell; the next start or network change tries again.
    if (NxPrivacySettings::ServerUri().empty()) {
        isRegistrationUnderWay = false;
        return;
    }
    const std::optional<std::string> appId = VerifiedAppId();
    if (!appId) {
        isRegistrationUnderWay = false;
        return;
    }
    isRegistrationUnderWay = true;
    // The body is built anew on each attempt, so a retry carries the ids and the consent of that
    // moment, not those of the failed attempt.
    const Json body{{"appId", *appId},
                    {"idfa", advertisingId},
                    {"idfv", platform::DeviceInfo::UUID()},
                    {"osType", PlatformWord()},
                    {"targeting", IsUserConsentAvailable()},
                    {"deviceId", deviceId}};
    // The ids go along as copies because the members can change while the request is on its way;
    // what gets saved has to be what the server was sent.
    AwaitRegistration(Post("/user", body), advertisingId, deviceId);
}

engine::Task<> NxPrivacyManager::AwaitRegistration(engine::Task<platform::http::HttpPostResponse> sent,
                                                   std::string idfa, std::string device) {
    NxPrivacyManager* self = this;
    {
        const platform::http::HttpPostResponse response = co_await sent;
        // Status 200 alone marks the ids as saved. The user id is stored separately, if the body
        // holds one, and it is what the status check and the later updates need.
        if (response.responseCode == 200) {
            CustomPlayerPrefs::SetString(SavedIdfaKey, idfa);
            CustomPlayerPrefs::SetString(SavedDeviceIdKey, device);
            CustomPlayerPrefs::SetBool(WasIdfaSavedKey, true);
            CustomPlayerPrefs::SetBool(WasDeviceIdSavedKey, true);
            // An unreadable body is caught here so that the flag below is still cleared.
            try {
                if (const std::optional<std::string> id = ReadRegistrationAnswer(response.body)) {
                    CustomPlayerPrefs::SetString(UserIdKey, *id);
                }
            } catch (const engine::JsonError& error) {
                engine::LogWarning(std::string("The privacy server's registration answer is unreadable: ") +
                                   error.what());
            }
            self->isRegistrationUnderWay = false;
            co_return;
        }
        // The flag stays set during the wait, which keeps a network change or a popup answer from
        // starting a second registration beside this one. The number of retries has no limit.
        platform::Scheduler::Instance().CallMethodWithDelay(
            {self, [self] { self->SendRegistration(); }},
            static_cast<float>(NxPrivacySettings::SecondsForSendDataOnServer()), true);
    }
}

// Needs the user id that registration brings, so before that it gives up quietly. The early
// returns clear the flag for the same reason as in SendRegistration.
void NxPrivacyManager::SendIdentifierUpdate() {
    if (advertisingId.empty() || UserId().empty() || deviceId.empty() ||
        NxPrivacySettings::ServerUri().empty()) {
        isIdentifierUpdateUnderWay = false;
        return;
    }
    const std::optional<std::string> appId = VerifiedAppId();
    if (!appId) {
        isIdentifierUpdateUnderWay = false;
        return;
    }
    isIdentifierUpdateUnderWay = true;
    const Json body{{"appId", *appId}, {"idfa", advertisingId}, {"userId", UserId()}, {"deviceId", deviceId}};
    AwaitIdentifierUpdate(Post("/user/idfa", body), advertisingId, deviceId);
}

engine::Task<> NxPrivacyManager::AwaitIdentifierUpdate(engine::Task<platform::http::HttpPostResponse> sent,
                                                       std::string idfa, std::string device) {
    NxPrivacyManager* self = this;
    {
        const platform::http::HttpPostResponse response = co_await sent;
        if (response.responseCode == 200) {
            // The saved id is the one that was sent. If "B" was sent and the device changed to "C"
            // meanwhile, "B" is saved, and the next CheckIdentifiers sees the difference and sends
            // "C".
            self->isIdentifierUpdateUnderWay = false;
            CustomPlayerPrefs::SetString(SavedIdfaKey, idfa);
            CustomPlayerPrefs::SetString(SavedDeviceIdKey, device);
            co_return;
        }
        platform::Scheduler::Instance().CallMethodWithDelay(
            {self, [self] { self->SendIdentifierUpdate(); }},
            static_cast<float>(NxPrivacySettings::SecondsForSendDataOnServer()), true);
    }
}

// Without a user id nothing is sent and the saved cloud id stays unchanged, so the comparison in
// OnCloudAnalyticsInitialized fails again at a later start and repeats the attempt.
void NxPrivacyManager::SendCloudIdUpdate() {
    if (cloudId.empty() || UserId().empty() || NxPrivacySettings::ServerUri().empty()) {
        isCloudIdUpdateUnderWay = false;
        return;
    }
    isCloudIdUpdateUnderWay = true;
    const Json body{{"cloudId", cloudId}, {"userId", UserId()}};
    AwaitCloudIdUpdate(Post("/user/cloud", body), cloudId);
}

engine::Task<> NxPrivacyManager::AwaitCloudIdUpdate(engine::Task<platform::http::HttpPostResponse> sent,
                                                    std::string id) {
    NxPrivacyManager* self = this;
    {
        const platform::http::HttpPostResponse response = co_await sent;
        if (response.responseCode == 200) {
            self->isCloudIdUpdateUnderWay = false;
            CustomPlayerPrefs::SetString(SavedCloudIdKey, id);
            co_return;
        }
        // A failed attempt goes back to SendCloudIdUpdate, which reads the cloud id again, so a
        // newer one replaces the one that failed.
        platform::Scheduler::Instance().CallMethodWithDelay(
            {self, [self] { self->SendCloudIdUpdate(); }},
            static_cast<float>(NxPrivacySettings::SecondsForSendDataOnServer()), true);
    }
}

// An unregistered player gets the plain terms address, and the callback then runs before this
// method returns. With a user id the answer waits for the server, and a failed request reports
// false with an empty address, so callers must check the flag first.
void NxPrivacyManager::GetTermsAndPolicyURI(engine::Action<bool, const std::string&> callback) {
    if (UserId().empty()) {
        callback(true, NxPrivacySettings::TermsOfUseUri());
        return;
    }
    AwaitTermsToken(Get("/user/token/" + platform::http::EscapeUrlComponent(UserId()), false),
                    std::move(callback));
}

}  // namespace sdk::privacy
