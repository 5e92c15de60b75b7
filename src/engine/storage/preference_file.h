#pragma once

#include "engine/storage/preference_store.h"

namespace engine {

// The store's files in the data folder: the database, and a spare copy of it as it stood when the game
// last started or ended. The folder is locked for as long as this object lives. Failures are StorageErrors.
class PreferenceFile {
public:
    explicit PreferenceFile(std::filesystem::path folder);
    PreferenceFile(const PreferenceFile&) = delete;
    PreferenceFile& operator=(const PreferenceFile&) = delete;
    ~PreferenceFile();

    // A damaged database is moved aside and the spare copy takes its place; `notices` then says so.
    PreferenceMap Load(std::vector<std::string>& notices);
    // All or nothing. A changed key that `values` lacks is deleted.
    void Write(const PreferenceMap& values, const std::set<std::string, std::less<>>& changedKeys);
    void RefreshSpareCopy();

private:
    std::filesystem::path MoveAside(const std::filesystem::path& damaged) const;

    std::filesystem::path folder;
    std::filesystem::path database;
    std::filesystem::path spareCopy;
    int folderLock = -1;  // A descriptor of the folder itself, which can be locked even when read-only.
};

}  // namespace engine
