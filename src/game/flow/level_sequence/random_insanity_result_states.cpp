#include "game/flow/level_sequence/random_insanity_result_states.h"

#include "game/battle/level/level_manager.h"
#include "game/battle/level/level_result_data.h"
#include "game/flow/flow_errors.h"
#include "game/services/cached_services.h"
#include "game/services/fades/cross_fade_service.h"
#include "game/services/ui/ui_item_type.h"
#include "game/services/ui/ui_manager.h"
#include "gui/battle/results/result_screen_settings.h"
#include "gui/battle/results/result_screens.h"
#include "gui/helpers/gui_helper.h"

namespace game::flow {

using gui::battle::results::ResultScreenServices;
using services::CachedServices;
using services::UiItemType;

std::shared_ptr<level::RandomInsanityLevelResultData>
RandomInsanityResultScreenState::TakeRandomInsanityResultData() {
    const auto levelManager = CachedServices::LevelManager();
    auto data = levelManager->LastPlayedLevelResultData();
    if (!data) {
        data = levelManager->CurrentLevelResultData();
    }
    auto result = std::dynamic_pointer_cast<level::RandomInsanityLevelResultData>(data);
    if (!result) {
        throw ResultStateException("Result data is not for random insanity level");
    }
    return result;
}

void RandomInsanityWinResultState::OnEnter() {
    SequencerState::OnEnter();
    auto settings = std::make_shared<gui::battle::results::WinResultScreenSettings>();
    settings->onClose = [this] {
        CachedServices::CrossFade()->FadeIn({}, [this] { HideAndClose(UiItemType::ResultScreenWin); });
    };
    settings->onNextBattle = [this] { StartNextBattle(UiItemType::ResultScreenWin); };
    settings->onResultAnimationCompleted = [] { gui::helpers::GuiHelper::TryShowRateUs(); };
    settings->onNoInternetConnection = ShowNoInternet;
    settings->services = ResultScreenServices::CreateInstance();
    settings->result = gui::battle::results::RandomInsanityResult{TakeRandomInsanityResultData()};
    CachedServices::UiManager()->Show<gui::battle::results::WinResultScreen>(UiItemType::ResultScreenWin,
                                                                             settings);
    CachedServices::CrossFade()->FadeOut();
    PlayMenuMusic();
    shouldStartNextBattle = false;
}

void RandomInsanityDrawResultState::OnEnter() {
    SequencerState::OnEnter();
    auto settings = std::make_shared<gui::battle::results::DrawResultScreenSettings>();
    settings->onClose = [this] {
        CachedServices::CrossFade()->FadeIn({}, [this] { HideAndClose(UiItemType::ResultScreenDraw); });
    };
    settings->onNextBattle = [this] { StartNextBattle(UiItemType::ResultScreenDraw); };
    settings->onNoInternetConnection = ShowNoInternet;
    settings->services = ResultScreenServices::CreateInstance();
    settings->result = gui::battle::results::RandomInsanityResult{TakeRandomInsanityResultData()};
    CachedServices::UiManager()->Show<gui::battle::results::DrawResultScreen>(UiItemType::ResultScreenDraw,
                                                                              settings);
    CachedServices::CrossFade()->FadeOut();
    PlayMenuMusic();
    shouldStartNextBattle = false;
}

void RandomInsanityFailResultState::OnEnter() {
    SequencerState::OnEnter();
    auto settings = std::make_shared<gui::battle::results::FailResultScreenSettings>();
    settings->onClose = [this] { CachedServices::CrossFade()->FadeIn({}, [this] { CloseState(); }); };
    settings->onNextBattle = [this] { StartNextBattle(UiItemType::ResultScreenLose); };
    settings->onNoInternetConnection = ShowNoInternet;
    settings->services = ResultScreenServices::CreateInstance();
    settings->result = gui::battle::results::RandomInsanityResult{TakeRandomInsanityResultData()};
    CachedServices::UiManager()->Show<gui::battle::results::FailResultScreen>(UiItemType::ResultScreenLose,
                                                                              settings);
    PlayMenuMusic();
    shouldStartNextBattle = false;
}

void RandomInsanityFailResultState::OnExit() {
    CachedServices::UiManager()->Hide(UiItemType::ResultScreenLose, {}, [this] { SequencerState::OnExit(); });
}

}  // namespace game::flow
