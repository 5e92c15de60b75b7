#include "gui/battle/results/result_screens.h"

#include "engine/animation/animator.h"
#include "engine/core/enum.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "framework/services.h"
#include "game/ads/ad_placement_type.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/flow/helpers/gui_helper.h"
#include "game/flow/rewards/level_result_data.h"
#include "game/flow/tutorial_service.h"
#include "game/flow/tutorials/ui_tutorials.h"
#include "game/media/sound_players.h"
#include "game/meta/charges_service.h"
#include "game/meta/garage/experience_bonus_service.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/services/cached_services.h"

namespace gui::battle::results {

using game::flow::CommonRewardType;
using game::services::CachedServices;

namespace {

constexpr auto AdsEventSource = "ads";

}  // namespace

void ResultScreenOpenedDispatcher::Describe(engine::Schema<ResultScreenOpenedDispatcher>& schema) {
    schema.Field("exitNormalizedTime", &ResultScreenOpenedDispatcher::exitNormalizedTime);
}

void ResultScreenOpenedDispatcher::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& state) {
    if (state.normalizedTime >= exitNormalizedTime) {
        OnOpened.Raise();
    }
}

namespace {

// The first ship record of a team that is a common one, or the default ship at level 1.
game::level::TankCreationData FirstTankRecord(const game::level::MatchmakingData& teams,
                                              game::TeamType team) {
    if (const auto found = teams.find(team); found != teams.end()) {
        for (const auto& record : found->second) {
            if (const auto* tank = dynamic_cast<const game::level::TankCreationData*>(record.get())) {
                return *tank;
            }
        }
    }
    game::level::TankCreationData fallback;
    fallback.id = CachedServices::Tanks()->DefaultId();
    fallback.level = 1;
    fallback.power = 1;
    return fallback;
}

std::string Lowered(game::LevelResultType type) {
    std::string name = engine::EnumName(type);
    for (char& c : name) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return name;
}

}  // namespace

template <class Interface>
game::TeamType BaseCommonResultScreenSettings<Interface>::WinSide() const {
    return resultType == game::LevelResultType::Fail ? game::TeamType::Right : game::TeamType::Left;
}

template <class Interface>
game::TeamType BaseCommonResultScreenSettings<Interface>::FailedSide() const {
    return resultType == game::LevelResultType::Fail ? game::TeamType::Left : game::TeamType::Right;
}

template <class Interface>
menus::ShipProgressPanelSettings BaseCommonResultScreenSettings<Interface>::GetTankInfoPanelSettings(
    game::TeamType team) const {
    const game::level::TankCreationData record = FirstTankRecord(levelResultData->matchmakingData, team);
    const std::string id = record.id;
    const int level = record.level;
    const auto bonus = CachedServices::ExperienceBonusService();
    const int rewardExperience =
        team == game::TeamType::Left && bonus ? bonus->CurrentLevelExperienceBonus() : 0;
    const auto config = CachedServices::Tanks()->GetTankConfig(id);
    const auto upgrades = CachedServices::TanksUpgrade();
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
    settings.localizationService = CachedServices::Localization();
    settings.particleSystemsManager = CachedServices::ParticleSystemsManager();
    return settings;
}

template <class Interface>
const menus::ShipProgressPanelSettings&
BaseCommonResultScreenSettings<Interface>::WinSideProgressPanelSettings() {
    if (!winSidePanelSettings) {
        winSidePanelSettings = GetTankInfoPanelSettings(WinSide());
    }
    return *winSidePanelSettings;
}

template <class Interface>
const menus::ShipProgressPanelSettings&
BaseCommonResultScreenSettings<Interface>::FailedSideProgressPanelSettings() {
    if (!failedSidePanelSettings) {
        failedSidePanelSettings = GetTankInfoPanelSettings(FailedSide());
    }
    return *failedSidePanelSettings;
}

template <class Interface>
UiShipIconLoaderSettings BaseCommonResultScreenSettings<Interface>::GetShipIconLoaderSetting(
    const std::string& tankId) {
    return {.getTankAssetLink = [tankId] {
        return CachedServices::Tanks()->GetTankConfig(tankId)->ShipCardAssets();
    }};
}

template <class Interface>
const UiShipIconLoaderSettings& BaseCommonResultScreenSettings<Interface>::WinSideIconLoaderSettings() {
    if (!winSideIconSettings) {
        winSideIconSettings =
            GetShipIconLoaderSetting(FirstTankRecord(levelResultData->matchmakingData, WinSide()).id);
    }
    return *winSideIconSettings;
}

template <class Interface>
const UiShipIconLoaderSettings& BaseCommonResultScreenSettings<Interface>::FailedSideIconLoaderSettings() {
    if (!failedSideIconSettings) {
        failedSideIconSettings =
            GetShipIconLoaderSetting(FirstTankRecord(levelResultData->matchmakingData, FailedSide()).id);
    }
    return *failedSideIconSettings;
}

template <class Interface>
std::optional<int> BaseCommonResultScreenSettings<Interface>::SoftCurrencyBonus() const {
    const game::flow::LevelResultRewards& rewards = *levelResultData->rewards;
    if (!rewards.HasCommonReward(CommonRewardType::SoftCurrency)) {
        return std::nullopt;
    }
    return rewards.GetCommonRewardValue(CommonRewardType::SoftCurrency);
}

template <class Interface>
void BaseCommonResultScreenSettings<Interface>::Double(int multiplier) {
    game::flow::LevelResultRewards& rewards = *levelResultData->rewards;
    for (const CommonRewardType type :
         {CommonRewardType::Medals, CommonRewardType::SoftCurrency, CommonRewardType::Experience}) {
        if (rewards.HasCommonReward(type)) {
            rewards.MultiplyCommonReward(type, multiplier);
            rewards.ApplyCommonReward(type, AdsEventSource);
        }
    }
    // The player's panel reads the experience bonus again, now doubled.
    if (WinSide() == game::TeamType::Left) {
        winSidePanelSettings = GetTankInfoPanelSettings(game::TeamType::Left);
    } else {
        failedSidePanelSettings = GetTankInfoPanelSettings(game::TeamType::Left);
    }
}

template <class Interface>
const ResultStatsPanelSettings& BaseCommonResultScreenSettings<Interface>::GetResultStatsPanelSettings() {
    if (!statsPanelSettings) {
        ResultStatsPanelSettings& settings = statsPanelSettings.emplace();
        settings.onRewardAchieved = [this](int multiplier) { Double(multiplier); };
        settings.onChestOpen = ChestCallback();
        settings.currentLevelResultType = resultType;
        settings.getSoftCurrencyBonus = [this] { return SoftCurrencyBonus(); };
        settings.getResultScreenChestSettings = [this] {
            return rewardService->GetCurrentChestRewardSettings();
        };
        settings.rewardService = rewardService.get();
        const auto prefs = CachedServices::PlayerPrefs();
        settings.resultScreenPrefs = &prefs->ResultScreen();
        ResultStatsRvButtonSettings& rv = settings.resultStatsRvButtonSettings;
        rv.resultScreenPrefs = settings.resultScreenPrefs;
        rv.showingMinBattlesCountReached = prefs->Common().PlayedBattlesCount() > 2;
        rv.multiplier = GetResultStatsRvMultiplier();
        rv.rvButtonSettings.placementName =
            engine::Format(game::ads::AdPlacementType::ResultScreenRvButtonFormat, Lowered(resultType));
        rv.rvButtonSettings.advertisingManager = framework::Services::AdvertisingManager();
        rv.rvButtonSettings.onNoInternetConnection = [] { game::flow::GuiHelper::ShowNoInternetPopup(); };
        rv.rvButtonSettings.onNoAdAvaliable = [] { game::flow::GuiHelper::ShowNoAdsPopup(); };
    }
    return *statsPanelSettings;
}

template class BaseCommonResultScreenSettings<IWinResultScreenSettings>;
template class BaseCommonResultScreenSettings<IFailResultScreenSettings>;
template class BaseCommonResultScreenSettings<IDrawResultScreenSettings>;

WinResultScreenSettings::WinResultScreenSettings(
    engine::Action<> onClose, engine::Action<> onNextBattle, engine::Action<> onResultAnimationCompleted,
    engine::Action<> onChestClicked, std::shared_ptr<game::flow::CommonLevelResultData> levelResultData,
    std::shared_ptr<IResultScreenRewardService> rewardService,
    std::shared_ptr<game::flow::tutorials::TutorialSettings> tutorialSettings)
    : BaseCommonResultScreenSettings(std::move(onClose), std::move(onNextBattle), std::move(levelResultData),
                                     std::move(rewardService), game::LevelResultType::Success),
      onResultAnimationCompleted(std::move(onResultAnimationCompleted)),
      onChestClicked(std::move(onChestClicked)),
      tutorialSettings(std::move(tutorialSettings)) {}

template <class Screen>
void BaseResultScreen::DescribePanels(engine::Schema<Screen>& schema, const char* winSide,
                                      const char* failedSide, const char* winIcon, const char* failedIcon) {
    using PanelField = engine::Ref<menus::BaseShipProgressPanel> Screen::*;
    using IconField = engine::Ref<UiShipIconLoader> Screen::*;
    schema.Field(winSide, static_cast<PanelField>(&BaseResultScreen::winSideProgressPanel))
        .Field(failedSide, static_cast<PanelField>(&BaseResultScreen::failedSideProgressPanel))
        .Field(winIcon, static_cast<IconField>(&BaseResultScreen::winSideIconLoader))
        .Field(failedIcon, static_cast<IconField>(&BaseResultScreen::failedSideIconLoader));
}

void BaseResultScreen::Describe(engine::Schema<BaseResultScreen>& schema) {
    schema.Base<game::services::UiBaseItem>()
        .Field("nextButton", &BaseResultScreen::nextButton)
        .Field("mainMenuButton", &BaseResultScreen::mainMenuButton)
        .Field("resultStatsPanel", &BaseResultScreen::resultStatsPanel)
        .Field("showSoundPlayer", &BaseResultScreen::showSoundPlayer)
        .Field("announceSoundPlayer", &BaseResultScreen::announceSoundPlayer);
}

void BaseResultScreen::Initialize(const std::string& itemAlias,
                                  const std::shared_ptr<IResultScreenSettings>& settings) {
    UiItem::Initialize(itemAlias, settings);
    if (winSideIconLoader) {
        winSideIconLoader->Initialize(ItemSettings().WinSideIconLoaderSettings());
    }
    if (failedSideIconLoader) {
        failedSideIconLoader->Initialize(ItemSettings().FailedSideIconLoaderSettings());
    }
    if (winSideProgressPanel) {
        winSideProgressPanel->Initialize(ItemSettings().WinSideProgressPanelSettings());
    }
    if (failedSideProgressPanel) {
        failedSideProgressPanel->Initialize(ItemSettings().FailedSideProgressPanelSettings());
    }
    resultStatsPanel->Initialize(ItemSettings().GetResultStatsPanelSettings());
}

bool BaseResultScreen::CanStartNextBattle() const {
    const auto charges = CachedServices::ChargesService();
    return charges && charges->HasCharges();
}

void BaseResultScreen::OnShow() {
    UiItem::OnShow();
    nextButton->SetInteractable(CanStartNextBattle());
    resultStatsPanel->OnGetReward.Add(this, &BaseResultScreen::HandleGetReward);
    nextButton->OnClick.Add(this, &BaseResultScreen::HandleNextClicked);
    mainMenuButton->OnClick.Add(this, &BaseResultScreen::HandleMainMenuClicked);
    if (showSoundPlayer) {
        showSoundPlayer->PlaySound();
    }
    if (announceSoundPlayer) {
        announceSoundPlayer->PlaySound();
    }
    if (auto* animator = Object().GetComponent<engine::Animator>()) {
        openedDispatcher = animator->GetBehaviour<ResultScreenOpenedDispatcher>();
    }
    if (openedDispatcher) {
        openedDispatcher->OnOpened.Add(this, &BaseResultScreen::HandleOpened);
    } else {
        HandleOpened();
    }
}

// The panels fill their bars once the screen has mostly opened.
void BaseResultScreen::HandleOpened() {
    if (openedDispatcher) {
        openedDispatcher->OnOpened.Remove(this, &BaseResultScreen::HandleOpened);
    }
    if (winSideProgressPanel) {
        winSideProgressPanel->Configure();
    }
    if (failedSideProgressPanel) {
        failedSideProgressPanel->Configure();
    }
}

void BaseResultScreen::HandleGetReward() {
    RefreshPlayerPanel();
}

void BaseResultScreen::RefreshPlayerPanel() {
    if (winSideProgressPanel) {
        winSideProgressPanel->Refresh(ItemSettings().WinSideProgressPanelSettings());
    }
}

void FailResultScreen::RefreshPlayerPanel() {
    if (failedSideProgressPanel) {
        failedSideProgressPanel->Refresh(ItemSettings().FailedSideProgressPanelSettings());
    }
}

void BaseResultScreen::OnHidden() {
    nextButton->OnClick.Remove(this, &BaseResultScreen::HandleNextClicked);
    mainMenuButton->OnClick.Remove(this, &BaseResultScreen::HandleMainMenuClicked);
    resultStatsPanel->OnGetReward.Remove(this, &BaseResultScreen::HandleGetReward);
    if (openedDispatcher) {
        openedDispatcher->OnOpened.Remove(this, &BaseResultScreen::HandleOpened);
        openedDispatcher = nullptr;
    }
    UiItem::OnHidden();
}

void BaseResultScreen::HandleNextClicked() {
    if (const auto& callback = ItemSettings().OnNextBattle()) {
        callback();
    }
}

void BaseResultScreen::HandleMainMenuClicked() {
    if (const auto& callback = ItemSettings().OnClose()) {
        callback();
    }
}

void WinResultScreen::Describe(engine::Schema<WinResultScreen>& schema) {
    schema.Base<BaseResultScreen>();
    DescribePanels(schema, "winTankProgressPanel", "failedTankProgressPanel", "winShipIconLoader",
                   "failedShipIconLoader");
}

void WinResultScreen::Initialize(const std::string& itemAlias,
                                 const std::shared_ptr<IResultScreenSettings>& settings) {
    const auto* win = dynamic_cast<const IWinResultScreenSettings*>(settings.get());
    tutorialController = game::flow::tutorials::UiTutorialControllerInitializer::Initialize(
        win ? win->TutorialSettings() : nullptr);
    BaseResultScreen::Initialize(itemAlias, settings);
}

void WinResultScreen::OnShow() {
    BaseResultScreen::OnShow();
    resultStatsPanel->OnChestOpened.Add(this, &WinResultScreen::HandleChestOpened);
    tutorialController->OnShow();
}

void WinResultScreen::OnHidden() {
    resultStatsPanel->OnChestOpened.Remove(this, &WinResultScreen::HandleChestOpened);
    tutorialController.reset();
    BaseResultScreen::OnHidden();
}

void WinResultScreen::HandleChestOpened() {
    tutorialController->ReportTrigger(
        game::flow::tutorials::UiTutorialElementAliases::WinResultScreenChestButton);
}

void WinResultScreen::HandleMainMenuClicked() {
    tutorialController->ReportTrigger(
        game::flow::tutorials::UiTutorialElementAliases::WinResultScreenMainMenuButton);
    BaseResultScreen::HandleMainMenuClicked();
}

bool WinResultScreen::CanStartNextBattle() const {
    const auto tutorial = CachedServices::TutorialService();
    return BaseResultScreen::CanStartNextBattle() && tutorial && tutorial->IsTutorialTotalCompleted();
}

void WinResultScreen::OnShown() {
    BaseResultScreen::OnShown();
    if (const auto* settings = dynamic_cast<const IWinResultScreenSettings*>(&ItemSettings())) {
        if (const auto& callback = settings->OnResultAnimationCompleted()) {
            callback();
        }
    }
}

void FailResultScreen::Describe(engine::Schema<FailResultScreen>& schema) {
    schema.Base<BaseResultScreen>();
    DescribePanels(schema, "winTankProgressPanel", "failedTankProgressPanel", "winShipIconLoader",
                   "failedShipIconLoader");
}

void DrawResultScreen::Describe(engine::Schema<DrawResultScreen>& schema) {
    schema.Base<BaseResultScreen>();
    DescribePanels(schema, "leftShipProgressPanel", "rightShipProgressPanel", "leftShipIconLoader",
                   "rightShipIconLoader");
}

}  // namespace gui::battle::results
