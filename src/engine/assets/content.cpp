#include "engine/assets/content.h"

#include <fmt/format.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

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
    std::error_code unreadable;
    std::ifstream stream(file, std::ios::binary);
    if (!stream || fs::is_directory(file, unreadable)) {
        return std::nullopt;
    }
    // Read at the size the file has: a string grown as it is read keeps room for up to twice as much, for as
    // long as it is held, as a sound is.
    const std::uintmax_t size = fs::file_size(file, unreadable);
    std::string text(unreadable ? 0 : size, '\0');
    stream.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(stream.gcount()));
    // What is left of a file that grew since its size was taken, or that has none to tell.
    if (stream.good() && stream.peek() != std::ifstream::traits_type::eof()) {
        std::ostringstream rest;
        rest << stream.rdbuf();
        text += std::move(rest).str();
    }
    return stream.bad() ? std::nullopt : std::optional(std::move(text));
}

}  // namespace engine
