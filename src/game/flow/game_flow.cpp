#include "game/flow/game_flow.h"

#include "engine/scene/schema.h"
#include "game/battle/level/level_init_data.h"
#include "game/battle/level/level_manager.h"
#include "game/flow/game_flow_transition.h"
#include "game/flow/helpers/tutorial_helper.h"
#include "game/flow/helpers/type_converter.h"
#include "game/flow/level_sequence/common_level_sequence.h"
#include "game/flow/level_sequence/random_insanity_level_sequence.h"
#include "game/flow/menus/main_screen_state.h"
#include "game/flow/menus/menu_screen_states.h"
#include "game/flow/states/common_states.h"
#include "game/flow/states/launch_states.h"
#include "game/meta/garage/game_service.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "game/tutorials/meta_tutorial_states.h"
#include "game/tutorials/tutorial_service.h"
#include "gui/helpers/gui_helper.h"

namespace game::flow {
namespace {

bool ShouldSkipStartScreen() {
    const auto tutorial = services::CachedServices::TutorialService();
    return tutorial && tutorial->ShouldSkipStartScreen();
}

// The battle stands still while its exit is being confirmed.
void PauseGame(bool isPaused) {
    if (const auto game = services::CachedServices::Game()) {
        game->PauseGame(isPaused, "Show InGame exit popup");
    }
}

}  // namespace

const char* GameFlowBuilder::DefineTransition(GameMode gameMode) {
    return TypeConverter::GetTransitionForGameMode(gameMode);
}

void GameFlowBuilder::Build() {
    CheckProperties();
    launcherState = &sequencer->CreateState<LauncherState>(State::AppLaunch);
    LaunchSequence launch(*sequencer, GetLoaderScreenManager(), devContentTemplate);
    launcherState->GoesTo(launch);
    auto& selector = sequencer->CreateState<EmptyState>(State::MainScreenTutorialSelector);
    CommonLevelSequence commonLevel(*sequencer, services::PoolHolder::MainMenuPool(),
                                    services::PoolHolder::GameplayPool(), CreateLevelCallbacks());
    launch.GoesTo(selector, [] { return !ShouldSkipStartScreen(); });
    launch.GoesTo(commonLevel, [] { return ShouldSkipStartScreen(); });
    commonLevel.GoesTo(selector);
    auto& mainScreen = sequencer->CreateState<MainScreenState>(State::MainScreen);
    mainScreen.OnMainScreenShown = {sequencer.get(), [this] { HideLoaderScreen(); }};
    mainScreen.OnPlayClicked = {
        sequencer.get(), [this](GameMode mode) { sequencer->ExecuteTransition(DefineTransition(mode)); }};
    mainScreen.OnTankSelectionClicked = {
        sequencer.get(), [this] { sequencer->ExecuteTransition(GameFlowTransition::ToTankSelection); }};
    auto& upgrade = sequencer->CreateState<UpgradeState>(State::Upgrade);
    mainScreen.OnTankCustomizeClicked = {sequencer.get(), [this, &upgrade](const std::string& tankId) {
                                             upgrade.NotValidatedTankId = tankId;
                                             aliasStateOpenedUpgrade = State::MainScreen;
                                             sequencer->ExecuteTransition(GameFlowTransition::ToUpgrade);
                                         }};
    mainScreen.OnProgressionClicked = {
        sequencer.get(), [this] { sequencer->ExecuteTransition(GameFlowTransition::ToProgression); }};
    mainScreen.OnSettingsClicked = {sequencer.get(),
                                    [] { gui::helpers::GuiHelper::ShowMainSettingsPopup(); }};
    mainScreen.OnStoreClicked = {sequencer.get(), [this] {
                                     aliasStateOpenedStore = State::MainScreen;
                                     sequencer->ExecuteTransition(GameFlowTransition::ToStore);
                                 }};
    auto& tryUnlockTank = sequencer->CreateState<TryUnlockTankState>(State::TryUnlockTank);
    tryUnlockTank.OnMainScreenShown = {sequencer.get(), [this] { HideLoaderScreen(); }};
    tryUnlockTank.GoesTo(selector);
    selector.GoesTo(tryUnlockTank, [] {
        const auto levels = services::CachedServices::LevelManager();
        return (!levels || levels->NextGameMode() == GameMode::None) && TryUnlockTankState::HasQueuedTank();
    });
    // The meta-game tutorials are switched off: their predicates never hold.
    auto& upgradesTutorial =
        sequencer->CreateState<tutorials::UpgradesTutorialState>(State::UpgradesTutorial);
    upgradesTutorial.OnMainScreenShown = {sequencer.get(), [this] { HideLoaderScreen(); }};
    auto& postUpgradesTutorial =
        sequencer->CreateState<tutorials::PostUpgradesTutorialState>(State::PostUpgradesTutorial);
    postUpgradesTutorial.Initialize(mainScreen);
    auto& storeTutorial = sequencer->CreateState<tutorials::StoreTutorialState>(State::StoreTutorial);
    storeTutorial.OnMainScreenShown = {sequencer.get(), [this] { HideLoaderScreen(); }};
    storeTutorial.OnStoreSettingsClicked = {sequencer.get(),
                                            [] { gui::helpers::GuiHelper::ShowMainSettingsPopup(); }};
    selector.GoesTo(upgradesTutorial, [] { return TutorialHelper::ShouldShowUpgradesTutorial(); });
    selector.GoesTo(postUpgradesTutorial, [] { return TutorialHelper::ShouldShowPostUpgradesTutorial(); });
    selector.GoesTo(storeTutorial, [] { return TutorialHelper::ShouldShowStoreTutorial(); });
    selector.GoesTo(mainScreen);
    upgradesTutorial.GoesTo(selector);
    postUpgradesTutorial.GoesTo(mainScreen);
    storeTutorial.GoesTo(mainScreen);
    mainScreen.GoesTo(commonLevel, GameFlowTransition::ToCommonLevel);
    auto& tankSelection = sequencer->CreateState<TankSelectionState>(State::TankSelection);
    tankSelection.GoesTo(selector);
    tankSelection.OnSettingsClicked = {sequencer.get(),
                                       [] { gui::helpers::GuiHelper::ShowMainSettingsPopup(); }};
    tankSelection.OnSelected = {sequencer.get(), [this, &upgrade](const std::string& tankId) {
                                    upgrade.NotValidatedTankId = tankId;
                                    aliasStateOpenedUpgrade = State::TankSelection;
                                    sequencer->ExecuteTransition(GameFlowTransition::ToUpgrade);
                                }};
    mainScreen.GoesTo(tankSelection, GameFlowTransition::ToTankSelection);
    auto& store = sequencer->CreateState<StoreState>(State::Store);
    store.GoesTo(selector);
    store.OnSettingsClicked = {sequencer.get(), [] { gui::helpers::GuiHelper::ShowMainSettingsPopup(); }};
    store.OnCloseRequested = {sequencer.get(), [this, &store] {
                                  if (aliasStateOpenedStore == State::MainScreen) {
                                      store.CloseState();
                                  } else {
                                      sequencer->ExecuteTransition(GameFlowTransition::ToUpgrade);
                                  }
                              }};
    mainScreen.GoesTo(store, GameFlowTransition::ToStore);
    auto& progression = sequencer->CreateState<ProgressionState>(State::Progression);
    progression.GoesTo(selector);
    progression.OnSettingsClicked = {sequencer.get(),
                                     [] { gui::helpers::GuiHelper::ShowMainSettingsPopup(); }};
    mainScreen.GoesTo(progression, GameFlowTransition::ToProgression);
    upgrade.GoesTo(selector);
    upgrade.OnCloseRequested = {sequencer.get(), [this, &upgrade] {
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
    mainScreen.GoesTo(upgrade, GameFlowTransition::ToUpgrade);
    tankSelection.GoesTo(upgrade, GameFlowTransition::ToUpgrade);
    upgrade.GoesTo(tankSelection, GameFlowTransition::ToTankSelection);
    upgrade.GoesTo(store, GameFlowTransition::ToStore);
    store.GoesTo(upgrade, GameFlowTransition::ToUpgrade);
    // Nothing on the main screen leads into random insanity; only its named transition does.
    RandomInsanityLevelSequence randomInsanityLevel(*sequencer, services::PoolHolder::MainMenuPool(),
                                                    services::PoolHolder::GameplayPool(),
                                                    CreateLevelCallbacks());
    mainScreen.GoesTo(randomInsanityLevel, GameFlowTransition::ToRandomInsanityLevel);
    randomInsanityLevel.GoesTo(selector);
}

std::shared_ptr<level::LevelCallbackSettings> GameFlowBuilder::CreateLevelCallbacks() {
    auto callbacks = std::make_shared<level::LevelCallbackSettings>();
    callbacks->OnInGameScreenShown = {sequencer.get(), [this] { HideLoaderScreen(); }};
    callbacks->OnFinishRequested = {
        sequencer.get(), [this](LevelResultType result) {
            sequencer->ExecuteTransition(TypeConverter::GetTransitionForResult(result));
        }};
    callbacks->OnSettingsRequested = {
        sequencer.get(), [this] {
            gui::helpers::GuiHelper::ShowInGameSettingsPopup(
                {sequencer.get(), [this] { sequencer->ExecuteTransition(GameFlowTransition::ToLevelExit); }});
        }};
    callbacks->OnExitLevelRequested = {
        sequencer.get(), [this] {
            gui::helpers::GuiHelper::ShowExitConfirmationPopup(
                [] { PauseGame(true); },
                {sequencer.get(),
                 [this] {
                     PauseGame(false);
                     sequencer->ExecuteTransition(GameFlowTransition::ToLevelExit);
                 }},
                [] { PauseGame(false); });
        }};
    return callbacks;
}

void GameFlowCreator::Describe(engine::Schema<GameFlowCreator>& schema) {
    schema.Base<BaseFlowCreator>();
}

std::unique_ptr<GameFlowBuilderBase> GameFlowCreator::CreateGameFlowBuilder() {
    return std::make_unique<GameFlowBuilder>();
}

}  // namespace game::flow
