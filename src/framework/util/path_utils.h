#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace framework {

// Text operations on the paths of the game's shipped files and of the player's data; none of them touches the
// disk except the search by pattern.
namespace PathUtils {
enum class PathPatternType { File = 1, Directory = 2 };

// The folder of the files that ship with the game as they are: its content.
std::string GetDataRoot();
std::string GetStreamingAssetsFile(std::string_view fileName, std::string_view extension = {});
inline std::string GetStreamingAssetsCsv(std::string_view name) {
    return GetStreamingAssetsFile(name, "csv");
}
inline std::string GetStreamingAssetsPng(std::string_view name) {
    return GetStreamingAssetsFile(name, "png");
}
inline std::string GetStreamingAssetsCaf(std::string_view name) {
    return GetStreamingAssetsFile(name, "caf");
}

// A rooted component replaces the path.
std::string AppendPathComponent(std::string_view path, std::string_view component);
std::string AppendPathExtension(std::string_view path, std::string_view extension);
// Unless the path has that prefix somewhere already.
std::string AppendWwwFilePrefix(std::string_view path);
std::string AppendWwwJarPrefix(std::string_view path);

// Empty when there is no folder to be left.
std::string RemoveLastPathComponent(std::string_view path);
// Unchanged when the last component has no extension.
std::string RemovePathExtension(std::string_view path);
// Between double quotes. Nothing is escaped, so it is no protection against a hostile text.
std::string ShellString(std::string_view text);
// With single forward slashes, and none at either end.
std::string ValidatePathSeparators(std::string_view path);

// The first file or folder below the data root whose path ends in the pattern, or the empty text.
std::string FindPathByPattern(std::string_view pathPattern, PathPatternType pathPatternType);
bool IsDirectoryInDirectoriesPattern(const std::filesystem::path& directory,
                                     std::string_view directoriesPattern);
}  // namespace PathUtils

}  // namespace framework
