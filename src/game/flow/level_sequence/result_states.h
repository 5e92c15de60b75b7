#pragma once

#include <memory>

#include "game/services/sequencer/sequencer_state.h"
#include "game/tutorials/ui_tutorials.h"

namespace game::level {
struct CommonLevelResultData;
}

namespace gui::battle::results {
class ResultScreenRewardService;
}

namespace game::flow {

// A result screen state that remembers whether its next-battle button was pressed.
class IShouldStartNextBattle {
public:
    virtual ~IShouldStartNextBattle() = default;
    virtual bool NextBattleButtonPressed() const = 0;
};

// What the three result screen states share: the battle's record and the next-battle flag, which each
// entry clears once its screen is shown.
class ResultScreenState : public services::SequencerState, public IShouldStartNextBattle {
public:
    bool NextBattleButtonPressed() const override { return shouldStartNextBattle; }

protected:
    // The last played battle's record, or the current one; throws ResultStateException for another mode.
    static std::shared_ptr<level::CommonLevelResultData> TakeCommonResultData();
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
