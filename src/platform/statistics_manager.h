#pragma once

#include "engine/core/owner.h"
#include "framework/contracts/statistics_manager.h"
#include "framework/startup/initializable_service.h"

namespace platform {

// The sound, music and vibration switches and the kit's counters, kept in the preference store under their
// own keys. Every read goes to the store; nothing here forces it to save.
class StatisticsManager final : public engine::Owner, public framework::IStatisticsManager {
public:
    static constexpr framework::InitQueueService<framework::IStatisticsManager> InitQueue{-10};

    static constexpr auto SettingsVibrationState = "settings_vibration_state";
    static constexpr auto SettingsMusicState = "settings_music_state";
    static constexpr auto SettingsSoundState = "settings_sound_state";
    static constexpr auto CurrentLevelNumberKey = "current_level_number";
    static constexpr auto CurrentKeysCountKey = "current_keys_count";
    static constexpr auto CurrentStarsCountKey = "current_stars_count";
    static constexpr auto SoftCurrencyKey = "soft_currency";
    static constexpr auto CountryCodeKey = "country_code";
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
