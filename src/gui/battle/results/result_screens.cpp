#include "gui/battle/results/result_screens.h"

#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "game/flow/rewards/level_result_data.h"
#include "game/flow/tutorial_service.h"
#include "game/media/sound_players.h"
#include "game/meta/charges_service.h"
#include "game/services/cached_services.h"

namespace gui::battle::results {

using game::flow::CommonRewardType;
using game::services::CachedServices;

namespace {

constexpr auto AdsEventSource = "ads";

}  // namespace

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
    }
    return *statsPanelSettings;
}

template class BaseCommonResultScreenSettings<IWinResultScreenSettings>;
template class BaseCommonResultScreenSettings<IFailResultScreenSettings>;
template class BaseCommonResultScreenSettings<IDrawResultScreenSettings>;

WinResultScreenSettings::WinResultScreenSettings(
    engine::Action<> onClose, engine::Action<> onNextBattle, engine::Action<> onResultAnimationCompleted,
    engine::Action<> onChestClicked, std::shared_ptr<game::flow::CommonLevelResultData> levelResultData,
    std::shared_ptr<IResultScreenRewardService> rewardService)
    : BaseCommonResultScreenSettings(std::move(onClose), std::move(onNextBattle), std::move(levelResultData),
                                     std::move(rewardService), game::LevelResultType::Success),
      onResultAnimationCompleted(std::move(onResultAnimationCompleted)),
      onChestClicked(std::move(onChestClicked)) {}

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
    resultStatsPanel->Initialize(ItemSettings().GetResultStatsPanelSettings());
}

bool BaseResultScreen::CanStartNextBattle() const {
    const auto charges = CachedServices::ChargesService();
    return charges && charges->HasCharges();
}

void BaseResultScreen::OnShow() {
    UiItem::OnShow();
    nextButton->SetInteractable(CanStartNextBattle());
    nextButton->OnClick.Add(this, &BaseResultScreen::HandleNextClicked);
    mainMenuButton->OnClick.Add(this, &BaseResultScreen::HandleMainMenuClicked);
    if (showSoundPlayer) {
        showSoundPlayer->PlaySound();
    }
    if (announceSoundPlayer) {
        announceSoundPlayer->PlaySound();
    }
}

void BaseResultScreen::OnHidden() {
    nextButton->OnClick.Remove(this, &BaseResultScreen::HandleNextClicked);
    mainMenuButton->OnClick.Remove(this, &BaseResultScreen::HandleMainMenuClicked);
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
}

void DrawResultScreen::Describe(engine::Schema<DrawResultScreen>& schema) {
    schema.Base<BaseResultScreen>();
}

}  // namespace gui::battle::results
