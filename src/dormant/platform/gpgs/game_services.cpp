/*
 * Connects the game to Google Play Games through static calls into Java. A request passes its
 * arguments and a wrapped callback; answers that carry data come back as JSON text, are read into
 * native records and become score or achievement objects, which keep a pointer to the social
 * service so that they can report through it later. GpgsManager builds the user, social and saved
 * game services on first use, real ones for the Google Play target and dummies otherwise. Activate
 * has to run before ActiveSocialPlatform has a service to return.
 */
#include "dormant/platform/gpgs/game_services.h"

#include <nlohmann/json.hpp>

#include "dormant/platform/gpgs/saved_games.h"
#include "engine/core/codec.h"
#include "engine/core/global.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "framework/custom_debug.h"
#include "framework/errors.h"
#include "platform/native/java_callback.h"
#include "platform/native/java_singleton.h"
#include "platform/native/native_plugins.h"
#include "platform/platform_info.h"

namespace platform::gpgs {
namespace {

using Social = NxAndroidJavaSingletone<SocialGpgs::NxSocialGPGS>;

// Does not own the platform; null until SocialGpgs::Activate stores itself here.
struct ActivePlatform {
    ISocialGpgs* platform = nullptr;
};

struct ManagerSlot {
    std::unique_ptr<GpgsManager> instance;
};

engine::DateTime FromEpochMilliseconds(std::int64_t milliseconds) {
    // 1500 gives one and a half seconds past the epoch. A double holds whole numbers exactly up to
    // 2^53, far beyond a present-day millisecond count.
    return engine::DateTime::UnixEpoch() +
           engine::TimeSpan::FromMilliseconds(static_cast<double>(milliseconds));
}

template <class T>
T ReadJson(const engine::Json& json, std::string_view source) {
    return engine::FromJson<T>(json, source);
}

}  // namespace

void NxGPGSSettings::Describe(engine::Schema<NxGPGSSettings>& schema) {
    schema.Field("isGpgsEnabled", &NxGPGSSettings::isGpgsEnabled)
        .Field("appId", &NxGPGSSettings::appId)
        .Field("webClientId", &NxGPGSSettings::webClientId);
}

void NativeUserProfile::Describe(engine::Schema<NativeUserProfile>& schema) {
    schema.Field("id", &NativeUserProfile::id)
        .Field("name", &NativeUserProfile::name)
        .Field("displayName", &NativeUserProfile::displayName)
        .Field("title", &NativeUserProfile::title)
        .Field("iconImageUri", &NativeUserProfile::iconImageUri)
        .Field("hiResImageUri", &NativeUserProfile::hiResImageUri);
}

std::string NativeUserProfile::ToString() const {
    return engine::Format(
        "[NativeUserProfile] id = {0}, name = {1}, displayName = {2}, title = {3}, iconImageUri = {4}, "
        "hiResImageUri = {5}.",
        id, name, displayName, title, iconImageUri, hiResImageUri);
}

void NativeScore::Describe(engine::Schema<NativeScore>& schema) {
    schema.Field("score", &NativeScore::score)
        .Field("timestampMillis", &NativeScore::timestampMillis)
        .Field("displayScore", &NativeScore::displayScore)
        .Field("playerId", &NativeScore::playerId)
        .Field("rank", &NativeScore::rank);
}

engine::DateTime NativeScore::Date() const {
    return FromEpochMilliseconds(timestampMillis);
}

std::string NativeScore::ToString() const {
    return engine::Format(
        "[NativeScore] score={0}, timestampMillis={1}, displayScore={2}, playerId={3}, rank={4}.", score,
        timestampMillis, displayScore, playerId, rank);
}

void NativeAchievement::Describe(engine::Schema<NativeAchievement>& schema) {
    schema.Field("id", &NativeAchievement::id)
        .Field("name", &NativeAchievement::name)
        .Field("description", &NativeAchievement::description)
        .Field("xpValue", &NativeAchievement::xpValue)
        .Field("state", &NativeAchievement::state)
        .Field("type", &NativeAchievement::type)
        .Field("lastUpdatedTimestamp", &NativeAchievement::lastUpdatedTimestamp)
        .Field("currentSteps", &NativeAchievement::currentSteps)
        .Field("totalSteps", &NativeAchievement::totalSteps)
        .Field("revealedImageUri", &NativeAchievement::revealedImageUri)
        .Field("unlockedImageUri", &NativeAchievement::unlockedImageUri);
}

engine::DateTime NativeAchievement::LastReportedDate() const {
    return FromEpochMilliseconds(lastUpdatedTimestamp);
}

std::string NativeAchievement::ToString() const {
    return engine::Format(
        "[NativeAchievement] id={0}, name={1}, description={2}, xpValue={3}, state={4}, type={5}, "
        "lastUpdatedTimestamp={6}, steps={7}/{8}, revealedImageUri={9}, unlockedImageUri={10}.",
        id, name, description, xpValue, state, type, lastUpdatedTimestamp, currentSteps, totalSteps,
        revealedImageUri, unlockedImageUri);
}

ISocialGpgs* ActiveSocialPlatform() {
    return engine::Global<ActivePlatform>().platform;
}

bool LocalUserGpgs::Authenticated() const {
    // std::get throws std::bad_variant_access for an answer of another type, so the Java method
    // has to return a boolean.
    return std::get<bool>(NativePlugins().CallStatic(LocalUserClass, IsAuthenticatedMethodName, {}));
}

bool LocalUserGpgs::Underage() const {
    return std::get<bool>(NativePlugins().CallStatic(LocalUserClass, IsUnderAgeMethodName, {}));
}

void LocalUserGpgs::Authenticate(engine::Action<bool> callback) {
    // The caller's callback is wrapped rather than passed on, so that OnAuthenticated can fill in
    // the name and id before the caller hears of the success.
    NativePlugins().CallStatic(LocalUserClass, AuthenticateMethodName,
                               {NxAndroidJavaCallback::ProxyCallback(engine::Action<bool>(
                                   [this, callback](bool success) { OnAuthenticated(success, callback); }))});
}

void LocalUserGpgs::OnAuthenticated(bool success, const engine::Action<bool>& callback) {
    if (success) {
        const NativeValue answer =
            NativePlugins().CallStatic(LocalUserClass, GetCurrentPlayerJsonMethodName, {});
        // get_if gives null when the answer is not text. In that case, or with empty text,
        // userName and id stay as they were and the callback still reports success, since the
        // sign-in itself went through.
        if (const auto* text = std::get_if<std::string>(&answer); text && !text->empty()) {
            const auto profile = engine::FromJsonText<NativeUserProfile>(*text, "current player");
            userName = profile.displayName;
            id = profile.id;
        }
    }
    if (callback) {
        callback(success);
    }
}

void LocalUserGpgs::Authenticate(engine::Action<bool, std::string>) {
    throw framework::NotImplementedError();
}

void LocalUserGpgs::LoadFriends(engine::Action<bool>) {
    throw framework::NotImplementedError();
}

SocialGpgs::SocialGpgs(std::shared_ptr<ILocalUserGpgs> localUser, const NxGPGSSettings* settings)
    : localUser(std::move(localUser)) {
    // An empty id counts as none, just like null settings. webClientId is then left unassigned,
    // the case that Activate and GetServerAuthCode both test for.
    if (settings && !settings->webClientId.empty()) {
        webClientId = settings->webClientId;
    }
}

void SocialGpgs::Activate() {
    framework::CustomDebug::Log("Activate social for Android");
    engine::Global<ActivePlatform>().platform = this;
    // A default NativeValue stands in for an absent web client id, so the Java method gets one
    // argument either way.
    Social::CallStatic(InitMethodName, {webClientId ? NativeValue(*webClientId) : NativeValue()});
}

void SocialGpgs::SignOut() {
    Social::CallStatic(SignOutMethodName);
}

std::string SocialGpgs::GetServerAuthCode() {
    // Without a web client id the result is an empty string and Java is not called.
    if (!webClientId) {
        return {};
    }
    return Social::CallStatic<std::string>(GetServerAuthCodeMethodName);
}

bool SocialGpgs::HasPermission(GooglePermission permission) {
    return Social::CallStatic<bool>(HasPermissionMethodName, {static_cast<int>(permission)});
}

void SocialGpgs::RequestPermission(GooglePermission permission, engine::Action<bool> callback) {
    Social::CallStatic(RequestPermissionMethodName,
                       {static_cast<int>(permission), NxAndroidJavaCallback::ProxyCallback(callback)});
}

void SocialGpgs::ReportProgress(const std::string& achievementId, double progress,
                                engine::Action<bool> callback) {
    // The comparison is exact: 99.9 is answered with false before this method returns, and 100.0
    // goes on to Java.
    if (progress != 100.0) {
        // Only standard achievements unlock; there is no incremental path.
        if (callback) {
            callback(false);
        }
        return;
    }
    Social::CallStatic(UnlockAchievementMethodName,
                       {achievementId, NxAndroidJavaCallback::ProxyCallback(callback)});
}

void SocialGpgs::ReportScore(std::int64_t score, const std::string& board, engine::Action<bool> callback) {
    Social::CallStatic(SubmitScoreMethodName, {score, board, NxAndroidJavaCallback::ProxyCallback(callback)});
}

void SocialGpgs::LoadAchievements(engine::Action<Achievements> callback) {
    // Without a callback the result would have nowhere to go, so no request is sent.
    if (!callback) {
        return;
    }
    // The lambda holds its own copy of the callback, as the answer may arrive after this method
    // has returned.
    Social::CallStatic(LoadAchievementsMethodName,
                       {NxAndroidJavaCallback::ProxyCallback(engine::Action<std::string>(
                           [this, callback](std::string text) { callback(ReadAchievements(text)); }))});
}

void SocialGpgs::LoadAchievementDescriptions(engine::Action<Achievements> callback) {
    // An AchievementGpgs already carries its description, so the same request serves both.
    LoadAchievements(std::move(callback));
}

// Gives nullopt for empty text, for JSON that is not an array and for an empty array, so a list
// that reaches the callback has at least one achievement.
Achievements SocialGpgs::ReadAchievements(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    const engine::Json json = engine::ParseJson(text, "achievements");
    if (!json.is_array() || json.empty()) {
        return std::nullopt;
    }
    std::vector<std::shared_ptr<AchievementGpgs>> achievements;
    for (const engine::Json& item : json) {
        achievements.push_back(
            std::make_shared<AchievementGpgs>(ReadJson<NativeAchievement>(item, "achievement"), this));
    }
    return achievements;
}

void SocialGpgs::LoadScores(const std::string& leaderboardId, LeaderboardType type, TimeScope timeScope,
                            int rowCount, engine::Action<Scores> callback) {
    if (!callback) {
        return;
    }
    // Scopes 0 and 1 pass through and other values become 2, so a scope of 7 is sent as 2.
    const int timeSpan = timeScope == 0 || timeScope == 1 ? timeScope : 2;
    // The id and type are captured by value because they are needed again with the answer: the
    // type tells ReadScores which JSON shape to expect, and the id goes into the scores, as the
    // native record has none.
    Social::CallStatic(LoadScoresMethodName,
                       {leaderboardId, static_cast<int>(type), timeSpan, rowCount,
                        NxAndroidJavaCallback::ProxyCallback(engine::Action<std::string>(
                            [this, callback, leaderboardId, type](std::string text) {
                                callback(ReadScores(text, leaderboardId, type));
                            }))});
}

Scores SocialGpgs::ReadScores(const std::string& text, const std::string& leaderboardId,
                              LeaderboardType type) {
    if (text.empty()) {
        return std::nullopt;
    }
    const engine::Json json = engine::ParseJson(text, "scores");
    std::vector<std::shared_ptr<ScoreGpgs>> scores;
    // The current player's answer is a single score object, which becomes a list of one. Other
    // types are read item by item, and an empty array gives an empty vector rather than nullopt,
    // so callers have to test for both.
    if (type == LeaderboardType::CurrentPlayer) {
        scores.push_back(
            std::make_shared<ScoreGpgs>(leaderboardId, ReadJson<NativeScore>(json, "score"), this));
    } else {
        for (const engine::Json& item : json) {
            scores.push_back(
                std::make_shared<ScoreGpgs>(leaderboardId, ReadJson<NativeScore>(item, "score"), this));
        }
    }
    return scores;
}

void SocialGpgs::LoadScores(LeaderboardGpgs& board, engine::Action<bool> callback) {
    // The board calls back into the other LoadScores overload with its own id, type and time
    // scope, and stores the answer in itself.
    board.LoadScores(std::move(callback));
}

bool SocialGpgs::GetLoading(const LeaderboardGpgs& board) const {
    return board.loading;
}

std::shared_ptr<AchievementGpgs> SocialGpgs::CreateAchievement() {
    return std::make_shared<AchievementGpgs>(this);
}

std::shared_ptr<LeaderboardGpgs> SocialGpgs::CreateLeaderboard() {
    // Type and scope come from the configuration but no id is passed, so one has to be set before
    // the board's scores are loaded.
    return std::make_shared<LeaderboardGpgs>(configuration.leaderboardType, configuration.timeScope, this);
}

void SocialGpgs::ShowAchievementsUI() {
    Social::CallStatic(ShowAchievementsUiMethodName);
}

void SocialGpgs::ShowLeaderboardUI() {
    Social::CallStatic(ShowLeaderboardUiMethodName);
}

GpgsManager& GpgsManager::Instance() {
    std::unique_ptr<GpgsManager>& slot = engine::Global<ManagerSlot>().instance;
    if (slot) {
        return *slot;
    }
    // The slot is filled before the services are made, so a nested call to Instance would find
    // this manager instead of building a second one.
    slot = std::make_unique<GpgsManager>();
    GpgsManager& manager = *slot;
    // The target alone decides between real services and dummies; isGpgsEnabled counts only in
    // IsGpgsAvailable.
    if (PlatformInfo::GetAndroidTarget() == AndroidTarget::GooglePlay) {
        const NxGPGSSettings* settings =
            NxGPGSSettings::DoesInstanceExist() ? &NxGPGSSettings::Instance() : nullptr;
        manager.localUserGpgs = std::make_shared<gpgs::LocalUserGpgs>();
        auto social = std::make_shared<gpgs::SocialGpgs>(manager.localUserGpgs, settings);
        manager.socialGpgs = social;
        manager.savedGamesGpgs = std::make_shared<gpgs::SavedGamesGpgs>(*social);
    } else {
        manager.localUserGpgs = std::make_shared<LocalUserGpgsDummy>();
        manager.socialGpgs = std::make_shared<SocialGpgsDummy>();
        manager.savedGamesGpgs = std::make_shared<SavedGamesGpgsDummy>();
    }
    return manager;
}

bool GpgsManager::IsGpgsAvailable() {
    // The order matters: the settings are read only once their instance is known to exist.
    return PlatformInfo::GetAndroidTarget() == AndroidTarget::GooglePlay &&
           NxGPGSSettings::DoesInstanceExist() && NxGPGSSettings::Instance().isGpgsEnabled;
}

void GpgsManager::Reset() {
    // Destroys the manager, so references from earlier Instance calls end here; the next call
    // builds a new one.
    engine::Global<ManagerSlot>().instance.reset();
}

ScoreGpgs::ScoreGpgs(std::string leaderboardId, const NativeScore& score, ISocialGpgs* social)
    : leaderboardID(std::move(leaderboardId)),
      value(score.score),
      date(score.Date()),
      formattedValue(score.displayScore),
      userID(score.playerId),
      rank(static_cast<int>(score.rank)),
      socialGpgs(social) {}

void ScoreGpgs::ReportScore(engine::Action<bool> callback) {
    if (!socialGpgs) {
        framework::CustomDebug::LogError("Can't report score!!!");
        if (callback) {
            callback(false);
        }
        return;
    }
    socialGpgs->ReportScore(value, leaderboardID, std::move(callback));
}

AchievementGpgs::AchievementGpgs(const NativeAchievement& achievement, ISocialGpgs* social)
    : state(achievement.state),
      type(achievement.type),
      currentSteps(achievement.currentSteps),
      totalSteps(achievement.totalSteps),
      id(achievement.id),
      title(achievement.name),
      lastReportedDate(achievement.LastReportedDate()),
      achievedDescription(achievement.description),
      unachievedDescription(achievement.description),
      points(static_cast<int>(achievement.xpValue)),
      socialGpgs(social) {
    // A standard achievement is all or nothing, 100 or 0. Others give their share of steps: 3 of 4
    // makes 75. The cast comes before the division because whole numbers would give 0 there, and a
    // total below 1 is caught first so that nothing is divided by zero.
    if (type == AchievementType::Standart) {
        percentCompleted = state == AchievementState::Unlocked ? 100 : 0;
    } else {
        percentCompleted = totalSteps < 1 ? 0 : static_cast<double>(currentSteps) / totalSteps * 100;
    }
}

void AchievementGpgs::ReportProgress(engine::Action<bool> callback) {
    // Incremental achievements throw before the callback is looked at. A standard one loaded as
    // locked holds 0 percent, which SocialGpgs answers with false, so percentCompleted has to be
    // 100 for an unlock request.
    if (IsIncremental()) {
        throw framework::NotImplementedError();
    }
    if (!socialGpgs) {
        framework::CustomDebug::LogError("Can't report progress!!!");
        if (callback) {
            callback(false);
        }
        return;
    }
    socialGpgs->ReportProgress(id, percentCompleted, std::move(callback));
}

// Loads in up to two steps: the board's scores, then the local user's own score unless the board
// is already of type CurrentPlayer. The callback waits for the last step, and loading stays true
// between the two.
void LeaderboardGpgs::LoadScores(engine::Action<bool> callback) {
    if (!socialGpgs) {
        framework::CustomDebug::LogError("Error: can't load scores!");
        if (callback) {
            callback(false);
        }
        return;
    }
    // Set before the request, because an answer that came during the call would clear the flag
    // first and leave it stuck at true.
    loading = true;
    socialGpgs->LoadScores(id, leaderboardType, timeScope, -1, [this, callback](Scores answer) {
        // No answer and an empty list both count as failure, and scores keeps what an earlier load
        // put there.
        if (!answer || answer->empty()) {
            loading = false;
            if (callback) {
                callback(false);
            }
            return;
        }
        scores = std::move(answer);
        if (leaderboardType != LeaderboardType::CurrentPlayer) {
            // From here the callback reports the second request: true means that a score of the
            // local user was found, and false can come with scores already filled.
            LoadLocalUserScore(callback);
            return;
        }
        loading = false;
        if (callback) {
            callback(true);
        }
    });
}

void LeaderboardGpgs::LoadLocalUserScore(engine::Action<bool> callback) {
    if (!socialGpgs) {
        framework::CustomDebug::LogError("Error: can't load local user scores!");
        if (callback) {
            callback(false);
        }
        return;
    }
    loading = true;
    socialGpgs->LoadScores(id, LeaderboardType::CurrentPlayer, timeScope, -1,
                           [this, callback](Scores answer) {
                               loading = false;
                               const bool found = answer && !answer->empty();
                               if (found) {
                                   // ReadScores puts the current player's score into a list of
                                   // one, so the front is the whole answer. When nothing is found,
                                   // localUserScore keeps its earlier value.
                                   localUserScore = answer->front();
                               }
                               if (callback) {
                                   callback(found);
                               }
                           });
}

void LeaderboardGpgs::SetUserFilter(const std::vector<std::string>&) {
    throw framework::NotImplementedError();
}

}  // namespace platform::gpgs
