#pragma once

#include <memory>
#include <string>

#include "engine/core/function.h"
#include "game/analytics/analytics_ids.h"
#include "game/services/sequencer/sequencer_state.h"
#include "game/tutorials/ui_tutorials.h"

namespace game::flow {

// A menu state that owns one screen: it shows the screen on entry and, on exit, hides it and finishes its own
// exit (inactive, exit event) only once the screen reports hidden. The flow enters the next state at once.
class MenuScreenState : public services::SequencerState {
public:
    explicit MenuScreenState(std::string screenAlias) : screenAlias(std::move(screenAlias)) {}

    const std::string& ScreenAlias() const { return screenAlias; }
    void OnExit() override;

protected:
    // The screen's music switches: the radio version while it shows, the normal one once it is hidden.
    static engine::Action<> SwitchToRadioMusic();
    static engine::Action<> SwitchToNormalMusic();
    // Screen is the class of the screen behind the alias; defined beside the states that use it.
    template <class Screen>
    void ShowScreen(std::shared_ptr<typename Screen::Settings> settings);

private:
    std::string screenAlias;
    // A state entered again before its screen has finished hiding shows the screen once it is gone: showing
    // an alias that is still hiding throws.
    int hidesUnderWay = 0;
    engine::Action<> pendingShow;
};

// "tank_selection": the carousel of ships. Its close leads along its first transition, to the selector.
class TankSelectionState final : public MenuScreenState, public game::tutorials::ITutorialScreenState {
public:
    static constexpr auto ScreenAliasName = "Tank_Selection_Screen";

    engine::Action<> OnSettingsClicked;
    engine::Action<const std::string&> OnSelected;  // The ship's id.

    TankSelectionState() : MenuScreenState(ScreenAliasName) {}
    void OnEnter() override;
    void OnExit() override;
};

// "upgrade": one ship's equipment. Closing and the store are routed by the flow's builder; picking the ship
// makes it the player's and closes the state, to the selector.
class UpgradeState final : public MenuScreenState, public game::tutorials::ITutorialScreenState {
public:
    static constexpr auto ScreenAliasName = "Upgrade_Screen";

    engine::Action<> OnCloseRequested;
    engine::Action<> OnShopRequested;
    std::string NotValidatedTankId;  // The ship shown.

    UpgradeState() : MenuScreenState(ScreenAliasName) {}
    void OnEnter() override;
    void OnExit() override;

private:
    // Throws UpgradeStateException "Tank id not set" without a ship.
    void SelectTank();
};

// "store": the store's tabs. Closing the screen runs OnCloseRequested, which the flow's builder routes.
// A tutorial's settings are kept but not handed to the screen.
class StoreState final : public MenuScreenState, public game::tutorials::ITutorialScreenState {
public:
    static constexpr auto ScreenAliasName = "Store_Screen";

    engine::Action<> OnSettingsClicked;
    engine::Action<> OnCloseRequested;

    StoreState() : MenuScreenState(ScreenAliasName) {}
    void OnEnter() override;
    void OnExit() override;
};

// "progression": the road of ranks and prizes. Its close leads along its first transition, to the selector.
// On entry it grants, one after another, every prize that unlocks a ship; the others wait for the player.
// Inside a tutorial, taking the first prizes reports to the tutorial; its settings outlive the exit.
class ProgressionState final : public MenuScreenState, public game::tutorials::ITutorialScreenState {
public:
    static constexpr auto ScreenAliasName = "Progression_Screen";
    static constexpr auto EventSource = analytics::EventSourceTypes::Progression;

    engine::Action<> OnSettingsClicked;

    ProgressionState() : MenuScreenState(ScreenAliasName) {}
    void OnEnter() override;

private:
    // Shows the level's prize and grants it when its popup closes, then runs the completion action.
    void CollectLevelReward(int level, engine::Action<> completion);
    void CollectEndlessReward();
    void CollectTankUnlockRewards();
    void ReportTutorialTrigger(const char* alias) const;
};

// "try_unlock_tank": grants, one popup after another, the ships that wait in the unlock queue, then closes,
// along its first transition, to the selector.
class TryUnlockTankState final : public services::SequencerState {
public:
    static constexpr auto EventSource = analytics::EventSourceTypes::CommonLevel;

    engine::Action<> OnMainScreenShown;  // The flow hides the start-up loader.

    // Whether a ship waits in the unlock queue.
    static bool HasQueuedTank();
    void OnEnter() override;

private:
    void UnlockNextTank();
};

}  // namespace game::flow
