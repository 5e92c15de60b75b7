#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ordered_map.h"
#include "engine/core/schema_fwd.h"
#include "engine/core/task.h"
#include "engine/storage/preference_key.h"
#include "game/content/remote/remote_loading.h"

namespace game::services {
class ICustomLogger;
}

// What crosses the wire from the content server, and what is kept of it between runs. The server is any
// static web server holding:
//
//     BASE/release/android/versions.json                          {"versions": {app version: {bundle: n}}}
//     BASE/release/android/APP VERSION/BUNDLE-N                   the bundle file (bundle_cache.h)
//     BASE/release/android/APP VERSION/BUNDLE-N_custom_manifest.json   {"crc": n, "hash": "32 hex digits"}
namespace game::content {

class BundleCache;

// The folder names and addresses of the server's layout above. The game always asks for the release files
// of the one platform that the server keeps.
namespace RemoteLoadingPath {
inline constexpr auto Android = "android";
inline constexpr auto Ios = "ios";
inline constexpr auto Development = "dev";
inline constexpr auto Release = "release";

inline std::string GetBuildType() {
    return Release;
}
inline std::string GetPlatform() {
    return Android;
}
std::string GetAppVersion();

// The base address is used as it stands: one that ends in "/" gives a double separator.
std::string GetUrlForVersions(std::string_view baseUrl);
std::string GetVersionedBundleName(std::string_view bundleName, std::uint32_t version);
std::string GetManifestName(std::string_view bundleName);
std::string GetVersionedManifestName(std::string_view bundleName, std::uint32_t version);
std::string GetUrlForBundle(std::string_view baseUrl, std::string_view bundleName, std::uint32_t version);
std::string GetUrlForManifest(std::string_view baseUrl, std::string_view bundleName, std::uint32_t version);
}  // namespace RemoteLoadingPath

// Which version of each bundle each application version uses.
struct VersionsContainer {
    static void Describe(engine::Schema<VersionsContainer>& schema);

    std::optional<engine::OrderedMap<std::string, engine::OrderedMap<std::string, std::uint32_t>>>
        versionsJson;

    // Keys match exactly.
    std::uint32_t GetBundleVersion(std::string_view appVersion, std::string_view bundleName) const;
};

// What the server says a bundle file must be: its CRC-32 and the MD5 of its bytes.
class CustomBundleManifest {
public:
    static void Describe(engine::Schema<CustomBundleManifest>& schema);

    CustomBundleManifest() = default;
    CustomBundleManifest(std::optional<std::uint32_t> crc, std::optional<std::string> hash)
        : crcJson(crc), hashJson(std::move(hash)) {}

    std::uint32_t Crc() const;
    const std::string& Hash() const;

private:
    std::optional<std::uint32_t> crcJson = 0;  // A document without "crc" means 0.
    std::optional<std::string> hashJson;
};

// Reads a versions document or a manifest; nothing for an empty text or null. Throws engine::JsonError.
std::optional<VersionsContainer> ParseVersions(std::string_view text);
std::optional<CustomBundleManifest> ParseManifest(std::string_view text);

// The versions and manifests of the last server loads, so that a later run can find its cached bundles.
// Writes reach the disk with the store's next commit.
class RemoteLoadingServicePrefs {
public:
    static constexpr engine::PreferenceKey VersionsKeyRoot = engine::StoredText("remote_loading_versions");
    static constexpr engine::PreferenceKey ManifestsKeyRoot = engine::StoredText("remote_loading_manifests");

    static std::string VersionsPrefsKey();
    static std::string ManifestsPrefsKey();

    void WriteVersions(const VersionsContainer& versions);
    VersionsContainer ReadVersions(const services::ICustomLogger& logger) const;
    void WriteManifest(std::string_view bundleName, const CustomBundleManifest& manifest);
    CustomBundleManifest ReadManifest(std::string_view bundleName,
                                      const services::ICustomLogger& logger) const;
    void Clear();
};

// How long requests may take, in real seconds, before they count as a connection error: each one, and all of
// a service's together, so that a server that answers each just in time cannot hold the start up for long.
struct RequestLimits {
    double timeoutSeconds = 10;
    // What is left of the total, shared by every copy; none means no total. Once it is used up, a request
    // fails at once, unsent.
    std::shared_ptr<double> secondsLeft;

    // The time-out of the next request: the smaller of the two.
    double NextTimeout() const;
    bool IsUsedUp() const { return secondsLeft && *secondsLeft <= 0; }
    void Spend(double seconds) const;
};

// The three downloaders. Each waits for its request a frame at a time, sets no time-out of its own beyond
// the request's and retries nothing. They must not outlive the logger or the cache that they are given.
// None is an engine::Owner, which alone may have member coroutines, so each downloads in a static Run that
// the engine owns.
class RemoteVersionsLoader final {
public:
    RemoteVersionsLoader(std::string baseUrl, const services::ICustomLogger& logger, RequestLimits limits);
    engine::Task<std::optional<VersionsContainer>> LoadVersions(engine::CancellationToken token);

private:
    static engine::Task<std::optional<VersionsContainer>> Run(std::string url,
                                                              const services::ICustomLogger* logger,
                                                              RequestLimits limits,
                                                              engine::CancellationToken token);

    std::string baseUrl;
    const services::ICustomLogger& logger;
    RequestLimits limits;
};

// Fetches a bundle's manifest: nothing for an empty document, RemoteLoadingException when the request or the
// reading fails.
class RemoteManifestLoader final {
public:
    RemoteManifestLoader(std::string baseUrl, const services::ICustomLogger& logger, RequestLimits limits);
    engine::Task<std::optional<CustomBundleManifest>> LoadManifest(std::string bundleName,
                                                                   std::uint32_t version,
                                                                   engine::CancellationToken token);

private:
    static engine::Task<std::optional<CustomBundleManifest>> Run(std::string url, std::string bundleName,
                                                                 std::uint32_t version,
                                                                 const services::ICustomLogger* logger,
                                                                 RequestLimits limits,
                                                                 engine::CancellationToken token);

    std::string baseUrl;
    const services::ICustomLogger& logger;
    RequestLimits limits;
};

// Takes a bundle from the cache or downloads it, checked against its manifest; without the server's CDN only
// a cached one will do. A bundle that cannot be had is a RemoteLoadingException.
class RemoteBundleLoader final {
public:
    RemoteBundleLoader(std::string baseUrl, const services::ICustomLogger& logger, RequestLimits limits,
                       BundleCache& cache);
    engine::Task<RemoteLoadResult> Load(std::string bundleName, std::uint32_t version,
                                        CustomBundleManifest manifest, bool useRemoteCdn,
                                        engine::CancellationToken token);

private:
    static engine::Task<RemoteLoadResult> Run(RemoteBundleLoader* loader, std::string bundleName,
                                              std::uint32_t version, CustomBundleManifest manifest,
                                              bool useRemoteCdn, engine::CancellationToken token);

    std::string baseUrl;
    const services::ICustomLogger& logger;
    RequestLimits limits;
    BundleCache& cache;
};

}  // namespace game::content
