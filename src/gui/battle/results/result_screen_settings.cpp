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
#include "gui/helpers/gui_helper.h"

namespace gui::battle::results {

using game::level::CommonRewardType;
using game::services::CachedServices;

namespace {

std::string Lowered(game::LevelResultType type) {
    std::string name = engine::EnumName(type);
    for (char& c : name) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

}  // namespace

std::shared_ptr<ResultScreenServices> ResultScreenServices::CreateInstance() {
    auto services = std::make_shared<ResultScreenServices>();
    services->tanks = CachedServices::Tanks();
    services->customVehiclesService = CachedServices::CustomVehicles();
    services->tanksUpgradeService = CachedServices::TanksUpgrade();
    services->localization = CachedServices::Localization();
    services->advertising = framework::Services::AdvertisingManager();
    services->updater = CachedServices::Updater();
    services->playerPrefs = CachedServices::PlayerPrefs();
    services->particleSystemsManager = CachedServices::ParticleSystemsManager();
    services->experienceBonusService = CachedServices::ExperienceBonusService();
    services->chargesService = CachedServices::ChargesService();
    return services;
}

// --- What both modes share ---

template <class Interface, class ResultData>
BaseResultScreenSettings<Interface, ResultData>::BaseResultScreenSettings(
    engine::Action<> onClose, engine::Action<> onNextBattle, engine::Action<> onNoInternetConnection,
    std::shared_ptr<ResultScreenServices> services, std::shared_ptr<ResultData> levelResultData,
    game::LevelResultType resultType)
    : onClose(std::move(onClose)),
      onNextBattle(std::move(onNextBattle)),
      onNoInternetConnection(std::move(onNoInternetConnection)),
      services(services ? std::move(services) : ResultScreenServices::CreateInstance()),
      levelResultData(std::move(levelResultData)),
      resultType(resultType) {}

template <class Interface, class ResultData>
const game::level::BaseLevelInitData& BaseResultScreenSettings<Interface, ResultData>::CurrentLevelInitData()
    const {
    if (!levelResultData->initData) {
        throw ResultScreenException("Level init data is null");
    }
    return *levelResultData->initData;
}

template <class Interface, class ResultData>
game::TeamType BaseResultScreenSettings<Interface, ResultData>::WinTeam() const {
    return resultType == game::LevelResultType::Fail ? game::TeamType::Right : game::TeamType::Left;
}

template <class Interface, class ResultData>
game::TeamType BaseResultScreenSettings<Interface, ResultData>::FailedTeam() const {
    return resultType == game::LevelResultType::Fail ? game::TeamType::Left : game::TeamType::Right;
}

template <class Interface, class ResultData>
VehicleRecords BaseResultScreenSettings<Interface, ResultData>::TeamRecords(game::TeamType team) const {
    const auto found = levelResultData->matchmakingData.find(team);
    return found == levelResultData->matchmakingData.end() ? VehicleRecords{} : found->second;
}

template <class Interface, class ResultData>
VehicleRecords BaseResultScreenSettings<Interface, ResultData>::TankData(game::TeamType team) const {
    return team == game::TeamType::Left ? LeftTankData() : RightTankData();
}

namespace {

std::string FirstId(const VehicleRecords& records) {
    return records.empty() || !records.front() ? std::string() : records.front()->id;
}

}  // namespace

template <class Interface, class ResultData>
std::string BaseResultScreenSettings<Interface, ResultData>::WinTankId() const {
    return FirstId(TankData(WinTeam()));
}

template <class Interface, class ResultData>
std::string BaseResultScreenSettings<Interface, ResultData>::FailedTankId() const {
    return FirstId(TankData(FailedTeam()));
}

template <class Interface, class ResultData>
const menus::ShipProgressPanelSettings&
BaseResultScreenSettings<Interface, ResultData>::WinSideProgressPanelSettings() {
    if (!winSidePanelSettings) {
        winSidePanelSettings = GetTankInfoPanelSettings(WinTeam());
    }
    return *winSidePanelSettings;
}

template <class Interface, class ResultData>
const menus::ShipProgressPanelSettings&
BaseResultScreenSettings<Interface, ResultData>::FailedSideProgressPanelSettings() {
    if (!failedSidePanelSettings) {
        failedSidePanelSettings = GetTankInfoPanelSettings(FailedTeam());
    }
    return *failedSidePanelSettings;
}

template <class Interface, class ResultData>
void BaseResultScreenSettings<Interface, ResultData>::ReplacePlayerPanelSettings(
    menus::ShipProgressPanelSettings settings) {
    (WinTeam() == game::TeamType::Left ? winSidePanelSettings : failedSidePanelSettings) =
        std::move(settings);
}

template <class Interface, class ResultData>
const UiShipIconLoaderSettings& BaseResultScreenSettings<Interface, ResultData>::WinSideIconLoaderSettings() {
    if (!winSideIconSettings) {
        winSideIconSettings = GetShipIconLoaderSetting(WinTankId());
    }
    return *winSideIconSettings;
}

template <class Interface, class ResultData>
const UiShipIconLoaderSettings&
BaseResultScreenSettings<Interface, ResultData>::FailedSideIconLoaderSettings() {
    if (!failedSideIconSettings) {
        failedSideIconSettings = GetShipIconLoaderSetting(FailedTankId());
    }
    return *failedSideIconSettings;
}

template <class Interface, class ResultData>
UiBackgroundLoaderSettings BaseResultScreenSettings<Interface, ResultData>::GetUiBackgroundLoaderSettings()
    const {
    const game::level::LevelConfigData& config = CurrentLevelInitData().levelConfigData;
    return {.currentColorSchemeId = config.currentColorSchemeId,
            .colorSchemeTitlesStorage =
                config.colorSchemeConfig ? &config.colorSchemeConfig->colorSchemesStorage : nullptr};
}

template <class Interface, class ResultData>
menus::RewardedVideoButtonSettings
BaseResultScreenSettings<Interface, ResultData>::GetRewardVideoButtonSettings(
    game::LevelResultType type) const {
    menus::RewardedVideoButtonSettings settings;
    settings.placementName =
        engine::Format(game::ads::AdPlacementType::ResultScreenRvButtonFormat, Lowered(type));
    settings.advertisingManager = services->advertising;
    settings.onNoInternetConnection = onNoInternetConnection;
    settings.onNoAdAvaliable = [] { gui::helpers::GuiHelper::ShowNoAdsPopup(); };
    return settings;
}

template <class Interface, class ResultData>
ResultStatsRvButtonSettings BaseResultScreenSettings<Interface, ResultData>::GetResultStatsRvButtonSettings(
    game::LevelResultType type) const {
    ResultStatsRvButtonSettings settings;
    settings.rvButtonSettings = GetRewardVideoButtonSettings(type);
    settings.resultScreenPrefs = &services->playerPrefs->ResultScreen();
    settings.showingMinBattlesCountReached = services->playerPrefs->Common().PlayedBattlesCount() > 2;
    settings.multiplier = GetResultStatsRvMultiplier();
    return settings;
}

template <class Interface, class ResultData>
std::optional<int> BaseResultScreenSettings<Interface, ResultData>::SoftCurrencyBonus() const {
    const game::level::LevelResultRewards& rewards = *levelResultData->rewards;
    if (!rewards.HasCommonReward(CommonRewardType::SoftCurrency)) {
        return std::nullopt;
    }
    return rewards.GetCommonRewardValue(CommonRewardType::SoftCurrency);
}

template <class Interface, class ResultData>
void BaseResultScreenSettings<Interface, ResultData>::MultiplyAndApply(
    std::initializer_list<CommonRewardType> types, int multiplier) {
    game::level::LevelResultRewards& rewards = *levelResultData->rewards;
    for (const CommonRewardType type : types) {
        if (rewards.HasCommonReward(type)) {
            rewards.MultiplyCommonReward(type, multiplier);
            rewards.ApplyCommonReward(type, game::analytics::EventSourceTypes::Ads);
        }
    }
}

template <class Interface, class ResultData>
const ResultStatsPanelSettings&
BaseResultScreenSettings<Interface, ResultData>::GetResultStatsPanelSettings() {
    if (!statsPanelSettings) {
        ResultStatsPanelSettings& settings = statsPanelSettings.emplace();
        settings.onRewardAchieved = [this](int multiplier) { Double(multiplier); };
        settings.currentLevelResultType = resultType;
        settings.getSoftCurrencyBonus = [this] { return SoftCurrencyBonus(); };
        settings.resultStatsRvButtonSettings = GetResultStatsRvButtonSettings(resultType);
        settings.resultScreenPrefs = settings.resultStatsRvButtonSettings.resultScreenPrefs;
        FillModeStatsPanelSettings(settings);
    }
    return *statsPanelSettings;
}

// --- The common mode ---

template <class Interface>
BaseCommonResultScreenSettings<Interface>::BaseCommonResultScreenSettings(
    engine::Action<> onClose, engine::Action<> onNextBattle, engine::Action<> onNoInternetConnection,
    std::shared_ptr<ResultScreenServices> services,
    std::shared_ptr<game::level::CommonLevelResultData> levelResultData,
    std::shared_ptr<IResultScreenRewardService> rewardService, game::LevelResultType resultType)
    : Base(std::move(onClose), std::move(onNextBattle), std::move(onNoInternetConnection),
           std::move(services), std::move(levelResultData), resultType),
      rewardService(std::move(rewardService)) {}

template <class Interface>
std::shared_ptr<game::level::TankCreationData>
BaseCommonResultScreenSettings<Interface>::GetTankCreationDataOrDefault(
    const std::shared_ptr<game::level::VehicleCreationData>& record) const {
    if (auto tank = std::dynamic_pointer_cast<game::level::TankCreationData>(record)) {
        return tank;
    }
    auto fallback = std::make_shared<game::level::TankCreationData>();
    fallback->id = this->services->tanks->DefaultId();
    fallback->level = 1;
    fallback->power = 1;
    return fallback;
}

template <class Interface>
VehicleRecords BaseCommonResultScreenSettings<Interface>::GetTankCreationDataOrDefault(
    const VehicleRecords& records) const {
    for (const auto& record : records) {
        if (std::dynamic_pointer_cast<game::level::TankCreationData>(record)) {
            return {record};
        }
    }
    return {GetTankCreationDataOrDefault(std::shared_ptr<game::level::VehicleCreationData>())};
}

template <class Interface>
menus::ShipProgressPanelSettings BaseCommonResultScreenSettings<Interface>::GetTankInfoPanelSettings(
    game::TeamType team) const {
    const VehicleRecords records = this->TankData(team);
    const std::string id = records.front()->id;
    const int level = records.front()->level;
    const ResultScreenServices& use = *this->services;
    const int rewardExperience = team == game::TeamType::Left && use.experienceBonusService
                                     ? use.experienceBonusService->CurrentLevelExperienceBonus()
                                     : 0;
    const auto config = use.tanks->GetTankConfig(id);
    const auto upgrades = use.tanksUpgradeService;
    menus::ShipProgressPanelSettings settings;
    settings.getVehicleConfig = [config]() -> const game::vehicles::VehicleConfig& { return *config; };
    settings.getTankLevel = [level] { return level; };
    settings.getTankExperience = [upgrades, id] { return upgrades->GetTankExperience(id); };
    settings.getTankRewardExperience = [rewardExperience] { return rewardExperience; };
    settings.getTankLevelByExperience = [upgrades, id](int experience) {
        return upgrades->GetLevelByExperience(id, experience);
    };
    settings.getTankExperienceByLevel = [upgrades, id](int byLevel) {
        return upgrades->GetTankExperienceByLevel(id, byLevel);
    };
    settings.localizationService = use.localization;
    settings.particleSystemsManager = use.particleSystemsManager;
    return settings;
}

template <class Interface>
UiTankGraveIconLoaderSettings BaseCommonResultScreenSettings<Interface>::GetTankGraveSettings(
    const std::string& tankId) const {
    const auto tanks = this->services->tanks;
    return {
        .getTankGraveAssetLink = [tanks, tankId] { return tanks->GetTankConfig(tankId)->GraveAssetLink(); }};
}

template <class Interface>
UiShipIconLoaderSettings BaseCommonResultScreenSettings<Interface>::GetShipIconLoaderSetting(
    const std::string& tankId) const {
    const auto tanks = this->services->tanks;
    return {.getTankAssetLink = [tanks, tankId] { return tanks->GetTankConfig(tankId)->ShipCardAssets(); }};
}

template <class Interface>
const game::services::AssetLink& BaseCommonResultScreenSettings<Interface>::GetUiTankSkinAssetLink(
    const game::level::TankCreationData& record) const {
    return this->services->tanks->GetUiSkinTemplateReference(record.skin.Id());
}

template <class Interface>
void BaseCommonResultScreenSettings<Interface>::FillModeStatsPanelSettings(
    ResultStatsPanelSettings& settings) {
    const auto bonus = this->services->experienceBonusService;
    const bool won = this->resultType == game::LevelResultType::Success;
    settings.onChestOpen = ChestCallback();
    settings.getResultExperienceCount = [bonus, won] {
        return won ? bonus->GetWinExperienceBonus() : bonus->GetLoseExperienceBonus();
    };
    settings.getDestructionExperienceCount = [bonus] { return bonus->GetDestructionExperienceBonus(); };
    settings.getPerfectShotsExperienceCount = [bonus] { return bonus->GetPerfectShotsExperienceBonus(); };
    settings.getResistanceExperienceCount = [bonus] { return bonus->GetEnemyDamagedExperienceBonus(); };
    settings.getTotalExperienceCount = [this]() -> std::optional<int> {
        const game::level::LevelResultRewards& rewards = *this->levelResultData->rewards;
        if (!rewards.HasCommonReward(CommonRewardType::Experience)) {
            return std::nullopt;
        }
        return rewards.GetCommonRewardValue(CommonRewardType::Experience);
    };
    settings.getResultScreenChestSettings = [this] { return rewardService->GetCurrentChestRewardSettings(); };
    settings.rewardService = rewardService.get();
}

template <class Interface>
void BaseCommonResultScreenSettings<Interface>::Double(int multiplier) {
    this->MultiplyAndApply(
        {CommonRewardType::Medals, CommonRewardType::SoftCurrency, CommonRewardType::Experience}, multiplier);
    // The player's panel reads the experience bonus again, now doubled.
    this->ReplacePlayerPanelSettings(GetTankInfoPanelSettings(game::TeamType::Left));
}

// --- The random insanity mode ---

template <class Interface>
engine::Asset<game::vehicles::CustomTankConfig>
BaseRandomInsanityResultScreenSettings<Interface>::GetCustomTankConfig(const std::string& tankId) const {
    const auto config = this->services->customVehiclesService->GetCustomVehicleConfig(tankId);
    auto tank = std::dynamic_pointer_cast<const game::vehicles::CustomTankConfig>(config.Shared());
    if (!tank) {
        throw ResultScreenException("Wrong vehicle config");
    }
    return {std::move(tank), config.Path()};
}

template <class Interface>
menus::ShipProgressPanelSettings BaseRandomInsanityResultScreenSettings<Interface>::GetTankInfoPanelSettings(
    game::TeamType team) const {
    const VehicleRecords records = this->TeamRecords(team);
    const auto& record = records.empty() ? nullptr : records.front();
    const std::string id = record ? record->id : std::string();
    const int level = record ? record->level : 0;
    const ResultScreenServices& use = *this->services;
    const auto config = use.customVehiclesService->GetCustomVehicleConfig(id);
    menus::ShipProgressPanelSettings settings;
    settings.getVehicleConfig = [config]() -> const game::vehicles::VehicleConfig& { return *config; };
    settings.getTankLevel = [level] { return level; };
    settings.localizationService = use.localization;
    settings.particleSystemsManager = use.particleSystemsManager;
    return settings;
}

template <class Interface>
UiTankGraveIconLoaderSettings BaseRandomInsanityResultScreenSettings<Interface>::GetTankGraveSettings(
    const std::string& tankId) const {
    return {
        .getTankGraveAssetLink = [this, tankId] { return GetCustomTankConfig(tankId)->GraveAssetLink(); }};
}

template <class Interface>
UiShipIconLoaderSettings BaseRandomInsanityResultScreenSettings<Interface>::GetShipIconLoaderSetting(
    const std::string& tankId) const {
    const auto customVehicles = this->services->customVehiclesService;
    return {.getTankAssetLink = [customVehicles, tankId] {
        return customVehicles->GetCustomVehicleConfig(tankId)->CardAssets();
    }};
}

template <class Interface>
const game::services::AssetLink& BaseRandomInsanityResultScreenSettings<Interface>::GetUiTankSkinAssetLink(
    const game::level::VehicleCreationData& record) const {
    return this->services->customVehiclesService->GetUiSkinTemplateReference(record.skin.Id());
}

// No chest and no reward service: the panel then offers the x2 video alone.
template <class Interface>
void BaseRandomInsanityResultScreenSettings<Interface>::FillModeStatsPanelSettings(
    ResultStatsPanelSettings& settings) {
    settings.getResultExperienceCount = [] { return 0; };
    settings.getDestructionExperienceCount = [] { return 0; };
    settings.getPerfectShotsExperienceCount = [] { return 0; };
    settings.getResistanceExperienceCount = []() -> std::optional<int> { return 0; };
    settings.getTotalExperienceCount = []() -> std::optional<int> { return 0; };
}

template <class Interface>
void BaseRandomInsanityResultScreenSettings<Interface>::Double(int multiplier) {
    this->MultiplyAndApply({CommonRewardType::Medals, CommonRewardType::SoftCurrency}, multiplier);
}

template class BaseResultScreenSettings<IWinResultScreenSettings, game::level::CommonLevelResultData>;
template class BaseResultScreenSettings<IFailResultScreenSettings, game::level::CommonLevelResultData>;
template class BaseResultScreenSettings<IDrawResultScreenSettings, game::level::CommonLevelResultData>;
template class BaseResultScreenSettings<IWinResultScreenSettings, game::level::RandomInsanityLevelResultData>;
template class BaseResultScreenSettings<IFailResultScreenSettings,
                                        game::level::RandomInsanityLevelResultData>;
template class BaseResultScreenSettings<IDrawResultScreenSettings,
                                        game::level::RandomInsanityLevelResultData>;
template class BaseCommonResultScreenSettings<IWinResultScreenSettings>;
template class BaseCommonResultScreenSettings<IFailResultScreenSettings>;
template class BaseCommonResultScreenSettings<IDrawResultScreenSettings>;
template class BaseRandomInsanityResultScreenSettings<IWinResultScreenSettings>;
template class BaseRandomInsanityResultScreenSettings<IFailResultScreenSettings>;
template class BaseRandomInsanityResultScreenSettings<IDrawResultScreenSettings>;

// --- The six records ---

WinResultScreenSettings::WinResultScreenSettings(
    engine::Action<> onClose, engine::Action<> onNextBattle, engine::Action<> onResultAnimationCompleted,
    engine::Action<> onNoInternetConnection, engine::Action<> onChestClicked,
    std::shared_ptr<ResultScreenServices> services,
    std::shared_ptr<game::level::CommonLevelResultData> levelResultData,
    engine::Ref<game::meta::IChestService> chestService,
    std::shared_ptr<game::tutorials::TutorialSettings> tutorialSettings,
    std::shared_ptr<IResultScreenRewardService> rewardService)
    : BaseCommonResultScreenSettings(
          std::move(onClose), std::move(onNextBattle), std::move(onNoInternetConnection), std::move(services),
          std::move(levelResultData), std::move(rewardService), game::LevelResultType::Success),
      onResultAnimationCompleted(std::move(onResultAnimationCompleted)),
      onChestClicked(std::move(onChestClicked)),
      chestService(chestService),
      tutorialSettings(std::move(tutorialSettings)) {}

const UiBackgroundLoaderSettings& WinResultScreenSettings::BackgroundLoaderSettings() {
    if (!backgroundLoaderSettings) {
        backgroundLoaderSettings = GetUiBackgroundLoaderSettings();
    }
    return *backgroundLoaderSettings;
}

std::shared_ptr<game::level::TankCreationData> FailResultScreenSettings::WinTankData() const {
    const VehicleRecords records = TeamRecords(WinTeam());
    return GetTankCreationDataOrDefault(records.empty() ? nullptr : records.front());
}

RandomInsanityWinResultScreenSettings::RandomInsanityWinResultScreenSettings(
    engine::Action<> onClose, engine::Action<> onNextBattle, engine::Action<> onResultAnimationCompleted,
    engine::Action<> onNoInternetConnection, engine::Action<> onChestClicked,
    std::shared_ptr<ResultScreenServices> services,
    std::shared_ptr<game::level::RandomInsanityLevelResultData> levelResultData,
    std::shared_ptr<game::tutorials::TutorialSettings> tutorialSettings)
    : BaseRandomInsanityResultScreenSettings(std::move(onClose), std::move(onNextBattle),
                                             std::move(onNoInternetConnection), std::move(services),
                                             std::move(levelResultData), game::LevelResultType::Success),
      onResultAnimationCompleted(std::move(onResultAnimationCompleted)),
      onChestClicked(std::move(onChestClicked)),
      tutorialSettings(std::move(tutorialSettings)) {}

const UiBackgroundLoaderSettings& RandomInsanityWinResultScreenSettings::BackgroundLoaderSettings() {
    if (!backgroundLoaderSettings) {
        backgroundLoaderSettings = GetUiBackgroundLoaderSettings();
    }
    return *backgroundLoaderSettings;
}

std::shared_ptr<game::level::VehicleCreationData> RandomInsanityWinResultScreenSettings::WinTankData() const {
    const VehicleRecords records = TeamRecords(WinTeam());
    return records.empty() ? nullptr : records.front();
}

std::shared_ptr<game::level::VehicleCreationData> RandomInsanityFailResultScreenSettings::WinTankData()
    const {
    const VehicleRecords records = TeamRecords(WinTeam());
    return records.empty() ? nullptr : records.front();
}

}  // namespace gui::battle::results
