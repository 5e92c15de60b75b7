/*
 * Builds the messages of the missing-key exceptions in their constructors, so that a handler for
 * StorageException can read the key from what().
 */
#include "game/content/content_errors.h"

#include <string>

namespace game::content {

// For key a and storage b the message reads: Config 'a' from storage 'b' not found!
ConfigNotFoundException::ConfigNotFoundException(std::string_view configKey, std::string_view storageName)
    : StorageException("Config '" + std::string(configKey) + "' from storage '" + std::string(storageName) +
                       "' not found!") {}

AssetReferenceNotFoundException::AssetReferenceNotFoundException(std::string_view key)
    : StorageException("Asset reference for key \"" + std::string(key) + "\" not found.") {}

SceneReferenceNotFoundException::SceneReferenceNotFoundException(std::string_view key)
    : StorageException("Scene reference for key \"" + std::string(key) + "\" not found.") {}

}  // namespace game::content
