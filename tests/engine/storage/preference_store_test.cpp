#include "engine/storage/preference_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <csignal>
#include <fstream>

#include "engine/storage/data_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

std::string BytesOf(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

// Runs statements on a file behind the store's back, as damage or a meddling hand would.
void Meddle(const fs::path& file, const std::string& sql) {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(code, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(database);
}

// What a store opened on a copy of this one file would hold.
PreferenceMap ValuesIn(const fs::path& file) {
    TemporaryFolder copy;
    fs::copy_file(file, copy.Path() / "preferences.db");
    PreferenceStore reader;
    reader.Open(copy.Path());
    return reader.Values();
}

class Store : public testing::Test {
protected:
    Store() { store.Open(folder.Path()); }

    // What the next run would find if this one crashed now.
    PreferenceMap OnDisk() const {
        TemporaryFolder copy;
        fs::copy(folder.Path(), copy.Path());
        PreferenceStore reader;
        reader.Open(copy.Path());
        return reader.Values();
    }

    TemporaryFolder folder;
    fs::path database = folder.Path() / "preferences.db";
    PreferenceStore store;
};

TEST_F(Store, KeepsTypesAndAwkwardTextsAcrossARestart) {
    const std::string awkward("'); DROP TABLE preferences; \0\xFF", 30);
    store.SetInt("int", -2147483647 - 1);
    store.SetFloat("whole float", 3);
    store.SetFloat("nan", NAN);
    store.SetString("digits", "12");
    store.SetString("", "");
    store.SetString(awkward, awkward);
    store.SetInt("gone", 1);
    store.Save();
    store.DeleteKey("gone");
    ASSERT_TRUE(store.Close());

    PreferenceStore next;
    next.Open(folder.Path());
    EXPECT_EQ(next.GetInt("int"), -2147483647 - 1);
    EXPECT_EQ(next.GetFloat("whole float"), 3);
    EXPECT_TRUE(std::isnan(next.GetFloat("nan")));
    EXPECT_EQ(next.GetString("digits"), "12");
    EXPECT_EQ(next.GetInt("digits", 7), 7);
    EXPECT_EQ(next.GetString("", "absent"), "");
    EXPECT_EQ(next.GetString(awkward), awkward);
    EXPECT_FALSE(next.HasKey("gone"));
    EXPECT_THAT(next.TakeNotices(), IsEmpty());
}

TEST_F(Store, CommitsAtMostOnceASecondUnlessSaved) {
    store.SetInt("coins", 1);
    EXPECT_THAT(OnDisk(), IsEmpty());
    store.EndStep(10);
    store.SetInt("coins", 2);
    store.EndStep(10.9);
    EXPECT_EQ(OnDisk(), (PreferenceMap{{"coins", 1}}));
    store.EndStep(11);
    EXPECT_EQ(OnDisk(), (PreferenceMap{{"coins", 2}}));
    store.SetInt("coins", 3);
    store.Save();
    EXPECT_EQ(OnDisk(), (PreferenceMap{{"coins", 3}}));
}

TEST_F(Store, EveryCommitWaitsForTheLastGuard) {
    store.SetInt("gems", 50);
    store.EndStep(0);
    CommitGuard first = store.HoldCommits();
    CommitGuard second = store.HoldCommits();
    store.SetInt("gems", 0);
    store.Save();
    first.Release();
    store.EndStep(5);
    EXPECT_EQ(OnDisk(), (PreferenceMap{{"gems", 50}}));

    store.SetInt("chests", 1);
    second = {};
    store.EndStep(0.1);  // The save that waited does not also wait for the interval.
    EXPECT_EQ(OnDisk(), (PreferenceMap{{"chests", 1}, {"gems", 0}}));
}

TEST_F(Store, DeletingEverythingDropsGuardsAndLeavesNoTrace) {
    store.SetString("name", "Captain Secret");
    store.Close();
    store.Open(folder.Path());
    const CommitGuard guard = store.HoldCommits([] { ADD_FAILURE() << "A dropped guard was settled"; });

    store.DeleteAll();
    store.Save();

    EXPECT_FALSE(guard.IsHeld());
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        EXPECT_EQ(BytesOf(entry).find("Secret"), std::string::npos) << entry;
    }
    EXPECT_TRUE(store.Close());
}

TEST_F(Store, QuittingGrantsWhatIsOwedUntilNothingIs) {
    CommitGuard contents;
    CommitGuard chest = store.HoldCommits([&] {
        chest.Release();
        contents = store.HoldCommits([&] { store.SetInt("cards", 5); });
    });
    store.SetInt("gems", 0);
    EXPECT_TRUE(store.Close());
    EXPECT_EQ(OnDisk(), (PreferenceMap{{"cards", 5}, {"gems", 0}}));
}

TEST_F(Store, QuittingNeverStoresAPriceWhoseRewardFailed) {
    const CommitGuard guard = store.HoldCommits([] { throw std::runtime_error("no such chest"); });
    store.SetInt("gems", 0);
    EXPECT_FALSE(store.Close());
    EXPECT_THAT(OnDisk(), IsEmpty());
    EXPECT_THAT(store.TakeNotices(), ElementsAre(HasSubstr("no such chest")));
}

TEST_F(Store, SetsEachDamagedFileAsideAndUsesTheLastGoodCopy) {
    store.SetInt("coins", 9);
    store.ConfirmStart();
    store.Close();
    const std::string good = BytesOf(database);
    const std::string damages[] = {"not a database", "", good.substr(0, good.size() / 2),
                                   good.substr(0, 4096) + std::string(good.size() - 4096, 'x')};
    for (const std::string& damage : damages) {
        std::ofstream(database, std::ios::binary) << damage;
        store.Open(folder.Path());
        EXPECT_EQ(store.GetInt("coins"), 9);
        EXPECT_THAT(store.TakeNotices(), ElementsAre(HasSubstr("last good copy")));
        store.Close();
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(BytesOf(database.string() + ".damaged-" + std::to_string(i + 1)), damages[i]);
    }

    std::ofstream(database) << "both";
    std::ofstream(database.string() + ".spare") << "are damaged";
    store.Open(folder.Path());
    EXPECT_THAT(store.TakeNotices(), ElementsAre(HasSubstr("starts afresh")));
}

// Only a regular file is opened as the save: a pipe or a folder in its place is set aside like damage, and
// the game goes on from the last good copy.
TEST_F(Store, APipeOrAFolderInPlaceOfTheSaveIsSetAsideForTheLastGoodCopy) {
    store.SetInt("coins", 9);
    store.ConfirmStart();
    store.Close();
    for (const bool isPipe : {true, false}) {
        SCOPED_TRACE(isPipe ? "a pipe" : "a folder");
        fs::remove(database);
        if (isPipe) {
            ASSERT_EQ(mkfifo(database.c_str(), 0644), 0);
        } else {
            fs::create_directory(database);
        }
        store.Open(folder.Path());
        EXPECT_EQ(store.GetInt("coins"), 9);
        EXPECT_THAT(store.TakeNotices(), ElementsAre(HasSubstr("last good copy")));
        store.SetInt("coins", 10);
        EXPECT_TRUE(store.Close());
        EXPECT_EQ(ValuesIn(database), (PreferenceMap{{"coins", 10}}));
    }
    EXPECT_EQ(fs::status(database.string() + ".damaged-1").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_directory(database.string() + ".damaged-2"));
}

// A table that reads like ours but refuses or loses our writes would lose every change from now on.
TEST_F(Store, ATableThatRefusesWritesIsSetAsideForTheLastGoodCopy) {
    for (const char* meddling :
         {"ALTER TABLE preferences ADD COLUMN extra",
          "ALTER TABLE preferences RENAME TO kept; CREATE VIEW preferences AS SELECT key, value FROM kept",
          "CREATE TRIGGER refuse BEFORE INSERT ON preferences BEGIN SELECT RAISE(ABORT, 'no'); END",
          "CREATE TRIGGER refuse BEFORE DELETE ON preferences BEGIN SELECT RAISE(FAIL, 'no'); END",
          "CREATE TRIGGER refuse AFTER INSERT ON preferences BEGIN INSERT INTO missing VALUES (1); END",
          // Rebuilt without its primary key, or with one that takes in the value, it would append each write.
          "CREATE TABLE rebuilt (key TEXT NOT NULL, value); INSERT INTO rebuilt SELECT * FROM preferences;"
          "DROP TABLE preferences; ALTER TABLE rebuilt RENAME TO preferences",
          "CREATE TABLE rebuilt (key TEXT NOT NULL, value, PRIMARY KEY (key, value));"
          "INSERT INTO rebuilt SELECT * FROM preferences; DROP TABLE preferences;"
          "ALTER TABLE rebuilt RENAME TO preferences"}) {
        SCOPED_TRACE(meddling);
        store.SetInt("coins", 9);
        store.ConfirmStart();
        store.Close();
        Meddle(database, meddling);
        store.Open(folder.Path());
        EXPECT_EQ(store.GetInt("coins"), 9);
        EXPECT_THAT(store.TakeNotices(), ElementsAre(HasSubstr("last good copy")));
        store.SetInt("coins", 10);
        store.SetString("gone", "x");
        store.Save();
        store.DeleteKey("gone");
        EXPECT_TRUE(store.Close());
        EXPECT_THAT(store.TakeNotices(), IsEmpty());
        EXPECT_EQ(ValuesIn(database), (PreferenceMap{{"coins", 10}}));
        store.Open(folder.Path());
    }
}

// An integer that does not fit is damage, not a number to cut down: it counts as absent, and neither file
// keeps it. A spare that held a good value before keeps that.
TEST_F(Store, AnIntegerBeyondThirtyTwoBitsCountsAsAbsent) {
    for (const char* stored : {"4294967796", "2147483648", "-2147483649", "9223372036854775807"}) {
        SCOPED_TRACE(stored);
        store.SetInt("coins", 500);
        store.SetInt("gems", 20);
        store.ConfirmStart();
        store.Close();
        Meddle(database, fmt::format("UPDATE preferences SET value = {} WHERE key = 'coins'", stored));
        store.Open(folder.Path());
        EXPECT_FALSE(store.HasKey("coins"));
        EXPECT_EQ(store.GetInt("gems"), 20);
        EXPECT_EQ(ValuesIn(database), (PreferenceMap{{"gems", 20}}));
        EXPECT_EQ(ValuesIn(folder.Path() / "preferences.db.spare"),
                  (PreferenceMap{{"coins", 500}, {"gems", 20}}));
        store.Close();
        store.Open(folder.Path());
    }
}

// What the game reads and cannot make sense of, such as a date that is no number, counts as absent from
// then on. The spare copy gets back the value it had before this run, so that it never keeps what cannot
// be read; once the game ends in order, neither file holds it.
TEST_F(Store, AValueTheGameCannotReadIsDroppedAndNeverReachesTheSpare) {
    store.SetString("skin", "blue");
    store.SetInt("coins", 9);
    store.ConfirmStart();
    store.Close();
    const fs::path spare = folder.Path() / "preferences.db.spare";
    Meddle(database, "UPDATE preferences SET value = 'garbage' WHERE key = 'skin'");
    store.Open(folder.Path());
    EXPECT_EQ(store.GetString("skin"), "garbage");
    store.DropUnreadable("skin", "it is no skin");
    store.DropUnreadable("skin", "it is no skin");
    EXPECT_FALSE(store.HasKey("skin"));
    EXPECT_EQ(store.GetInt("coins"), 9);
    EXPECT_EQ(ValuesIn(spare), (PreferenceMap{{"coins", 9}, {"skin", "blue"}}));
    store.Save();
    EXPECT_EQ(OnDisk(), (PreferenceMap{{"coins", 9}}));

    // With no good value before, the spare holds none.
    store.ConfirmStart();
    store.SetString("skin", "garbage");
    store.Close();
    store.Open(folder.Path());
    store.DropUnreadable("skin", "it is no skin");
    EXPECT_EQ(ValuesIn(spare), (PreferenceMap{{"coins", 9}}));
    EXPECT_TRUE(store.Close());
    EXPECT_EQ(ValuesIn(database), (PreferenceMap{{"coins", 9}}));
    EXPECT_EQ(ValuesIn(spare), (PreferenceMap{{"coins", 9}}));
}

// A start that fails must not spoil the copy that the next start falls back to: the spare is refreshed only
// once the game has got going, and again at the end of such a run.
TEST_F(Store, OnlyAStartThatGotGoingRefreshesTheSpare) {
    const fs::path spare = folder.Path() / "preferences.db.spare";
    store.SetInt("coins", 9);
    store.ConfirmStart();
    EXPECT_EQ(ValuesIn(spare), (PreferenceMap{{"coins", 9}}));
    store.SetInt("coins", 10);
    EXPECT_TRUE(store.Close());
    EXPECT_EQ(ValuesIn(spare), (PreferenceMap{{"coins", 10}}));

    store.Open(folder.Path());
    EXPECT_FALSE(store.IsStartConfirmed());
    EXPECT_TRUE(store.CanFallBackToSpare());
    store.SetInt("coins", -5);
    EXPECT_TRUE(store.Close());
    EXPECT_EQ(ValuesIn(database), (PreferenceMap{{"coins", -5}}));
    EXPECT_EQ(ValuesIn(spare), (PreferenceMap{{"coins", 10}}));

    // The next start, told that this one failed, sets the save aside and goes on from the spare.
    store.Open(folder.Path(), true);
    EXPECT_EQ(store.GetInt("coins"), 10);
    EXPECT_THAT(store.TakeNotices(), ElementsAre(HasSubstr("kept the game from starting")));
    EXPECT_EQ(ValuesIn(database.string() + ".damaged-1"), (PreferenceMap{{"coins", -5}}));
    const std::optional<fs::path> aside = store.SetAside();
    ASSERT_TRUE(aside);
    store.Close();

    // Should the spare fail too, the save was not to blame and is put back as it was.
    PreferenceStore::PutBackSetAside(*aside, folder.Path());
    store.Open(folder.Path());
    EXPECT_EQ(store.GetInt("coins"), -5);
    EXPECT_FALSE(store.SetAside());
    store.SetInt("coins", 10);
    store.Close();

    // Without a spare there is nothing to fall back to, and the save is kept.
    fs::remove(spare);
    store.Open(folder.Path(), true);
    EXPECT_FALSE(store.CanFallBackToSpare());
    EXPECT_EQ(store.GetInt("coins"), 10);
    EXPECT_THAT(store.TakeNotices(), IsEmpty());
}

// What each key's declaration refuses is dropped as the store opens, exactly as a value that cannot be read:
// absent, logged, deleted with the first commit and kept from the spare. An undeclared key is kept as it is.
TEST_F(Store, AValueOutsideItsDeclarationCountsAsAbsent) {
    store.Close();
    const std::vector<PreferenceKey> declared{
        StoredCount("coins"), StoredFlag("sound"),   StoredDate("seen"),
        StoredText("name"),   StoredFloat("volume"), StoredCount("level").PerId().After("game_")};
    const std::string goodDate = fmt::format("'{}'", DateTime(2026, 1, 5).ToBinary());
    const std::string lastTick = fmt::format("'{}'", DateTime::MaxValue().ToBinary());
    const std::string firstYear = fmt::format("'{}'", DateTime(1, 6, 1).ToBinary());
    const struct {
        const char* key;
        std::string stored;
        bool isKept;
    } cases[] = {
        {"coins", "0", true},
        {"coins", "2147483647", true},
        {"coins", "-1", false},
        {"coins", "12.5", false},
        {"coins", "'12'", false},
        {"coins", "1e309", false},
        {"sound", "1", true},
        {"sound", "2", false},
        {"seen", goodDate, true},
        {"seen", lastTick, false},
        {"seen", firstYear, false},
        {"seen", "'soon'", false},
        {"seen", "7", false},
        {"name", "'x'", true},
        {"name", "0", false},
        {"volume", "0.5", true},
        {"volume", "1", false},
        {"volume", "1e309", false},
        {"game_level_sloop", "-1", false},
        {"game_level_sloop", "3", true},
        {"game_level", "-1", true},
        {"level_sloop", "-1", true},
        {"other", "-1", true},
    };
    for (const auto& meddled : cases) {
        SCOPED_TRACE(fmt::format("{} = {}", meddled.key, meddled.stored));
        store.Open(folder.Path());
        store.SetInt("kept", 1);
        store.ConfirmStart();
        store.Close();
        Meddle(database, fmt::format("INSERT OR REPLACE INTO preferences VALUES ('{}', {})", meddled.key,
                                     meddled.stored));
        store.Declare(declared);
        store.Open(folder.Path());
        EXPECT_EQ(store.HasKey(meddled.key), meddled.isKept);
        EXPECT_EQ(ValuesIn(database).contains(meddled.key), meddled.isKept);
        store.ConfirmStart();
        EXPECT_EQ(ValuesIn(folder.Path() / "preferences.db.spare").contains(meddled.key), meddled.isKept);
        EXPECT_EQ(store.GetInt("kept"), 1);
        store.DeleteAll();
        store.Close();
        store.Declare({});
    }
}

TEST_F(Store, AFullDiskIsReportedOnceAndLosesNothing) {
    store.SetInt("coins", 9);
    store.Save();

    rlimit usual;
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit full{32'000, usual.rlim_max};
    const auto usualHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &full);
    store.SetInt("coins", 10);
    store.SetString("log", std::string(100'000, 'x'));
    store.Save();
    store.Save();
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, usualHandler);

    EXPECT_THAT(store.TakeNotices(), ElementsAre(HasSubstr("cannot be saved")));
    EXPECT_EQ(OnDisk(), (PreferenceMap{{"coins", 9}}));
    store.EndStep(100);
    EXPECT_EQ(OnDisk(), store.Values());
}

TEST_F(Store, RefusesASecondGameAndAnImpossibleFolder) {
    PreferenceStore second;
    EXPECT_THAT([&] { second.Open(folder.Path()); },
                testing::ThrowsMessage<StorageError>(HasSubstr("Another game")));
    EXPECT_THROW(second.Open(database / "below a file"), StorageError);
    store.Close();
    EXPECT_NO_THROW(second.Open(folder.Path()));
}

// Writes one number under every key, over and over, and reports each finished commit.
[[noreturn]] void CommitForEver(const fs::path& folder, int report) {
    PreferenceStore writer;
    writer.Open(folder);
    for (int round = writer.GetInt("0") + 1;; ++round) {
        for (int key = 0; key < 2000; ++key) {
            writer.SetInt(std::to_string(key), round);
        }
        writer.Save();
        if (write(report, &round, sizeof round) != sizeof round) {
            _exit(1);
        }
    }
}

TEST_F(Store, SurvivesBeingKilledInTheMiddleOfACommit) {
    store.Close();
    const fs::path journal = database.string() + "-journal";
    for (int attempt = 0; attempt < 12; ++attempt) {
        int reports[2];
        ASSERT_EQ(pipe(reports), 0);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            CommitForEver(folder.Path(), reports[1]);
        }
        close(reports[1]);
        int committed = 0;
        ASSERT_EQ(read(reports[0], &committed, sizeof committed), 4);
        while (!fs::exists(journal)) {  // It exists only while a commit is under way.
            ASSERT_EQ(waitpid(writer, nullptr, WNOHANG), 0);
        }
        usleep(attempt * 400);
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);
        close(reports[0]);

        store.Open(folder.Path());
        EXPECT_THAT(store.TakeNotices(), IsEmpty());
        EXPECT_GE(store.GetInt("0"), committed);
        EXPECT_EQ(std::ranges::count(store.Values() | std::views::values, store.Values().at("0")), 2000);
        store.Close();
    }
}

}  // namespace
}  // namespace engine
