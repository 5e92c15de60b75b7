#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/json.h"
#include "engine/core/owner.h"
#include "engine/core/task.h"
#include "engine/storage/preference_key.h"
#include "framework/contracts/ab_tests.h"
#include "framework/contracts/analytics.h"

namespace sdk::ab_tests {

inline constexpr engine::PreferenceKey AbTestManifestStorageKey =
    engine::StoredText("ab_test_manifest_storage");

enum class AbTestManifestErrorStatus { None, NoInternet, TimedOut, Corrupted };
const char* Description(AbTestManifestErrorStatus status);

// A group drawn for the player: its name and its data object. No group for a player who does not take
// part, or whom the shares leave out.
std::pair<std::string, std::shared_ptr<const engine::Json>> GetRandomTestData(
    const framework::AbTestDataModel& test);

// The server's manifest as JSON, and back; the stored form is the wire form. Throws engine::JsonError for
// values of another kind.
framework::AbTestManifestModel ReadManifestModel(const engine::Json& manifest);
engine::Json ManifestModelJson(const framework::AbTestManifestModel& model);

// The player's own manifest: the group drawn once, and the remote configuration last merged.
struct AbTestManifest {
    static constexpr auto FormatVersion = "2.0";
    static constexpr auto DefaultGroupName = "hardcoded";

    std::string eTag;
    std::optional<std::string> remoteConfigVersion;
    std::shared_ptr<const engine::Json> remoteConfigData;
    std::string abTestGroupName = DefaultGroupName;
    std::shared_ptr<const engine::Json> abTestData;

    static AbTestManifest CreateDefault() { return {}; }
    static AbTestManifest FromModel(const framework::AbTestManifestModel& model);
    // Throws engine::JsonError.
    static AbTestManifest FromJson(const engine::Json& stored);
    engine::Json ToJson() const;
    std::string RemoteConfigAlias() const;
    // The remote configuration first, then the group's values, so that the group wins.
    void PopulateTestsData(const framework::AbTestsData& records) const;
};

// Fetches the manifest at every start and keeps the player in one group for good.
class ApiClient : public engine::Owner {
public:
    // What one fetch of the manifest brought: the status, the manifest if it could be read, and its tag.
    struct Download {
        int httpResponseCode = 0;
        std::optional<AbTestManifest> manifest;
        std::string eTag;
    };

    framework::IEventLogger* eventLogger = nullptr;  // Without one, nothing is told.

    const std::string& LocalManifestGroup() const { return localManifestGroup; }
    const std::optional<framework::AbTestManifestModel>& RemoteManifestModel() const {
        return remoteManifestModel;
    }

    engine::Task<AbTestManifest> RequestAbTestManifestAsync(
        std::shared_ptr<framework::AbTestServiceData> serviceData, engine::CancellationToken token);

protected:
    virtual engine::Task<Download> DownloadManifestAsync(std::string eTag,
                                                         engine::CancellationToken token) = 0;
    // Null for a text that is no manifest; throws engine::JsonError for values that do not fit.
    std::optional<AbTestManifest> ReadDownloadedManifest(const std::string& text);

private:
    bool Merge(std::optional<AbTestManifest>& local, const std::optional<AbTestManifest>& downloaded,
               int statusCode, const std::string& eTag);
    void SendJoin(const AbTestManifest& manifest, AbTestManifestErrorStatus status);

    std::string localManifestGroup;
    std::optional<framework::AbTestManifestModel> remoteManifestModel;
};

// Reads the manifest from a built-in text after a second, as if the server had sent it.
class TestApiClient final : public ApiClient {
public:
    explicit TestApiClient(std::string assetPath = "ab_manifest_test") : assetPath(std::move(assetPath)) {}

protected:
    engine::Task<Download> DownloadManifestAsync(std::string eTag, engine::CancellationToken token) override;

private:
    std::string assetPath;
};

}  // namespace sdk::ab_tests
