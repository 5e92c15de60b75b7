/*
 * Builds named analytics events for ads, sessions, levels and unlocked content, and passes them to
 * the analytics manager. Most go through one small send helper; impression data talks to the
 * manager directly, because it needs two other kinds of event. A single global session record
 * holds the id that session, level and ad events attach, so a session has to be started before
 * that id means anything. The tracker at the end drives this: it tries the retention event, opens
 * the first session, then registers a callback that finishes the session in the background and
 * opens a new one on return.
 */
#include "sdk/analytics/common_events.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "engine/core/global.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "framework/custom_player_prefs.h"
#include "platform/native/nx_activity.h"
#include "sdk/analytics/analytics_manager.h"

namespace sdk::analytics {
namespace {

using framework::CustomPlayerPrefs;
using framework::EventParameters;

// It is an engine::Owner because the tracker passes it as the first argument when registering the
// background callback.
struct Session : engine::Owner {
    std::string sessionId;
    // Set only on return from the background, so it is still 0 during the first session, whose
    // length is therefore the whole reading of the real-time clock.
    float sessionStartTimeInSeconds = 0;
};

Session& CurrentSession() {
    return engine::Global<Session>();
}

// With no manager the event is dropped silently; nothing is queued for later.
void Send(const std::string& eventName, const EventParameters& parameters) {
    if (framework::IAnalyticsManager* manager = AnalyticsManager::Instance()) {
        manager->SendEvent(eventName, parameters);
    }
}

// Joins the parts with underscores: "svc", "banner" and "click" give "svc_banner_click". The
// service and module texts are thus part of the event name, and changing either one starts a
// different event.
std::string Name(const std::string& serviceName, const std::string& adModule, const char* what) {
    return serviceName + "_" + adModule + "_" + what;
}

// UTC, whereas the session id and the retention days are taken from Now().
std::string SendTime() {
    return engine::Time().UtcNow().ToString();
}

// Null means that the caller has nothing to add. Callers run this last, after "level_id", so that
// name is also taken whenever a level id was given.
void AddOptional(EventParameters& parameters, const EventParameters* optionalParameters) {
    if (optionalParameters != nullptr) {
        for (const auto& [key, value] : *optionalParameters) {
            parameters.Add(key, value);
        }
    }
}

// The enum value is the index, so the names must stay in the order of LevelResult: Exit is 2 and
// gives "Exit". A result added without a name here makes at() throw std::out_of_range.
const char* LevelResultName(CommonEvents::LevelResult result) {
    constexpr std::array<const char*, 5> Names{"Complete", "Fail", "Exit", "Reload", "Skip"};
    return Names.at(static_cast<std::size_t>(result));
}

void OnApplicationEnteredBackground(bool isEnteredBackground) {
    Session& session = CurrentSession();
    const auto now = static_cast<float>(engine::Time().RealSeconds());
    if (isEnteredBackground) {
        // The cast drops the fraction: a session from 120.5 to 185.25 is reported as 64 seconds.
        // The id is left as it is, so events sent while in the background still carry the finished
        // session's id.
        CommonEvents::SendSessionFinish(static_cast<int>(now - session.sessionStartTimeInSeconds));
    } else {
        // The start time is set here because SendSessionStart renews only the id.
        session.sessionStartTimeInSeconds = now;
        CommonEvents::SendSessionStart();
    }
}

}  // namespace

// Empty until the first SendSessionStart. The reference is to the live string, which the next
// session start overwrites, so copy it to keep an id.
const std::string& CommonEvents::SessionId() {
    return CurrentSession().sessionId;
}

void CommonEvents::SendAdRequest(const std::string& serviceName, const std::string& adModule,
                                 const std::string& adIdentifier) {
    Send(Name(serviceName, adModule, "request"), {{"unit_id", adIdentifier}, {"session_id", SessionId()}});
}

void CommonEvents::SendAdRespond(const std::string& serviceName, const std::string& adModule, int delay,
                                 const std::string& responseResultType, const std::string& errorDescription,
                                 const std::string& adIdentifier) {
    Send(Name(serviceName, adModule, "answer"), {{"delay", engine::ToText(delay)},
                                                 {"unit_id", adIdentifier},
                                                 {"status", responseResultType},
                                                 {"error_description", errorDescription},
                                                 {"session_id", SessionId()}});
}

void CommonEvents::SendImpressionData(const std::string& serviceName, const std::string& impressionJsonData,
                                      const std::string& adIdentifier, float revenue) {
    framework::IAnalyticsManager* manager = AnalyticsManager::Instance();
    if (manager == nullptr) {
        return;
    }
    manager->SendImpressionEvent(
        {"af_" + serviceName + "_ilrd_revenue", impressionJsonData, adIdentifier, revenue, SessionId()});
    // A negative revenue stops only the "ad_impression" event; the impression event above has
    // already gone out with it. Zero passes and is sent as a value of 0.
    if (revenue < 0) {
        return;
    }
    std::string network;
    std::string adUnit;
    std::string adFormat;
    // A missing key yields an empty text, but a key holding another type, such as a number or
    // null, throws. The throw may come after the network was already read, which is why the
    // handler clears all three fields instead of leaving a partial set.
    try {
        const engine::Json data = engine::ParseJson(impressionJsonData, "impression data");
        network = data.value("network_name", "");
        adUnit = data.value("max_ad_unit_id", "");
        adFormat = data.value("ad_format", "");
    } catch (const std::exception&) {
        // Unreadable data leaves the three empty; the revenue is still told.
        network.clear();
        adUnit.clear();
        adFormat.clear();
    }
    framework::ConversionParameters parameters;
    parameters["ad_platform"] = serviceName;
    parameters["ad_source"] = network;
    parameters["ad_unit_name"] = adUnit;
    parameters["ad_format"] = adFormat;
    parameters["value"] = revenue;
    parameters["currency"] = std::string("USD");
    manager->SendConversionEvent("ad_impression", parameters);
}

void CommonEvents::SendAdShow(const std::string& serviceName, const std::string& adModule,
                              const std::string& responseResultType, int delay,
                              const std::string& errorDescription, const std::string& adIdentifier,
                              const std::string& placement) {
    Send(Name(serviceName, adModule, "show"), {{"delay", engine::ToText(delay)},
                                               {"placement", placement},
                                               {"unit_id", adIdentifier},
                                               {"status", responseResultType},
                                               {"error_description", errorDescription},
                                               {"send_time", SendTime()},
                                               {"session_id", SessionId()}});
}

void CommonEvents::SendAdClick(const std::string& serviceName, const std::string& adModule,
                               const std::string& adIdentifier, const std::string& placement) {
    Send(Name(serviceName, adModule, "click"),
         {{"placement", placement}, {"unit_id", adIdentifier}, {"session_id", SessionId()}});
}

void CommonEvents::SendAdExpire(const std::string& serviceName, const std::string& adModule, int delay,
                                const std::string& adIdentifier) {
    Send(Name(serviceName, adModule, "expire"),
         {{"unit_id", adIdentifier}, {"delay", engine::ToText(delay)}, {"session_id", SessionId()}});
}

void CommonEvents::SendAdAvailabilityCheck(const std::string& serviceName, const std::string& adModule,
                                           bool adAvailabilityStatus, const std::string& adPlacement,
                                           const std::string& errorDescription) {
    Send(Name(serviceName, adModule, "availability_check"),
         {{"ad_availability_status", adAvailabilityStatus ? "True" : "False"},
          {"session_id", SessionId()},
          {"placement", adPlacement},
          {"error_description", errorDescription},
          {"send_time", SendTime()},
          {"eventId", engine::ToText(engine::Time().Now().Millisecond())}});
}

void CommonEvents::SendSessionStart() {
    // Ticks are divided by 10,000 to get milliseconds and printed with 17 decimals: 25,000 ticks
    // become "2.50000000000000000".
    const double milliseconds = static_cast<double>(engine::Time().Now().Ticks()) / 10'000.0;
    // The id is replaced before sending, so "session_start" already belongs to the new session.
    CurrentSession().sessionId = fmt::format("{:.17f}", milliseconds);
    Send("session_start", {{"session_id", SessionId()}});
}

void CommonEvents::SendSessionFinish(int sessionLengthInSeconds) {
    Send("session_finish", {{"time", engine::ToText(sessionLengthInSeconds)}, {"session_id", SessionId()}});
}

void CommonEvents::SendLevelStart(int levelNumber, const std::string& levelId,
                                  const EventParameters* optionalParameters) {
    EventParameters parameters{{"level_number", engine::ToText(levelNumber)}, {"session_id", SessionId()}};
    // An empty id leaves the key out altogether, rather than sending an empty value.
    if (!levelId.empty()) {
        parameters.Add("level_id", levelId);
    }
    AddOptional(parameters, optionalParameters);
    Send("level_start", parameters);
}

void CommonEvents::SendLevelFinish(int levelNumber, int levelTimeInSeconds, LevelResult levelResult,
                                   const std::string& levelId, const EventParameters* optionalParameters) {
    EventParameters parameters{{"level_number", engine::ToText(levelNumber)},
                               {"time", engine::ToText(levelTimeInSeconds)},
                               {"status", LevelResultName(levelResult)},
                               {"session_id", SessionId()}};
    if (!levelId.empty()) {
        parameters.Add("level_id", levelId);
    }
    AddOptional(parameters, optionalParameters);
    Send("level_finish", parameters);
}

void CommonEvents::SendSubLevelStart(int levelNumber, int subLevelNumber, const std::string& levelId) {
    EventParameters parameters{{"sublevel_number", engine::ToText(subLevelNumber)},
                               {"level_number", engine::ToText(levelNumber)},
                               {"session_id", SessionId()}};
    if (!levelId.empty()) {
        parameters.Add("level_id", levelId);
    }
    Send("sublevel_start", parameters);
}

void CommonEvents::SendSubLevelFinish(int levelNumber, int subLevelNumber, int matchTimeInSeconds,
                                      LevelResult matchResult, const std::string& levelId) {
    EventParameters parameters{{"sublevel_number", engine::ToText(subLevelNumber)},
                               {"time", engine::ToText(matchTimeInSeconds)},
                               {"status", LevelResultName(matchResult)},
                               {"level_number", engine::ToText(levelNumber)},
                               {"session_id", SessionId()}};
    if (!levelId.empty()) {
        parameters.Add("level_id", levelId);
    }
    Send("sublevel_finish", parameters);
}

void CommonEvents::SendUnlockContent(int levelNumber, UnlockType unlockType,
                                     const std::string& contentCategory, const std::string& contentName) {
    // Indexed by the enum value, so the order must follow UnlockType: DailyGift is 5 and gives
    // "DailyGift". A value past the end makes at() throw.
    constexpr std::array<const char*, 7> Names{"Free",     "InApp",     "Ads",  "Progress",
                                               "Roulette", "DailyGift", "Other"};
    Send("unlock_content", {{"level_number", engine::ToText(levelNumber)},
                            {"unlock_type", Names.at(static_cast<std::size_t>(unlockType))},
                            {"category", contentCategory},
                            {"name", contentName},
                            {"session_id", SessionId()}});
}

// The retention event goes first and carries no session id, so it does not need the session opened
// after it. The callback is registered last, so it cannot finish a session before one has been
// started.
void CommonGameAnalyticsTracker::Initialize() {
    TrySendRetentionEvent();
    CommonEvents::SendSessionStart();
    platform::NxApplicationStateRegister::AddOnApplicationEnteredBackground(&CurrentSession(),
                                                                            &OnApplicationEnteredBackground);
}

// The key is checked first, so that an absent date comes back as nullopt and can be told from a
// stored one.
std::optional<engine::DateTime> CommonGameAnalyticsTracker::FirstLaunchDate() {
    if (!CustomPlayerPrefs::HasKey(FirstLaunchKey)) {
        return std::nullopt;
    }
    return CustomPlayerPrefs::GetDateTime(FirstLaunchKey);
}

// Overwrites any stored date, which shifts all later retention days; TrySendRetentionEvent calls
// it only when there is none.
void CommonGameAnalyticsTracker::SetFirstLaunchDate(engine::DateTime value) {
    CustomPlayerPrefs::SetDateTime(FirstLaunchKey, value, true);
}

int CommonGameAnalyticsTracker::CurrentRetentionDay() {
    const std::optional<engine::DateTime> firstLaunch = FirstLaunchDate();
    if (!firstLaunch) {
        return -1;
    }
    const engine::DateTime now = engine::Time().Now();
    const engine::DateTime first = firstLaunch->ToLocalTime();
    // Measured from the exact time of the first launch: after a launch at 22:00, a start at 01:00
    // is 3 hours later and gives -1, though the date has changed. A clock set back before the
    // first launch gives negative hours and ends here too.
    if ((now - first).TotalHours() < FirstDayRetentionHoursOffset) {
        return -1;
    }
    // Days are counted from midnight of the first launch date, not from its hour. With that 22:00
    // launch, 02:00 the next night is 26 hours after midnight, so day 1. The launch date itself
    // gives 0, which is not in the list and returns -1, as does day 4.
    const int day = static_cast<int>((now - first.Date()).TotalDays());
    return std::ranges::count(RetentionsDays, day) > 0 ? day : -1;
}

// The name is also the preference key that marks the event as sent, so a changed format would make
// earlier marks unfindable and let those events go out again.
std::string CommonGameAnalyticsTracker::RetentionEventName(int day) {
    return engine::Format(RetentionEventFormat, day);
}

bool CommonGameAnalyticsTracker::IsRetentionEventAvailable(const std::string& eventName) {
    return !CustomPlayerPrefs::GetBool(eventName);
}

void CommonGameAnalyticsTracker::SaveRetentionEvent(const std::string& eventName) {
    CustomPlayerPrefs::SetBool(eventName, true);
}

void CommonGameAnalyticsTracker::TrySendRetentionEvent() {
    const int day = CurrentRetentionDay();
    // Built even for -1, but that name is neither sent nor stored, because the day is tested first
    // below.
    const std::string eventName = RetentionEventName(day);
    if (day != -1 && IsRetentionEventAvailable(eventName)) {
        Send(eventName, {});
        // The mark keeps later starts on the same day from sending the event again. A day without
        // a start is not made up for: after day 1, a next start on day 3 sends only the event for
        // 3.
        SaveRetentionEvent(eventName);
        return;
    }
    // Reached whenever nothing was sent, not just on the first start, so the check is needed to
    // keep the original date. On the first start the date is stored after the day was worked out,
    // so that run sends no retention event.
    if (!FirstLaunchDate()) {
        SetFirstLaunchDate(engine::Time().Now());
    }
}

}  // namespace sdk::analytics
