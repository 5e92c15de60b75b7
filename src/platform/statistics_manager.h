#pragma once

#include "engine/core/owner.h"
#include "engine/storage/preference_key.h"
#include "framework/contracts/statistics_manager.h"
#include "framework/startup/initializable_service.h"

namespace platform {

// The sound, music and vibration switches and the kit's counters, kept in the preference store under their
// own keys. Every read goes to the store; nothing here forces it to save.
class StatisticsManager final : public engine::Owner, public framework::IStatisticsManager {
public:
    static constexpr framework::InitQueueService<framework::IStatisticsManager> InitQueue{-10};

    static constexpr engine::PreferenceKey SettingsVibrationState =
        engine::StoredFlag("settings_vibration_state");
    static constexpr engine::PreferenceKey SettingsMusicState = engine::StoredFlag("settings_music_state");
    static constexpr engine::PreferenceKey SettingsSoundState = engine::StoredFlag("settings_sound_state");
    static constexpr engine::PreferenceKey CurrentLevelNumberKey =
        engine::StoredCount("current_level_number");
    static constexpr engine::PreferenceKey CurrentKeysCountKey = engine::StoredCount("current_keys_count");
    static constexpr engine::PreferenceKey CurrentStarsCountKey = engine::StoredCount("current_stars_count");
    static constexpr engine::PreferenceKey SoftCurrencyKey = engine::StoredCount("soft_currency");
    static constexpr engine::PreferenceKey CountryCodeKey = engine::StoredText("country_code");
    // The keys above, with what the kit can use under each.
    static constexpr engine::PreferenceKey StoredKeys[] = {
        SettingsVibrationState, SettingsMusicState,   SettingsSoundState, CurrentLevelNumberKey,
        CurrentKeysCountKey,    CurrentStarsCountKey, SoftCurrencyKey,    CountryCodeKey};
    static constexpr auto ChinaCountryCode = "ch";
    static constexpr bool IsVibrationEnabledByDefault = true;
    static constexpr bool IsMusicEnabledByDefault = true;
    static constexpr bool IsSoundEnabledByDefault = true;
    static constexpr int CurrentLevelNumberByDefault = 1;
    static constexpr int CurrentKeysCountByDefault = 0;
    static constexpr int CurrentStarsCountByDefault = 0;
    static constexpr int SoftCurrencyDefault = 0;

    bool IsVibrationEnabled() const override;
    void SetIsVibrationEnabled(bool value) override;
    bool IsMusicEnabled() const override;
    void SetIsMusicEnabled(bool value) override;
    bool IsSoundEnabled() const override;
    void SetIsSoundEnabled(bool value) override;
    int CurrentLevelNumber() const override;
    // Raises OnCurrentLevelChanged when the number changes.
    void SetCurrentLevelNumber(int value) override;
    int CurrentKeysCount() const override;
    void SetCurrentKeysCount(int value) override;
    int CurrentStarsCount() const override;
    void SetCurrentStarsCount(int value) override;
    int SoftCurrency() const override;
    void SetSoftCurrency(int value) override;
    std::string CountryCode() const override;
    void SetCountryCode(const std::string& value) override;
    bool IsLocatedInChina() const override;
};

// Stops the start when the A/B data says that the game is not enabled for this player.
class RemoteAvailabilityService final : public engine::Owner, public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<> InitQueue{3};

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;
};

}  // namespace platform
