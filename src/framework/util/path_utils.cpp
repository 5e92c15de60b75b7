/*
 * Builds and trims paths as plain text and looks up shipped files by the end of their path. The
 * search normalizes its pattern with ValidatePathSeparators, walks everything below GetDataRoot
 * and compares whole components.
 */
#include "framework/util/path_utils.h"

#include <set>

#include "engine/engine.h"
#include "framework/custom_debug.h"

namespace framework {
namespace {

namespace fs = std::filesystem;

std::string WithPrefix(std::string_view prefix, std::string_view path) {
    return std::string(engine::Contains(path, prefix) ? "" : prefix).append(path);
}

// The last place of the symbol that is at neither end of the path, or 0.
std::size_t FindInner(std::string_view path, char symbol) {
    // The search starts one character before the last, which skips a trailing symbol; shorter
    // texts are ruled out first, as the subtraction would wrap around. For a/b/ and a slash the
    // result is 1.
    const std::size_t position = path.size() < 2 ? 0 : path.rfind(symbol, path.size() - 2);
    return position == std::string_view::npos ? 0 : position;
}

}  // namespace

std::string PathUtils::GetDataRoot() {
    const auto& folders = engine::Engine::Current().Options().contentFolders;
    return folders.empty() ? engine::GameFilesFolder() / "content" : folders.front();
}

std::string PathUtils::GetStreamingAssetsFile(std::string_view fileName, std::string_view extension) {
    const std::string path = AppendPathComponent(GetDataRoot(), fileName);
    return extension.empty() ? path : AppendPathExtension(path, extension);
}

std::string PathUtils::AppendPathComponent(std::string_view path, std::string_view component) {
    // Joining an empty component would add a trailing separator, so that case returns the path
    // alone.
    return component.empty() ? fs::path(path) : fs::path(path) / component;
}

std::string PathUtils::AppendPathExtension(std::string_view path, std::string_view extension) {
    return engine::Format("{0}.{1}", path, extension);
}

std::string PathUtils::AppendWwwFilePrefix(std::string_view path) {
    return WithPrefix("file://", path);
}

std::string PathUtils::AppendWwwJarPrefix(std::string_view path) {
    return WithPrefix("jar:", path);
}

std::string PathUtils::RemoveLastPathComponent(std::string_view path) {
    return std::string(path.substr(0, FindInner(path, '/')));
}

std::string PathUtils::RemovePathExtension(std::string_view path) {
    // Without a separator, npos + 1 wraps to 0 and the whole path is the name. Looking for the dot
    // in the name alone leaves dir.v2/file as it is; a/b.tar.gz becomes a/b.tar, and .hidden is
    // unchanged because its dot comes first.
    const std::size_t nameStart = path.find_last_of("/\\") + 1;
    const std::size_t dot = FindInner(path.substr(nameStart), '.');
    return std::string(dot == 0 ? path : path.substr(0, nameStart + dot));
}

std::string PathUtils::ShellString(std::string_view text) {
    return engine::Format("\"{0}\"", text);
}

std::string PathUtils::ValidatePathSeparators(std::string_view path) {
    return engine::Join("/", engine::SplitAny(path, "/\\", engine::EmptyPieces::Remove));
}

std::string PathUtils::FindPathByPattern(std::string_view pathPattern, PathPatternType pathPatternType) {
    if (pathPatternType != PathPatternType::File && pathPatternType != PathPatternType::Directory) {
        CustomDebug::LogError("Unknown path pattern type!");
        return {};
    }
    const std::string pattern = ValidatePathSeparators(pathPattern);
    if (pattern.empty()) {
        return {};
    }
    // The walk has no fixed order, so the sorted set makes the choice among several matches
    // repeatable: the lowest path wins. The walk does not stop at the first match, which lets the
    // warning below be given. A data root that cannot be opened throws.
    std::set<std::string> matches;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(GetDataRoot())) {
        // In File mode, whatever is not a directory qualifies.
        if (entry.is_directory() == (pathPatternType == PathPatternType::Directory) &&
            IsDirectoryInDirectoriesPattern(entry.path(), pattern)) {
            matches.insert(entry.path());
        }
    }
    if (matches.size() > 1) {
        CustomDebug::LogWarningFormat(
            "Found multiple paths with pattern: {0}. It may leads to inconsistent results!", pattern);
    }
    return matches.empty() ? "" : *matches.begin();
}

bool PathUtils::IsDirectoryInDirectoriesPattern(const fs::path& directory,
                                                std::string_view directoriesPattern) {
    // The slash put before both sides makes the match begin at a component: b/c.txt fits
    // /a/b/c.txt but not /a/xb/c.txt. The pattern must have normalized separators already.
    const std::string path = "/" + ValidatePathSeparators(directory.string());
    return directoriesPattern.empty() || path.ends_with("/" + std::string(directoriesPattern));
}

}  // namespace framework
