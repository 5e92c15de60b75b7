#include "engine/assets/content.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/engine.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Documents {
    std::map<std::string, Json, std::less<>> parsed;
    std::set<std::string, std::less<>> existing;  // Seen on disk, perhaps not parsed yet.
};

bool StaysInside(const fs::path& file) {
    return file.is_relative() && std::ranges::find(file, "..") == file.end();
}

// Read at the size the file has: a string grown as it is read keeps room for up to twice as much, for as long
// as it is held, as a sound is. What a file that grew since then holds besides is read on after it.
std::optional<std::string> ReadRegularFile(int descriptor) {
    struct stat status{};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t filled = 0;
    std::array<char, 4096> more{};
    for (;;) {
        const bool isWithin = filled < text.size();
        const ssize_t got = isWithin ? read(descriptor, text.data() + filled, text.size() - filled)
                                     : read(descriptor, more.data(), more.size());
        if (got == 0) {
            break;
        }
        if (got < 0 && errno != EINTR) {
            return std::nullopt;
        }
        if (got > 0 && isWithin) {
            filled += static_cast<std::size_t>(got);
        } else if (got > 0) {
            text.resize(filled);
            text.append(more.data(), static_cast<std::size_t>(got));
            filled = text.size();
        }
    }
    text.resize(filled);
    return text;
}

}  // namespace

std::optional<fs::path> FindContentFile(std::string_view file) {
    if (!StaysInside(file)) {
        return std::nullopt;
    }
    for (const fs::path& folder : Engine::Current().Options().contentFolders) {
        std::error_code unreadable;
        if (fs::is_regular_file(folder / file, unreadable)) {
            return folder / file;
        }
    }
    return std::nullopt;
}

std::string ReadContentFile(std::string_view file) {
    const std::optional<fs::path> found = FindContentFile(file);
    std::optional<std::string> text = found ? ReadFile(*found) : std::nullopt;
    if (!text) {
        throw ContentError(fmt::format("there is no content file \"{}\"", file));
    }
    return std::move(*text);
}

std::vector<std::string> ListContent(std::string_view folder, std::string_view extension) {
    std::set<std::string> paths;
    for (const fs::path& root : Engine::Current().Options().contentFolders) {
        std::error_code absent;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder, absent)) {
            if (entry.path().extension() == extension && entry.is_regular_file()) {
                paths.insert(entry.path().lexically_relative(root).replace_extension().generic_string());
            }
        }
    }
    return {paths.begin(), paths.end()};
}

const Json& ContentJson(std::string_view path) {
    auto& parsed = Global<Documents>().parsed;
    auto found = parsed.find(path);
    if (found == parsed.end()) {
        const std::string file = fmt::format("{}.json", path);
        found = parsed.emplace(path, ParseJson(ReadContentFile(file), file)).first;
    }
    return found->second;
}

bool HasContentJson(std::string_view path) {
    auto& existing = Global<Documents>().existing;
    if (!existing.contains(path) && FindContentFile(fmt::format("{}.json", path))) {
        existing.emplace(path);
    }
    return existing.contains(path);
}

bool WasContentRead(std::string_view path) {
    return Global<Documents>().parsed.contains(path);
}

fs::path BakedPath(std::string_view file) {
    if (!StaysInside(file)) {
        throw ContentError(fmt::format("\"{}\" lies outside the game's files", file));
    }
    return Engine::Current().Options().bakedFolder / file;
}

std::optional<std::string> ReadFile(const fs::path& file) {
    // Not blocking, so that opening a pipe put in the file's place returns at once; only a regular file is
    // read.
    const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    std::optional<std::string> text = ReadRegularFile(descriptor);
    close(descriptor);
    return text;
}

bool AppendFile(const fs::path& file, std::string_view text) {
    const int descriptor = open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return false;
    }
    struct stat status{};
    bool isWritten = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    while (isWritten && !text.empty()) {
        const ssize_t put = write(descriptor, text.data(), text.size());
        if (put < 0 && errno != EINTR) {
            isWritten = false;
        }
        text.remove_prefix(put > 0 ? static_cast<std::size_t>(put) : 0);
    }
    return close(descriptor) == 0 && isWritten;
}

}  // namespace engine
