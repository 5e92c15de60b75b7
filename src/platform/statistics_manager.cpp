/*
 * Keeps the player's settings and counters in the preference store, and decides at start-up
 * whether the game may run. The settings hold no copy in memory, so a setter's value reaches the
 * next getter through CustomPlayerPrefs alone. Counters pass through a helper that skips equal
 * values, and its answer decides whether a level change is announced. The start-up check is
 * separate: it reads the A/B data from the container and ends in either onComplete or onError.
 */
#include "platform/statistics_manager.h"

#include "framework/container/service_container.h"
#include "framework/contracts/ab_test_data.h"
#include "framework/contracts/ab_tests.h"
#include "framework/contracts/system_popup_service.h"
#include "framework/custom_debug.h"
#include "framework/custom_player_prefs.h"

namespace platform {
namespace {

using framework::CustomPlayerPrefs;

// Writes only a changed value; true when it did.
bool SetChangedInt(std::string_view key, int value, int defaultValue) {
    // A missing key reads as the default, so setting a counter to its default on a fresh store
    // writes nothing. The default must be the one the getter uses, or a real change could be taken
    // for none.
    if (CustomPlayerPrefs::GetInt(key, defaultValue) == value) {
        return false;
    }
    CustomPlayerPrefs::SetInt(key, value);
    return true;
}

}  // namespace

bool StatisticsManager::IsVibrationEnabled() const {
    return CustomPlayerPrefs::GetBool(SettingsVibrationState, IsVibrationEnabledByDefault);
}

void StatisticsManager::SetIsVibrationEnabled(bool value) {
    CustomPlayerPrefs::SetBool(SettingsVibrationState, value);
}

bool StatisticsManager::IsMusicEnabled() const {
    return CustomPlayerPrefs::GetBool(SettingsMusicState, IsMusicEnabledByDefault);
}

void StatisticsManager::SetIsMusicEnabled(bool value) {
    CustomPlayerPrefs::SetBool(SettingsMusicState, value);
}

bool StatisticsManager::IsSoundEnabled() const {
    return CustomPlayerPrefs::GetBool(SettingsSoundState, IsSoundEnabledByDefault);
}

void StatisticsManager::SetIsSoundEnabled(bool value) {
    CustomPlayerPrefs::SetBool(SettingsSoundState, value);
}

int StatisticsManager::CurrentLevelNumber() const {
    return CustomPlayerPrefs::GetInt(CurrentLevelNumberKey, CurrentLevelNumberByDefault);
}

void StatisticsManager::SetCurrentLevelNumber(int value) {
    // The event follows the write, so a handler that calls CurrentLevelNumber() gets the new
    // number. On a fresh store, setting 1 raises nothing, while setting 2 writes and raises 2.
    if (SetChangedInt(CurrentLevelNumberKey, value, CurrentLevelNumberByDefault)) {
        OnCurrentLevelChanged.Raise(value);
    }
}

int StatisticsManager::CurrentKeysCount() const {
    return CustomPlayerPrefs::GetInt(CurrentKeysCountKey, CurrentKeysCountByDefault);
}

void StatisticsManager::SetCurrentKeysCount(int value) {
    SetChangedInt(CurrentKeysCountKey, value, CurrentKeysCountByDefault);
}

int StatisticsManager::CurrentStarsCount() const {
    return CustomPlayerPrefs::GetInt(CurrentStarsCountKey, CurrentStarsCountByDefault);
}

void StatisticsManager::SetCurrentStarsCount(int value) {
    SetChangedInt(CurrentStarsCountKey, value, CurrentStarsCountByDefault);
}

int StatisticsManager::SoftCurrency() const {
    return CustomPlayerPrefs::GetInt(SoftCurrencyKey, SoftCurrencyDefault);
}

void StatisticsManager::SetSoftCurrency(int value) {
    // Takes the new balance, not a difference: to add 50 to 100, the caller reads 100 and passes
    // 150.
    SetChangedInt(SoftCurrencyKey, value, SoftCurrencyDefault);
}

std::string StatisticsManager::CountryCode() const {
    return CustomPlayerPrefs::GetString(CountryCodeKey);
}

void StatisticsManager::SetCountryCode(const std::string& value) {
    CustomPlayerPrefs::SetString(CountryCodeKey, value);
}

bool StatisticsManager::IsLocatedInChina() const {
    return CountryCode() == ChinaCountryCode;
}

void RemoteAvailabilityService::InitializeService(framework::IServiceContainer& container,
                                                  OnComplete onComplete, OnError onError) {
    // A missing test service or missing availability data counts as allowed; only data that says
    // the application is disabled stops the start.
    if (const auto abTests = container.GetService<framework::IAbTestService>()) {
        const auto availability = abTests->GetTestData<framework::RemoteAvailabilityAbTestData>();
        if (availability && !availability->isApplicationEnabled) {
            if (const auto popups = container.GetService<framework::ISystemPopupService>()) {
                popups->ShowPopupWithoutButtons("Error", "Sorry, this game is unavailable in your country");
            }
            framework::CustomDebug::LogError("Application is not allowed to run");
            onError(*this, framework::InitializationStatus::Failed);
            // Without this return the refused start would go on to report completion as well.
            return;
        }
    }
    framework::CustomDebug::Log("Application is allowed to run");
    onComplete();
}

}  // namespace platform
