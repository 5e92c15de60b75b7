/*
 * Drives the game services code with a scripted native side in place of the store's library. Each
 * native call is recorded with its arguments, and the callbacks passed along are kept, so a test
 * can check what was asked and then answer as the store would. The tests cover achievements,
 * leaderboards, sign-in and saved games, mostly by feeding JSON text and reading the resulting
 * objects. An answer goes to the latest callback, so the order of calls and answers matters in
 * each test.
 */
#include <string>
#include <vector>

#include "dormant/platform/gpgs/game_services.h"
#include "dormant/platform/gpgs/saved_games.h"
#include "platform/native/java_callback.h"
#include "platform/native/native_plugins.h"
#include "support/engine_test.h"

namespace platform::gpgs {
namespace {

// The store's game services as a test scripts them: answers by method, callbacks kept to be called.
class ScriptedServices final : public INativePlugins {
public:
    bool HasClass(const std::string&) const override { return true; }
    // The two lists grow together, so sent[i] holds the arguments of calls[i]. Empty callbacks are
    // not kept, and a method without a scripted answer returns a default value.
    NativeValue CallStatic(const std::string&, const std::string& method, const NativeArgs& args) override {
        calls.push_back(method);
        sent.push_back(args);
        for (const NativeValue& arg : args) {
            if (const auto* callback = std::get_if<NativeCallbackObject>(&arg); callback && *callback) {
                callbacks.push_back(*callback);
            }
        }
        const auto found = answers.find(method);
        return found == answers.end() ? NativeValue() : found->second;
    }

    std::vector<std::string> calls;
    std::vector<NativeArgs> sent;
    std::vector<NativeCallbackObject> callbacks;
    std::map<std::string, NativeValue> answers;
};

class GameServices : public support::EngineTest {
protected:
    // The members are built before this body runs, so the user and the social object already exist
    // when the scripted services are installed. The destructor takes the services out again while
    // the members are still alive.
    GameServices() { InstallNativePlugins(native); }
    ~GameServices() override { InstallNativePlugins(nullptr); }

    // Calls the latest callback the native side was handed.
    void Answer(NativeArgs args) {
        // With no callback kept, back() would have nothing to return, so the test fails here
        // instead.
        ASSERT_FALSE(native->callbacks.empty());
        native->callbacks.back()->OnCallback(std::move(args));
        Step();
    }

    std::shared_ptr<ScriptedServices> native = std::make_shared<ScriptedServices>();
    std::shared_ptr<LocalUserGpgs> user = std::make_shared<LocalUserGpgs>();
    SocialGpgs social{user, nullptr};
};

TEST_F(GameServices, WithoutSettingsThereIsNoAuthCodeAndNoAvailability) {
    EXPECT_FALSE(social.IsRequestedAuthCode());
    EXPECT_EQ(social.GetServerAuthCode(), "");
    EXPECT_TRUE(native->calls.empty());
    EXPECT_FALSE(GpgsManager::IsGpgsAvailable());
    EXPECT_NE(dynamic_cast<SocialGpgs*>(&GpgsManager::SocialGpgs()), nullptr);  // The store target decides.
    GpgsManager::Reset();
}

TEST_F(GameServices, OnlyAFullProgressUnlocks) {
    std::vector<bool> results;
    // 99.9 is refused on the spot, with no native call. 100.0 goes to the native side, and its
    // result arrives only with the answer.
    social.ReportProgress("first_win", 99.9, [&results](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(native->calls.empty());
    social.ReportProgress("first_win", 100.0, [&results](bool ok) { results.push_back(ok); });
    EXPECT_EQ(native->calls, std::vector<std::string>{"NxSocialGPGSUnlockAchievement"});
    Answer({true});
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
}

TEST_F(GameServices, ScoresComeAsAListOrAsTheOnePlayersScore) {
    std::vector<Scores> answers;
    social.LoadScores("board", LeaderboardType::Top, 7, 10,
                      [&answers](Scores scores) { answers.push_back(scores); });
    // The scope 7 is sent as 2.
    EXPECT_EQ(std::get<int>(native->sent.back()[2]), 2);  // Any other scope asks for all time.
    Answer({std::string("[]")});
    social.LoadScores("board", LeaderboardType::Top, 1, 10,
                      [&answers](Scores scores) { answers.push_back(scores); });
    // An empty text means that no scores came, while "[]" above is a valid list with nothing in
    // it. The two must stay distinct for the caller.
    Answer({std::string()});
    ASSERT_EQ(answers.size(), 2u);
    ASSERT_TRUE(answers[0]);
    EXPECT_TRUE(answers[0]->empty());
    EXPECT_FALSE(answers[1]);

    // A top board loads its scores, then the local player's, and calls back once.
    LeaderboardGpgs board(LeaderboardType::Top, 2, &social);
    board.id = "board";
    std::vector<bool> loaded;
    board.LoadScores([&loaded](bool ok) { loaded.push_back(ok); });
    // This answer makes the board ask for the local player's score. That request hands over a new
    // callback, which the second answer reaches.
    Answer({std::string(
        R"([{"score": 50, "playerId": "a", "rank": 1}, {"score": 40, "playerId": "b", "rank": 2}])")});
    // The list alone is not enough: the board stays in its loading state and tells nobody until
    // the player's own score has come.
    EXPECT_TRUE(loaded.empty());
    EXPECT_TRUE(board.loading);
    Answer({std::string(R"({"score": 40, "playerId": "b", "rank": 2, "timestampMillis": 1000})")});
    EXPECT_EQ(loaded, std::vector<bool>{true});
    EXPECT_FALSE(board.loading);
    ASSERT_TRUE(board.localUserScore);
    EXPECT_EQ(board.localUserScore->userID, "b");
    // Player b is in the list and is also the local player; the own score is stored apart and not
    // added as a third entry.
    EXPECT_EQ(board.scores->size(), 2u);
}

TEST_F(GameServices, AchievementsWorkOutTheirCompletion) {
    const Achievements read = social.ReadAchievements(
        R"([{"id": "a", "type": 1, "state": 1, "currentSteps": 3, "totalSteps": 4},
            {"id": "b", "type": 1, "state": 1, "currentSteps": 3, "totalSteps": 0},
            {"id": "c", "type": 0, "state": 1}])");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3u);
    // 3 of 4 steps give 75 percent. With 0 total steps the result is 0 and not a division by zero,
    // and an entry without step counts also gives 0.
    EXPECT_DOUBLE_EQ((*read)[0]->percentCompleted, 75);
    EXPECT_DOUBLE_EQ((*read)[1]->percentCompleted, 0);
    EXPECT_DOUBLE_EQ((*read)[2]->percentCompleted, 0);
    EXPECT_FALSE((*read)[2]->Completed());
    EXPECT_FALSE((*read)[2]->Hidden());
    // Unlike scores, an empty achievement list reads as no result at all.
    EXPECT_FALSE(social.ReadAchievements("[]"));
}

TEST_F(GameServices, ASignInWithoutAPlayerTextKeepsTheProfileEmpty) {
    // The sign-in itself succeeds, but the text that describes the player is empty. The result is
    // still true, and only the name stays blank.
    native->answers["NxLocalUserGPGSGetCurrentPlayerJSON"] = std::string();
    std::vector<bool> results;
    user->Authenticate([&results](bool ok) { results.push_back(ok); });
    Answer({true});
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(user->UserName(), "");

    native->answers["NxLocalUserGPGSGetCurrentPlayerJSON"] =
        std::string(R"({"id": "p1", "displayName": "Ana"})");
    user->Authenticate([&results](bool ok) { results.push_back(ok); });
    Answer({true});
    EXPECT_EQ(user->UserName(), "Ana");
    EXPECT_EQ(user->Id(), "p1");
}

TEST_F(GameServices, SavedGamesWriteOneObjectAndReadItBack) {
    // Both answers are scripted before Initialize(), so that the saved games find a signed-in user
    // with the permission.
    native->answers["NxLocalUserGPGSIsAuthenticated"] = true;
    native->answers["NxSocialGPGSHasPermission"] = true;
    SavedGamesGpgs saved(social);
    saved.Initialize();
    ASSERT_TRUE(saved.IsAuthenticated());
    saved.SetInt("pearls", 7);
    // Setting a value changes only the object in memory, and so does deleting a key that does not
    // exist. The native save happens on Save(), which sends the whole object as one JSON text.
    EXPECT_EQ(std::ranges::count(native->calls, "NxSavedGamesGPGSSaveGameProgress"), 0);
    saved.DeleteKey("missing");
    EXPECT_EQ(std::ranges::count(native->calls, "NxSavedGamesGPGSSaveGameProgress"), 0);
    saved.Save();
    EXPECT_EQ(std::get<std::string>(native->sent.back()[0]), R"({"pearls":7})");

    // Starts as true, so the check below also fails if the handler is never called.
    bool loadedDuringEvent = true;
    saved.OnProgressLoad.Add(this, [&](bool) { loadedDuringEvent = saved.IsLoaded(); });
    saved.OnJsonGameProgressLoaded(R"({"pearls": 7, "name": "Ana"})");
    // The event is raised before the loaded flag is set: handlers still see false, and code after
    // the call sees true.
    EXPECT_FALSE(loadedDuringEvent);
    EXPECT_TRUE(saved.IsLoaded());
    EXPECT_EQ(saved.GetInt("pearls"), 7);
    // A number can be read as text, but text that is no number gives the caller's default, here
    // -1.
    EXPECT_EQ(saved.GetString("pearls"), "7");
    EXPECT_EQ(saved.GetInt("name", -1), -1);

    // A failed save asks for the stored state again, then tells.
    const std::size_t before = native->calls.size();
    // After a failed save the state in memory no longer counts as loaded until the requested load
    // has been answered.
    saved.OnGameProgressSaved(false);
    EXPECT_FALSE(saved.IsLoaded());
    EXPECT_EQ(native->calls.back(), "NxSavedGamesGPGSLoadGameProgress");
    EXPECT_GT(native->calls.size(), before);
}

// The lines that the bridge logs for what the native side sent.
TEST(NativeRecords, DescribeThemselvesFieldByField) {
    NativeScore score;
    score.score = -12;
    // Larger than 32 bits can hold, so the text also shows that the time is kept in full.
    score.timestampMillis = 1700000000000;
    score.displayScore = "12 pts";
    score.playerId = "p1";
    score.rank = 3;
    EXPECT_EQ(
        score.ToString(),
        "[NativeScore] score=-12, timestampMillis=1700000000000, displayScore=12 pts, playerId=p1, rank=3.");
    NativeAchievement achievement;
    achievement.id = "a";
    achievement.name = "First";
    achievement.description = "d";
    achievement.xpValue = 50;
    achievement.state = AchievementState::Hidden;
    achievement.type = AchievementType::Incremental;
    achievement.lastUpdatedTimestamp = 9;
    achievement.currentSteps = 2;
    achievement.totalSteps = 5;
    achievement.revealedImageUri = "r";
    achievement.unlockedImageUri = "u";
    // Enumerations appear as their numbers, Hidden as 2 and Incremental as 1, and the two step
    // counts are joined as 2/5.
    EXPECT_EQ(achievement.ToString(),
              "[NativeAchievement] id=a, name=First, description=d, xpValue=50, state=2, type=1, "
              "lastUpdatedTimestamp=9, steps=2/5, revealedImageUri=r, unlockedImageUri=u.");
}

}  // namespace
}  // namespace platform::gpgs
