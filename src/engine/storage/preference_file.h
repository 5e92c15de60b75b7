#pragma once

#include <optional>

#include "engine/storage/preference_store.h"

namespace engine {

// The store's files in the data folder: the database, and a spare copy of it as it stood when a start last
// reached the game, or when such a run ended. The folder is locked for as long as this object lives. Failures
// are StorageErrors.
class PreferenceFile {
public:
    explicit PreferenceFile(std::filesystem::path folder);
    PreferenceFile(const PreferenceFile&) = delete;
    PreferenceFile& operator=(const PreferenceFile&) = delete;
    ~PreferenceFile();

    // A damaged database, or one whose table refuses writes, is moved aside and the spare copy takes its
    // place; `notices` then says so. The keys of rows whose value does not fit are left out, in `unfitKeys`.
    // With `isSpareWanted`, the database is set aside so, whatever it holds, after a start that it failed.
    PreferenceMap Load(std::vector<std::string>& notices, std::vector<std::string>& unfitKeys,
                       bool isSpareWanted = false);
    // All or nothing. A changed key that `values` lacks is deleted.
    void Write(const PreferenceMap& values, const std::set<std::string, std::less<>>& changedKeys);
    void RefreshSpareCopy();
    bool HasSpareCopy() const;
    // Where Load set the database aside for the spare copy, if it did.
    const std::optional<std::filesystem::path>& SetAside() const { return setAside; }
    // Makes a database that was set aside the folder's again, in place of what is there. The folder must not
    // be open.
    static void PutBack(const std::filesystem::path& setAside, const std::filesystem::path& folder);
    // Gives `key` in the spare copy the value it had there before this run, or none when that is absent or
    // the same as `unreadable`, so that the spare never keeps a value that the game cannot read.
    void RestoreInSpareCopy(const std::string& key, const std::optional<PreferenceValue>& unreadable);

private:
    std::filesystem::path MoveAside(const std::filesystem::path& damaged) const;
    void KeepSpareCopyAtStart();

    std::filesystem::path folder;
    std::filesystem::path database;
    std::filesystem::path spareCopy;
    std::optional<PreferenceMap> spareAtStart;
    std::optional<std::filesystem::path> setAside;  // As read before the start refreshed it.
    int folderLock = -1;  // A descriptor of the folder itself, which can be locked even when read-only.
};

}  // namespace engine
