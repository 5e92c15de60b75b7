#include "dormant/framework/assets/asset_link.h"

#include "engine/assets/content.h"
#include "framework/assets/guid_mapper.h"
#include "framework/custom_debug.h"
#include "framework/util/path_utils.h"

namespace framework {

struct AssetLinkPaths::Resolved {
    std::string fullPath;
    std::string name;
    std::string resourcePath;
    std::string streamingAssetPath;
    std::string cachedWWWStreamingAssetPath;
};

namespace {

// The part of the path after the first appearance of the folder, or nothing without one.
std::optional<std::string_view> After(std::string_view path, std::string_view folder) {
    const std::size_t at = path.find(folder);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    return path.substr(at + folder.size());
}

}  // namespace

const AssetLinkPaths::Resolved& AssetLinkPaths::Resolve() const {
    if (!resolved) {
        auto paths = std::make_shared<Resolved>();
        paths->fullPath = GUIDMapper::GUIDToAssetPath(assetGUID);
        const std::string withoutExtension = PathUtils::RemovePathExtension(paths->fullPath);
        const std::size_t slash = withoutExtension.rfind('/');
        paths->name = slash == std::string::npos ? withoutExtension : withoutExtension.substr(slash + 1);
        if (const auto resource = After(paths->fullPath, RESOURCE_FOLDER)) {
            paths->resourcePath = PathUtils::RemovePathExtension(*resource);
        }
        // The content folder is where the files that ship as they are live, so it serves as the streaming
        // assets' folder.
        if (const auto streamed = After(paths->fullPath, STREAMING_ASSETS_FOLDER)) {
            paths->streamingAssetPath = PathUtils::AppendPathComponent(PathUtils::GetDataRoot(), *streamed);
            paths->cachedWWWStreamingAssetPath =
                PathUtils::AppendWwwJarPrefix(PathUtils::AppendWwwFilePrefix(paths->streamingAssetPath));
        }
        resolved = std::move(paths);
    }
    return *resolved;
}

const std::string& AssetLinkPaths::FullPath() const {
    return Resolve().fullPath;
}

const std::string& AssetLinkPaths::Name() const {
    return Resolve().name;
}

const std::string& AssetLinkPaths::ResourcePath() const {
    return Resolve().resourcePath;
}

const std::string& AssetLinkPaths::StreamingAssetPath() const {
    return Resolve().streamingAssetPath;
}

const std::string& AssetLinkPaths::CachedWWWStreamingAssetPath() const {
    return Resolve().cachedWWWStreamingAssetPath;
}

std::shared_ptr<const StreamingAssetRequest> AssetLinkPaths::ReadStreamingAsset() const {
    // The engine's web requests speak only HTTP and HTTPS, so the file behind the "file://" address is read
    // straight from the content folder; the address stays what the request is known by.
    std::optional<std::string> bytes = engine::ReadFile(StreamingAssetPath());
    if (!bytes) {
        CustomDebug::LogErrorFormat("AssetLink Error WWW :: {0}", "cannot read " + StreamingAssetPath());
        return nullptr;
    }
    return std::make_shared<const StreamingAssetRequest>(CachedWWWStreamingAssetPath(), std::move(*bytes));
}

void AssetLinkPaths::LogLoadError(const std::exception& error) const {
    CustomDebug::LogErrorFormat("AssetLink can't load {0} : {1}", ResourcePath(), error.what());
}

}  // namespace framework
