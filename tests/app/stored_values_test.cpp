#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/game_setup.h"
#include "engine/assets/content.h"
#include "engine/core/date_time.h"
#include "engine/engine.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/preference_key.h"
#include "engine/storage/preference_store.h"

// Every key that the game declares, under every kind of value that a damaged or meddled save may hold: the
// game starts twice on a played save and reaches the harbour both times, keeps the rest of the save, and
// never lets the spare copy keep a value that it refused.
namespace app {
namespace {

namespace fs = std::filesystem;

// As SQL literals. SQLite reads 1e309 as an infinite REAL.
struct StoredValue {
    std::string label;
    std::string sql;
};

std::string DateText(const engine::DateTime& date) {
    return fmt::format("'{}'", date.ToBinary());
}

const std::vector<StoredValue>& Values() {
    static const std::vector<StoredValue> values{
        {"Least32", "-2147483648"},
        {"MinusOne", "-1"},
        {"Zero", "0"},
        {"Most32", "2147483647"},
        {"Beyond32", "4294967296"},
        {"Infinite", "1e309"},
        {"Text", "'x'"},
        {"Year1", DateText(engine::DateTime(1, 3, 1, 0, 0, 0, engine::DateTimeKind::Utc))},
        {"Year9999", DateText(engine::DateTime::MaxValue().WithKind(engine::DateTimeKind::Utc))},
    };
    return values;
}

// Every case starts the game twice: the key table is some 130 declarations, tried under the keys of the
// played save that they cover, times 9 values, so some 2400 starts; with the journeys below, about 4 CPU
// minutes in the release build and 6 in the dev build, where ./check runs every case. Under the sanitizers a
// case costs about seven times the release build's, so the key table alone would take some 24 CPU minutes
// there, on top of the rest, within the test runner's limit for one process on a busy machine. There each key
// (or journey) keeps the values at the ends of 32 bits, where an overflow shows, and one of the other values
// in turn, so that every value is tried under the sanitizers on some keys: a third of the cases.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool IsSanitized = true;
#else
constexpr bool IsSanitized = false;
#endif
#else
constexpr bool IsSanitized = false;
#endif

bool IsLeftToTheFullRun(std::size_t row, std::size_t value) {
    if (!IsSanitized || Values()[value].label == "Least32" || Values()[value].label == "Most32") {
        return false;
    }
    std::vector<std::size_t> others;
    for (std::size_t other = 0; other < Values().size(); ++other) {
        if (Values()[other].label != "Least32" && Values()[other].label != "Most32") {
            others.push_back(other);
        }
    }
    return others[row % others.size()] != value;
}

// What a shell command printed, and how it ended.
struct Ran {
    int status;
    std::string output;
};

Ran Shell(const fs::path& folder, const std::string& command) {
    const std::string line = fmt::format(
        "cd '{}' && export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null ASAN_OPTIONS=detect_leaks=0 "
        "&& ({}) >output 2>&1",
        folder.string(), command);
    const int status = std::system(line.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, engine::ReadFile(folder / "output").value_or("")};
}

// The save of the first common battle, played once for all of this program's shards and kept beside it.
const fs::path& PlayedSave() {
    static const fs::path folder = [] {
        const fs::path beside = engine::ProgramFolder();
        const fs::path played = beside / "played_save";
        const int lock = open((beside / "played_save.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        flock(lock, LOCK_EX);
        std::error_code error;
        if (!fs::exists(played / "preferences.db") ||
            fs::last_write_time(played / "preferences.db", error) <
                fs::last_write_time(beside / "ferrowind-dev", error)) {
            fs::remove_all(played, error);
            const Ran run = Shell(
                beside,
                fmt::format(
                    "'{}/ferrowind-dev' script '{}' --data-dir '{}' --seed 2", beside.string(),
                    (fs::canonical(beside / "content").parent_path() / "tests/journeys/common_battle.script")
                        .string(),
                    played.string()));
            EXPECT_EQ(run.status, 0) << run.output;
        }
        close(lock);
        return played;
    }();
    return folder;
}

class Database {
public:
    explicit Database(const fs::path& file) { sqlite3_open(file.c_str(), &connection); }
    ~Database() { sqlite3_close(connection); }

    void Execute(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "") << sql;
        sqlite3_free(error);
    }
    // The keys, and the value of `key` as SQL would quote it, if it is there.
    std::set<std::string> Keys() { return Column("SELECT key FROM preferences"); }
    std::optional<std::string> Quoted(const std::string& key) {
        const std::set<std::string> found =
            Column(fmt::format("SELECT quote(value) FROM preferences WHERE key = '{}'", key));
        return found.empty() ? std::nullopt : std::optional(*found.begin());
    }

private:
    std::set<std::string> Column(const std::string& sql) {
        std::set<std::string> column;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr);
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            column.emplace(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        sqlite3_finalize(statement);
        return column;
    }

    sqlite3* connection = nullptr;
};

// How SQL quotes a value once stored, to tell it in either file.
std::string QuotedAsStored(const std::string& sql) {
    engine::TemporaryFolder scratch;
    Database database(scratch.Path() / "quote.db");
    database.Execute("CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value)");
    database.Execute(fmt::format("INSERT INTO preferences VALUES ('k', {})", sql));
    return database.Quoted("k").value();
}

// The stored keys that a declaration covers in the played save; for a key with ids that the save lacks, one
// under the id of the ship it sails.
std::vector<std::string> KeysIn(const engine::PreferenceKey& declared, const std::set<std::string>& saved) {
    std::vector<std::string> keys;
    std::ranges::copy_if(saved, std::back_inserter(keys), [&](const std::string& key) {
        const auto length = declared.Match(key);
        if (!length) {
            return false;
        }
        // Only where no closer declaration claims it, as "tank_level" does not claim "tank_levels_x".
        return std::ranges::none_of(StoredKeys(), [&](const engine::PreferenceKey& other) {
            return other.Match(key).value_or(0) > *length;
        });
    });
    if (keys.empty()) {
        const std::string probe = declared.IsPerId() ? "sloop" : "";
        for (std::string prefix : {"", "ferrowind_"}) {
            std::string key = prefix + std::string(declared.Name());
            if (declared.IsPerId()) {
                key += declared.Name().ends_with('_') ? probe : "_" + probe;
            }
            if (declared.Match(key)) {
                keys.push_back(key);
                break;
            }
        }
    }
    return keys;
}

struct Case {
    std::size_t key;
    std::size_t value;
};

// Value by value, so that the test runner's shards, which deal the tests out in turn, each get a share of
// every value, and of the cases that the sanitized run keeps.
std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (std::size_t value = 0; value < Values().size(); ++value) {
        for (std::size_t key = 0; key < StoredKeys().size(); ++key) {
            cases.push_back({key, value});
        }
    }
    return cases;
}

std::string CaseName(const testing::TestParamInfo<Case>& info) {
    const engine::PreferenceKey declared = StoredKeys()[info.param.key];
    std::string name =
        fmt::format("{}_{}_{}", info.param.key, declared.Name(), Values()[info.param.value].label);
    std::ranges::replace_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

// Starts the game on the folder's "data", lets the loading screen go, then prints what shows. A frozen
// start ignores the polite signal, so the time limit ends it for good.
Ran StartGame(const fs::path& folder) {
    return Shell(folder,
                 fmt::format("echo 'wait-for Loader 10\nwait-gone Loader 60\ndump' | "
                             "timeout -s KILL 60 '{}/ferrowind-dev' script - --data-dir data --seed 2",
                             engine::ProgramFolder().string()));
}

class StoredValues : public testing::TestWithParam<Case> {};

// So that the table above covers a new key with no line of its own, every key of a played save is declared.
TEST(StoredKeys, DeclareEveryKeyOfAPlayedSave) {
    std::vector<std::string> undeclared;
    for (const std::string& key : Database(PlayedSave() / "preferences.db").Keys()) {
        if (std::ranges::none_of(StoredKeys(), [&](const engine::PreferenceKey& declared) {
                return declared.Match(key).has_value();
            })) {
            undeclared.push_back(key);
        }
    }
    EXPECT_THAT(undeclared, testing::IsEmpty());
}

// Whether the store, told the game's keys, drops `sql` under `key` of the played save as it opens.
bool IsDroppedAsItOpens(const std::string& key, const std::string& sql) {
    engine::TemporaryFolder folder;
    fs::copy_file(PlayedSave() / "preferences.db", folder.Path() / "preferences.db");
    Database(folder.Path() / "preferences.db")
        .Execute(fmt::format("INSERT OR REPLACE INTO preferences VALUES ('{}', {})", key, sql));
    engine::PreferenceStore store;
    store.Declare(StoredKeys());
    store.Open(folder.Path());
    return !store.HasKey(key);
}

TEST_P(StoredValues, NeitherStopTheGameNorReachTheSpare) {
    const engine::PreferenceKey declared = StoredKeys()[GetParam().key];
    const StoredValue& value = Values()[GetParam().value];
    if (IsLeftToTheFullRun(GetParam().key, GetParam().value)) {
        GTEST_SKIP() << "left to the build without sanitizers";
    }
    const std::set<std::string> saved = Database(PlayedSave() / "preferences.db").Keys();
    ASSERT_FALSE(saved.empty());
    const std::string meddled = QuotedAsStored(value.sql);

    for (const std::string& key : KeysIn(declared, saved)) {
        SCOPED_TRACE(key);
        const bool isDropped = IsDroppedAsItOpens(key, value.sql);
        engine::TemporaryFolder folder;
        fs::copy(PlayedSave(), folder.Path() / "data");
        Database(folder.Path() / "data/preferences.db")
            .Execute(fmt::format("INSERT OR REPLACE INTO preferences VALUES ('{}', {})", key, value.sql));
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE(fmt::format("start {}", start));
            const Ran run = StartGame(folder.Path());
            ASSERT_EQ(run.status, 0) << run.output;
            // A save that has played goes to the harbour, not through the tutorial battles, which would begin
            // its progression afresh.
            ASSERT_THAT(run.output, testing::ContainsRegex("/Main_Screen/")) << run.output;

            Database database(folder.Path() / "data/preferences.db");
            std::set<std::string> kept = database.Keys();
            kept.insert(key);
            std::vector<std::string> lost;
            std::ranges::set_difference(saved, kept, std::back_inserter(lost));
            EXPECT_THAT(lost, testing::IsEmpty()) << run.output;

            const bool isRefused = run.output.find(fmt::format("The saved value of \"{}\" cannot be read",
                                                               key)) != std::string::npos;
            if (start == 1 && isDropped) {
                EXPECT_TRUE(isRefused) << run.output;
            }
            const fs::path spare = folder.Path() / "data/preferences.db.spare";
            ASSERT_TRUE(fs::is_regular_file(spare)) << run.output;
            if (isRefused || database.Quoted(key) != meddled) {
                EXPECT_NE(Database(spare).Quoted(key), meddled) << run.output;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKey, StoredValues, testing::ValuesIn(AllCases()), CaseName);

// The values that once let the game start and then failed it further on: in the store, which counts down
// from stored dates, and on the way to a battle, which takes a charge and the ship's level.
struct Journey {
    const char* name;
    const char* key;
    const char* script;
    const char* skipped = "";  // The label of a value that the game takes and that changes the way on.
};

constexpr const char* ToTheStore =
    "tap Main_Screen/Bottom/Store\nwait-for Store_Screen 30\ntap \"Coins\"\nwait 1\ntap \"Gems\"\nwait 1\n"
    "tap Store_Screen/Top/Back\nwait-for Main_Screen 30";
// An hour on, so that the charges have come back.
constexpr const char* ToABattle = "clock +3600\nwait 1\ntap \"Battle!\"\nwait-for In_Game_Screen 120\nwait 2";

constexpr Journey Journeys[] = {
    {"GemsCooldown", "ferrowind_store_last_cooldown_usage_date_gems_daily", ToTheStore},
    {"CoinsCooldown", "ferrowind_store_last_cooldown_usage_date_coins_video", ToTheStore},
    {"DailyDeals", "ferrowind_store_daily_deals_registered_date", ToTheStore},
    {"StarterOffer", "ferrowind_store_offer_registered_date_offer_starter", ToTheStore},
    {"GemsUsages", "ferrowind_store_cooldown_usages_per_day_gems_daily", ToTheStore},
    {"Coins", "ferrowind_soft_currency_count", ToTheStore},
    {"Gems", "ferrowind_hard_currency_count", ToTheStore},
    // A level beyond the table is sailed at the last level, which hands out the next ship first.
    {"ShipLevel", "ferrowind_tank_level_sloop", ToABattle, "Most32"},
    {"ShipSelected", "ferrowind_current_tank_id", ToABattle},
    {"Charges", "ferrowind_charges_count", ToABattle},
    {"ChargesChanged", "ferrowind_last_time_charges_changed", ToABattle},
    {"ChargedForAds", "ferrowind_last_time_charged_for_ads", ToABattle},
    {"Rank", "ferrowind_progression_rank", ToABattle},
    {"Level", "ferrowind_progression_level", ToABattle},
    {"Experience", "ferrowind_tank_experience_sloop", ToABattle},
};

// A journey and a value, value by value as the table's cases.
std::vector<std::tuple<std::size_t, std::size_t>> JourneyCases() {
    std::vector<std::tuple<std::size_t, std::size_t>> cases;
    for (std::size_t value = 0; value < Values().size(); ++value) {
        for (std::size_t journey = 0; journey < std::size(Journeys); ++journey) {
            cases.emplace_back(journey, value);
        }
    }
    return cases;
}

class StoredValuesFurtherOn : public testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {};

TEST_P(StoredValuesFurtherOn, LetThePlayerGoOn) {
    const Journey& journey = Journeys[std::get<0>(GetParam())];
    const StoredValue& value = Values()[std::get<1>(GetParam())];
    if (IsLeftToTheFullRun(std::get<0>(GetParam()), std::get<1>(GetParam()))) {
        GTEST_SKIP() << "left to the build without sanitizers";
    }
    if (value.label == journey.skipped) {
        GTEST_SKIP() << "the game takes it";
    }
    engine::TemporaryFolder folder;
    fs::copy(PlayedSave(), folder.Path() / "data");
    Database(folder.Path() / "data/preferences.db")
        .Execute(fmt::format("INSERT OR REPLACE INTO preferences VALUES ('{}', {})", journey.key, value.sql));
    const Ran run = Shell(
        folder.Path(), fmt::format("printf 'wait-for Loader 10\nwait-gone Loader 60\n{}\n' | "
                                   "timeout -s KILL 60 '{}/ferrowind-dev' script - --data-dir data --seed 2",
                                   journey.script, engine::ProgramFolder().string()));
    ASSERT_EQ(run.status, 0) << run.output;
    // Only the value itself may be told of, once, as one that cannot be read.
    std::vector<std::string> errors;
    for (std::string_view rest = run.output; !rest.empty();) {
        const std::string_view line = rest.substr(0, rest.find('\n'));
        rest.remove_prefix(std::min(rest.size(), line.size() + 1));
        if (line.starts_with("error:")) {
            errors.emplace_back(line);
        }
    }
    EXPECT_THAT(errors, testing::AnyOf(testing::IsEmpty(),
                                       testing::ElementsAre(testing::HasSubstr(fmt::format(
                                           "The saved value of \"{}\" cannot be read", journey.key)))))
        << run.output;
}

INSTANTIATE_TEST_SUITE_P(Journeys, StoredValuesFurtherOn, testing::ValuesIn(JourneyCases()),
                         [](const testing::TestParamInfo<std::tuple<std::size_t, std::size_t>>& info) {
                             return fmt::format("{}_{}", Journeys[std::get<0>(info.param)].name,
                                                Values()[std::get<1>(info.param)].label);
                         });

}  // namespace
}  // namespace app
