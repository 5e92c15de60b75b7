#pragma once

#include <memory>
#include <string>

#include "game/enums.h"
#include "game/flow/game_flow_builder.h"

namespace game::flow {

class CommonLevelSequence;
class EmptyState;

// The application's main flow, in the sequencer "Game Flow": the launcher, the launch sequence and then
// the battles and the menus.
class GameFlowBuilder final : public GameFlowBuilderBase {
public:
    // The aliases of the flow's own states.
    struct State {
        static constexpr auto AppLaunch = "app_launch";
        static constexpr auto MainScreenTutorialSelector = "main_screen_tutorial_selector";
        static constexpr auto TryUnlockTank = "try_unlock_tank";
        static constexpr auto Upgrade = "upgrade";
        static constexpr auto MainScreen = "main_screen";
        static constexpr auto TankSelection = "tank_selection";
        static constexpr auto Progression = "progression";
        static constexpr auto Store = "store";
        static constexpr auto UpgradesTutorial = "upgrades_tutorial";
        static constexpr auto PostUpgradesTutorial = "post_upgrades_tutorial";
        static constexpr auto StoreTutorial = "store_tutorial";
    };

    // "to_common_level" or "to_random_insanity_level"; any other mode throws std::out_of_range.
    static const char* DefineTransition(GameMode gameMode);

    void Build() override;

private:
    struct MenuStates;

    std::shared_ptr<level::LevelCallbackSettings> CreateLevelCallbacks();
    MenuStates CreateMenuStates();
    void ConnectMainScreen(const MenuStates& menus);
    void ConnectTutorials(const MenuStates& menus);
    void ConnectMenus(const MenuStates& menus);
    void LinkSelector(EmptyState& selector, const MenuStates& menus);
    void LinkMenus(EmptyState& selector, CommonLevelSequence& commonLevel, const MenuStates& menus);

    std::string aliasStateOpenedUpgrade;
    std::string aliasStateOpenedStore;
};

// The game's own choice of flow.
class GameFlowCreator final : public BaseFlowCreator {
public:
    static void Describe(engine::Schema<GameFlowCreator>& schema);

    std::unique_ptr<GameFlowBuilderBase> CreateGameFlowBuilder() override;
};

}  // namespace game::flow
