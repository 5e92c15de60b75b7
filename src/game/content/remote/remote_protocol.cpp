/*
 * Carries out the exchange with the content server in three steps: the versions document gives a
 * bundle's version, the version leads to its manifest, and the manifest's hash and CRC let the
 * bundle be fetched and checked. Each step has a loader that starts a coroutine, and the loaders
 * share one time budget through RequestLimits. The versions and manifests can also be written to
 * the player prefs, from where a later load without the server reads them back. Paths and parsing
 * are shared, so server and stored texts have the same form.
 */
#include "game/content/remote/remote_protocol.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/describe.h"
#include "engine/net/web_request.h"
#include "framework/custom_player_prefs.h"
#include "game/content/remote/bundle_cache.h"
#include "game/content/settings/settings_container.h"
#include "game/services/tasks.h"
#include "game/services/util/loggers.h"
#include "game/services/util/player_prefs_helper.h"
#include "platform/platform_info.h"

namespace game::content {
namespace {

// True for blank text and for a bare JSON null, which callers treat as no document rather than as
// a parsing error. For " null\n" start is 1 and end is 4, so the four characters compared are
// "null". The test minds the case, so "NULL" goes on to the parser.
bool YieldsNothing(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string_view::npos) {
        return true;
    }
    const std::size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(start, end - start + 1) == "null";
}

// Shaped like a real connection error, so Fetch's callers need no special case for a spent budget.
// The bundle loader borrows only its text.
engine::WebResponse UsedUpResponse() {
    return {.result = engine::WebResult::ConnectionError,
            .error = "The content server took all the time that the game gives it"};
}

// A request is looked at once a frame; connection and protocol errors are failures, whatever else happened
// is for the caller to judge.
engine::Task<engine::WebResponse> Fetch(std::string url, RequestLimits limits,
                                        engine::CancellationToken token) {
    // Tested before anything is sent, so once the budget is gone the remaining requests fail at
    // once instead of each waiting for its own timeout.
    if (limits.IsUsedUp()) {
        co_return UsedUpResponse();
    }
    engine::WebRequest request = engine::WebRequest::Get(std::move(url));
    request.SetTimeout(limits.NextTimeout());
    request.Send();
    // Marks the last look at the clock. With looks at 5.0, 5.5 and 6.0 seconds the loop spends 0.5
    // twice, so other requests that share the budget see it shrink while this one is still
    // waiting.
    double before = engine::Time().RealSeconds();
    while (!request.IsDone()) {
        co_await services::DelayFrames(1, token, false);
        limits.Spend(engine::Time().RealSeconds() - std::exchange(before, engine::Time().RealSeconds()));
        token.ThrowIfCancelled();
    }
    co_return request.Response();
}

// A DataProcessingError is not counted here; such a response goes on to the parser, which judges
// the body.
bool IsFailure(engine::WebResult result) {
    return result == engine::WebResult::ConnectionError || result == engine::WebResult::ProtocolError;
}

// A status of 404 with the error "Not Found" gives "HTTP 404: Not Found". Without a status, as
// when no connection was made, the error stands alone.
std::string ErrorText(const engine::WebResponse& response) {
    return response.status != 0 ? fmt::format("HTTP {}: {}", response.status, response.error)
                                : response.error;
}

}  // namespace

// With a timeout of 10 seconds and 4 left in the budget, the request gets 4. Without a budget the
// timeout alone counts.
double RequestLimits::NextTimeout() const {
    return secondsLeft ? std::min(timeoutSeconds, *secondsLeft) : timeoutSeconds;
}

// Const because only the number behind the pointer changes. Copies of the limits point to the same
// number, so what one loader spends is gone for the others; two requests that wait side by side
// for one second take two from it.
void RequestLimits::Spend(double seconds) const {
    if (secondsLeft) {
        *secondsLeft -= seconds;
    }
}

std::string RemoteLoadingPath::GetAppVersion() {
    return std::string(platform::PlatformInfo::ApplicationVersion());
}

// The only address without the app version, because the document itself lists the bundles of each
// app version.
std::string RemoteLoadingPath::GetUrlForVersions(std::string_view baseUrl) {
    return fmt::format("{}/{}/{}/versions.json", baseUrl, GetBuildType(), GetPlatform());
}

std::string RemoteLoadingPath::GetVersionedBundleName(std::string_view bundleName, std::uint32_t version) {
    return fmt::format("{}-{}", bundleName, version);
}

std::string RemoteLoadingPath::GetManifestName(std::string_view bundleName) {
    return std::string(bundleName) + "_custom_manifest.json";
}

// The version goes in before the suffix: "common" with version 7 becomes "common-7" and then
// "common-7_custom_manifest.json".
std::string RemoteLoadingPath::GetVersionedManifestName(std::string_view bundleName, std::uint32_t version) {
    return GetManifestName(GetVersionedBundleName(bundleName, version));
}

// This address is also the key of the bundle cache, which hashes it into a folder name. A change
// to its pattern, the base address or the app version means that bundles cached earlier are no
// longer found.
std::string RemoteLoadingPath::GetUrlForBundle(std::string_view baseUrl, std::string_view bundleName,
                                               std::uint32_t version) {
    return fmt::format("{}/{}/{}/{}/{}", baseUrl, GetBuildType(), GetPlatform(), GetAppVersion(),
                       GetVersionedBundleName(bundleName, version));
}

std::string RemoteLoadingPath::GetUrlForManifest(std::string_view baseUrl, std::string_view bundleName,
                                                 std::uint32_t version) {
    return fmt::format("{}/{}/{}/{}/{}", baseUrl, GetBuildType(), GetPlatform(), GetAppVersion(),
                       GetVersionedManifestName(bundleName, version));
}

// The same description serves the server's document and the copy in the prefs, so renaming the
// field would make both unreadable.
void VersionsContainer::Describe(engine::Schema<VersionsContainer>& schema) {
    schema.Field("versions", &VersionsContainer::versionsJson);
}

// Looks up the app version first and the bundle in it second: {"1.2": {"common": 7}} gives 7 for
// "1.2" and "common". Both must match exactly; no nearby app version is tried. A container without
// data, which the service passes when no document was had, fails at the first check.
std::uint32_t VersionsContainer::GetBundleVersion(std::string_view appVersion,
                                                  std::string_view bundleName) const {
    const auto fail = [&](std::string_view why) {
        return RemoteLoadingException(
            fmt::format("Couldn't get version for {}/{}: {}", appVersion, bundleName, why));
    };
    if (!versionsJson) {
        throw fail("VersionsJson is null");
    }
    const auto* bundles = versionsJson->Find(appVersion);
    if (!bundles) {
        throw fail("no matching app version");
    }
    const std::uint32_t* version = bundles->Find(bundleName);
    if (!version) {
        throw fail("no matching bundle name");
    }
    return *version;
}

void CustomBundleManifest::Describe(engine::Schema<CustomBundleManifest>& schema) {
    schema.Field("crc", &CustomBundleManifest::crcJson).Field("hash", &CustomBundleManifest::hashJson);
}

// A missing value is reported when it is read, as a RemoteLoadingException, so the loaders'
// callers meet one kind of error for a bad manifest.
std::uint32_t CustomBundleManifest::Crc() const {
    return RequiredMember<RemoteLoadingException>(crcJson, "Crc", "CustomBundleManifest");
}

const std::string& CustomBundleManifest::Hash() const {
    // An empty hash could never name a bundle, and would pass the already-loaded check when none is loaded.
    if (hashJson && hashJson->empty()) {
        throw RemoteLoadingException(MemberNotSetMessage("Hash", "CustomBundleManifest"));
    }
    return RequiredMember<RemoteLoadingException>(hashJson, "Hash", "CustomBundleManifest");
}

// Has three outcomes: a document, nothing for blank or null text, and a JsonError for malformed
// text. Callers turn the JsonError into their own exception, depending on whether the text came
// from the server or from the prefs.
std::optional<VersionsContainer> ParseVersions(std::string_view text) {
    if (YieldsNothing(text)) {
        return std::nullopt;
    }
    return engine::FromJsonText<VersionsContainer>(text, "versions");
}

std::optional<CustomBundleManifest> ParseManifest(std::string_view text) {
    if (YieldsNothing(text)) {
        return std::nullopt;
    }
    return engine::FromJsonText<CustomBundleManifest>(text, "manifest");
}

// Writing, reading and clearing all take their key from here, so that they reach the same entry.
std::string RemoteLoadingServicePrefs::VersionsPrefsKey() {
    return services::PlayerPrefsHelper::GetFinalKey(VersionsKeyRoot);
}

std::string RemoteLoadingServicePrefs::ManifestsPrefsKey() {
    return services::PlayerPrefsHelper::GetFinalKey(ManifestsKeyRoot);
}

void RemoteLoadingServicePrefs::WriteVersions(const VersionsContainer& versions) {
    framework::CustomPlayerPrefs::SetString(VersionsPrefsKey(), engine::ToJsonText(versions), false);
}

// Blank or null text is an error here, unlike in a download, because a load from the cache has no
// other source to turn to. Failures are ExternalSettingsException, which marks them as faults of
// the stored record.
VersionsContainer RemoteLoadingServicePrefs::ReadVersions(const services::ICustomLogger& logger) const {
    logger.Log("Started loading versions from prefs");
    std::optional<VersionsContainer> versions;
    try {
        versions = ParseVersions(framework::CustomPlayerPrefs::GetString(VersionsPrefsKey()));
    } catch (const engine::JsonError& error) {
        throw ExternalSettingsException(fmt::format("Versions in prefs parsing error : {}", error.what()));
    }
    if (!versions) {
        throw ExternalSettingsException("Versions in prefs is null");
    }
    logger.Log("Versions loaded");
    return *versions;
}

using ManifestsJsonData = engine::OrderedMap<std::string, std::string>;

// One prefs entry holds the manifests of all bundles, so it is read, changed and written back
// whole; writing only the new manifest would lose the others. There is no suspension in between,
// so another coroutine on the same thread cannot slip in its own change.
void RemoteLoadingServicePrefs::WriteManifest(std::string_view bundleName,
                                              const CustomBundleManifest& manifest) {
    ManifestsJsonData manifests =
        framework::CustomPlayerPrefs::GetObjectValue(ManifestsPrefsKey(), ManifestsJsonData());
    manifests[std::string(bundleName)] = engine::ToJsonText(manifest);
    framework::CustomPlayerPrefs::SetObjectValue(ManifestsPrefsKey(), manifests, false);
}

// Each manifest is stored as a text of its own inside the map. Only the text of the wanted bundle
// is parsed, so a malformed manifest of one bundle does not stop another from loading.
CustomBundleManifest RemoteLoadingServicePrefs::ReadManifest(std::string_view bundleName,
                                                             const services::ICustomLogger& logger) const {
    const ManifestsJsonData manifests =
        framework::CustomPlayerPrefs::GetObjectValue(ManifestsPrefsKey(), ManifestsJsonData());
    logger.Log(fmt::format("Started loading manifest for bundle {} from prefs", bundleName));
    const std::string* text = manifests.Find(bundleName);
    if (!text) {
        throw ExternalSettingsException(
            fmt::format("Manifest for bundle {} is missing in prefs", bundleName));
    }
    std::optional<CustomBundleManifest> manifest;
    try {
        manifest = ParseManifest(*text);
    } catch (const engine::JsonError& error) {
        throw ExternalSettingsException(
            fmt::format("Manifest in prefs for bundle {} parsing error : {}", bundleName, error.what()));
    }
    if (!manifest) {
        throw ExternalSettingsException(fmt::format("Manifest in prefs for bundle {} is null", bundleName));
    }
    logger.Log(fmt::format("Manifest for bundle {} loaded", bundleName));
    return *manifest;
}

void RemoteLoadingServicePrefs::Clear() {
    framework::CustomPlayerPrefs::DeleteKey(VersionsPrefsKey());
    framework::CustomPlayerPrefs::DeleteKey(ManifestsPrefsKey());
}

RemoteVersionsLoader::RemoteVersionsLoader(std::string baseUrl, const services::ICustomLogger& logger,
                                           RequestLimits limits)
    : baseUrl(std::move(baseUrl)), logger(logger), limits(limits) {}

// Without a base address the url stays empty instead of becoming a path that starts with a slash.
// The task keeps a bare pointer to the logger, so the logger must outlive it.
engine::Task<std::optional<VersionsContainer>> RemoteVersionsLoader::LoadVersions(
    engine::CancellationToken token) {
    return Run(baseUrl.empty() ? std::string() : RemoteLoadingPath::GetUrlForVersions(baseUrl), &logger,
               limits, token);
}

// The parameters are values or pointers, because a coroutine may resume after the caller's
// temporaries are gone; a reference to the url would then dangle.
engine::Task<std::optional<VersionsContainer>> RemoteVersionsLoader::Run(
    std::string url, const services::ICustomLogger* logger, RequestLimits limits,
    engine::CancellationToken token) {
    logger->Log("Started loading versions json. url: " + url);
    const engine::WebResponse response = co_await Fetch(url, limits, token);
    if (IsFailure(response.result)) {
        throw RemoteLoadingException("Versions loading error: " + ErrorText(response));
    }
    logger->Log("Versions loaded, trying to parse. result: " + response.body);
    try {
        // Parsing happens inside the try, before the result is handed over, so a JsonError is
        // caught here. An empty result is passed on for the caller to judge.
        co_return ParseVersions(response.body);
    } catch (const engine::JsonError& error) {
        throw RemoteLoadingException(fmt::format("Versions parsing error : {}", error.what()));
    }
}

RemoteManifestLoader::RemoteManifestLoader(std::string baseUrl, const services::ICustomLogger& logger,
                                           RequestLimits limits)
    : baseUrl(std::move(baseUrl)), logger(logger), limits(limits) {}

engine::Task<std::optional<CustomBundleManifest>> RemoteManifestLoader::LoadManifest(
    std::string bundleName, std::uint32_t version, engine::CancellationToken token) {
    // Built in a statement of its own because the next one moves bundleName away. Inside the call,
    // the order of the two arguments would not be fixed, and the address could be made from an
    // emptied name.
    std::string url =
        baseUrl.empty() ? std::string() : RemoteLoadingPath::GetUrlForManifest(baseUrl, bundleName, version);
    return Run(std::move(url), std::move(bundleName), version, &logger, limits, token);
}

engine::Task<std::optional<CustomBundleManifest>> RemoteManifestLoader::Run(
    std::string url, std::string bundleName, std::uint32_t version, const services::ICustomLogger* logger,
    RequestLimits limits, engine::CancellationToken token) {
    logger->Log(fmt::format("Started loading manifest for {}. url: {}", bundleName, url));
    const engine::WebResponse response = co_await Fetch(url, limits, token);
    if (IsFailure(response.result)) {
        throw RemoteLoadingException(
            fmt::format("Manifest for {}-{} loading error: {}", bundleName, version, ErrorText(response)));
    }
    logger->Log(fmt::format("Manifest for {}-{} loaded, trying to parse. result: {}", bundleName, version,
                            response.body));
    try {
        co_return ParseManifest(response.body);
    } catch (const engine::JsonError& error) {
        throw RemoteLoadingException(
            fmt::format("Manifest for {}-{} parsing error : {}", bundleName, version, error.what()));
    }
}

// Logger and cache are kept by reference, so both must outlive the loader and its running tasks.
RemoteBundleLoader::RemoteBundleLoader(std::string baseUrl, const services::ICustomLogger& logger,
                                       RequestLimits limits, BundleCache& cache)
    : baseUrl(std::move(baseUrl)), logger(logger), limits(limits), cache(cache) {}

// The task works through a pointer to this loader, so the loader must not be destroyed while a
// load is running.
engine::Task<RemoteLoadResult> RemoteBundleLoader::Load(std::string bundleName, std::uint32_t version,
                                                        CustomBundleManifest manifest, bool useRemoteCdn,
                                                        engine::CancellationToken token) {
    return Run(this, std::move(bundleName), version, std::move(manifest), useRemoteCdn, token);
}

engine::Task<RemoteLoadResult> RemoteBundleLoader::Run(RemoteBundleLoader* loader, std::string bundleName,
                                                       std::uint32_t version, CustomBundleManifest manifest,
                                                       bool useRemoteCdn, engine::CancellationToken token) {
    // Both values are read before the cache or the network is touched, so an incomplete manifest
    // fails without side effects.
    const std::uint32_t crc = manifest.Crc();
    const std::optional<std::string> hash = BundleCache::ParseHash(manifest.Hash());
    if (!hash) {
        throw RemoteLoadingException(
            fmt::format("Couldn't load {}-{}. Error: the manifest's hash is not 32 hexadecimal digits",
                        bundleName, version));
    }
    const std::string url = RemoteLoadingPath::GetUrlForBundle(loader->baseUrl, bundleName, version);
    // Asked before the request is made: a finished download puts its file in the cache too, so
    // asking afterwards would report a download as a cache load.
    const bool isCached = loader->cache.IsCached(url, *hash);
    loader->logger.Log(fmt::format(
        "Started loading bundle {} (useCdn={}). url: {}, version: {}, crc: {}, hash: {}, isCached:{}",
        bundleName, useRemoteCdn, url, version, crc, *hash, isCached));
    if (!useRemoteCdn && !isCached) {
        throw RemoteLoadingException(fmt::format("Asset bundle {}-{} is not cached", bundleName, version));
    }
    // A spent budget stops only bundles that need the network; a cached one is still served.
    if (!isCached && loader->limits.IsUsedUp()) {
        throw RemoteLoadingException(
            fmt::format("Couldn't load {}-{}. Error: {}", bundleName, version, UsedUpResponse().error));
    }
    // The coroutine owns the request, so leaving by an exception, as on cancellation, destroys it
    // and aborts the download. A good cached file is loaded within this call, and the loop below
    // then ends at its first test.
    std::unique_ptr<BundleRequest> request =
        loader->cache.Request(url, bundleName, *hash, crc, loader->limits.NextTimeout());
    double before = engine::Time().RealSeconds();
    while (!request->Update()) {
        co_await services::DelayFrames(1, token, false);
        loader->limits.Spend(engine::Time().RealSeconds() -
                             std::exchange(before, engine::Time().RealSeconds()));
        token.ThrowIfCancelled();
    }
    // A download that broke off, failed its checks or held no bundle fails here too, so that the loaders
    // fall back rather than take a load without texts.
    if (request->Result() != engine::WebResult::Success || !request->Bundle()) {
        throw RemoteLoadingException(
            fmt::format("Couldn't load {}-{}. Error: {}", bundleName, version, request->Error()));
    }
    loader->logger.Log(fmt::format("Bundle loaded. Result: {}", request->Bundle()->Name()));
    // The result shares the bundle with the cache's loaded list, so its texts stay valid even
    // after the cache unloads it. The name is given without the version, which has its own field.
    co_return RemoteLoadResult{request->Bundle(), bundleName, version,
                               isCached ? LoadSourceType::CacheLoad : LoadSourceType::CdnDownload};
}

}  // namespace game::content
