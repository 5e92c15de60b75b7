#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/json.h"
#include "engine/core/owner.h"
#include "engine/core/task.h"
#include "engine/storage/preference_key.h"
#include "framework/contracts/ab_tests.h"
#include "framework/startup/initializable_service.h"
#include "sdk/ab_tests/ab_test_manifest.h"

namespace sdk::ab_tests {

enum class AbTestServiceStatus { None, Starting, Ready };

// Where the service asks for its manifest and which records it fills. The game registers one in the
// container before the service starts.
class AbTestServiceSettings final : public engine::Owner {
public:
    // With the records that the content requires.
    AbTestServiceSettings();
    // Reads the manifest from that built-in text instead of the server.
    explicit AbTestServiceSettings(std::string testManifestAssetPath);

    std::string endpoint;
    std::string projectName;
    int manifestRequestingTimeout = 3;  // Seconds, for the whole request.
    framework::IEventLogger* eventLogger = nullptr;

    framework::AbTestsData& TestsData() { return testsData; }
    std::vector<std::shared_ptr<framework::IAbTestData>> TestData() const;
    // Each under its own class, replacing a record of that class.
    void SetTestData(const std::vector<std::shared_ptr<framework::IAbTestData>>& records);
    std::unique_ptr<ApiClient> CreateApiClient();

private:
    std::optional<std::string> testManifestAssetPath;
    framework::AbTestsData testsData;
};

// The project's name as the A/B server's addresses spell it.
namespace AbTestServiceUtils {
// Every character but ASCII letters, digits, "_" and "-" becomes "_".
std::string FormatProjectName(const std::string& name);
bool IsValidProjectName(const std::string& name);
}  // namespace AbTestServiceUtils

// The one way by which values changed on the server reach the game: it fetches the manifest once a start,
// keeps the player's group, and fills every registered record from it.
class AbTestService final : public engine::Owner,
                            public framework::IAbTestService,
                            public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<framework::IAbTestService> InitQueue{-202};
    static constexpr engine::PreferenceKey TestUrlToggleKey = engine::StoredFlag("test_url_toggle_state");
    // The keys that the A/B tests store, with what they can use under each.
    static std::vector<engine::PreferenceKey> StoredKeys();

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
    // The stored data, or an empty record when nothing readable is stored.
    framework::AbTestServiceData LoadServiceData() override;
    void SetManifest(const framework::AbTestManifestModel& model, const std::string& groupName,
                     std::shared_ptr<const engine::Json> groupData, const std::string& eTag) override;
    // Deletes every preference, the game's progress too.
    void ResetAbTestData() override;

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;
    // Calls back when the start has ended, however it ended.
    void Initialize(AbTestServiceSettings& settings, engine::Action<> callback);

private:
    engine::Task<> Run(AbTestServiceSettings* settings, engine::Action<> callback);
    engine::Task<> Start(AbTestServiceSettings* settings);

    AbTestServiceStatus status = AbTestServiceStatus::None;
    framework::AbTestsData testsData;
    std::unique_ptr<ApiClient> client;
    std::optional<framework::AbTestManifestModel> remoteManifestModel;
};

}  // namespace sdk::ab_tests
