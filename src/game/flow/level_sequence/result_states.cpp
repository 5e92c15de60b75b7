/*
 * Runs the common mode's win, fail and draw screens and holds the steps they share with the random
 * insanity ones. An entry takes the last battle's record, fills the screen's settings with it and
 * with callbacks into the state, and shows the screen. The buttons then either hide the screen and
 * close the state, or close it after a fade and leave the hiding to OnExit. The next-battle flag
 * is set before the state closes and cleared at the end of an entry, so it can still be read once
 * the state has closed. Only the win state deals with a chest, which depends on preferences
 * written earlier in the same entry.
 */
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

namespace CachedServices = services::CachedServices;
namespace UiItemType = services::UiItemType;

void ResultScreenState::ShowNoInternet() {
    gui::helpers::GuiHelper::ShowNoInternetPopup();
}

void ResultScreenState::PlayMenuMusic() {
    if (const auto music = CachedServices::MusicManager()) {
        music->ChangeMusicTrack("main_menu");
        music->SwitchToNormalVersion();
    }
}

// The record is only cast, never copied, so the caller shares it with the level manager. A missing
// record fails the cast as well, and therefore throws the same exception as a record of another
// mode.
template <class Data>
std::shared_ptr<Data> ResultScreenState::TakeResultData(const char* notForThisMode) {
    const auto levelManager = CachedServices::LevelManager();
    auto data = levelManager->LastPlayedLevelResultData();
    // The finished battle's record has priority; the current one is used only when no battle has
    // been recorded as last played.
    if (!data) {
        data = levelManager->CurrentLevelResultData();
    }
    auto result = std::dynamic_pointer_cast<Data>(data);
    if (!result) {
        throw ResultStateException(notForThisMode);
    }
    return result;
}

// The template's body is in this source file, so other sources can link only to the instances
// named here. A further record type needs its own line.
template std::shared_ptr<level::CommonLevelResultData> ResultScreenState::TakeResultData(const char*);
template std::shared_ptr<level::RandomInsanityLevelResultData> ResultScreenState::TakeResultData(const char*);

// The callbacks hold `this` and the bare alias pointer, so the state and the alias text must both
// outlive the screen. The caller creates the settings object and adds its screen's own fields
// afterwards.
void ResultScreenState::FillSettings(gui::battle::results::ResultScreenSettings& settings,
                                     const char* screenAlias, Closing closing,
                                     gui::battle::results::ResultMode result) {
    if (closing == Closing::HidesTheScreen) {
        // Three steps in a chain: the fade covers the screen, the hide runs under it, and the
        // state closes when the hide is done.
        settings.onClose = [this, screenAlias] {
            CachedServices::CrossFade()->FadeIn({}, [this, screenAlias] { HideAndClose(screenAlias); });
        };
    } else {
        // Nothing is hidden here, so a state that picks this way must hide its screen in OnExit.
        settings.onClose = [this] { CachedServices::CrossFade()->FadeIn({}, [this] { CloseState(); }); };
    }
    // The next-battle button skips the fade and hides the screen under either way of closing.
    settings.onNextBattle = [this, screenAlias] { StartNextBattle(screenAlias); };
    settings.onNoInternetConnection = ShowNoInternet;
    settings.services = gui::battle::results::ResultScreenServices::CreateInstance();
    settings.result = std::move(result);
}

void ResultScreenState::Shown(bool fadesOut) {
    if (fadesOut) {
        CachedServices::CrossFade()->FadeOut();
    }
    PlayMenuMusic();
    // Clearing happens on entry and not on exit, because whoever picks the next step may ask for
    // the flag after the state has closed.
    shouldStartNextBattle = false;
}

void ResultScreenState::StartNextBattle(const char* screenAlias) {
    // Set before the hide, since the hide's callback closes the state and the flag must be right
    // by then.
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
    // Written before the reward service is built from the same preferences, so the service finds
    // the free chest already active.
    if (hasActiveTutorial) {
        prefs.SetFreeChestActive(true);
    }
    resultScreenRewardService =
        std::make_shared<gui::battle::results::ResultScreenRewardService>(prefs, hasActiveTutorial);
    auto settings = std::make_shared<gui::battle::results::WinResultScreenSettings>();
    // The result holds the same reward service as the member, so the screen and OpenChest work on
    // one object.
    FillSettings(*settings, UiItemType::ResultScreenWin, Closing::HidesTheScreen,
                 gui::battle::results::CommonResult{
                     TakeResultData<level::CommonLevelResultData>("Result data is not for common level"),
                     resultScreenRewardService});
    settings->onResultAnimationCompleted = [] { gui::helpers::GuiHelper::TryShowRateUs(); };
    settings->onChestClicked = [this] { OpenChest(); };
    settings->tutorialSettings = tutorialSettings;
    settings->chestService = CachedServices::ChestService();
    // The count goes up before the screen is shown and before the chest is read below. With 4 wins
    // stored, both work from 5.
    prefs.SetWinCount(prefs.WinCount() + 1);
    CachedServices::UiManager()->Show<gui::battle::results::WinResultScreen>(UiItemType::ResultScreenWin,
                                                                             settings);
    CachedServices::CrossFade()->FadeOut();
    PlayMenuMusic();
    const gui::battle::results::ResultScreenChestSettings chest =
        resultScreenRewardService->GetCurrentChestRewardSettings();
    // Both flags must hold for the chest to open unasked. In the tutorial it waits for the
    // player's click, which reaches OpenChest through the settings.
    if (!hasActiveTutorial && chest.chestIsAvailable && chest.freeChestIsAvailable) {
        OpenChest();
    }
    shouldStartNextBattle = false;
}

void WinResultState::OpenChest() {
    // The callback gets its own copy of the pointer, because OnExit resets the member and the
    // chest may finish opening after that. Outside a tutorial the pointer is null and nothing is
    // reported.
    const std::shared_ptr<game::tutorials::TutorialSettings> tutorial = tutorialSettings;
    resultScreenRewardService->Open([tutorial] {
        if (tutorial && tutorial->tutorialController) {
            tutorial->tutorialController->ReportTrigger(
                game::tutorials::UiTutorialElementAliases::WinResultScreenWaitReward);
        }
    });
}

// There is no hide here: the main menu and next-battle buttons both take the screen away before
// they close the state. The tutorial is dropped so that a later entry without one is not treated
// as part of it.
void WinResultState::OnExit() {
    tutorialSettings.reset();
    ResultScreenState::OnExit();
}

void FailResultState::OnEnter() {
    SequencerState::OnEnter();
    auto settings = std::make_shared<gui::battle::results::FailResultScreenSettings>();
    // A lost or drawn battle rewards nothing on its screen.
    FillSettings(*settings, UiItemType::ResultScreenLose, Closing::LeavesTheScreen,
                 gui::battle::results::CommonResult{
                     TakeResultData<level::CommonLevelResultData>("Result data is not for common level"),
                     std::make_shared<gui::battle::results::EmptyResultScreenRewardService>()});
    CachedServices::UiManager()->Show<gui::battle::results::FailResultScreen>(UiItemType::ResultScreenLose,
                                                                              settings);
    Shown(false);
}

// The main menu button closes the state with the screen still up, so the screen is hidden here and
// the base's exit runs only when it is gone.
void FailResultState::OnExit() {
    CachedServices::UiManager()->Hide(UiItemType::ResultScreenLose, {}, [this] { SequencerState::OnExit(); });
}

// It needs no OnExit of its own, since both of its closing buttons hide the screen first.
void DrawResultState::OnEnter() {
    SequencerState::OnEnter();
    auto settings = std::make_shared<gui::battle::results::DrawResultScreenSettings>();
    // A lost or drawn battle rewards nothing on its screen.
    FillSettings(*settings, UiItemType::ResultScreenDraw, Closing::HidesTheScreen,
                 gui::battle::results::CommonResult{
                     TakeResultData<level::CommonLevelResultData>("Result data is not for common level"),
                     std::make_shared<gui::battle::results::EmptyResultScreenRewardService>()});
    CachedServices::UiManager()->Show<gui::battle::results::DrawResultScreen>(UiItemType::ResultScreenDraw,
                                                                              settings);
    Shown(false);
}

}  // namespace game::flow
