/*
 * Decides at start-up whether the player may go on or is first asked to update. InitializeService
 * takes the test record and starts a check, which reads the store page, parses three versions and
 * then either shows a popup or finishes. The answer travels through the stored callback, which
 * Finish calls, at once or later from a popup button. A missing network, page or readable version
 * lets the application go on.
 */
#include "dormant/platform/in_app_update_checker.h"

#include <charconv>
#include <regex>

#include "engine/core/clock.h"
#include "engine/core/global.h"
#include "engine/device/device.h"
#include "engine/net/web_request.h"
#include "engine/scene/schema.h"
#include "framework/custom_debug.h"
#include "framework/custom_player_prefs.h"
#include "framework/services.h"
#include "platform/host_settings.h"
#include "platform/native/nx_activity.h"
#include "platform/reachability.h"

namespace platform {

// Cuts the text at each dot and accepts a part only if from_chars consumes it whole. "1.10.3"
// gives 1, 10, 3, while "1.2b", "1.2." with its empty last part, and a number too large for int
// give nothing.
std::optional<AppVersion> AppVersion::Parse(std::string_view text) {
    AppVersion version;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part =
            text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The sign needs its own test because from_chars accepts a leading minus.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0) {
            return std::nullopt;
        }
        version.components.push_back(value);
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    // Counted only after the loop, so "7" and "1.2.3.4.5" parse part by part and are refused here.
    if (version.components.size() < 2 || version.components.size() > 4) {
        return std::nullopt;
    }
    return version;
}

std::strong_ordering AppVersion::operator<=>(const AppVersion& other) const {
    // Lexicographic, so a version that runs out first ranks below.
    return components <=> other.components;
}

void InAppUpdateChecker::InitializeService(framework::IServiceContainer&, OnComplete onComplete,
                                           OnError onError) {
    std::shared_ptr<InAppUpdateAbTestData> data;
    if (const auto abTests = framework::Services::AbTestService()) {
        data = abTests->GetTestData<InAppUpdateAbTestData>();
    }
    // Without a test service or a record for this test, the check runs on the record's defaults.
    abTestData = data ? *data : InAppUpdateAbTestData{};
    CheckForUpdates([this, onComplete, onError](bool result) {
        if (result) {
            onComplete();
        } else {
            onError(*this, framework::InitializationStatus::Failed);
        }
    });
}

void InAppUpdateChecker::CheckForUpdates(engine::Action<bool> onChecked) {
    // Kept in a member because the answer may come long after this call returns, from a button of
    // the popup.
    callback = std::move(onChecked);
    if (ReachabilityHandler::Instance().GetNetworkStatus() == NetworkStatus::NotReachable) {
        Finish(true);
        return;
    }
    RunCheck();
}

void InAppUpdateChecker::Finish(bool result) {
    if (callback) {
        callback(result);
    }
}

engine::Task<> InAppUpdateChecker::RunCheck() {
    const std::optional<std::string> storeText = co_await FetchStoreVersionText();
    // An empty store version makes both update tests below false, so a failed fetch ends in
    // Finish(true).
    storeVersion = storeText ? AppVersion::Parse(*storeText) : std::nullopt;
    // Cleared first, so that a repeated check whose record names no forced version does not use
    // the one from before.
    forcedUpdateVersion.reset();
    bool isReadable = true;
    if (abTestData.forcedUpdateVersion) {
        forcedUpdateVersion = AppVersion::Parse(*abTestData.forcedUpdateVersion);
        if (!forcedUpdateVersion) {
            framework::CustomDebug::LogError("[InAppUpdateChecker] unreadable forced update version '" +
                                             *abTestData.forcedUpdateVersion + "'");
        }
    }
    appVersion = AppVersion::Parse(TargetSettings::VersionName());
    if (!appVersion) {
        // Without the application's own version nothing can be compared, and the start-up must not hang.
        framework::CustomDebug::LogError("[InAppUpdateChecker] unreadable version name '" +
                                         TargetSettings::VersionName() + "'");
        isReadable = false;
    }
    // Both tests dereference appVersion, so isReadable has to be checked first. Forced comes
    // before soft, so a version that qualifies for both gets the popup without a skip button.
    if (isReadable && IsForcedUpdate()) {
        isForcedUpdate = true;
        // No Finish here: while a popup is up, the answer waits for its buttons.
        ShowUpdatePopup();
    } else if (isReadable && IsSoftUpdate()) {
        isForcedUpdate = false;
        ShowUpdatePopup();
    } else {
        Finish(true);
    }
}

engine::Task<std::optional<std::string>> InAppUpdateChecker::FetchStoreVersionText() {
    if (HostSettings::Get().storeAddress.empty()) {
        co_return std::nullopt;
    }
    engine::WebRequest request = engine::WebRequest::Get(StorePageUrl());
    request.SetTimeout(15);
    request.Send();
    // Polls four times a second until the request is done. Anything thrown during the wait aborts
    // the request and counts as no version found.
    try {
        while (!request.IsDone()) {
            co_await engine::WaitRealSeconds(0.25);
        }
    } catch (...) {
        framework::CustomDebug::Log("[InAppUpdateChecker - CheckVersion] request aborted");
        request.Abort();
        co_return std::nullopt;
    }
    if (request.Response().result != engine::WebResult::Success) {
        co_return std::nullopt;
    }
    co_return ExtractVersion(request.Response().body);
}

std::optional<std::string> InAppUpdateChecker::ExtractVersion(std::string_view page) {
    if (page.empty()) {
        return std::nullopt;
    }
    // The brackets and quotes pick the version out from other dotted numbers on the page: in
    // [[["12.3.4"]] the first pattern finds the whole piece and the second takes 12.3.4 from it.
    // Both are static, so they are compiled once.
    static const std::regex bracketed(std::string(R"(\[\[\[")") + VersionPattern + R"("\]\])");
    static const std::regex version(VersionPattern);
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_search(page.begin(), page.end(), match, bracketed)) {
        return std::nullopt;
    }
    const std::string matched = match.str();
    std::smatch inner;
    if (!std::regex_search(matched, inner, version)) {
        return std::nullopt;
    }
    return inner.str();
}

std::string InAppUpdateChecker::StorePageUrl() {
    // Asks for the English page for reading; the page opened for the player leaves the language
    // open.
    return UpdatePageUrl() + "&hl=en";
}

std::string InAppUpdateChecker::UpdatePageUrl() {
    return HostSettings::Get().storeAddress +
           "/store/apps/details?id=" + TargetSettings::ApplicationIdentifier();
}

// Holds when the application is below the forced version and the store already offers at least
// that one. With application 1.2.0 and forced 1.3.0, a store at 1.4.0 forces the update, but one
// at 1.2.5 does not, since updating could not satisfy the demand.
bool InAppUpdateChecker::IsForcedUpdate() const {
    return forcedUpdateVersion && storeVersion && *appVersion < *forcedUpdateVersion &&
           !(*forcedUpdateVersion > *storeVersion);
}

bool InAppUpdateChecker::IsSoftUpdate() const {
    if (!abTestData.isSoftUpdateEnabled || !storeVersion || !(*appVersion < *storeVersion)) {
        return false;
    }
    // No stored date means that the soft popup was not shown yet, so there is no cooldown to wait
    // for.
    if (!framework::CustomPlayerPrefs::HasKey(LastSoftUpdateDateKey)) {
        return true;
    }
    const engine::DateTime last = framework::CustomPlayerPrefs::GetDateTime(LastSoftUpdateDateKey);
    // With a cooldown of 7 the difference must exceed 6, so a count of 7 days passes and 6 does
    // not.
    return (engine::Time().Now() - last).Days() > SoftUpdateCooldown - 1;
}

void InAppUpdateChecker::ShowUpdatePopup() {
    using Index = NxAndroidButtonOnPopup::ButtonIndex;
    std::vector<NxAndroidButtonOnPopup> buttons;
    if (!isForcedUpdate) {
        // Stamped when the popup appears, not when a button is pressed, so the cooldown runs even
        // if the player never answers.
        framework::CustomPlayerPrefs::SetDateTime(LastSoftUpdateDateKey, engine::Time().Now());
        buttons.push_back({SkipButtonText, [this] { Finish(true); }, Index::Neutral});
    }
    buttons.push_back({UpdateButtonText,
                       [this] {
                           engine::Global<engine::Device>().OpenUrl(UpdatePageUrl());
                           // Opening the store does not answer the check, so the popup is put up
                           // again for a player who comes back without updating. Only the skip
                           // button of a soft update calls Finish.
                           ShowUpdatePopup();
                       },
                       Index::Positive});
    NxActivity::ShowPopup(HeaderText, MessageText, false, buttons, true);
}

}  // namespace platform
