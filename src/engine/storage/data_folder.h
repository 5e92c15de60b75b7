#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Where a player's saves live unless told otherwise: the application's folder under $XDG_DATA_HOME or
// ~/.local/share. Throws StorageError when the environment names neither.
std::filesystem::path DefaultDataFolder(std::string_view application);

// A new, empty, private folder that is removed with everything in it when this object dies.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& Path() const { return path; }
    // Leaves it on disk after all.
    void Keep() { isKept = true; }

private:
    std::filesystem::path path;
    bool isKept = false;
};

}  // namespace engine
