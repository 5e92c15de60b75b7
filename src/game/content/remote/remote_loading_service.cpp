#include "game/content/remote/remote_loading_service.h"

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/scene/schema.h"
#include "game/content/remote/bundle_cache.h"
#include "game/content/settings/settings_container.h"
#include "game/services/tasks.h"
#include "game/services/util/loggers.h"
#include "platform/host_settings.h"

namespace game::content {
namespace {

// A document asks for the versions, its manifest and its bundle.
constexpr double RequestsPerDocument = 3;

void CheckName(const std::string& bundleName) {
    if (bundleName.empty()) {
        throw RemoteLoadingException("Can't load " + bundleName + ": invalid bundle name passed");
    }
}

}  // namespace

void RemoteLoadingService::Describe(engine::Schema<RemoteLoadingService>& schema) {
    schema.Base<engine::Component>().Field("remoteBaseUrl", &RemoteLoadingService::remoteBaseUrl);
}

RemoteLoadingService::RemoteLoadingService() = default;
RemoteLoadingService::~RemoteLoadingService() = default;

void RemoteLoadingService::InitializeService(framework::IServiceContainer&, OnComplete onComplete, OnError) {
    const platform::HostSettings& host = platform::HostSettings::Get();
    if (!host.contentServerAddress.empty()) {
        remoteBaseUrl = host.contentServerAddress;
    }
    // All the requests of a run together may wait as long as the three that a document takes at most.
    const RequestLimits limits{host.contentServerTimeout,
                               std::make_shared<double>(RequestsPerDocument * host.contentServerTimeout)};
    logger = std::make_unique<services::NullLogger>();
    bundleCache = std::make_unique<BundleCache>(engine::Engine::Current().Options().dataFolder / "bundles");
    bundleLoader = std::make_unique<RemoteBundleLoader>(remoteBaseUrl, *logger, limits, *bundleCache);
    manifestLoader = std::make_unique<RemoteManifestLoader>(remoteBaseUrl, *logger, limits);
    versionsLoader = std::make_unique<RemoteVersionsLoader>(remoteBaseUrl, *logger, limits);
    if (onComplete) {
        onComplete();
    }
}

engine::Task<RemoteLoadResult> RemoteLoadingService::LoadBundleFromCdn(std::string bundleName) {
    return WarnOnFailure(Load(std::move(bundleName), true));
}

engine::Task<RemoteLoadResult> RemoteLoadingService::LoadBundleFromCache(std::string bundleName) {
    return WarnOnFailure(Load(std::move(bundleName), false));
}

engine::Task<RemoteLoadResult> RemoteLoadingService::WarnOnFailure(engine::Task<RemoteLoadResult> load) {
    return services::WithExceptionHandler(std::move(load),
                                          [this](std::exception_ptr error, engine::Task<RemoteLoadResult>) {
                                              logger->LogWarning(engine::MessageOf(error));
                                          });
}

// A bundle of that name that is still loaded counts only when its hash is the manifest's; an empty or
// missing hash never matches, so a manifest without one cannot pass for a loaded bundle.
std::optional<RemoteLoadResult> RemoteLoadingService::FindAlreadyLoaded(
    const std::string& bundleName, std::uint32_t version, const CustomBundleManifest& manifest) const {
    const std::shared_ptr<const ContentBundle> loaded = bundleCache->FindLoaded(bundleName);
    if (!loaded) {
        return std::nullopt;
    }
    const std::optional<std::string> hash = BundleCache::ParseHash(manifest.Hash());
    if (!hash || *hash != loaded->Hash()) {
        return std::nullopt;
    }
    logger->Log(fmt::format("{} with hash {} is already loaded", bundleName, loaded->Hash()));
    return RemoteLoadResult{loaded, bundleName, version, LoadSourceType::AlreadyLoaded};
}

// From the server, the versions document is downloaded until one download of the run yields it, and the
// manifest every time; from the cache, both are what the last server load stored.
engine::Task<RemoteLoadResult> RemoteLoadingService::Load(std::string bundleName, bool fromCdn) {
    CheckName(bundleName);
    services::OptionalCancellation cancellation{std::in_place};
    const engine::CancellationToken token = cancellation->Token();
    if (!versions) {
        if (fromCdn) {
            // A download that yields no document is not kept, and the look-up below then fails.
            if (std::optional<VersionsContainer> downloaded = co_await versionsLoader->LoadVersions(token)) {
                versions = std::move(downloaded);
                remoteLoadingServicePrefs.WriteVersions(*versions);
            }
        } else {
            versions = remoteLoadingServicePrefs.ReadVersions(*logger);
        }
    }
    const std::uint32_t version = (versions ? *versions : VersionsContainer())
                                      .GetBundleVersion(RemoteLoadingPath::GetAppVersion(), bundleName);
    std::optional<CustomBundleManifest> manifest;
    if (fromCdn) {
        manifest = co_await manifestLoader->LoadManifest(bundleName, version, token);
        if (!manifest) {
            throw RemoteLoadingException(MemberNotSetMessage("Hash", "CustomBundleManifest"));
        }
        // Kept before the bundle is asked for, so a failed download leaves the new manifest behind.
        remoteLoadingServicePrefs.WriteManifest(bundleName, *manifest);
    } else {
        manifest = remoteLoadingServicePrefs.ReadManifest(bundleName, *logger);
    }
    if (std::optional<RemoteLoadResult> loaded = FindAlreadyLoaded(bundleName, version, *manifest)) {
        services::SafeCancelAndDispose(cancellation);
        co_return *loaded;
    }
    RemoteLoadResult result = co_await bundleLoader->Load(bundleName, version, *manifest, fromCdn, token);
    services::SafeCancelAndDispose(cancellation);
    co_return result;
}

engine::Task<std::string> RemoteLoadingService::LoadBundleContent(std::shared_ptr<const ContentBundle> bundle,
                                                                  std::string contentName) {
    if (!bundle) {
        throw RemoteLoadingException("Can't load content from null asset bundle");
    }
    const std::string* text = bundle->FindText(contentName);
    if (!text) {
        throw RemoteLoadingException("Content " + bundle->Name() + "/" + contentName + " is null");
    }
    co_return *text;
}

void RemoteLoadingService::ClearBundleCache() {
    bundleCache->UnloadAll();
    bundleCache->Clear();
}

void RemoteLoadingService::DropBundle(const ContentBundle& bundle) {
    logger->LogWarning(
        fmt::format("Bundle {} with hash {} is dropped from the cache", bundle.Name(), bundle.Hash()));
    bundleCache->Drop(bundle);
}

void RemoteLoadingService::ClearVersionsAndManifestsCache() {
    remoteLoadingServicePrefs.Clear();
}

}  // namespace game::content
