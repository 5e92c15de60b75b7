#pragma once

#include <boost/describe/enum.hpp>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/ordered_map.h"
#include "engine/core/task.h"
#include "game/content/content_errors.h"

// Content bundles from the content server, or from the cache that earlier runs left. A bundle is a set of
// named texts; it stays loaded for the rest of the run unless the whole cache is cleared.
namespace game::content {

// A loaded bundle: the texts of one bundle version, by their names inside it.
class ContentBundle {
public:
    ContentBundle(std::string name, std::string hash, engine::OrderedMap<std::string, std::string> texts)
        : name(std::move(name)), hash(std::move(hash)), texts(std::move(texts)) {}

    const std::string& Name() const { return name; }
    const std::string& Hash() const { return hash; }  // 32 lower-case hexadecimal digits.
    const std::string* FindText(std::string_view textName) const { return texts.Find(textName); }
    const engine::OrderedMap<std::string, std::string>& Texts() const { return texts; }

private:
    std::string name;
    std::string hash;
    engine::OrderedMap<std::string, std::string> texts;
};

enum class LoadSourceType { None, AlreadyLoaded, CdnDownload, CacheLoad };
BOOST_DESCRIBE_ENUM(LoadSourceType, None, AlreadyLoaded, CdnDownload, CacheLoad)

// Where the texts of one settings document came from.
struct RemoteLoadResult {
    std::shared_ptr<const ContentBundle> bundle;  // May be empty.
    std::string name;                             // Without the version.
    std::uint32_t version = 0;
    LoadSourceType source = LoadSourceType::None;

    std::string ToString() const;  // "common-7: [CacheLoad]".
};

// The texts that came with the game, taken where no bundle of the server could be had.
struct BuiltInLoadResult {
    std::string bundleName;  // The bundle that was not used.

    std::string ToString() const;  // "common-?: [Built-in]".
};

using LoadResult = std::variant<RemoteLoadResult, BuiltInLoadResult>;
std::string ToString(const LoadResult& result);

// Every failure is a RemoteLoadingException, but those of the stored records, which are
// ExternalSettingsException. Nothing is retried and nothing reaches a log that anyone reads.
class IRemoteLoadingService {
public:
    virtual ~IRemoteLoadingService() = default;

    virtual engine::Task<RemoteLoadResult> LoadBundleFromCdn(std::string bundleName) = 0;
    // With the versions and manifest that an earlier server load remembered.
    virtual engine::Task<RemoteLoadResult> LoadBundleFromCache(std::string bundleName) = 0;
    virtual engine::Task<std::string> LoadBundleContent(std::shared_ptr<const ContentBundle> bundle,
                                                        std::string contentName) = 0;
    // Unloads every bundle, then empties the cache folder.
    virtual void ClearBundleCache() = 0;
    // For a bundle that arrived whole and whose texts do not load: unloads it and deletes it from the cache
    // folder, so that no later load meets it again, as if its download had failed its checks.
    virtual void DropBundle(const ContentBundle& bundle) = 0;
    // Forgets the stored versions and manifests, but not the versions known in this run.
    virtual void ClearVersionsAndManifestsCache() = 0;
};

}  // namespace game::content
