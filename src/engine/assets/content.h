#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"

// The files under content/, by paths such as "weapons/shell.json". A path that would leave the folder names
// nothing.
namespace engine {

// Something that content names does not exist, or is not what it is used as.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::optional<std::filesystem::path> FindContentFile(std::string_view file);
std::string ReadContentFile(std::string_view file);
// The sorted, extension-less paths of the files with that extension (".json") anywhere under a folder.
std::vector<std::string> ListContent(std::string_view folder, std::string_view extension);

// The document `path`.json, parsed once and kept as long as the engine.
const Json& ContentJson(std::string_view path);
bool HasContentJson(std::string_view path);
// Whether anything has asked for the document in this run; the content check looks for strays.
bool WasContentRead(std::string_view path);

// A file that the pipeline made.
std::filesystem::path BakedPath(std::string_view file);
// Any regular file, whole; nothing if it cannot be read or is something else, such as a folder or a pipe.
std::optional<std::string> ReadFile(const std::filesystem::path& file);
// Adds the text at the end of a regular file, made if it is missing. False when that cannot be done, or when
// something else, such as a folder or a pipe, stands in the file's place: that is left alone.
bool AppendFile(const std::filesystem::path& file, std::string_view text);

}  // namespace engine
