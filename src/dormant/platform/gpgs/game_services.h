/*
 * Splits the game services into interfaces for the player and for the social calls, each with a
 * version that uses the plug-in and one that refuses. Callers reach them through the manager's
 * static getters, which share one instance. Requests report through callbacks: a bool tells
 * success, and a load hands over an optional list, which the refusing bridge leaves without a
 * value. Scores, achievements and leaderboards keep a plain pointer to a bridge, so that bridge
 * must outlive them. The short LoadScores takes its query from the bridge's changeable
 * configuration, so fill that in first.
 */
#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/function.h"
#include "engine/core/schema_fwd.h"
#include "framework/singletons.h"

// The bridge to the store's game services: the local player's sign-in, achievements, leaderboards and scores,
// reached through the maker's plug-in classes and answered with JSON texts. A static manager picks the real
// bridge or do-nothing dummies by the build's store target. The game never starts it.
namespace platform::gpgs {

enum class LeaderboardType : std::int32_t { CurrentPlayer = 0, Centered = 1, Top = 2 };
// The macro records the enumerators for reflection by name. A value added to an enum but not to
// its macro is missing there, so change both lines together. Renaming an enumerator also changes
// its reflected name.
BOOST_DESCRIBE_ENUM(LeaderboardType, CurrentPlayer, Centered, Top)
enum class LeaderboardTimeSpan : std::int32_t { Daily = 0, Weekly = 1, AllTime = 2 };
BOOST_DESCRIBE_ENUM(LeaderboardTimeSpan, Daily, Weekly, AllTime)
enum class GooglePermission : std::int32_t { Profile = 0, DriveAppFolder = 1, GamesLite = 2 };
BOOST_DESCRIBE_ENUM(GooglePermission, Profile, DriveAppFolder, GamesLite)
enum class AchievementState : std::int32_t { Unlocked = 0, Revealed = 1, Hidden = 2 };
BOOST_DESCRIBE_ENUM(AchievementState, Unlocked, Revealed, Hidden)
enum class AchievementType : std::int32_t { Standart = 0, Incremental = 1 };
BOOST_DESCRIBE_ENUM(AchievementType, Standart, Incremental)
// A leaderboard query's time scope: 0 today, 1 this week, 2 all time.
using TimeScope = int;

// What the next leaderboard query asks for.
struct LeaderboardConfiguration {
    LeaderboardType leaderboardType = LeaderboardType::CurrentPlayer;
    // Starts at today, while a LeaderboardGpgs starts at all time (2), so the two ways to load
    // scores differ in scope until a caller sets this.
    TimeScope timeScope = 0;
    // Stays 0 until a caller sets it through Configuration(); the short LoadScores passes it on as
    // it stands.
    int rowCount = 0;
};

// Whether the game services are on, and the application's keys with them.
struct NxGPGSSettings : framework::ScriptableSingleton<NxGPGSSettings> {
    // Off by default, so a settings object that nobody has filled in leaves the services
    // unavailable.
    bool isGpgsEnabled = false;
    std::string appId;  // Read by nothing.
    std::string webClientId;

    static void Describe(engine::Schema<NxGPGSSettings>& schema);
};

// What the native side sends.
struct NativeUserProfile {
    std::string id, name, displayName, title, iconImageUri, hiResImageUri;
    static void Describe(engine::Schema<NativeUserProfile>& schema);
    std::string ToString() const;
};

// One score as the native side sends it.
struct NativeScore {
    // The score as a number; displayScore below carries the text form separately, so neither has
    // to be worked out from the other.
    std::int64_t score = 0;
    std::int64_t timestampMillis = 0;
    std::string displayScore;
    std::string playerId;
    // 64 bits wide here, while ScoreGpgs::rank is an int; a copy from one to the other narrows the
    // value.
    std::int64_t rank = 0;
    static void Describe(engine::Schema<NativeScore>& schema);
    engine::DateTime Date() const;
    std::string ToString() const;
};

// One achievement as the native side sends it.
struct NativeAchievement {
    std::string id, name, description;
    std::int64_t xpValue = 0;
    // Starts as Unlocked, the zero value, unlike AchievementGpgs, which starts as Revealed.
    AchievementState state = AchievementState::Unlocked;
    AchievementType type = AchievementType::Standart;
    std::int64_t lastUpdatedTimestamp = 0;
    int currentSteps = 0;
    int totalSteps = 0;
    std::string revealedImageUri, unlockedImageUri;
    static void Describe(engine::Schema<NativeAchievement>& schema);
    engine::DateTime LastReportedDate() const;
    std::string ToString() const;
};

class ISocialGpgs;

// A player of the game services.
class IUserProfileGpgs {
public:
    virtual ~IUserProfileGpgs() = default;
    virtual std::string UserName() const = 0;
    virtual std::string Id() const = 0;
    virtual bool IsFriend() const = 0;
    virtual int State() const = 0;  // 0 online, 3 offline.
};

// The player on this device, and the sign-in.
class ILocalUserGpgs : public IUserProfileGpgs {
public:
    // Saved games read this before they register their callbacks, and start a sign-in when it is
    // false.
    virtual bool Authenticated() const = 0;
    virtual bool Underage() const = 0;
    // The callback receives whether the sign-in succeeded. It may run before this call returns, as
    // it does in the dummy, so finish any setup that the callback relies on first.
    virtual void Authenticate(engine::Action<bool> callback) = 0;
};

// Names are enough here: shared pointers and references do not need the full types, and the full
// types come after ISocialGpgs because they point back to it.
class ScoreGpgs;
class AchievementGpgs;
class LeaderboardGpgs;

using Scores = std::optional<std::vector<std::shared_ptr<ScoreGpgs>>>;
using Achievements = std::optional<std::vector<std::shared_ptr<AchievementGpgs>>>;

// Achievements, leaderboards and scores of the game services.
class ISocialGpgs {
public:
    virtual ~ISocialGpgs() = default;
    // May be null, as in the dummy bridge, so test the pointer before use. It is borrowed: the
    // caller must not delete it.
    virtual ILocalUserGpgs* LocalUser() const = 0;
    virtual bool IsRequestedAuthCode() const = 0;
    // Gives a reference that callers write to. The changes stay in force for later short
    // LoadScores calls until they are overwritten.
    virtual LeaderboardConfiguration& Configuration() = 0;
    virtual void Activate() = 0;
    virtual void SignOut() = 0;
    virtual std::string GetServerAuthCode() = 0;
    virtual bool HasPermission(GooglePermission permission) = 0;
    virtual void RequestPermission(GooglePermission permission, engine::Action<bool> callback) = 0;
    virtual void ReportProgress(const std::string& achievementId, double progress,
                                engine::Action<bool> callback) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& board, engine::Action<bool> callback) = 0;
    // The callback's optional separates two results: no value, as the dummy answers, and a list
    // that holds no achievements. Test for a value before reading the list.
    virtual void LoadAchievements(engine::Action<Achievements> callback) = 0;
    virtual void LoadAchievementDescriptions(engine::Action<Achievements> callback) = 0;
    // The full query, which the short overload below ends in. As with achievements, a result
    // without a value is not the same as an empty list.
    virtual void LoadScores(const std::string& leaderboardId, LeaderboardType type, TimeScope timeScope,
                            int rowCount, engine::Action<Scores> callback) = 0;
    // With the three values of the configuration.
    void LoadScores(const std::string& leaderboardId, engine::Action<Scores> callback) {
        // Configuration() is virtual, so this reads the settings of the bridge in use. The three
        // fields are then passed by value: changing the configuration after the call does not
        // alter a query already under way.
        const LeaderboardConfiguration& configuration = Configuration();
        LoadScores(leaderboardId, configuration.leaderboardType, configuration.timeScope,
                   configuration.rowCount, std::move(callback));
    }
    // Here the callback gets a bool and not the scores. The board is passed by plain reference, so
    // the call itself does not keep it alive for a later answer.
    virtual void LoadScores(LeaderboardGpgs& board, engine::Action<bool> callback) = 0;
    virtual bool GetLoading(const LeaderboardGpgs& board) const = 0;
    // This and CreateLeaderboard() may return null, as the dummy does; test the result before
    // setting its fields.
    virtual std::shared_ptr<AchievementGpgs> CreateAchievement() = 0;
    virtual std::shared_ptr<LeaderboardGpgs> CreateLeaderboard() = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
    // Not supported: the callbacks are never called.
    virtual void LoadUsers(const std::vector<std::string>&, engine::Action<bool>) {}
    virtual void Authenticate(engine::Action<bool>) {}
    virtual void LoadFriends(engine::Action<bool>) {}
};

// The active social platform, once a bridge is activated.
ISocialGpgs* ActiveSocialPlatform();

// A player read from the native side's profile.
class UserProfileGpgs : public IUserProfileGpgs {
public:
    UserProfileGpgs() = default;
    // Takes displayName, not name, as the user name. The title and the image addresses of the
    // profile are not kept.
    explicit UserProfileGpgs(const NativeUserProfile& profile)
        : userName(profile.displayName), id(profile.id) {}

    std::string UserName() const override { return userName; }
    std::string Id() const override { return id; }
    // A fixed answer, as is State() below: neither is read from the profile, so they tell nothing
    // about the real player behind it.
    bool IsFriend() const override { return false; }
    int State() const override { return 0; }

protected:
    std::string userName;
    std::string id;
};

// The signed-in player, through the plug-in.
class LocalUserGpgs final : public ILocalUserGpgs {
public:
    // These texts are matched by name at run time, so the compiler cannot notice a mismatch.
    // Change one only together with the plug-in class it names.
    static constexpr auto LocalUserClass = "com.nimbrel.NxSocialGPGS.NxLocalUserGPGS";
    static constexpr auto AuthenticateMethodName = "NxLocalUserGPGSAuthenticate";
    static constexpr auto IsAuthenticatedMethodName = "NxLocalUserGPGSIsAuthenticated";
    static constexpr auto IsUnderAgeMethodName = "NxLocalUserGPGSIsUnderage";
    static constexpr auto GetCurrentPlayerJsonMethodName = "NxLocalUserGPGSGetCurrentPlayerJSON";

    std::string UserName() const override { return userName; }
    std::string Id() const override { return id; }
    bool IsFriend() const override { return false; }
    int State() const override { return 0; }
    bool Authenticated() const override;
    bool Underage() const override;
    void Authenticate(engine::Action<bool> callback) override;
    // Not supported.
    [[noreturn]] void Authenticate(engine::Action<bool, std::string> callback);
    // Marked noreturn: control does not come back to the caller, so nothing placed after such a
    // call runs.
    [[noreturn]] void LoadFriends(engine::Action<bool> callback);

private:
    void OnAuthenticated(bool success, const engine::Action<bool>& callback);

    // Both start empty. UserName() and Id() return these copies without asking the plug-in, so
    // they are no proof of a sign-in; use Authenticated() for that.
    std::string userName;
    std::string id;
};

// The real bridge, through the maker's plug-in.
class SocialGpgs final : public ISocialGpgs {
public:
    // As with the player's names, each text must match a method of the plug-in class, and a
    // misspelling shows up only when the call is made.
    static constexpr auto InitMethodName = "NxSocialGPGSInit";
    static constexpr auto UnlockAchievementMethodName = "NxSocialGPGSUnlockAchievement";
    static constexpr auto SubmitScoreMethodName = "NxSocialGPGSSubmitScore";
    static constexpr auto ShowAchievementsUiMethodName = "NxSocialGPGSShowAchievementsUI";
    static constexpr auto ShowLeaderboardUiMethodName = "NxSocialGPGSShowLeaderboardUI";
    static constexpr auto LoadScoresMethodName = "NxSocialGPGSLoadScores";
    static constexpr auto LoadAchievementsMethodName = "NxSocialGPGSLoadAchievements";
    static constexpr auto GetServerAuthCodeMethodName = "NxSocialGPGSGetServerAuthCode";
    static constexpr auto HasPermissionMethodName = "NxSocialGPGSHasPermission";
    static constexpr auto RequestPermissionMethodName = "NxSocialGPGSRequestPermission";
    static constexpr auto SignOutMethodName = "NxSocialGPGSSignOut";

    // Names the plug-in class, "com.nimbrel.NxSocialGPGS.NxSocialGPGS".
    class NxSocialGPGS {};

    // Shares ownership of the player, so the pointer that LocalUser() gives stays valid for as
    // long as this bridge lives.
    SocialGpgs(std::shared_ptr<ILocalUserGpgs> localUser, const NxGPGSSettings* settings);

    ILocalUserGpgs* LocalUser() const override { return localUser.get(); }
    // Tests that an id is present, not what it contains.
    bool IsRequestedAuthCode() const override { return webClientId.has_value(); }
    LeaderboardConfiguration& Configuration() override { return configuration; }
    void Activate() override;
    void SignOut() override;
    std::string GetServerAuthCode() override;
    bool HasPermission(GooglePermission permission) override;
    void RequestPermission(GooglePermission permission, engine::Action<bool> callback) override;
    void ReportProgress(const std::string& achievementId, double progress,
                        engine::Action<bool> callback) override;
    void ReportScore(std::int64_t score, const std::string& board, engine::Action<bool> callback) override;
    void LoadAchievements(engine::Action<Achievements> callback) override;
    void LoadAchievementDescriptions(engine::Action<Achievements> callback) override;
    using ISocialGpgs::LoadScores;
    // The using line above is needed: overloads declared here would otherwise hide the short
    // LoadScores of the base from callers that hold a SocialGpgs.
    void LoadScores(const std::string& leaderboardId, LeaderboardType type, TimeScope timeScope, int rowCount,
                    engine::Action<Scores> callback) override;
    void LoadScores(LeaderboardGpgs& board, engine::Action<bool> callback) override;
    bool GetLoading(const LeaderboardGpgs& board) const override;
    std::shared_ptr<AchievementGpgs> CreateAchievement() override;
    std::shared_ptr<LeaderboardGpgs> CreateLeaderboard() override;
    void ShowAchievementsUI() override;
    void ShowLeaderboardUI() override;

    // The text handlers of the two loads.
    Achievements ReadAchievements(const std::string& text);
    // The board's id comes as an argument because a NativeScore has no field for it, while a
    // ScoreGpgs needs it.
    Scores ReadScores(const std::string& text, const std::string& leaderboardId, LeaderboardType type);

private:
    std::shared_ptr<ILocalUserGpgs> localUser;
    // Has no value when no id was taken over, which is how IsRequestedAuthCode() knows that no
    // code was asked for.
    std::optional<std::string> webClientId;
    LeaderboardConfiguration configuration;
};

// A player who is never signed in, for a store without the services.
class LocalUserGpgsDummy final : public ILocalUserGpgs {
public:
    std::string UserName() const override { return {}; }
    std::string Id() const override { return {}; }
    bool IsFriend() const override { return false; }
    // Offline, where the real player answers 0, online.
    int State() const override { return 3; }
    bool Authenticated() const override { return false; }
    bool Underage() const override { return false; }
    // Answers inside the call, so the callback has already run when this returns.
    void Authenticate(engine::Action<bool> callback) override {
        // A caller may pass no callback, and an empty one must not be called.
        if (callback) {
            callback(false);
        }
    }
};

// A bridge that answers nothing, for a store without the services.
class SocialGpgsDummy final : public ISocialGpgs {
public:
    // Null even though LocalUserGpgsDummy exists: that one is reached through the manager, not
    // through this bridge.
    ILocalUserGpgs* LocalUser() const override { return nullptr; }
    bool IsRequestedAuthCode() const override { return false; }
    // A real object even here, because the short LoadScores reads it before the call reaches the
    // overload that refuses.
    LeaderboardConfiguration& Configuration() override { return configuration; }
    void Activate() override {}
    void SignOut() override {}
    std::string GetServerAuthCode() override { return {}; }
    bool HasPermission(GooglePermission) override { return false; }
    void RequestPermission(GooglePermission, engine::Action<bool> callback) override { Refuse(callback); }
    void ReportProgress(const std::string&, double, engine::Action<bool> callback) override {
        Refuse(callback);
    }
    void ReportScore(std::int64_t, const std::string&, engine::Action<bool> callback) override {
        Refuse(callback);
    }
    // Gives no value instead of an empty list, so a caller can tell a store without the services
    // from a player without achievements.
    void LoadAchievements(engine::Action<Achievements> callback) override { Absent(callback); }
    void LoadAchievementDescriptions(engine::Action<Achievements> callback) override { Absent(callback); }
    using ISocialGpgs::LoadScores;
    void LoadScores(const std::string&, LeaderboardType, TimeScope, int,
                    engine::Action<Scores> callback) override {
        Absent(callback);
    }
    void LoadScores(LeaderboardGpgs&, engine::Action<bool> callback) override { Refuse(callback); }
    bool GetLoading(const LeaderboardGpgs&) const override { return false; }
    // Null, so code that creates an achievement and fills it in must test the pointer on such a
    // store.
    std::shared_ptr<AchievementGpgs> CreateAchievement() override { return nullptr; }
    std::shared_ptr<LeaderboardGpgs> CreateLeaderboard() override { return nullptr; }
    void ShowAchievementsUI() override {}
    void ShowLeaderboardUI() override {}
    // Unlike the base versions of these three, which drop the callback, these answer false, so a
    // waiting caller can go on.
    void Authenticate(engine::Action<bool> callback) override { Refuse(callback); }
    void LoadFriends(engine::Action<bool> callback) override { Refuse(callback); }
    void LoadUsers(const std::vector<std::string>&, engine::Action<bool> callback) override {
        Refuse(callback);
    }

private:
    // Shared by the requests that end in a bool. It answers at once, and does nothing for an empty
    // callback.
    static void Refuse(const engine::Action<bool>& callback) {
        if (callback) {
            callback(false);
        }
    }
    // A template because the lists of achievements and of scores are different optional types;
    // nullopt converts to both.
    template <class T>
    static void Absent(const engine::Action<T>& callback) {
        if (callback) {
            callback(std::nullopt);
        }
    }

    LeaderboardConfiguration configuration;
};

// The name is enough for the shared pointer and the getter below. Code that calls its methods must
// include saved_games.h.
class ISavedGamesGpgs;

// The bridges for this build's store target, made once.
class GpgsManager {
public:
    // Made on first use, by the store target alone; nothing is activated.
    static GpgsManager& Instance();
    // The store target is the store's, and its settings exist and enable the services.
    static bool IsGpgsAvailable();

    // The three getters dereference without a test, so Instance() has to fill every pointer, with
    // a dummy if need be. The references are borrowed: do not keep one across Reset(). Inside this
    // class the getter names hide the classes of the same name, so refer to those as
    // platform::gpgs::SocialGpgs and so on.
    static ISocialGpgs& SocialGpgs() { return *Instance().socialGpgs; }
    static ILocalUserGpgs& LocalUserGpgs() { return *Instance().localUserGpgs; }
    static ISavedGamesGpgs& SavedGamesGpgs() { return *Instance().savedGamesGpgs; }

    // For tests: forgets the instance.
    static void Reset();

private:
    // Keep this first. Members are destroyed in reverse order, so the saved games, which hold a
    // plain reference to the social bridge, go before it.
    std::shared_ptr<ISocialGpgs> socialGpgs;
    std::shared_ptr<ILocalUserGpgs> localUserGpgs;  // The real social bridge keeps it too.
    std::shared_ptr<ISavedGamesGpgs> savedGamesGpgs;
};

// One score on a leaderboard.
class ScoreGpgs {
public:
    // Joins the native record with the board's id, which the record lacks, and remembers the
    // bridge for ReportScore().
    ScoreGpgs(std::string leaderboardId, const NativeScore& score, ISocialGpgs* social);

    void ReportScore(engine::Action<bool> callback);

    std::string leaderboardID;
    std::int64_t value = 0;
    engine::DateTime date;
    std::string formattedValue;
    std::string userID;
    int rank = 0;

private:
    // Borrowed, not owned: the bridge must outlive this score, even when a caller holds the score
    // by shared pointer.
    ISocialGpgs* socialGpgs;
};

// One achievement and the player's progress in it.
class AchievementGpgs {
public:
    // Starts as a Revealed, Standart achievement without an id or steps, so Completed() and
    // Hidden() are both false until the fields are set.
    explicit AchievementGpgs(ISocialGpgs* social) : socialGpgs(social) {}
    AchievementGpgs(const NativeAchievement& achievement, ISocialGpgs* social);

    bool IsIncremental() const { return type == AchievementType::Incremental; }
    // Reads the state alone: a percentCompleted of 100 does not make this true while the state is
    // still Revealed.
    bool Completed() const { return state == AchievementState::Unlocked; }
    bool Hidden() const { return state == AchievementState::Hidden; }
    // Throws std::logic_error for an incremental one.
    void ReportProgress(engine::Action<bool> callback);

    AchievementState state = AchievementState::Revealed;
    AchievementType type = AchievementType::Standart;
    // Both are 0 in a new object, so test totalSteps before dividing by it.
    int currentSteps = 0;
    int totalSteps = 0;
    std::string id;
    std::string title;
    double percentCompleted = 0;
    engine::DateTime lastReportedDate;
    std::string achievedDescription;
    std::string unachievedDescription;
    int points = 0;

private:
    // Borrowed like the score's; the achievement must not outlive the bridge.
    ISocialGpgs* socialGpgs;
};

// One leaderboard and the scores that its last query loaded.
class LeaderboardGpgs {
public:
    static constexpr auto DefaultTitle = "Default";
    static constexpr unsigned DefaultMaxRange = 25;
    static constexpr LeaderboardType DefaultLeaderboardType = LeaderboardType::CurrentPlayer;
    // All time. LeaderboardConfiguration starts at 0, today, and the two defaults are independent.
    static constexpr TimeScope DefaultTimeScope = 2;

    explicit LeaderboardGpgs(ISocialGpgs* social) : socialGpgs(social) {}
    // Replaces the default type and scope; the title and maxRange keep theirs, and the id stays
    // empty until it is set.
    LeaderboardGpgs(LeaderboardType type, TimeScope scope, ISocialGpgs* social)
        : timeScope(scope), leaderboardType(type), socialGpgs(social) {}

    void LoadScores(engine::Action<bool> callback);
    void LoadLocalUserScore(engine::Action<bool> callback);
    // Does not return to the caller, so a query cannot be narrowed to chosen players by calling
    // this first.
    [[noreturn]] void SetUserFilter(const std::vector<std::string>& userIds);

    std::string id;
    std::string title = DefaultTitle;
    unsigned maxRange = DefaultMaxRange;  // Reported, never sent.
    TimeScope timeScope = DefaultTimeScope;
    LeaderboardType leaderboardType = DefaultLeaderboardType;
    bool loading = false;
    // Without a value at first, which differs from a list with no rows; test it before iterating.
    Scores scores;
    // Null at first, and kept apart from the list above, so the player's own score need not be
    // among the rows.
    std::shared_ptr<ScoreGpgs> localUserScore;

private:
    // Borrowed; the bridge must outlive the board.
    ISocialGpgs* socialGpgs;
};

}  // namespace platform::gpgs
