#pragma once

#include <memory>
#include <string>

#include "engine/core/function.h"
#include "game/enums.h"
#include "game/services/sequencer/sequencer_state.h"
#include "game/tutorials/ui_tutorials.h"

namespace game::meta {
class Reward;
}

namespace game::flow {

// "main_screen": the harbour. It shows "Main_Screen", starts the menu music and lifts the fade, and answers
// the screen's buttons through the callbacks that the flow's builder sets. It leaves only through those
// callbacks, each run once the screen is hidden.
class MainScreenState final : public services::SequencerState, public game::tutorials::ITutorialScreenState {
public:
    static constexpr auto MainScreenAlias = "Main_Screen";
    static constexpr auto AdsPopupAlias = "Ads_Popup";

    engine::Action<GameMode> OnPlayClicked;
    engine::Action<> OnSettingsClicked;
    engine::Action<> OnTankSelectionClicked;
    engine::Action<const std::string&> OnTankCustomizeClicked;
    engine::Action<> OnProgressionClicked;
    engine::Action<> OnStoreClicked;
    engine::Action<> OnMainScreenShown;

    void OnEnter() override;
    void OnExit() override;
    // The ads ladder, for the harbour's ads button: a paid-out rung shows its reward and grants it at once.
    static void ShowAdsPopup();

private:
    // The ads popup's close and its paid-out rung.
    static void HideAdsPopup();
    static void ApplyReward(const std::shared_ptr<meta::Reward>& reward);
    // Grants, one popup after another, every ship whose unlock condition now holds.
    void GrantUnlockableTanks();
    void ShowMainScreen();
    // Hides the screen and runs the callback once it is gone, at once when it was not shown.
    void CloseMainScreen(engine::Action<> callback);
    void HandlePlayClicked(GameMode gameMode);
    void ShowChargesStore();
};

}  // namespace game::flow
