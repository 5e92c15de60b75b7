#include "engine/storage/preference_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>
#include <limits>
#include <optional>

namespace engine {
namespace {

namespace fs = std::filesystem;

class DatabaseError : public StorageError {
public:
    DatabaseError(int code, const std::string& message) : StorageError(message), code(code) {}

    // A plain error from our fixed statements means that the table is not what we wrote.
    bool IsDamage() const { return code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR; }
    // The disk or the folder refuses a write, whatever the file holds: a full disk, a read-only folder.
    bool IsRefusedByDisk() const {
        switch (code & 0xFF) {
            case SQLITE_READONLY:
            case SQLITE_FULL:
            case SQLITE_IOERR:
            case SQLITE_CANTOPEN:
            case SQLITE_PERM:
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
            case SQLITE_NOMEM:
                return true;
            default:
                return false;
        }
    }

private:
    int code;
};

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// One connection. Closing it rolls back a transaction that was not committed.
class Database {
public:
    Database(const fs::path& path, int flags) : path(path) {
        sqlite3* opened = nullptr;
        const int code = sqlite3_open_v2(path.c_str(), &opened, flags, nullptr);
        connection.reset(opened);
        Check(code);
    }

    void Execute(const char* sql) { Check(sqlite3_exec(connection.get(), sql, nullptr, nullptr, nullptr)); }

    Statement Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        Check(sqlite3_prepare_v2(connection.get(), sql, -1, &statement, nullptr));
        return {statement, sqlite3_finalize};
    }

    // True when it produced a row.
    bool Step(const Statement& statement) { return Check(sqlite3_step(statement.get())) == SQLITE_ROW; }

    void Bind(const Statement& statement, int index, int value) {
        Check(sqlite3_bind_int(statement.get(), index, value));
    }
    void Bind(const Statement& statement, int index, float value) {
        Check(sqlite3_bind_double(statement.get(), index, value));
    }
    void Bind(const Statement& statement, int index, const std::string& value) {
        Check(sqlite3_bind_text64(statement.get(), index, value.data(), value.size(), SQLITE_STATIC,
                                  SQLITE_UTF8));
    }

private:
    int Check(int code) const {
        if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE) {
            throw DatabaseError(code, fmt::format("{} ({})", sqlite3_errstr(code), path.string()));
        }
        return code;
    }

    fs::path path;
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> connection{nullptr, sqlite3_close};
};

std::string TextAt(const Statement& row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row.get(), column));
    return text ? std::string(text, sqlite3_column_bytes(row.get(), column)) : std::string();
}

// Empty for an integer that does not fit the store's 32 bits: no value is better than a wrong one.
std::optional<PreferenceValue> ValueAt(const Statement& row, int column) {
    switch (sqlite3_column_type(row.get(), column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 whole = sqlite3_column_int64(row.get(), column);
            if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
                return std::nullopt;
            }
            return static_cast<int>(whole);
        }
        case SQLITE_FLOAT:
            return static_cast<float>(sqlite3_column_double(row.get(), column));
        case SQLITE_NULL:  // How SQLite stores a NaN.
            return std::numeric_limits<float>::quiet_NaN();
        default:
            return TextAt(row, column);
    }
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool IsRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Whether `key` alone is the table's primary key. Without it INSERT OR REPLACE appends a row beside the old
// one, the read keeps the first, and every change is lost at the next start.
bool IsKeyedByKey(Database& database) {
    const Statement columns = database.Prepare("PRAGMA table_info(preferences)");
    bool isKeyed = false;
    while (database.Step(columns)) {
        const bool isPrimary = sqlite3_column_int(columns.get(), 5) != 0;
        if (isPrimary && TextAt(columns, 1) != "key") {
            return false;
        }
        isKeyed = isKeyed || isPrimary;
    }
    return isKeyed;
}

// Whether every write that WriteRows makes would be taken, and would replace the row it means. A table with
// a column too many or without its primary key, a view or a trigger in its place reads like ours and refuses
// or loses each commit. Nothing is changed.
bool IsWritable(Database& database, const PreferenceMap& values) {
    if (!IsKeyedByKey(database)) {
        return false;
    }
    const std::string key = values.empty() ? std::string() : values.begin()->first;
    const PreferenceValue value = values.empty() ? PreferenceValue(0) : values.begin()->second;
    database.Execute("SAVEPOINT probe");
    try {
        const Statement put = database.Prepare("INSERT OR REPLACE INTO preferences VALUES (?, ?)");
        database.Bind(put, 1, key);
        std::visit([&](const auto& stored) { database.Bind(put, 2, stored); }, value);
        database.Step(put);
        const Statement erase = database.Prepare("DELETE FROM preferences WHERE key = ?");
        database.Bind(erase, 1, key);
        database.Step(erase);
    } catch (const DatabaseError& error) {
        database.Execute("ROLLBACK TO probe; RELEASE probe");
        return error.IsRefusedByDisk();
    }
    database.Execute("ROLLBACK TO probe; RELEASE probe");
    return true;
}

// Empty when the file is missing or damaged, or with `isWriteChecked`, when its table refuses our writes.
// What is not a regular file, such as a pipe or a folder in its place, counts as damaged. A row whose value
// does not fit is left out and its key added to `unfit`. Any other failure throws: such a file may well be
// sound.
std::optional<PreferenceMap> Read(const fs::path& path, bool isWriteChecked = false,
                                  std::vector<std::string>* unfit = nullptr) {
    if (!IsRegularFile(path)) {
        return std::nullopt;
    }
    try {
        // Writable, so that a commit cut short by a crash is rolled back.
        Database database(path, SQLITE_OPEN_READWRITE);
        const Statement check = database.Prepare("PRAGMA integrity_check(1)");
        if (!database.Step(check) || TextAt(check, 0) != "ok") {
            return std::nullopt;
        }
        PreferenceMap values;
        const Statement rows = database.Prepare("SELECT key, value FROM preferences");
        while (database.Step(rows)) {
            if (std::optional<PreferenceValue> value = ValueAt(rows, 1)) {
                values.emplace(TextAt(rows, 0), *std::move(value));
            } else if (unfit) {
                unfit->push_back(TextAt(rows, 0));
            }
        }
        if (isWriteChecked && !IsWritable(database, values)) {
            return std::nullopt;
        }
        return values;
    } catch (const DatabaseError& error) {
        if (error.IsDamage()) {
            return std::nullopt;
        }
        throw StorageError(fmt::format("Your saved game cannot be read: {}.", error.what()));
    }
}

void WriteRows(const fs::path& path, const PreferenceMap& values,
               const std::set<std::string, std::less<>>& keys) {
    Database database(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    database.Execute(
        "PRAGMA synchronous = FULL; PRAGMA secure_delete = ON; BEGIN IMMEDIATE;"
        "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value)");
    const Statement put = database.Prepare("INSERT OR REPLACE INTO preferences VALUES (?, ?)");
    const Statement erase = database.Prepare("DELETE FROM preferences WHERE key = ?");
    for (const std::string& key : keys) {
        const auto found = values.find(key);
        const Statement& statement = found == values.end() ? erase : put;
        database.Bind(statement, 1, key);
        if (found != values.end()) {
            std::visit([&](const auto& value) { database.Bind(statement, 2, value); }, found->second);
        }
        database.Step(statement);
        sqlite3_reset(statement.get());
    }
    database.Execute("COMMIT");
}

fs::path JournalOf(const fs::path& path) {
    return path.string() + "-journal";
}

// The file appears complete or not at all.
void WriteWhole(const fs::path& path, const PreferenceMap& values) {
    const fs::path draft = path.string() + ".new";
    std::error_code error;
    fs::remove(draft, error);
    fs::remove(JournalOf(draft), error);

    std::set<std::string, std::less<>> keys;
    for (const auto& [key, value] : values) {
        keys.insert(key);
    }
    WriteRows(draft, values, keys);

    fs::remove(JournalOf(path), error);  // Left by a file that is gone, it would be replayed into this one.
    fs::rename(draft, path, error);
    if (error) {
        throw StorageError(fmt::format("{} ({})", error.message(), path.string()));
    }
}

}  // namespace

PreferenceFile::PreferenceFile(fs::path dataFolder)
    : folder(std::move(dataFolder)),
      database(folder / "preferences.db"),
      spareCopy(folder / "preferences.db.spare") {
    std::error_code error;
    fs::create_directories(folder, error);
    folderLock = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderLock < 0) {
        throw StorageError(fmt::format("The folder for saved games, {}, cannot be used: {}.", folder.string(),
                                       error ? error.message() : std::strerror(errno)));
    }
    if (flock(folderLock, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        close(folderLock);
        throw StorageError(
            fmt::format("Another game is already running on {}. Close it first.", folder.string()));
    }
}

PreferenceFile::~PreferenceFile() {
    close(folderLock);
}

PreferenceMap PreferenceFile::Load(std::vector<std::string>& notices, std::vector<std::string>& unfitKeys,
                                   bool isSpareWanted) {
    std::string fate;
    if (isSpareWanted && Exists(database) && Exists(spareCopy)) {
        setAside = MoveAside(database);
        fate = fmt::format("kept the game from starting and has been set aside as {}", setAside->string());
    } else if (auto values = Read(database, true, &unfitKeys)) {
        KeepSpareCopyAtStart();
        return *values;
    }
    unfitKeys.clear();
    if (!Exists(database) && !Exists(spareCopy)) {
        return {};
    }

    if (fate.empty()) {
        fate = Exists(database)
                   ? fmt::format("was damaged and has been set aside as {}", MoveAside(database).string())
                   : "was missing";
    }
    if (auto values = Read(spareCopy, true, &unfitKeys)) {
        spareAtStart = values;
        notices.push_back(fmt::format("Your saved game {}. The last good copy is used instead.", fate));
        return *values;
    }
    unfitKeys.clear();
    if (Exists(spareCopy)) {
        MoveAside(spareCopy);
    }
    notices.push_back(
        fmt::format("Your saved game {}. There is no good copy, so the game starts afresh.", fate));
    return {};
}

void PreferenceFile::Write(const PreferenceMap& values,
                           const std::set<std::string, std::less<>>& changedKeys) {
    if (!Exists(database)) {
        WriteWhole(database, values);
    } else if (!changedKeys.empty()) {
        WriteRows(database, values, changedKeys);
    }
}

void PreferenceFile::RefreshSpareCopy() {
    if (const auto committed = Read(database)) {
        WriteWhole(spareCopy, *committed);
    }
}

void PreferenceFile::PutBack(const fs::path& setAside, const fs::path& folder) {
    const fs::path database = folder / "preferences.db";
    std::error_code error;
    fs::remove(JournalOf(database), error);
    fs::rename(setAside, database, error);
    if (error) {
        throw StorageError(
            fmt::format("Your saved game, {}, cannot be put back: {}.", setAside.string(), error.message()));
    }
    if (Exists(JournalOf(setAside))) {
        fs::rename(JournalOf(setAside), JournalOf(database), error);
    }
}

bool PreferenceFile::HasSpareCopy() const {
    return Exists(spareCopy);
}

void PreferenceFile::RestoreInSpareCopy(const std::string& key,
                                        const std::optional<PreferenceValue>& unreadable) {
    PreferenceMap restored;
    if (spareAtStart) {
        const auto found = spareAtStart->find(key);
        if (found != spareAtStart->end() && found->second != unreadable) {
            restored.insert(*found);
        }
    }
    if (Exists(spareCopy)) {
        WriteRows(spareCopy, restored, {key});
    }
}

void PreferenceFile::KeepSpareCopyAtStart() {
    try {
        spareAtStart = Read(spareCopy);
    } catch (const StorageError&) {
        spareAtStart.reset();  // It is only wanted to put back a value that turns out unreadable.
    }
}

fs::path PreferenceFile::MoveAside(const fs::path& damaged) const {
    fs::path aside;
    for (int number = 1; aside.empty() || Exists(aside); ++number) {
        aside = fmt::format("{}.damaged-{}", damaged.string(), number);
    }
    std::error_code error;
    fs::rename(damaged, aside, error);
    if (error) {
        throw StorageError(fmt::format("Your saved game, {}, is damaged and cannot be set aside: {}.",
                                       damaged.string(), error.message()));
    }
    if (Exists(JournalOf(damaged))) {
        fs::rename(JournalOf(damaged), JournalOf(aside), error);
    }
    return aside;
}

}  // namespace engine
