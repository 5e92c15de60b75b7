/*
 * Runs the win, draw and fail result screens of the random insanity mode. Each entry builds its
 * screen's settings, lets the shared base fill them with the battle's record and the buttons,
 * shows the screen, and then calls Shown to start the music and clear the next-battle flag. The
 * win and draw screens are hidden by their own buttons before the state closes, while the fail
 * screen may still be up at that point, so its state hides it on the way out.
 */
#include "game/flow/level_sequence/random_insanity_result_states.h"

#include "game/services/cached_services.h"
#include "game/services/ui/ui_item_type.h"
#include "game/services/ui/ui_manager.h"
#include "gui/battle/results/result_screens.h"
#include "gui/helpers/gui_helper.h"

namespace game::flow {

namespace CachedServices = services::CachedServices;
namespace UiItemType = services::UiItemType;

void RandomInsanityWinResultState::OnEnter() {
    SequencerState::OnEnter();
    auto settings = std::make_shared<gui::battle::results::WinResultScreenSettings>();
    FillSettings(*settings, UiItemType::ResultScreenWin, Closing::HidesTheScreen, TakeResult());
    // Set after FillSettings, which handles only the settings shared by the three screens; the
    // draw and fail screens have no such step.
    settings->onResultAnimationCompleted = [] { gui::helpers::GuiHelper::TryShowRateUs(); };
    CachedServices::UiManager()->Show<gui::battle::results::WinResultScreen>(UiItemType::ResultScreenWin,
                                                                             settings);
    Shown(true);
}

void RandomInsanityDrawResultState::OnEnter() {
    SequencerState::OnEnter();
    auto settings = std::make_shared<gui::battle::results::DrawResultScreenSettings>();
    FillSettings(*settings, UiItemType::ResultScreenDraw, Closing::HidesTheScreen, TakeResult());
    CachedServices::UiManager()->Show<gui::battle::results::DrawResultScreen>(UiItemType::ResultScreenDraw,
                                                                              settings);
    Shown(true);
}

void RandomInsanityFailResultState::OnEnter() {
    SequencerState::OnEnter();
    auto settings = std::make_shared<gui::battle::results::FailResultScreenSettings>();
    FillSettings(*settings, UiItemType::ResultScreenLose, Closing::LeavesTheScreen, TakeResult());
    CachedServices::UiManager()->Show<gui::battle::results::FailResultScreen>(UiItemType::ResultScreenLose,
                                                                              settings);
    Shown(false);
}

// The base's exit waits for the hide to finish. After the next-battle button the screen is already
// gone, so this second hide completes at once.
void RandomInsanityFailResultState::OnExit() {
    CachedServices::UiManager()->Hide(UiItemType::ResultScreenLose, {}, [this] { SequencerState::OnExit(); });
}

}  // namespace game::flow
