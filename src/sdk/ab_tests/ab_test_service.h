#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/json.h"
#include "engine/core/owner.h"
#include "engine/core/task.h"
#include "framework/contracts/ab_tests.h"
#include "framework/startup/initializable_service.h"
#include "sdk/ab_tests/ab_test_manifest.h"

namespace sdk::ab_tests {

enum class AbTestServiceStatus { None, Starting, Ready };

// What the service keeps between runs: the player's manifest, in the current format.
class AbTestServiceData final : public framework::IAbTestServiceData {
public:
    static constexpr auto StorageKey = "ab_service_data_storage";

    std::string ManifestVersion() const override { return manifestVersion; }
    void SetManifestVersion(std::string value) override { manifestVersion = std::move(value); }
    const engine::Json& ManifestData() const override { return manifestData; }
    void SetManifestData(const engine::Json& value) override { manifestData = value; }
    bool IsModified() const override { return isModified; }
    void SetModified() override { isModified = true; }
    // Empty when there is no manifest.
    framework::AbTestManifestInfo& GetManifestInfo() override;

    static std::shared_ptr<AbTestServiceData> Load();
    void Save() const;

private:
    std::string manifestVersion;
    engine::Json manifestData;
    bool isModified = false;
    framework::AbTestManifestInfo info;
};

class IAbTestServiceSettings {
public:
    virtual ~IAbTestServiceSettings() = default;
    virtual int ManifestRequestingTimeout() const = 0;  // Seconds, for the whole request.
    virtual framework::AbTestsData& TestsData() = 0;
    virtual std::shared_ptr<ApiClient> CreateApiClient() = 0;
};

class AbTestServiceSettings final : public engine::Owner, public IAbTestServiceSettings {
public:
    // With the records that the content requires.
    AbTestServiceSettings();
    // Reads the manifest from that built-in text instead of the server.
    explicit AbTestServiceSettings(std::string testManifestAssetPath);

    std::string endpoint;
    std::string projectName;
    int manifestRequestingTimeout = 3;
    framework::IEventLogger* eventLogger = nullptr;

    int ManifestRequestingTimeout() const override { return manifestRequestingTimeout; }
    framework::AbTestsData& TestsData() override { return testsData; }
    std::vector<std::shared_ptr<framework::IAbTestData>> TestData() const;
    // Each under its own class, replacing a record of that class.
    void SetTestData(const std::vector<std::shared_ptr<framework::IAbTestData>>& records);
    std::shared_ptr<ApiClient> CreateApiClient() override;

private:
    std::optional<std::string> testManifestAssetPath;
    framework::AbTestsData testsData;
};

class AbTestServiceUtils {
public:
    // Every character but ASCII letters, digits, "_" and "-" becomes "_".
    static std::string FormatProjectName(const std::string& name);
    static bool IsValidProjectName(const std::string& name);
};

// The one way by which values changed on the server reach the game: it fetches the manifest once a start,
// keeps the player's group, and fills every registered record from it.
class AbTestService final : public engine::Owner,
                            public framework::IAbTestService,
                            public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<framework::IAbTestService> InitQueue{-202};
    static constexpr auto TestUrlToggleKey = "test_url_toggle_state";

    static engine::Event<>& OnAbTestServiceInitialized();

    AbTestServiceStatus Status() const { return status; }
    bool IsReady() const override { return status == AbTestServiceStatus::Ready; }
    const framework::AbTestsData& TestsData() const override { return testsData; }
    void SetTestsData(framework::AbTestsData value) override { testsData = std::move(value); }
    bool ShouldUseTestUrl() const override;
    void SetShouldUseTestUrl(bool value) override;
    const framework::AbTestManifestModel* RemoteManifestModel() const override {
        return remoteManifestModel ? &*remoteManifestModel : nullptr;
    }
    std::string GetDefaultGroupName() const override { return AbTestManifest::DefaultGroupName; }
    std::string CurrentGroupName() const override {
        return client ? client->LocalManifestGroup() : std::string();
    }
    std::shared_ptr<framework::IAbTestData> FindTestData(std::type_index type) const override;
    std::shared_ptr<framework::IAbTestServiceData> LoadServiceData() override {
        return AbTestServiceData::Load();
    }
    void SetManifest(const framework::AbTestManifestModel& model, const std::string& groupName,
                     std::shared_ptr<const engine::Json> groupData, const std::string& eTag) override;
    // Deletes every preference, the game's progress too.
    void ResetAbTestData() override;

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;
    // Calls back when the start has ended, however it ended.
    void Initialize(IAbTestServiceSettings& settings, engine::Action<> callback);

private:
    engine::Task<> Run(IAbTestServiceSettings* settings, engine::Action<> callback);
    engine::Task<> Start(IAbTestServiceSettings* settings);

    AbTestServiceStatus status = AbTestServiceStatus::None;
    framework::AbTestsData testsData;
    std::shared_ptr<ApiClient> client;
    std::optional<framework::AbTestManifestModel> remoteManifestModel;
};

}  // namespace sdk::ab_tests
