#pragma once

#include <memory>
#include <string_view>

#include "game/services/sequencer/sequencer_state.h"
#include "game/tutorials/ui_tutorials.h"
#include "gui/battle/results/result_screen_settings.h"

namespace game::level {
struct CommonLevelResultData;
}

namespace gui::battle::results {
class ResultScreenRewardService;
}

namespace game::flow {

// What the three result screen states share: the battle's record and the next-battle flag, which each
// entry clears once its screen is shown.
class ResultScreenState : public services::SequencerState {
public:
    bool NextBattleButtonPressed() const { return shouldStartNextBattle; }

protected:
    // How the screen's main menu button, which fades to black first, ends the state: by hiding the screen and
    // closing once it is gone, or by closing at once and leaving the screen to OnExit.
    enum class Closing { HidesTheScreen, LeavesTheScreen };

    // The last played battle's record, or the current one, as the record of one mode: `Data` is
    // level::CommonLevelResultData or level::RandomInsanityLevelResultData. Throws ResultStateException with
    // the message given for a record of another mode.
    template <class Data>
    static std::shared_ptr<Data> TakeResultData(const char* notForThisMode);
    // Fills what every result screen is given: its buttons, the no-internet notice, the services and the
    // battle's result.
    void FillSettings(gui::battle::results::ResultScreenSettings& settings, const char* screenAlias,
                      Closing closing, gui::battle::results::ResultMode result);
    // Once the screen shows: lifts the fade when `fadesOut`, plays the menus' music and clears the flag.
    void Shown(bool fadesOut);
    // Sets the flag and hides the screen; the state closes once it is gone.
    void StartNextBattle(const char* screenAlias);
    void HideAndClose(const char* screenAlias);
    static void ShowNoInternet();
    // The menus' track, in its full version.
    static void PlayMenuMusic();

    bool shouldStartNextBattle = false;
};

// "win_result": shows "Result_Screen_Win" with this showing's chest; the main menu button fades in first.
// Inside the first-win tutorial it carries that tutorial's settings to its screen, and the chest is the
// tutorial's, free.
class WinResultState final : public ResultScreenState, public game::tutorials::ITutorialScreenState {
public:
    void OnEnter() override;
    void OnExit() override;

    const std::shared_ptr<gui::battle::results::ResultScreenRewardService>& ResultScreenRewardService()
        const {
        return resultScreenRewardService;
    }

private:
    void OpenChest();

    // Shared with the win screen's settings, which carry it in their result.
    std::shared_ptr<gui::battle::results::ResultScreenRewardService> resultScreenRewardService;
};

// "level_fail": shows "Result_Screen_Lose"; the main menu button only fades in, and the screen goes when
// the state is left.
class FailResultState final : public ResultScreenState {
public:
    void OnEnter() override;
    void OnExit() override;
};

// "draw_result": shows "Result_Screen_Draw"; the main menu button fades in, then hides it.
class DrawResultState final : public ResultScreenState {
public:
    void OnEnter() override;
};

}  // namespace game::flow
