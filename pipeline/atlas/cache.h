#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace atlas {

std::string ReadFile(const std::filesystem::path& file);
std::string HashOf(std::string_view bytes);

// The file or folder `name` in the user's cache folder, which all checkouts share. If it is missing,
// `make` is given a path to create it at, and others who want it meanwhile wait. A name must
// therefore hold a hash of all that the entry depends on.
std::filesystem::path Cached(const std::string& name,
                             const std::function<void(const std::filesystem::path&)>& make);

// Forgets the entries that no build has asked for in a month.
void PruneCache();

}  // namespace atlas
