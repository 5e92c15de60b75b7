/*
 * Fetches the A/B manifest at start, fills the game's test records from it and keeps the manifest
 * in preferences for later runs. The settings supply the record table and build the client, and
 * Run wraps Start so that the completion callback and the global event follow whether the start
 * worked or not. Start moves status from None through Starting to Ready, loads the stored data and
 * hands it to the request, which may mark it modified and so have it saved again. SetManifest
 * stores and applies a manifest that the caller supplies, without any request.
 */
#include "sdk/ab_tests/ab_test_service.h"

#include <nlohmann/json.hpp>

#include "engine/animation/tween.h"
#include "engine/core/global.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/storage/preference_key.h"
#include "engine/storage/preference_store.h"
#include "framework/container/service_container.h"
#include "framework/contracts/ab_test_data.h"
#include "framework/custom_player_prefs.h"
#include "framework/services.h"
#include "platform/data_state.h"
#include "platform/host_settings.h"
#include "sdk/ab_tests/ab_test_manifest.h"
#include "sdk/ab_tests/events_sampling_service.h"
#include "sdk/ab_tests/web_api_client.h"

namespace sdk::ab_tests {
namespace {

using engine::Json;

constexpr engine::PreferenceKey ServiceDataStorageKey = engine::StoredText("ab_service_data_storage");

// Reached through engine::Global, so listeners share one event and need no service instance to
// subscribe.
struct ServiceEvents {
    engine::Event<> onInitialized;
};

// Writes two fields and leaves isModified out, so a loaded record does not carry that mark over
// from an earlier save.
void SaveServiceData(const framework::AbTestServiceData& data) {
    const Json json{{"ManifestVersion", data.manifestVersion}, {"ManifestData", data.manifestData}};
    platform::DataStateService::Instance().Set(ServiceDataStorageKey, engine::PrintJson(json), true);
}

}  // namespace

AbTestServiceSettings::AbTestServiceSettings()
    : endpoint(platform::HostSettings::Get().abTestManifestAddress) {
    const auto& required = framework::ScriptableSingleton<framework::RequiredAbDataStorage>::Instance();
    for (const engine::Kind* kind : required.GetAllTestDataTypes()) {
        if (kind != nullptr) {
            SetTestData({framework::RequiredAbDataStorage::CreateTestData(*kind)});
        }
    }
}

// Delegates first, so the endpoint and the required records are filled here too. Once the path is
// set, CreateApiClient no longer looks at endpoint or projectName.
AbTestServiceSettings::AbTestServiceSettings(std::string testManifestAssetPath) : AbTestServiceSettings() {
    this->testManifestAssetPath = std::move(testManifestAssetPath);
}

// The vector is new but the records are shared: changing one changes what the settings hold.
std::vector<std::shared_ptr<framework::IAbTestData>> AbTestServiceSettings::TestData() const {
    std::vector<std::shared_ptr<framework::IAbTestData>> records;
    for (const auto& [type, record] : testsData) {
        records.push_back(record);
    }
    return records;
}

void AbTestServiceSettings::SetTestData(const std::vector<std::shared_ptr<framework::IAbTestData>>& records) {
    for (const auto& record : records) {
        // typeid on the object itself yields its concrete class, which becomes the key; the
        // pointer's type would be the same for each record. The list must hold no null pointer,
        // because each one is dereferenced here.
        const framework::IAbTestData& held = *record;
        testsData[typeid(held)] = record;
    }
}

std::unique_ptr<ApiClient> AbTestServiceSettings::CreateApiClient() {
    // A logger set beforehand wins. Otherwise the analytics manager is kept as a plain pointer, so
    // it has to outlive both the settings and the client. Without a manager the client gets null
    // after the warning.
    if (eventLogger == nullptr) {
        if (const auto manager = framework::Services::GetService<framework::IAnalyticsManager>()) {
            eventLogger = &*manager;
        } else {
            engine::LogWarning(
                "A/B test service requires analytics service. Please set it up before build release.");
        }
    }
    std::unique_ptr<ApiClient> client;
    if (testManifestAssetPath) {
        client = std::make_unique<TestApiClient>(*testManifestAssetPath);
    } else {
        client = std::make_unique<WebApiClient>(
            endpoint, projectName.empty() ? projectName : AbTestServiceUtils::FormatProjectName(projectName));
    }
    client->eventLogger = eventLogger;
    return client;
}

// Works byte by byte, so the length in bytes stays the same: "My Game!" becomes "My_Game_", and a
// letter that takes two bytes in UTF-8 becomes two underscores.
std::string AbTestServiceUtils::FormatProjectName(const std::string& name) {
    std::string formatted = name;
    for (char& character : formatted) {
        const bool isKept = (character >= 'a' && character <= 'z') ||
                            (character >= 'A' && character <= 'Z') ||
                            (character >= '0' && character <= '9') || character == '_' || character == '-';
        character = isKept ? character : '_';
    }
    return formatted;
}

// A name is valid when formatting changes nothing in it: "my-game_2" passes, while "My Game" fails
// because it turns into "My_Game". An empty name passes too.
bool AbTestServiceUtils::IsValidProjectName(const std::string& name) {
    return engine::ToLower(name) == engine::ToLower(FormatProjectName(name));
}

engine::Event<>& AbTestService::OnAbTestServiceInitialized() {
    return engine::Global<ServiceEvents>().onInitialized;
}

bool AbTestService::ShouldUseTestUrl() const {
    return platform::DataStateService::Instance().Get<bool>(TestUrlToggleKey, false);
}

// Stores the switch and nothing more. WebApiClient reads it while building an address, so a change
// counts from the next manifest request.
void AbTestService::SetShouldUseTestUrl(bool value) {
    platform::DataStateService::Instance().Set(TestUrlToggleKey, value, true);
}

framework::AbTestServiceData AbTestService::LoadServiceData() {
    framework::AbTestServiceData data;
    const std::string stored =
        platform::DataStateService::Instance().Get<std::string>(ServiceDataStorageKey, "");
    if (stored.empty()) {
        return data;
    }
    // JSON that is not an object, or a version that is not text, throws from value() and ends in
    // the warning. An absent key is no error and gives its default.
    try {
        const Json json = engine::ParseJson(stored, ServiceDataStorageKey);
        data.manifestVersion = json.value("ManifestVersion", "");
        data.manifestData = json.value("ManifestData", Json(nullptr));
    } catch (const std::exception& error) {
        engine::LogWarning(std::string("The stored A/B service data is unreadable: ") + error.what());
    }
    return data;
}

std::shared_ptr<framework::IAbTestData> AbTestService::FindTestData(std::type_index type) const {
    const std::shared_ptr<framework::IAbTestData>* found = testsData.Find(type);
    return found ? *found : nullptr;
}

// Replaces the stored manifest at once, without consulting isModified, then fills the records this
// service already holds. A model without a remote config leaves those two manifest fields at their
// defaults.
void AbTestService::SetManifest(const framework::AbTestManifestModel& model, const std::string& groupName,
                                std::shared_ptr<const engine::Json> groupData, const std::string& eTag) {
    AbTestManifest manifest;
    manifest.abTestGroupName = groupName;
    if (model.remoteConfig) {
        manifest.remoteConfigData = model.remoteConfig->data;
        manifest.remoteConfigVersion = model.remoteConfig->version;
    }
    manifest.eTag = eTag;
    manifest.abTestData = std::move(groupData);
    framework::AbTestServiceData data = LoadServiceData();
    data.manifestVersion = AbTestManifest::FormatVersion;
    data.manifestData = manifest.ToJson();
    SaveServiceData(data);
    manifest.PopulateTestsData(testsData);
}

// Clears storage and nothing in memory: the records, the client and the status of the running
// service stay as they were.
void AbTestService::ResetAbTestData() {
    platform::IDataStateService& state = platform::DataStateService::Instance();
    state.Remove(ServiceDataStorageKey);
    state.Remove("ab_test_manifest_storage");
    framework::CustomPlayerPrefs::DeleteAll();
}

// Missing settings are the one case answered through onError here. A start that throws later still
// reaches onComplete, because Run catches the exception.
void AbTestService::InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                                      OnError onError) {
    const auto settings = container.GetService<AbTestServiceSettings>();
    if (!settings) {
        onError(*this, framework::InitializationStatus::Failed);
        return;
    }
    Initialize(*settings, std::move(onComplete));
}

void AbTestService::Initialize(AbTestServiceSettings& settings, engine::Action<> callback) {
    Run(&settings, std::move(callback));
}

engine::Task<> AbTestService::Run(AbTestServiceSettings* settings, engine::Action<> callback) {
    try {
        co_await Start(settings);
    } catch (const std::exception& error) {
        engine::LogError(std::string("The A/B test service failed to start: ") + error.what());
    }
    // The starter hears before the event's listeners do. Both are told even after a failure, so
    // IsReady is the way to learn whether the start reached its end.
    callback();
    OnAbTestServiceInitialized().Raise();
}

engine::Task<> AbTestService::Start(AbTestServiceSettings* settings) {
    // Nothing sets status back to None, so an instance starts once. A second attempt throws here,
    // Run logs it, and that attempt's callback is still called.
    if (status != AbTestServiceStatus::None) {
        throw std::logic_error("Service is already running or starting.");
    }
    status = AbTestServiceStatus::Starting;
    testsData = settings->TestsData();
    client = settings->CreateApiClient();
    // Shared with the request, which brings it up to date across its waits.
    const auto serviceData = std::make_shared<framework::AbTestServiceData>(LoadServiceData());

    engine::CancellationSource timeout;
    const int milliseconds = settings->manifestRequestingTimeout * 1000;
    // The default of 3 gives 3000, hence a timer of 3.0 seconds. Zero or a negative setting
    // creates no timer, and the request then gets no time limit from here.
    if (milliseconds >= 1) {
        engine::DelayedCall(this, milliseconds / 1000.0F, {this, [timeout]() mutable { timeout.Cancel(); }})
            .SetRealTime();
    }
    std::optional<AbTestManifest> manifest;
    try {
        manifest = co_await client->RequestAbTestManifestAsync(serviceData, timeout.Token());
        remoteManifestModel = client->RemoteManifestModel();
    } catch (const std::exception& error) {
        engine::LogError(std::string("The A/B manifest request failed: ") + error.what());
    }
    // Placed after the catch, so the timer is dropped whether the request returned or threw.
    engine::KillTweens(this);
    if (manifest) {
        manifest->PopulateTestsData(testsData);
    }
    if (serviceData->isModified) {
        SaveServiceData(*serviceData);
    }
    // A request that threw or gave no manifest also ends in Ready; the records then get no values
    // from a manifest in this start.
    status = AbTestServiceStatus::Ready;
}

// The keys come from several classes, so a newly stored key has to be added to this list by hand.
std::vector<engine::PreferenceKey> AbTestService::StoredKeys() {
    return {ServiceDataStorageKey, TestUrlToggleKey, EventsSamplingService::StorageKey,
            AbTestManifestStorageKey};
}

}  // namespace sdk::ab_tests
