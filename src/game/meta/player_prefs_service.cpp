/*
 * Builds the whole set of preference components in one step at start-up and hands out references
 * to them. InitializeService reads the limits from the settings service, creates Components and
 * only then reports completion. The accessors go through Parts, which throws until that has
 * happened, so no caller gets a reference to a component that does not exist. The result rewards
 * are split by game mode, with a component for each of the two supported modes.
 */
#include "game/meta/player_prefs_service.h"

#include <optional>

#include "engine/core/enum.h"
#include "engine/core/text.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/progression_settings.h"
#include "game/content/settings/result_reward_settings.h"
#include "game/content/settings/tank_economy_settings.h"
#include "game/content/settings/weapon_upgrade_settings.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/meta/prefs/garage_prefs.h"
#include "game/meta/prefs/player_prefs_keys.h"
#include "game/meta/prefs/progression_prefs.h"
#include "game/meta/prefs/statistics_prefs.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/services/cached_services.h"

namespace game::meta {

// In the order in which start-up makes them.
struct PlayerPrefsService::Components {
    CommonPrefs common;
    SoftCurrencyPrefs softCurrency;
    HardCurrencyPrefs hardCurrency;
    TimerPrefs timer;
    CheatsPrefs cheats;
    TankPrefs tank;
    WeaponPrefs weapon;
    BattleStatisticPrefs battleStatistic;
    ProgressionPrefs progression;
    AdsPopupPrefs adsPopup;
    AdsPrefs ads;
    ResultScreenPrefs resultScreen;
    RewardPoolPrefs rewardPool;
    TankSelectionScreenPrefs tankSelectionScreen;
    TutorialPrefs tutorial;
    MatchmakingPrefs matchmaking;
    StorePrefs store;
    ExperienceBookPrefs experienceBooks;
    RandomInsanityModePrefs randomInsanityMode;
    EquipmentPrefs equipment;
    ChargesPrefs charges;
    AdChestPrefs adChest;
    // The same type twice: each is built with its own mode, cooldown and tier count, and
    // GetLevelResultRewardPrefs picks between them.
    LevelResultRewardPrefs commonResultRewards;
    LevelResultRewardPrefs randomInsanityResultRewards;
};

namespace {

// The braces fill the limits by position, so the order here must follow that of
// ProgressionPrefsLimits: three values from the progression settings, then three from their
// endless config.
ProgressionPrefsLimits ProgressionLimits(const content::ProgressionSettingsContainer& settings) {
    const content::ExternalEndlessConfig& endless = settings.EndlessConfig();
    return {settings.MaxLevel(),  settings.MaxRank(),       settings.MaxMedalsCount(),
            endless.MaxCounter(), endless.MaxMedalsCount(), endless.MedalsCountForReward()};
}

// Cooldown and tier count both come from the pool of the given mode, so the modes can differ. The
// cooldown stays in minutes; the cast changes its type alone.
LevelResultRewardPrefs ResultRewardPrefs(const content::IExternalGameSettingsService& settings,
                                         GameMode mode) {
    const auto& pool = settings.GetLevelResultPoolRewardsContainer(mode);
    return LevelResultRewardPrefs(mode, static_cast<float>(pool.TierCooldownMinutes()), pool.TotalTiers());
}

}  // namespace

// Defaulted here rather than in the header because unique_ptr needs the complete Components to
// destroy it, and that struct is defined in this file.
PlayerPrefsService::PlayerPrefsService() = default;
PlayerPrefsService::~PlayerPrefsService() = default;

void PlayerPrefsService::InitializeService(framework::IServiceContainer& /*container*/, OnComplete onComplete,
                                           OnError /*onError*/) {
    // Dereferenced at once, so the settings service must already exist and be able to give its
    // limits when this runs.
    const content::IExternalGameSettingsService& settings =
        *services::CachedServices::ExternalGameSettingsService();
    // Designated initialisers must be written in the order of the members, and they run in that
    // order: a component added to the struct goes at the same place here. Those with limits or a
    // mode take arguments; the rest start from empty braces. The new set is complete before reset
    // takes it, so an exception from a settings read leaves the pointer as it was.
    components.reset(new Components{
        .common = {},
        .softCurrency = {},
        .hardCurrency = {},
        .timer = {},
        .cheats = {},
        .tank = TankPrefs(settings.GetTankUpgradeExperienceContainer().MaxExperience(),
                          settings.TankPromotionMultiplierContainer().MaxPromotion()),
        .weapon = {},
        .battleStatistic = {},
        .progression = ProgressionPrefs(ProgressionLimits(settings.ProgressionSettings())),
        .adsPopup = {},
        .ads = {},
        .resultScreen = {},
        .rewardPool = {},
        .tankSelectionScreen = {},
        .tutorial = {},
        .matchmaking = {},
        .store = {},
        .experienceBooks = {},
        .randomInsanityMode = {},
        .equipment = {},
        .charges = {},
        .adChest = {},
        .commonResultRewards = ResultRewardPrefs(settings, GameMode::Common),
        .randomInsanityResultRewards = ResultRewardPrefs(settings, GameMode::RandomInsanity),
    });
    // The callback may be empty. It is called last so that whatever it starts can already use the
    // accessors.
    if (onComplete) {
        onComplete();
    }
}

// The components are reached through here, so an access before InitializeService ends in a
// PlayerPrefsException instead of a null dereference.
PlayerPrefsService::Components& PlayerPrefsService::Parts() {
    if (!components) {
        throw PlayerPrefsException("The player prefs service has not started");
    }
    return *components;
}

CommonPrefs& PlayerPrefsService::Common() {
    return Parts().common;
}
SoftCurrencyPrefs& PlayerPrefsService::SoftCurrency() {
    return Parts().softCurrency;
}
HardCurrencyPrefs& PlayerPrefsService::HardCurrency() {
    return Parts().hardCurrency;
}
TimerPrefs& PlayerPrefsService::Timer() {
    return Parts().timer;
}
CheatsPrefs& PlayerPrefsService::Cheats() {
    return Parts().cheats;
}
TankPrefs& PlayerPrefsService::Tank() {
    return Parts().tank;
}
WeaponPrefs& PlayerPrefsService::Weapon() {
    return Parts().weapon;
}
ProgressionPrefs& PlayerPrefsService::Progression() {
    return Parts().progression;
}
BattleStatisticPrefs& PlayerPrefsService::BattleStatistic() {
    return Parts().battleStatistic;
}
AdsPopupPrefs& PlayerPrefsService::AdsPopup() {
    return Parts().adsPopup;
}
AdsPrefs& PlayerPrefsService::Ads() {
    return Parts().ads;
}
ResultScreenPrefs& PlayerPrefsService::ResultScreen() {
    return Parts().resultScreen;
}
RewardPoolPrefs& PlayerPrefsService::RewardPool() {
    return Parts().rewardPool;
}
TankSelectionScreenPrefs& PlayerPrefsService::TankSelectionScreen() {
    return Parts().tankSelectionScreen;
}
TutorialPrefs& PlayerPrefsService::Tutorial() {
    return Parts().tutorial;
}
MatchmakingPrefs& PlayerPrefsService::GetMatchmakingPrefs() {
    return Parts().matchmaking;
}
StorePrefs& PlayerPrefsService::Store() {
    return Parts().store;
}
ExperienceBookPrefs& PlayerPrefsService::GetExperienceBookPrefs() {
    return Parts().experienceBooks;
}
RandomInsanityModePrefs& PlayerPrefsService::GetRandomInsanityModePrefs() {
    return Parts().randomInsanityMode;
}
EquipmentPrefs& PlayerPrefsService::GetEquipmentPrefs() {
    return Parts().equipment;
}
ChargesPrefs& PlayerPrefsService::GetChargesPrefs() {
    return Parts().charges;
}
AdChestPrefs& PlayerPrefsService::GetAdChestPrefs() {
    return Parts().adChest;
}

LevelResultRewardPrefs& PlayerPrefsService::GetLevelResultRewardPrefs(GameMode gameMode) {
    // Parts is called inside the cases, so an unsupported mode gets its own message even before
    // the service has started.
    switch (gameMode) {
        case GameMode::Common:
            return Parts().commonResultRewards;
        case GameMode::RandomInsanity:
            return Parts().randomInsanityResultRewards;
        default:
            throw PlayerPrefsException(
                engine::Format("Level result prefs don't exist for {0}", engine::EnumName(gameMode)));
    }
}

}  // namespace game::meta
