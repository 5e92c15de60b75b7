/*
 * Chooses the folder for saved games from the environment, and provides temporary folders that
 * last as long as their object unless marked as kept.
 */
#include "engine/storage/data_folder.h"

#include <fmt/format.h>

#include <cstdlib>
#include <cstring>

#include "engine/storage/preference_store.h"

namespace engine {

std::filesystem::path DefaultDataFolder(std::string_view application) {
    // The XDG rules say to ignore a relative path.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') {
        return std::filesystem::path(data) / application;
    }
    // An unset, empty or relative HOME is passed over as well, which leads to the error below.
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        return std::filesystem::path(home) / ".local/share" / application;
    }
    throw StorageError("There is no home folder to keep saved games in. Name one with --data-dir.");
}

TemporaryFolder::TemporaryFolder() {
    std::string name = std::filesystem::temp_directory_path() / "ferrowind-XXXXXX";
    // mkdtemp replaces the X's in place, so name must be writable and afterwards holds the real
    // path.
    if (!mkdtemp(name.data())) {
        throw StorageError(fmt::format("{} cannot be made: {}.", name, std::strerror(errno)));
    }
    path = name;
}

TemporaryFolder::~TemporaryFolder() {
    if (!isKept) {
        std::error_code ignored;
        // The error_code overload reports filesystem failures without throwing, which matters in a
        // destructor.
        std::filesystem::remove_all(path, ignored);
    }
}

}  // namespace engine
