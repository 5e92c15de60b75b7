#include "game/flow/level_sequence/result_states.h"

#include "game/battle/level/level_manager.h"
#include "game/battle/level/level_result_data.h"
#include "game/flow/flow_errors.h"
#include "game/media/music_manager.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/store_prefs.h"
#include "game/services/cached_services.h"
#include "game/services/fades/cross_fade_service.h"
#include "game/services/ui/ui_item_type.h"
#include "game/services/ui/ui_manager.h"
#include "gui/battle/results/result_screen_reward_service.h"
#include "gui/battle/results/result_screens.h"
#include "gui/helpers/gui_helper.h"

namespace game::flow {

using services::CachedServices;
using services::UiItemType;

void ResultScreenState::ShowNoInternet() {
    gui::helpers::GuiHelper::ShowNoInternetPopup();
}

void ResultScreenState::PlayMenuMusic() {
    if (const auto music = CachedServices::MusicManager()) {
        music->ChangeMusicTrack("main_menu");
        music->SwitchToNormalVersion();
    }
}

std::shared_ptr<level::CommonLevelResultData> ResultScreenState::TakeCommonResultData() {
    const auto levelManager = CachedServices::LevelManager();
    auto data = levelManager->LastPlayedLevelResultData();
    if (!data) {
        data = levelManager->CurrentLevelResultData();
    }
    auto common = std::dynamic_pointer_cast<level::CommonLevelResultData>(data);
    if (!common) {
        throw ResultStateException("Result data is not for common level");
    }
    return common;
}

void ResultScreenState::StartNextBattle(const char* screenAlias) {
    shouldStartNextBattle = true;
    HideAndClose(screenAlias);
}

void ResultScreenState::HideAndClose(const char* screenAlias) {
    CachedServices::UiManager()->Hide(screenAlias, {}, [this] { CloseState(); });
}

// The battle's artifacts have already raised the experience granted, so the screen only shows it. The
// chest of this showing counts the win first, and a free one opens by itself.
void WinResultState::OnEnter() {
    SequencerState::OnEnter();
    meta::ResultScreenPrefs& prefs = CachedServices::PlayerPrefs()->ResultScreen();
    const bool hasActiveTutorial = tutorialSettings != nullptr;
    if (hasActiveTutorial) {
        prefs.SetFreeChestActive(true);
    }
    resultScreenRewardService =
        std::make_shared<gui::battle::results::ResultScreenRewardService>(prefs, hasActiveTutorial);
    auto settings = std::make_shared<gui::battle::results::WinResultScreenSettings>();
    settings->onClose = [this] {
        CachedServices::CrossFade()->FadeIn({}, [this] { HideAndClose(UiItemType::ResultScreenWin); });
    };
    settings->onNextBattle = [this] { StartNextBattle(UiItemType::ResultScreenWin); };
    settings->onResultAnimationCompleted = [] { gui::helpers::GuiHelper::TryShowRateUs(); };
    settings->onNoInternetConnection = ShowNoInternet;
    settings->onChestClicked = [this] { OpenChest(); };
    settings->services = gui::battle::results::ResultScreenServices::CreateInstance();
    settings->result = gui::battle::results::CommonResult{TakeCommonResultData(), resultScreenRewardService};
    settings->tutorialSettings = tutorialSettings;
    settings->chestService = CachedServices::ChestService();
    prefs.SetWinCount(prefs.WinCount() + 1);
    CachedServices::UiManager()->Show<gui::battle::results::WinResultScreen>(UiItemType::ResultScreenWin,
                                                                             settings);
    CachedServices::CrossFade()->FadeOut();
    PlayMenuMusic();
    const gui::battle::results::ResultScreenChestSettings chest =
        resultScreenRewardService->GetCurrentChestRewardSettings();
    if (!hasActiveTutorial && chest.chestIsAvailable && chest.freeChestIsAvailable) {
        OpenChest();
    }
    shouldStartNextBattle = false;
}

void WinResultState::OpenChest() {
    const std::shared_ptr<game::tutorials::TutorialSettings> tutorial = tutorialSettings;
    resultScreenRewardService->Open([tutorial] {
        if (tutorial && tutorial->tutorialController) {
            tutorial->tutorialController->ReportTrigger(
                game::tutorials::UiTutorialElementAliases::WinResultScreenWaitReward);
        }
    });
}

void WinResultState::OnExit() {
    tutorialSettings.reset();
    ResultScreenState::OnExit();
}

void FailResultState::OnEnter() {
    SequencerState::OnEnter();
    auto settings = std::make_shared<gui::battle::results::FailResultScreenSettings>();
    settings->onClose = [this] { CachedServices::CrossFade()->FadeIn({}, [this] { CloseState(); }); };
    settings->onNextBattle = [this] { StartNextBattle(UiItemType::ResultScreenLose); };
    settings->onNoInternetConnection = ShowNoInternet;
    settings->services = gui::battle::results::ResultScreenServices::CreateInstance();
    settings->result = gui::battle::results::CommonResult{
        TakeCommonResultData(), std::make_shared<gui::battle::results::EmptyResultScreenRewardService>()};
    CachedServices::UiManager()->Show<gui::battle::results::FailResultScreen>(UiItemType::ResultScreenLose,
                                                                              settings);
    PlayMenuMusic();
    shouldStartNextBattle = false;
}

void FailResultState::OnExit() {
    CachedServices::UiManager()->Hide(UiItemType::ResultScreenLose, {}, [this] { SequencerState::OnExit(); });
}

void DrawResultState::OnEnter() {
    SequencerState::OnEnter();
    auto settings = std::make_shared<gui::battle::results::DrawResultScreenSettings>();
    settings->onClose = [this] {
        CachedServices::CrossFade()->FadeIn({}, [this] { HideAndClose(UiItemType::ResultScreenDraw); });
    };
    settings->onNextBattle = [this] { StartNextBattle(UiItemType::ResultScreenDraw); };
    settings->onNoInternetConnection = ShowNoInternet;
    settings->services = gui::battle::results::ResultScreenServices::CreateInstance();
    settings->result = gui::battle::results::CommonResult{
        TakeCommonResultData(), std::make_shared<gui::battle::results::EmptyResultScreenRewardService>()};
    CachedServices::UiManager()->Show<gui::battle::results::DrawResultScreen>(UiItemType::ResultScreenDraw,
                                                                              settings);
    PlayMenuMusic();
    shouldStartNextBattle = false;
}

}  // namespace game::flow
