/*
 * Builds the application's state graph in one sequencer: launcher, launch sequence, battles and
 * menus. Build creates the states, fills their callbacks and links them with two kinds of edge:
 * unnamed ones, some with a predicate, and named ones that callbacks request through
 * ExecuteTransition. An empty selector state is the hub that picks the next screen after the
 * launch, a battle or a closed menu. Two alias strings remember which screen opened the fit-out
 * and the store, so that their close buttons lead back there.
 */
#include "game/flow/game_flow.h"

#include "engine/scene/schema.h"
#include "game/battle/level/level_init_data.h"
#include "game/battle/level/level_manager.h"
#include "game/flow/game_flow_transition.h"
#include "game/flow/helpers/tutorial_helper.h"
#include "game/flow/helpers/type_converter.h"
#include "game/flow/helpers/user_progress_helper.h"
#include "game/flow/level_sequence/common_level_sequence.h"
#include "game/flow/level_sequence/random_insanity_level_sequence.h"
#include "game/flow/menus/main_screen_state.h"
#include "game/flow/menus/menu_screen_states.h"
#include "game/flow/states/common_states.h"
#include "game/flow/states/launch_states.h"
#include "game/flow/tutorials/meta_tutorial_states.h"
#include "game/meta/garage/game_service.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "game/tutorials/tutorial_service.h"
#include "gui/helpers/gui_helper.h"

namespace game::flow {
namespace {

// Build wraps this in lambdas, so the tutorial service is asked when an edge is tested and not
// while the graph is being built.
bool ShouldSkipStartScreen() {
    return services::CachedServices::TutorialService()->ShouldSkipStartScreen();
}

// The battle stands still while its exit is being confirmed.
void PauseGame(bool isPaused) {
    services::CachedServices::Game()->PauseGame(isPaused, "Show InGame exit popup");
}

}  // namespace

const char* GameFlowBuilder::DefineTransition(GameMode gameMode) {
    return TypeConverter::GetTransitionForGameMode(gameMode);
}

// The states of the menus, made once each in this order.
struct GameFlowBuilder::MenuStates {
    // The members are references to states that the sequencer's CreateState returned, so copying
    // this struct copies no state.
    MainScreenState& mainScreen;
    UpgradeState& upgrade;
    TryUnlockTankState& tryUnlockTank;
    tutorials::UpgradesTutorialState& upgradesTutorial;
    tutorials::PostUpgradesTutorialState& postUpgradesTutorial;
    tutorials::StoreTutorialState& storeTutorial;
    TankSelectionState& tankSelection;
    StoreState& store;
    ProgressionState& progression;
};

void GameFlowBuilder::Build() {
    // Comes first because the next lines dereference the sequencer and pass on the loader manager
    // and the template. A missing property throws before any state is created.
    CheckProperties();
    // Kept in a member because Run later starts the sequencer at this state.
    launcherState = &sequencer->CreateState<LauncherState>(State::AppLaunch);
    LaunchSequence launch(*sequencer, GetLoaderScreenManager(), devContentTemplate);
    launcherState->GoesTo(launch);
    auto& selector = sequencer->CreateState<EmptyState>(State::MainScreenTutorialSelector);
    CommonLevelSequence commonLevel(*sequencer, services::PoolHolder::MainMenuPool(),
                                    services::PoolHolder::GameplayPool(), CreateLevelCallbacks());
    // The two predicates are opposites, so exactly one edge fits. When the start screen is
    // skipped, the launch leads straight into a common level and reaches the selector only after
    // it; otherwise it goes to the selector at once.
    launch.GoesTo(selector, [] { return !ShouldSkipStartScreen(); });
    launch.GoesTo(commonLevel, [] { return ShouldSkipStartScreen(); });
    commonLevel.GoesTo(selector);

    // The states must exist before the Connect and Link calls, which only fill callbacks and add
    // edges. The callbacks name their transitions when they run, so they can be set before those
    // edges exist.
    const MenuStates menus = CreateMenuStates();
    ConnectMainScreen(menus);
    ConnectTutorials(menus);
    ConnectMenus(menus);
    LinkSelector(selector, menus);
    LinkMenus(selector, commonLevel, menus);

    // Nothing on the main screen leads into random insanity; only its named transition does.
    RandomInsanityLevelSequence randomInsanityLevel(*sequencer, services::PoolHolder::MainMenuPool(),
                                                    services::PoolHolder::GameplayPool(),
                                                    CreateLevelCallbacks());
    // The play button gets here when DefineTransition maps the chosen mode to this name. The
    // sequence has its own callbacks object, separate from that of the common level.
    menus.mainScreen.GoesTo(randomInsanityLevel, GameFlowTransition::ToRandomInsanityLevel);
    randomInsanityLevel.GoesTo(selector);
}

GameFlowBuilder::MenuStates GameFlowBuilder::CreateMenuStates() {
    // Designated initializers must follow the member order of MenuStates and are evaluated in that
    // order, which fixes the order in which the states are created.
    return {
        .mainScreen = sequencer->CreateState<MainScreenState>(State::MainScreen),
        .upgrade = sequencer->CreateState<UpgradeState>(State::Upgrade),
        .tryUnlockTank = sequencer->CreateState<TryUnlockTankState>(State::TryUnlockTank),
        .upgradesTutorial = sequencer->CreateState<tutorials::UpgradesTutorialState>(State::UpgradesTutorial),
        .postUpgradesTutorial =
            sequencer->CreateState<tutorials::PostUpgradesTutorialState>(State::PostUpgradesTutorial),
        .storeTutorial = sequencer->CreateState<tutorials::StoreTutorialState>(State::StoreTutorial),
        .tankSelection = sequencer->CreateState<TankSelectionState>(State::TankSelection),
        .store = sequencer->CreateState<StoreState>(State::Store),
        .progression = sequencer->CreateState<ProgressionState>(State::Progression),
    };
}

// The main screen's buttons.
void GameFlowBuilder::ConnectMainScreen(const MenuStates& menus) {
    MainScreenState& mainScreen = menus.mainScreen;
    UpgradeState& upgrade = menus.upgrade;
    // Runs whenever the main screen is shown, but matters only the first time: once the loader is
    // gone, HideLoaderScreen does nothing. The callbacks that capture this use the builder's
    // sequencer and aliases, so the builder must live as long as they can be called.
    mainScreen.OnMainScreenShown = {sequencer.get(), [this] { HideLoaderScreen(); }};
    // The mode picks the edge; one without a battle transition throws from DefineTransition and no
    // transition is requested.
    mainScreen.OnPlayClicked = {
        sequencer.get(), [this](GameMode mode) { sequencer->ExecuteTransition(DefineTransition(mode)); }};
    mainScreen.OnTankSelectionClicked = {
        sequencer.get(), [this] { sequencer->ExecuteTransition(GameFlowTransition::ToTankSelection); }};
    mainScreen.OnTankCustomizeClicked = {sequencer.get(), [this, &upgrade](const std::string& tankId) {
                                             // The ship id and the alias are set before the
                                             // transition is requested, so both are in place when
                                             // the fit-out opens.
                                             upgrade.NotValidatedTankId = tankId;
                                             aliasStateOpenedUpgrade = State::MainScreen;
                                             sequencer->ExecuteTransition(GameFlowTransition::ToUpgrade);
                                         }};
    mainScreen.OnProgressionClicked = {
        sequencer.get(), [this] { sequencer->ExecuteTransition(GameFlowTransition::ToProgression); }};
    mainScreen.OnSettingsClicked = {sequencer.get(),
                                    [] { gui::helpers::GuiHelper::ShowMainSettingsPopup(); }};
    mainScreen.OnStoreClicked = {sequencer.get(), [this] {
                                     // Read by the store's close handler in ConnectMenus, which
                                     // returns to the fit-out for any value other than the main
                                     // screen.
                                     aliasStateOpenedStore = State::MainScreen;
                                     sequencer->ExecuteTransition(GameFlowTransition::ToStore);
                                 }};
}

// The screens that stand in for the main screen: the unlock of a new ship and the meta-game tutorials.
void GameFlowBuilder::ConnectTutorials(const MenuStates& menus) {
    menus.tryUnlockTank.OnMainScreenShown = {sequencer.get(), [this] { HideLoaderScreen(); }};
    menus.upgradesTutorial.OnMainScreenShown = {sequencer.get(), [this] { HideLoaderScreen(); }};
    // Takes the main screen state instead of a callback. Build calls ConnectMainScreen earlier, so
    // that state already has its handlers.
    menus.postUpgradesTutorial.Initialize(menus.mainScreen);
    menus.storeTutorial.OnMainScreenShown = {sequencer.get(), [this] { HideLoaderScreen(); }};
    menus.storeTutorial.OnStoreSettingsClicked = {sequencer.get(),
                                                  [] { gui::helpers::GuiHelper::ShowMainSettingsPopup(); }};
}

// The other menus' buttons. The store and the fit-out go back to whichever screen opened them.
void GameFlowBuilder::ConnectMenus(const MenuStates& menus) {
    UpgradeState& upgrade = menus.upgrade;
    StoreState& store = menus.store;
    menus.tankSelection.OnSettingsClicked = {sequencer.get(),
                                             [] { gui::helpers::GuiHelper::ShowMainSettingsPopup(); }};
    menus.tankSelection.OnSelected = {sequencer.get(), [this, &upgrade](const std::string& tankId) {
                                          upgrade.NotValidatedTankId = tankId;
                                          // Makes the fit-out close back to the ship selection and
                                          // not to the selector.
                                          aliasStateOpenedUpgrade = State::TankSelection;
                                          sequencer->ExecuteTransition(GameFlowTransition::ToUpgrade);
                                      }};
    store.OnSettingsClicked = {sequencer.get(), [] { gui::helpers::GuiHelper::ShowMainSettingsPopup(); }};
    store.OnCloseRequested = {sequencer.get(), [this, &store] {
                                  // Opened from the main screen, the store closes its state and
                                  // the unnamed edge leads to the selector. Otherwise the named
                                  // edge returns to the fit-out.
                                  if (aliasStateOpenedStore == State::MainScreen) {
                                      store.CloseState();
                                  } else {
                                      sequencer->ExecuteTransition(GameFlowTransition::ToUpgrade);
                                  }
                              }};
    menus.progression.OnSettingsClicked = {sequencer.get(),
                                           [] { gui::helpers::GuiHelper::ShowMainSettingsPopup(); }};
    upgrade.OnCloseRequested = {sequencer.get(), [this, &upgrade] {
                                    // The two aliases are separate so that nested screens unwind
                                    // in order. Going from ship selection to fit-out to store sets
                                    // them to tank_selection and upgrade; closing the store leads
                                    // to the fit-out, whose alias is untouched, and closing that
                                    // leads to the ship selection.
                                    if (aliasStateOpenedUpgrade == State::MainScreen) {
                                        upgrade.CloseState();
                                    } else {
                                        sequencer->ExecuteTransition(GameFlowTransition::ToTankSelection);
                                    }
                                }};
    upgrade.OnShopRequested = {sequencer.get(), [this] {
                                   aliasStateOpenedStore = State::Upgrade;
                                   sequencer->ExecuteTransition(GameFlowTransition::ToStore);
                               }};
}

// Where the flow goes after the launch, a battle or a menu: the first screen whose turn it is, else the main
// screen. The meta-game tutorials are switched off: their predicates never hold.
void GameFlowBuilder::LinkSelector(EmptyState& selector, const MenuStates& menus) {
    menus.tryUnlockTank.GoesTo(selector);
    // After the unlock screen the selector asks this predicate again, so it must turn false once
    // the unlock is dealt with, or the same screen returns.
    selector.GoesTo(menus.tryUnlockTank, [] { return UserProgressHelper::ShouldTryUnlockingTank(); });
    selector.GoesTo(menus.upgradesTutorial, [] { return TutorialHelper::ShouldShowUpgradesTutorial(); });
    selector.GoesTo(menus.postUpgradesTutorial,
                    [] { return TutorialHelper::ShouldShowPostUpgradesTutorial(); });
    selector.GoesTo(menus.storeTutorial, [] { return TutorialHelper::ShouldShowStoreTutorial(); });
    // The edge without a predicate is the fallback, so it is added after the guarded ones.
    selector.GoesTo(menus.mainScreen);
    menus.upgradesTutorial.GoesTo(selector);
    // This tutorial and the store tutorial go straight to the main screen, while the upgrades
    // tutorial passes through the selector again.
    menus.postUpgradesTutorial.GoesTo(menus.mainScreen);
    menus.storeTutorial.GoesTo(menus.mainScreen);
}

// The named transitions between the menus, each closing back to the selector.
void GameFlowBuilder::LinkMenus(EmptyState& selector, CommonLevelSequence& commonLevel,
                                const MenuStates& menus) {
    MainScreenState& mainScreen = menus.mainScreen;
    mainScreen.GoesTo(commonLevel, GameFlowTransition::ToCommonLevel);
    menus.tankSelection.GoesTo(selector);
    mainScreen.GoesTo(menus.tankSelection, GameFlowTransition::ToTankSelection);
    menus.store.GoesTo(selector);
    mainScreen.GoesTo(menus.store, GameFlowTransition::ToStore);
    menus.progression.GoesTo(selector);
    mainScreen.GoesTo(menus.progression, GameFlowTransition::ToProgression);
    menus.upgrade.GoesTo(selector);
    // One name can serve several states: to_upgrade is linked from the main screen, the ship
    // selection and the store, and the state that is current decides which edge is meant.
    mainScreen.GoesTo(menus.upgrade, GameFlowTransition::ToUpgrade);
    menus.tankSelection.GoesTo(menus.upgrade, GameFlowTransition::ToUpgrade);
    menus.upgrade.GoesTo(menus.tankSelection, GameFlowTransition::ToTankSelection);
    // With its reverse below, this lets the store open over the fit-out and return to it. The ship
    // selection has no edge to the store.
    menus.upgrade.GoesTo(menus.store, GameFlowTransition::ToStore);
    menus.store.GoesTo(menus.upgrade, GameFlowTransition::ToUpgrade);
}

std::shared_ptr<level::LevelCallbackSettings> GameFlowBuilder::CreateLevelCallbacks() {
    auto callbacks = std::make_shared<level::LevelCallbackSettings>();
    callbacks->OnInGameScreenShown = {sequencer.get(), [this] { HideLoaderScreen(); }};
    // The battle's result is translated into a transition name, so the level itself needs to know
    // nothing of the graph.
    callbacks->OnFinishRequested = {
        sequencer.get(), [this](LevelResultType result) {
            sequencer->ExecuteTransition(TypeConverter::GetTransitionForResult(result));
        }};
    callbacks->OnSettingsRequested = {
        sequencer.get(), [this] {
            // Leaving through the settings popup requests the exit directly, without the
            // confirmation and the pause used below.
            gui::helpers::GuiHelper::ShowInGameSettingsPopup(
                {sequencer.get(), [this] { sequencer->ExecuteTransition(GameFlowTransition::ToLevelExit); }});
        }};
    callbacks->OnExitLevelRequested = {
        sequencer.get(), [this] {
            gui::helpers::GuiHelper::ShowExitConfirmationPopup(
                [] { PauseGame(true); },
                {sequencer.get(),
                 [this] {
                     // Both answers lift the pause. On a confirmed exit this comes before the
                     // transition, so the battle is not left while still paused.
                     PauseGame(false);
                     sequencer->ExecuteTransition(GameFlowTransition::ToLevelExit);
                 }},
                [] { PauseGame(false); });
        }};
    return callbacks;
}

void GameFlowCreator::Describe(engine::Schema<GameFlowCreator>& schema) {
    // Only the base is described, since this creator has no fields of its own.
    schema.Base<BaseFlowCreator>();
}

std::unique_ptr<GameFlowBuilderBase> GameFlowCreator::CreateGameFlowBuilder() {
    // The builder is returned without its properties; Build throws until the sequencer, the loader
    // manager and the template are set.
    return std::make_unique<GameFlowBuilder>();
}

}  // namespace game::flow
