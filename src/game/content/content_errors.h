#pragma once

#include <stdexcept>
#include <string_view>

// The failures of the authored tables, the settings documents and the content bundles.
namespace game::content {

// clang-format off
struct StorageException : std::runtime_error { using runtime_error::runtime_error; };
struct ExternalSettingsException : std::runtime_error { using runtime_error::runtime_error; };
struct StoreSettingsException : std::runtime_error { using runtime_error::runtime_error; };
struct RemoteLoadingException : std::runtime_error { using runtime_error::runtime_error; };
// An authored table lacks a key. Their messages name the key, and the table where there is one.
struct ConfigNotFoundException : StorageException { ConfigNotFoundException(std::string_view configKey, std::string_view storageName); };
struct AssetReferenceNotFoundException : StorageException { explicit AssetReferenceNotFoundException(std::string_view key); };
struct SceneReferenceNotFoundException : StorageException { explicit SceneReferenceNotFoundException(std::string_view key); };
// clang-format on

}  // namespace game::content
