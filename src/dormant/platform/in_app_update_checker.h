#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/owner.h"
#include "engine/core/task.h"
#include "framework/startup/initializable_service.h"
#include "platform/in_app_update.h"
#include "platform/target_settings.h"

// Compares the application's version with the one its store page offers and asks the player to update: a
// forced update that cannot be dismissed, or a soft one that returns at most once a week. The game does not
// queue this service.
namespace platform {

// A dotted version of two to four numbers; a missing number ranks below any present one (1.2 < 1.2.0).
class AppVersion {
public:
    // Nothing for text of another form.
    static std::optional<AppVersion> Parse(std::string_view text);

    const std::vector<int>& Components() const { return components; }
    std::strong_ordering operator<=>(const AppVersion& other) const;
    bool operator==(const AppVersion& other) const = default;

private:
    std::vector<int> components;
};

// Decides, once the version of the store page is known, whether the player may go on.
class IInAppUpdateChecker {
public:
    virtual ~IInAppUpdateChecker() = default;
    // True when the application may go on; a forced update never answers.
    virtual void CheckForUpdates(engine::Action<bool> callback) = 0;
};

// The check of the application's version against its store page, with the popups that it shows.
class InAppUpdateChecker final : public engine::Owner,
                                 public IInAppUpdateChecker,
                                 public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<IInAppUpdateChecker> InitQueue{1000};

    static constexpr auto LastSoftUpdateDateKey = "lastSoftUpdateDate";
    static constexpr auto HeaderText = "Update your app";
    static constexpr auto MessageText = "Please update your app to enjoy latest features!";
    static constexpr auto UpdateButtonText = "Update now";
    static constexpr auto SkipButtonText = "Remind later";
    static constexpr auto VersionPattern = R"(\d{1,3}\.\d{1,3}\.\d{1,3})";
    static constexpr int SoftUpdateCooldown = 7;  // Days.

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;
    void CheckForUpdates(engine::Action<bool> callback) override;

    // The version that a store page shows, or nothing.
    static std::optional<std::string> ExtractVersion(std::string_view page);
    // The page that is read, and the one opened for the player.
    static std::string StorePageUrl();
    static std::string UpdatePageUrl();

    // For tests: the record a check uses.
    void SetAbTestData(InAppUpdateAbTestData data) { abTestData = std::move(data); }

private:
    engine::Task<> RunCheck();
    engine::Task<std::optional<std::string>> FetchStoreVersionText();
    bool IsForcedUpdate() const;
    bool IsSoftUpdate() const;
    void ShowUpdatePopup();
    void Finish(bool result);

    engine::Action<bool> callback;
    InAppUpdateAbTestData abTestData;
    std::optional<AppVersion> forcedUpdateVersion;
    std::optional<AppVersion> appVersion;
    std::optional<AppVersion> storeVersion;
    bool isForcedUpdate = false;
};

}  // namespace platform
