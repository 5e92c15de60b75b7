/*
 * Keeps built files and folders under chosen names in one folder, so that a result is made once
 * and found again later. Cached takes a file lock, has the entry made under a draft name and
 * renames it into place. It also renews the entry's time, by which PruneCache judges its age.
 */
#include "cache.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <openssl/sha.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace atlas {
namespace fs = std::filesystem;
namespace {

fs::path CacheFolder() {
    const fs::path folder = fs::path(FERROWIND_CACHE_DIR) / "atlas";
    fs::create_directories(folder);
    return folder;
}

class FileLock {
public:
    explicit FileLock(const fs::path& file)
        : descriptor(open(file.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644)) {
        if (descriptor < 0 || flock(descriptor, LOCK_EX) != 0) {
            throw std::system_error(errno, std::generic_category(), "cannot lock " + file.string());
        }
    }
    FileLock(const FileLock&) = delete;
    ~FileLock() { close(descriptor); }

private:
    int descriptor;
};

}  // namespace

std::string ReadFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw std::runtime_error("cannot read " + file.string());
    }
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::string HashOf(std::string_view bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    std::string text;
    for (int i = 0; i < 12; ++i) {
        text += fmt::format("{:02x}", digest[i]);
    }
    return text;
}

fs::path Cached(const std::string& name, const std::function<void(const fs::path&)>& make) {
    const fs::path entry = CacheFolder() / name;
    if (!fs::exists(entry)) {
        const fs::path lockFile = entry.string() + ".lock";
        const FileLock lock(lockFile);
        // Whoever held the lock before may have made the entry while this process waited.
        if (!fs::exists(entry)) {
            // An entry appears only by this rename, so one that exists is whole. A draft left by a
            // failed make is cleared first.
            const fs::path draft = entry.string() + ".draft";
            fs::remove_all(draft);
            make(draft);
            fs::rename(draft, entry);
        }
        // Removed only once the entry exists, so a process that then locks a new file of this name
        // finds the entry at its second check.
        fs::remove(lockFile);
    }
    fs::last_write_time(entry, fs::file_time_type::clock::now());
    return entry;
}

void PruneCache() {
    const auto limit = fs::file_time_type::clock::now() - std::chrono::days(30);
    for (const fs::directory_entry& entry : fs::directory_iterator(CacheFolder())) {
        std::error_code removedByAnotherBuild;
        // On an error the time returned is the earliest there is, which passes the comparison, so
        // the error must be tested too.
        if (entry.last_write_time(removedByAnotherBuild) < limit && !removedByAnotherBuild) {
            fs::remove_all(entry, removedByAnotherBuild);
        }
    }
}

}  // namespace atlas
