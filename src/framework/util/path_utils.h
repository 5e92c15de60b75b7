#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace framework {

// Text operations on the paths of the game's shipped files and of the player's data; none of them touches the
// disk except the search by pattern.
class PathUtils {
public:
    enum class PathPatternType { File = 1, Directory = 2 };

    // The folder of the files that ship with the game as they are: its content.
    static std::string GetDataRoot();
    static std::string GetStreamingAssetsFile(std::string_view fileName, std::string_view extension = {});
    static std::string GetStreamingAssetsCsv(std::string_view name) {
        return GetStreamingAssetsFile(name, "csv");
    }
    static std::string GetStreamingAssetsPng(std::string_view name) {
        return GetStreamingAssetsFile(name, "png");
    }
    static std::string GetStreamingAssetsCaf(std::string_view name) {
        return GetStreamingAssetsFile(name, "caf");
    }

    // A rooted component replaces the path.
    static std::string AppendPathComponent(std::string_view path, std::string_view component);
    static std::string AppendPathExtension(std::string_view path, std::string_view extension);
    // Unless the path has that prefix somewhere already.
    static std::string AppendWwwFilePrefix(std::string_view path);
    static std::string AppendWwwJarPrefix(std::string_view path);

    // Empty when there is no folder to be left.
    static std::string RemoveLastPathComponent(std::string_view path);
    // Unchanged when the last component has no extension.
    static std::string RemovePathExtension(std::string_view path);
    // Between double quotes. Nothing is escaped, so it is no protection against a hostile text.
    static std::string ShellString(std::string_view text);
    // With single forward slashes, and none at either end.
    static std::string ValidatePathSeparators(std::string_view path);

    // The first file or folder below the data root whose path ends in the pattern, or the empty text.
    static std::string FindPathByPattern(std::string_view pathPattern, PathPatternType pathPatternType);
    static bool IsDirectoryInDirectoriesPattern(const std::filesystem::path& directory,
                                                std::string_view directoriesPattern);
};

}  // namespace framework
