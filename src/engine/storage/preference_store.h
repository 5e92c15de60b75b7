#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/storage/preference_key.h"

namespace engine {

class PreferenceFile;

using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

// The saved game cannot be reached. The message is written for the player.
class StorageError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// Holds back every commit of the store for as long as it lives, so that a crash cannot fall between
// taking a price and granting what was bought. It may outlive its store.
class [[nodiscard]] CommitGuard {
public:
    CommitGuard() = default;
    CommitGuard(CommitGuard&&) = default;
    CommitGuard& operator=(CommitGuard&&) = default;

    void Release() { hold.reset(); }
    // False once released, settled or dropped by DeleteAll.
    bool IsHeld() const { return hold && hold->isActive; }

private:
    friend class PreferenceStore;

    struct Hold {
        std::function<void()> settle;
        bool isActive = true;
    };

    std::shared_ptr<Hold> hold;
};

// Everything the game remembers between runs: integers, floats and texts by key. Reads and writes touch
// only memory. What changed goes to disk in one transaction, so after a crash the file holds the state of
// some earlier commit and never a mixture.
//
// A commit that fails (a full disk, a read-only folder) does not throw: the changes stay pending, the next
// commit tries again, and the player gets a notice.
class PreferenceStore {
public:
    static constexpr double CommitInterval = 1;  // Seconds of real time.

    // A store that forgets everything when it dies, unless it is opened.
    PreferenceStore();
    // Commits nothing: an orderly end calls Close.
    ~PreferenceStore();

    // What the game can use under each of its keys, for the stores opened from now on. A value outside
    // its key's declaration is dropped as the store opens, as if it could not be read; a key that nothing
    // declares is kept as it is.
    void Declare(std::vector<PreferenceKey> keys);
    // Reads "preferences.db" in the folder and keeps other games out of the folder from now on. With
    // `isSpareWanted`, after a start that failed, the database is set aside and the spare copy read.
    // Throws StorageError.
    void Open(const std::filesystem::path& folder, bool isSpareWanted = false);
    // Settles the guards that are still held, commits and gives up the folder. If a guard cannot be
    // settled, nothing since the last commit is stored. False when changes were lost.
    bool Close();

    // The start has carried the save to where the player plays. Only then is the spare copy refreshed:
    // now, and again at the orderly end. A start that fails leaves the spare as it was.
    void ConfirmStart();
    bool IsStartConfirmed() const { return isStartConfirmed; }
    // Whether a start that failed can be tried again from the spare copy.
    bool CanFallBackToSpare() const;
    // Where the save was set aside for the spare copy as the store opened, if it was. Should the start fail
    // from the spare too, the save was not to blame: PutBackSetAside makes it the folder's again.
    std::optional<std::filesystem::path> SetAside() const;
    static void PutBackSetAside(const std::filesystem::path& setAside, const std::filesystem::path& folder);

    // A key that is absent, or holds another type, gives the fallback.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    bool HasKey(std::string_view key) const { return values.contains(key); }
    const PreferenceMap& Values() const { return values; }

    void Set(std::string_view key, PreferenceValue value);
    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    void DeleteKey(std::string_view key);
    // For a reader that cannot make sense of the value under `key`, such as a date that is no number or a
    // rank outside the rank table: the key counts as absent from now on and is deleted with the next
    // commit, the log says why once, and the spare copy gets back the value it had before this run, so that
    // it never keeps what cannot be read. An integer on disk that does not fit in 32 bits, and a value
    // outside its key's declaration, are treated so when the store opens.
    void DropUnreadable(std::string_view key, std::string_view reason);
    // Also drops every guard, and clears the spare copy with the next commit.
    void DeleteAll();

    // Commits now or, while a guard is held, at the end of the step that releases the last one.
    void Save();

    // `settle` runs if the game quits while the guard is held: it must grant, at once, whatever is owed.
    // It may take further guards, which are settled in their turn.
    CommitGuard HoldCommits(std::function<void()> settle = {});
    bool IsHeld() const;

    // For the engine, at the end of each step: commits what changed, at most once every CommitInterval.
    void EndStep(double realTime);
    // What the player should be told (a save was restored, a commit failed) and has not been yet.
    std::vector<std::string> TakeNotices();

private:
    std::shared_ptr<CommitGuard::Hold> OldestHold() const;
    bool SettleGuards();
    bool Commit();
    void LogUnreadable(std::string_view key, std::string_view reason);
    void DropUnusable();
    void RestoreInSpareCopy(const std::string& key, const std::optional<PreferenceValue>& unreadable);

    std::vector<PreferenceKey> declared;
    PreferenceMap values;
    std::set<std::string, std::less<>> changedKeys;
    std::unique_ptr<PreferenceFile> file;
    std::vector<std::weak_ptr<CommitGuard::Hold>> holds;
    std::vector<std::string> notices;
    double nextCommitTime = 0;
    bool isSaveWaiting = false;
    bool isSpareCopyObsolete = false;
    bool isStartConfirmed = false;
    bool isFailing = false;  // The player is told once, not at every retry.
};

// The running engine's store. The programs open it on the data folder; in a test it lives in memory.
PreferenceStore& Preferences();

}  // namespace engine
