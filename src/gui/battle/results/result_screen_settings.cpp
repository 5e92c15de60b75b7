/*
 * Turns the outcome of a battle into the settings records that the result screen's widgets read.
 * The result variant picks the source: the common mode looks ships up in the tanks service and
 * falls back to a default tank, while the drafted mode asks the custom vehicles service and takes
 * the records as they are. Panel, ship icon and stats settings are built on first request and
 * kept. Some of their functions capture the content object itself, so it must outlive them and
 * stay at its address. An achieved video reward comes back through Double, which changes the
 * rewards and, in the common mode, replaces the player's panel.
 */
#include "gui/battle/results/result_screen_settings.h"

#include <cctype>

#include "engine/core/enum.h"
#include "engine/core/text.h"
#include "framework/services.h"
#include "game/ads/ad_placement_type.h"
#include "game/analytics/analytics_ids.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/level/level_init_data.h"
#include "game/battle/level/level_result_data.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/meta/charges_service.h"
#include "game/meta/garage/custom_vehicles_service.h"
#include "game/meta/garage/experience_bonus_service.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/services/cached_services.h"
#include "gui/battle/battle_gui_helpers.h"
#include "gui/helpers/gui_helper.h"

namespace gui::battle::results {

using game::level::CommonRewardType;
namespace CachedServices = game::services::CachedServices;

namespace {

// Used to build ad placement names. The cast to unsigned char is needed because std::tolower is
// undefined for negative values other than EOF, and a plain char may be negative.
std::string Lowered(game::LevelResultType type) {
    std::string name = engine::EnumName(type);
    for (char& c : name) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

}  // namespace

ResultScreenServices ResultScreenServices::CreateInstance() {
    ResultScreenServices services;
    services.tanks = CachedServices::Tanks();
    services.customVehiclesService = CachedServices::CustomVehicles();
    services.tanksUpgradeService = CachedServices::TanksUpgrade();
    services.localization = CachedServices::Localization();
    services.advertising = framework::Services::AdvertisingManager();
    services.updater = CachedServices::Updater();
    services.playerPrefs = CachedServices::PlayerPrefs();
    services.particleSystemsManager = CachedServices::ParticleSystemsManager();
    services.experienceBonusService = CachedServices::ExperienceBonusService();
    services.chargesService = CachedServices::ChargesService();
    return services;
}

// An empty list and a null first record both give an empty id, so a caller cannot tell the two
// apart.
std::string ResultScreenContent::FirstIdOf(const VehicleRecords& records) {
    return records.empty() || !records.front() ? std::string() : records.front()->id;
}

// Only a win passes on a chest action; the fail and draw constructors hand over an empty one.
ResultScreenContent::ResultScreenContent(const WinResultScreenSettings& settings)
    : ResultScreenContent(settings, WinResultScreenSettings::resultType, settings.onChestClicked) {}

ResultScreenContent::ResultScreenContent(const FailResultScreenSettings& settings)
    : ResultScreenContent(settings, FailResultScreenSettings::resultType, {}) {}

ResultScreenContent::ResultScreenContent(const DrawResultScreenSettings& settings)
    : ResultScreenContent(settings, DrawResultScreenSettings::resultType, {}) {}

// Services supplied by the settings are used instead of the global ones, which are then not looked
// up at all.
ResultScreenContent::ResultScreenContent(const ResultScreenSettings& settings,
                                         game::LevelResultType resultType, engine::Action<> onChestClicked)
    : onNoInternetConnection(settings.onNoInternetConnection),
      services(settings.services ? *settings.services : ResultScreenServices::CreateInstance()),
      result(settings.result),
      onChestClicked(std::move(onChestClicked)),
      resultType(resultType) {}

// Both modes keep their data under the same member name, so one generic lambda serves them. The
// explicit return type matters: without it the lambda would return a copy, and the method a
// reference to a temporary. The data must be set, as it is dereferenced without a test.
const game::level::LevelResultData& ResultScreenContent::LevelResultData() const {
    return std::visit(
        [](const auto& mode) -> const game::level::LevelResultData& { return *mode.levelResultData; },
        result);
}

const game::level::BaseLevelInitData& ResultScreenContent::CurrentLevelInitData() const {
    if (!LevelResultData().initData) {
        throw ResultScreenException("Level init data is null");
    }
    return *LevelResultData().initData;
}

// Success and a draw both count the left team as the winner; only Fail gives the right one.
// FailedTeam must stay the exact opposite, or both sides of the screen would show the same team.
game::TeamType ResultScreenContent::WinTeam() const {
    return resultType == game::LevelResultType::Fail ? game::TeamType::Right : game::TeamType::Left;
}

game::TeamType ResultScreenContent::FailedTeam() const {
    return resultType == game::LevelResultType::Fail ? game::TeamType::Left : game::TeamType::Right;
}

// Returns a copy of the list. A team that has no entry gives an empty list rather than an error,
// so callers must allow for that.
VehicleRecords ResultScreenContent::TeamRecords(game::TeamType team) const {
    const game::level::MatchmakingData& matchmaking = LevelResultData().matchmakingData;
    const auto found = matchmaking.find(team);
    return found == matchmaking.end() ? VehicleRecords{} : found->second;
}

// In the common mode the list holds exactly one record, a tank, whatever matchmaking supplied. In
// the drafted mode it can be empty or hold several.
VehicleRecords ResultScreenContent::TankData(game::TeamType team) const {
    if (std::holds_alternative<CommonResult>(result)) {
        return GetTankCreationDataOrDefault(TeamRecords(team));
    }
    return TeamRecords(team);
}

std::string ResultScreenContent::WinTankId() const {
    return FirstIdOf(TankData(WinTeam()));
}

std::string ResultScreenContent::FailedTankId() const {
    return FirstIdOf(TankData(FailedTeam()));
}

std::shared_ptr<game::level::VehicleCreationData> ResultScreenContent::WinTankData() const {
    const VehicleRecords records = TeamRecords(WinTeam());
    // The conditional yields a temporary pointer, and binding it to a const reference keeps it
    // alive to the end of the method. In the drafted mode a team without records therefore returns
    // null, while the common mode returns the default tank.
    const auto& first = records.empty() ? nullptr : records.front();
    if (std::holds_alternative<CommonResult>(result)) {
        return GetTankCreationDataOrDefault(first);
    }
    return first;
}

// Kept after the first call, so later calls return the same record until
// ReplacePlayerPanelSettings puts another in its place.
const menus::ShipProgressPanelSettings& ResultScreenContent::WinSideProgressPanelSettings() {
    if (!winSidePanelSettings) {
        winSidePanelSettings = GetTankInfoPanelSettings(WinTeam());
    }
    return *winSidePanelSettings;
}

const menus::ShipProgressPanelSettings& ResultScreenContent::FailedSideProgressPanelSettings() {
    if (!failedSidePanelSettings) {
        failedSidePanelSettings = GetTankInfoPanelSettings(FailedTeam());
    }
    return *failedSidePanelSettings;
}

// The player is the left team, so the record belongs to the win side after a win or a draw and to
// the failed side after a fail. It works whether or not that side's panel was requested before:
// the getter then finds a stored record and does not build its own.
void ResultScreenContent::ReplacePlayerPanelSettings(menus::ShipProgressPanelSettings settings) {
    (WinTeam() == game::TeamType::Left ? winSidePanelSettings : failedSidePanelSettings) =
        std::move(settings);
}

// The tank id is fixed here on the first call, but the asset link itself is looked up only when
// the loader asks for it.
const UiShipIconLoaderSettings& ResultScreenContent::WinSideIconLoaderSettings() {
    if (!winSideIconSettings) {
        winSideIconSettings = GetShipIconLoaderSetting(WinTankId());
    }
    return *winSideIconSettings;
}

const UiShipIconLoaderSettings& ResultScreenContent::FailedSideIconLoaderSettings() {
    if (!failedSideIconSettings) {
        failedSideIconSettings = GetShipIconLoaderSetting(FailedTankId());
    }
    return *failedSideIconSettings;
}

// The scheme id is copied, but the storage is a pointer into the level's colour scheme config,
// which must outlive the returned settings. Without such a config the pointer is null. Throws
// ResultScreenException when the level has no init data.
UiBackgroundLoaderSettings ResultScreenContent::GetUiBackgroundLoaderSettings() const {
    const game::level::LevelConfigData& config = CurrentLevelInitData().levelConfigData;
    return {.currentColorSchemeId = config.currentColorSchemeId,
            .colorSchemeTitlesStorage =
                config.colorSchemeConfig ? &config.colorSchemeConfig->colorSchemesStorage : nullptr};
}

menus::RewardedVideoButtonSettings ResultScreenContent::GetRewardVideoButtonSettings(
    game::LevelResultType type) const {
    menus::RewardedVideoButtonSettings settings;
    // Each result type has its own placement: its name in lower case is put into the format, so
    // "Fail" would go in as "fail".
    settings.placementName =
        engine::Format(game::ads::AdPlacementType::ResultScreenRvButtonFormat, Lowered(type));
    settings.advertisingManager = services.advertising;
    settings.onNoInternetConnection = onNoInternetConnection;
    settings.onNoAdAvaliable = [] { gui::helpers::GuiHelper::ShowNoAdsPopup(); };
    return settings;
}

ResultStatsRvButtonSettings ResultScreenContent::GetResultStatsRvButtonSettings(
    game::LevelResultType type) const {
    ResultStatsRvButtonSettings settings;
    settings.rvButtonSettings = GetRewardVideoButtonSettings(type);
    settings.resultScreenPrefs = &services.playerPrefs->ResultScreen();
    // True from the third played battle on: a count of 2 gives false, 3 gives true.
    settings.showingMinBattlesCountReached = services.playerPrefs->Common().PlayedBattlesCount() > 2;
    settings.multiplier = GetResultStatsRvMultiplier();
    return settings;
}

// No value means that the battle gave no such reward, which differs from a reward of zero.
std::optional<int> ResultScreenContent::SoftCurrencyBonus() const {
    const game::level::LevelResultRewards& rewards = *LevelResultData().rewards;
    if (!rewards.HasCommonReward(CommonRewardType::SoftCurrency)) {
        return std::nullopt;
    }
    return rewards.GetCommonRewardValue(CommonRewardType::SoftCurrency);
}

// Types the battle did not reward are skipped, so callers can list more than were earned.
// Multiplying comes before applying, so that the raised value is the one applied. The change is
// made in the level's own rewards: a second call multiplies the already multiplied values, so 2
// and then 2 again makes four times the first value.
void ResultScreenContent::MultiplyAndApply(std::initializer_list<CommonRewardType> types, int multiplier) {
    game::level::LevelResultRewards& rewards = *LevelResultData().rewards;
    for (const CommonRewardType type : types) {
        if (rewards.HasCommonReward(type)) {
            rewards.MultiplyCommonReward(type, multiplier);
            rewards.ApplyCommonReward(type, game::analytics::EventSourceTypes::Ads);
        }
    }
}

const ResultStatsPanelSettings& ResultScreenContent::GetResultStatsPanelSettings() {
    if (!statsPanelSettings) {
        ResultStatsPanelSettings& settings = statsPanelSettings.emplace();
        // This function and the soft currency one below hold a plain pointer to the content
        // object. The currency is read at each call, so the panel sees the multiplied value after
        // Double.
        settings.onRewardAchieved = [this](int multiplier) { Double(multiplier); };
        settings.currentLevelResultType = resultType;
        settings.getSoftCurrencyBonus = [this] { return SoftCurrencyBonus(); };
        settings.resultStatsRvButtonSettings = GetResultStatsRvButtonSettings(resultType);
        // Copied from the button settings, which must therefore be filled first; both then point
        // at the same prefs.
        settings.resultScreenPrefs = settings.resultStatsRvButtonSettings.resultScreenPrefs;
        FillModeStatsPanelSettings(settings);
    }
    return *statsPanelSettings;
}

// A record that is no tank is replaced by a new one with the default tank's id, level 1 and power
// 1, so the result is never null.
std::shared_ptr<game::level::TankCreationData> ResultScreenContent::GetTankCreationDataOrDefault(
    const std::shared_ptr<game::level::VehicleCreationData>& record) const {
    if (auto tank = AsTankRecord(record)) {
        return tank;
    }
    auto fallback = std::make_shared<game::level::TankCreationData>();
    fallback->id = services.tanks->DefaultId();
    fallback->level = 1;
    fallback->power = 1;
    return fallback;
}

// Takes the first tank in the list, not simply the first record: for a non-tank followed by two
// tanks, the result is the first of those tanks alone.
VehicleRecords ResultScreenContent::GetTankCreationDataOrDefault(const VehicleRecords& records) const {
    for (const auto& record : records) {
        if (AsTankRecord(record)) {
            return {record};
        }
    }
    // The empty pointer selects the overload for a single record, which answers it with the
    // default tank. The list is thus never empty, and callers may use front() without a test.
    return {GetTankCreationDataOrDefault(std::shared_ptr<game::level::VehicleCreationData>())};
}

// The drafted mode fills in only the vehicle and its level and leaves the experience functions
// unset. The common mode sets them all.
menus::ShipProgressPanelSettings ResultScreenContent::GetTankInfoPanelSettings(game::TeamType team) const {
    const ResultScreenServices& use = services;
    menus::ShipProgressPanelSettings settings;
    settings.localizationService = use.localization;
    settings.particleSystemsManager = use.particleSystemsManager;
    if (std::holds_alternative<RandomInsanityResult>(result)) {
        const VehicleRecords records = TeamRecords(team);
        const auto& record = records.empty() ? nullptr : records.front();
        const std::string id = record ? record->id : std::string();
        // A team without a record is shown with an empty id and level 0.
        const int level = record ? record->level : 0;
        const auto config = use.customVehiclesService->GetCustomVehicleConfig(id);
        settings.getVehicleConfig = [config]() -> const game::meta::VehicleConfig& { return *config; };
        settings.getTankLevel = [level] { return level; };
        return settings;
    }
    const VehicleRecords records = TankData(team);
    const std::string id = records.front()->id;
    const int level = records.front()->level;
    // Only the player's side gains experience; the opponent's panel gets 0, as does the player's
    // when there is no bonus service. The number is read once and captured below, so a later
    // change of the bonus shows only in newly built settings. That is why Double builds the
    // player's panel again.
    const int rewardExperience = team == game::TeamType::Left && use.experienceBonusService
                                     ? use.experienceBonusService->CurrentLevelExperienceBonus()
                                     : 0;
    const auto config = use.tanks->GetTankConfig(id);
    const auto upgrades = use.tanksUpgradeService;
    // The function returns a reference into the config, so it captures its own copy of the handle
    // instead of referring to the local one.
    settings.getVehicleConfig = [config]() -> const game::meta::VehicleConfig& { return *config; };
    settings.getTankLevel = [level] { return level; };
    // The experience functions ask the upgrade service at each call, unlike the level and the
    // reward above, which are fixed when the settings are built.
    settings.getTankExperience = [upgrades, id] { return upgrades->GetTankExperience(id); };
    settings.getTankRewardExperience = [rewardExperience] { return rewardExperience; };
    settings.getTankLevelByExperience = [upgrades, id](int experience) {
        return upgrades->GetLevelByExperience(id, experience);
    };
    settings.getTankExperienceByLevel = [upgrades, id](int byLevel) {
        return upgrades->GetTankExperienceByLevel(id, byLevel);
    };
    return settings;
}

// In the drafted mode the function captures the content object, which must still exist when the
// loader calls it; an unknown id throws at that call, not here. In the common mode it holds only
// the tanks service and the id.
UiTankGraveIconLoaderSettings ResultScreenContent::GetTankGraveSettings(const std::string& tankId) const {
    if (std::holds_alternative<RandomInsanityResult>(result)) {
        return {.getTankGraveAssetLink = [this, tankId] {
            return GetCustomTankConfig(tankId)->GraveAssetLink();
        }};
    }
    const auto tanks = services.tanks;
    return {
        .getTankGraveAssetLink = [tanks, tankId] { return tanks->GetTankConfig(tankId)->GraveAssetLink(); }};
}

// Captures the service and a copy of the id rather than the content object, so these settings do
// not depend on its lifetime.
UiShipIconLoaderSettings ResultScreenContent::GetShipIconLoaderSetting(const std::string& tankId) const {
    if (std::holds_alternative<RandomInsanityResult>(result)) {
        const auto customVehicles = services.customVehiclesService;
        return {.getTankAssetLink = [customVehicles, tankId] {
            return customVehicles->GetCustomVehicleConfig(tankId)->CardAssets();
        }};
    }
    const auto tanks = services.tanks;
    return {.getTankAssetLink = [tanks, tankId] { return tanks->GetTankConfig(tankId)->ShipCardAssets(); }};
}

// Turns a failed search into ResultScreenException, so callers can use the returned config without
// a test.
engine::Asset<game::vehicles::CustomTankConfig> ResultScreenContent::GetCustomTankConfig(
    const std::string& tankId) const {
    auto tank = services.customVehiclesService->FindCustomTankConfig(tankId);
    if (!tank) {
        throw ResultScreenException("Wrong vehicle config");
    }
    return tank;
}

// The skin id is looked up in the catalogue of the mode played, so a record must come from the
// same battle as the result.
const game::services::AssetLink& ResultScreenContent::GetUiTankSkinAssetLink(
    const game::level::VehicleCreationData& record) const {
    if (std::holds_alternative<RandomInsanityResult>(result)) {
        return services.customVehiclesService->GetUiSkinTemplateReference(record.skin.Id());
    }
    return services.tanks->GetUiSkinTemplateReference(record.skin.Id());
}

// Random insanity has no chest and no reward service: the panel then offers the x2 video alone.
void ResultScreenContent::FillModeStatsPanelSettings(ResultStatsPanelSettings& settings) {
    const auto* common = std::get_if<CommonResult>(&result);
    if (!common) {
        // The panel still gets every count function, each giving zero. The optional counts return
        // 0 and not an empty value, which would stand for an absent reward.
        settings.getResultExperienceCount = [] { return 0; };
        settings.getDestructionExperienceCount = [] { return 0; };
        settings.getPerfectShotsExperienceCount = [] { return 0; };
        settings.getResistanceExperienceCount = []() -> std::optional<int> { return 0; };
        settings.getTotalExperienceCount = []() -> std::optional<int> { return 0; };
        return;
    }
    const auto bonus = services.experienceBonusService;
    // A draw counts as not won here and takes the lose bonus, although WinTeam treats it like a
    // win.
    const bool won = resultType == game::LevelResultType::Success;
    settings.onChestOpen = onChestClicked;
    settings.getResultExperienceCount = [bonus, won] {
        return won ? bonus->GetWinExperienceBonus() : bonus->GetLoseExperienceBonus();
    };
    settings.getDestructionExperienceCount = [bonus] { return bonus->GetDestructionExperienceBonus(); };
    settings.getPerfectShotsExperienceCount = [bonus] { return bonus->GetPerfectShotsExperienceBonus(); };
    settings.getResistanceExperienceCount = [bonus] { return bonus->GetEnemyDamagedExperienceBonus(); };
    // Read from the level's rewards at each call, so the total follows Double. The single bonuses
    // above come from the bonus service instead.
    settings.getTotalExperienceCount = [this]() -> std::optional<int> {
        const game::level::LevelResultRewards& rewards = *LevelResultData().rewards;
        if (!rewards.HasCommonReward(CommonRewardType::Experience)) {
            return std::nullopt;
        }
        return rewards.GetCommonRewardValue(CommonRewardType::Experience);
    };
    const std::shared_ptr<IResultScreenRewardService> rewardService = common->rewardService;
    settings.getResultScreenChestSettings = [rewardService] {
        return rewardService->GetCurrentChestRewardSettings();
    };
    // A plain pointer without ownership. The chest function above holds a shared pointer to the
    // same service and so keeps it alive as long as that function exists.
    settings.rewardService = rewardService.get();
}

// Runs when the stats panel reports an achieved reward. The drafted mode leaves out experience,
// and its progress panels show none, so they need no replacement.
void ResultScreenContent::Double(int multiplier) {
    if (std::holds_alternative<RandomInsanityResult>(result)) {
        MultiplyAndApply({CommonRewardType::Medals, CommonRewardType::SoftCurrency}, multiplier);
        return;
    }
    // The rewards must be multiplied and applied before the panel below is built, because its
    // settings capture the experience bonus as a fixed number.
    MultiplyAndApply({CommonRewardType::Medals, CommonRewardType::SoftCurrency, CommonRewardType::Experience},
                     multiplier);
    // The player's panel reads the experience bonus again, now doubled.
    ReplacePlayerPanelSettings(GetTankInfoPanelSettings(game::TeamType::Left));
}

}  // namespace gui::battle::results
