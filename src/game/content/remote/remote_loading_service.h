#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "framework/startup/initializable_service.h"
#include "game/content/remote/remote_protocol.h"

namespace game::services {
class ICustomLogger;
}

namespace game::content {

class BundleCache;

// The one way to content bundles. Its start cannot fail and asks nothing of the network. The versions
// document is asked for until one request of the run succeeds, or a cache load has read the stored one.
class RemoteLoadingService final : public engine::Component,
                                   public IRemoteLoadingService,
                                   public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<IRemoteLoadingService> InitQueue{-300};

    static void Describe(engine::Schema<RemoteLoadingService>& schema);

    RemoteLoadingService();
    ~RemoteLoadingService() override;

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

    engine::Task<RemoteLoadResult> LoadBundleFromCdn(std::string bundleName) override;
    engine::Task<RemoteLoadResult> LoadBundleFromCache(std::string bundleName) override;
    engine::Task<std::string> LoadBundleContent(std::shared_ptr<const ContentBundle> bundle,
                                                std::string contentName) override;
    void ClearBundleCache() override;
    void DropBundle(const ContentBundle& bundle) override;
    void ClearVersionsAndManifestsCache() override;

private:
    // From the server when fromCdn is set, otherwise from the cache alone.
    engine::Task<RemoteLoadResult> Load(std::string bundleName, bool fromCdn);
    // Logs a failed load as a warning; the task still fails.
    engine::Task<RemoteLoadResult> WarnOnFailure(engine::Task<RemoteLoadResult> load);
    std::optional<RemoteLoadResult> FindAlreadyLoaded(const std::string& bundleName, std::uint32_t version,
                                                      const CustomBundleManifest& manifest) const;

    std::string remoteBaseUrl;  // The host settings' content server, when they name one.

    std::unique_ptr<services::ICustomLogger> logger;
    RemoteLoadingServicePrefs remoteLoadingServicePrefs;
    std::unique_ptr<BundleCache> bundleCache;
    std::unique_ptr<RemoteBundleLoader> bundleLoader;
    std::unique_ptr<RemoteManifestLoader> manifestLoader;
    std::unique_ptr<RemoteVersionsLoader> versionsLoader;
    std::optional<VersionsContainer> versions;  // Set once in a run, never reset.
};

}  // namespace game::content
