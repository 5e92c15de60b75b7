/*
 * Builds and runs the chain of states that plays a series of battles between two computer sides.
 * After launch, one state writes the configuration into the shared overrides, and the level is
 * prepared once. Then creation, watching, gameplay, destruction and clearing repeat until the
 * manager has counted enough battles, and the last state writes the summary and quits. The states
 * and callbacks share one BattleEmulatorManager, whose count decides between another battle and
 * the end.
 */
#include "tools/emulator/emulator_flow.h"

#include "engine/core/clock.h"
#include "engine/engine.h"
#include "engine/scene/schema.h"
#include "game/battle/level/level.h"
#include "game/battle/level/level_manager.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/flow/level_sequence/common_matchmaking.h"
#include "game/flow/level_sequence/level_states.h"
#include "game/flow/states/common_states.h"
#include "game/flow/states/launch_states.h"
#include "game/meta/garage/tanks_service.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "game/services/ui/ui_manager.h"
#include "gui/helpers/gui_helper.h"
#include "tools/emulator/battle_emulator_manager.h"

namespace tools::emulator {

namespace CachedServices = game::services::CachedServices;

namespace {

// What the configuration gives a side, or else its ship's own weapons and first skin. An unknown ship id
// fails here, before any battle.
game::overrides::EmulatorEquipment EquipmentOf(
    const std::optional<game::overrides::EmulatorEquipment>& configured, const std::string& tankId) {
    const auto config = CachedServices::Tanks()->GetTankConfig(tankId);
    // Configured equipment is taken whole; a weapon list or skin left out of it is not filled in
    // from the ship.
    if (configured) {
        return *configured;
    }
    game::overrides::EmulatorEquipment own;
    own.weaponsIds = config->DefaultWeaponIds();
    // A ship without skins is allowed and leaves skinId at its default.
    if (!config->AvailableSkinIds().empty()) {
        own.skinId = config->AvailableSkinIds().front();
    }
    return own;
}

}  // namespace

// The overrides are a shared object taken by reference, so these writes are seen by whoever reads
// them later. That is why this state stands before the one that prepares the level, and after the
// launch states, since the equipment lookup needs the tanks service.
void ConfigureEmulatorState::OnEnter() {
    SequencerState::OnEnter();
    game::overrides::OverrideDevContentProperties& overrides = game::overrides::DevOverrides();
    overrides.left.isPlayerControlled = false;
    overrides.right.isPlayerControlled = false;
    overrides.preAssembledTerrainId = emulatorConfig.terrainName;
    overrides.left.tankId = emulatorConfig.leftTankId;
    overrides.right.tankId = emulatorConfig.rightTankId;
    overrides.left.aiDifficulty = emulatorConfig.leftAiDifficulty;
    overrides.right.aiDifficulty = emulatorConfig.rightAiDifficulty;
    overrides.left.aiRank = emulatorConfig.leftAiRank;
    overrides.right.aiRank = emulatorConfig.rightAiRank;
    overrides.left.tankUpgradesLevel = emulatorConfig.leftTankUpgradesLevel;
    overrides.right.tankUpgradesLevel = emulatorConfig.rightTankUpgradesLevel;
    overrides.left.tankPromotion = emulatorConfig.leftTankPromotion;
    overrides.right.tankPromotion = emulatorConfig.rightTankPromotion;
    overrides.left.emulatorEquipment =
        EquipmentOf(emulatorConfig.leftTankEquipment, emulatorConfig.leftTankId);
    overrides.right.emulatorEquipment =
        EquipmentOf(emulatorConfig.rightTankEquipment, emulatorConfig.rightTankId);
    overrides.isBattleEmulatorActive = true;
    engine::Time().SetScale(emulatorConfig.timeScale);
    // The state has nothing to wait for, so it closes within its own entry and the flow moves on
    // to preparing the level.
    CloseState();
}

// Runs while the flow is being built, when nothing has been prepared yet. It therefore keeps only
// a reference to the preparing state, and OnEnter asks that state for its matchmaking data.
void InitializeEmulatorState::Initialize(BattleEmulatorManager& manager, const BattleEmulatorConfig& config,
                                         const game::flow::BasePrepareLevelState& preparedLevel) {
    emulatorManager = &manager;
    emulatorConfig = config;
    prepared = preparedLevel;
}

// Entered once for each battle, because the flow loops back through level creation.
void InitializeEmulatorState::OnEnter() {
    SequencerState::OnEnter();
    // Fetched on each entry, as the previous battle's level has been through the destroying state
    // by then.
    game::level::BaseLevel& level = *CachedServices::LevelManager()->CurrentLevel();
    // The flag lives in the state, which the loop reuses. A second Initialize would replace both
    // sides' stats and lose the averages gathered so far, and could empty the log or begin
    // another.
    if (!isManagerInitialized) {
        emulatorManager->Initialize(emulatorConfig, prepared->GetMatchmakingDataPrepared(),
                                    level.GetTeamManager());
        isManagerInitialized = true;
    }
    emulatorManager->StartBattle(level.GetTeamManager(), level.GetLevelFlowEvents());
    CloseState();
}

void QuitState::OnEnter() {
    SequencerState::OnEnter();
    // The summary is written before quitting is requested. If the write throws, the request is not
    // made.
    manager->LogAggregatedStats();
    engine::Engine::Current().RequestQuit();
}

BattleEmulatorFlowBuilder::BattleEmulatorFlowBuilder(BattleEmulatorConfig config)
    : emulatorConfig(std::move(config)) {}

BattleEmulatorFlowBuilder::~BattleEmulatorFlowBuilder() = default;

// First creates all states, then links them. The order of creation matters only where a state
// needs another one or the callbacks as an argument; the order of play comes from the GoesTo calls
// at the end.
void BattleEmulatorFlowBuilder::Build() {
    using namespace game::flow;
    CheckProperties();
    manager = std::make_shared<BattleEmulatorManager>();
    engine::Global<EmulatorCommand>().lastManager = manager;
    game::services::FlowSequencer& flow = *sequencer;

    launcherState = &flow.CreateState<LauncherState>("app_launch");
    auto& hideLoader = flow.CreateState<LoaderHideState>("hide_loader");
    hideLoader.Initialize(GetLoaderScreenManager());
    auto& devContent = flow.CreateState<DevContentState>("dev_content_init", devContentTemplate);
    auto& postLaunch = flow.CreateState<PostLaunchState>("post_launch", GetLoaderScreenManager());
    auto& configure = flow.CreateState<ConfigureEmulatorState>("configure_emulator_state");
    configure.Initialize(emulatorConfig);
    // This state lies outside the loop, so every battle of the run uses the same matchmaking data.
    auto& prepare =
        flow.CreateState<PrepareCommonLevelState>("prepare_level_state_emulator", &CommonMatchmakingData);

    // One set of callbacks serves both the state that creates the level and the one that plays it,
    // hence the shared pointer.
    auto callbacks = std::make_shared<game::level::LevelCallbackSettings>();
    game::services::FlowSequencer* flowPointer = &flow;
    // The lambdas hold a plain pointer; the builder's shared pointer and the one in
    // EmulatorCommand own the manager.
    BattleEmulatorManager* managerPointer = manager.get();
    callbacks->OnInGameScreenShown = {&flow, [this] { HideLoaderScreen(); }};
    callbacks->OnFinishRequested = {&flow, [flowPointer, managerPointer](game::LevelResultType result) {
                                        // The manager has to finish first. It drops its
                                        // subscriptions before the level is destroyed, and its new
                                        // count must be in place when the flow chooses the way out
                                        // of the clearing state.
                                        managerPointer->FinishBattle(result);
                                        flowPointer->CloseCurrentState();
                                    }};
    // A battle left either way is not counted. Whoever watches the run in a window leaves through the
    // battle's settings, whose popups go with it.
    callbacks->OnSettingsRequested = {
        &flow, [flowPointer] {
            gui::helpers::GuiHelper::ShowInGameSettingsPopup({flowPointer, [flowPointer] {
                                                                  const auto ui = CachedServices::UiManager();
                                                                  ui->Hide("In_Game_Settings_Popup");
                                                                  ui->Hide("Exit_Confirmation_Popup");
                                                                  flowPointer->CloseCurrentState();
                                                              }});
        }};
    callbacks->OnExitLevelRequested = {&flow, [flowPointer] { flowPointer->CloseCurrentState(); }};

    auto& create = flow.CreateState<CreateCommonLevelState>("level_creation", prepare, callbacks);
    auto& initialize = flow.CreateState<InitializeEmulatorState>("initialize_emulator_state");
    initialize.Initialize(*manager, emulatorConfig, prepare);
    auto& gameplay = flow.CreateState<GameplayState>("gameplay");
    gameplay.Initialize(callbacks);
    auto& destroy = flow.CreateState<DestroyLevelState>("level_exit_destroy");
    // The result given here is fixed and does not reflect who won; the manager has already
    // received the real one through OnFinishRequested.
    destroy.Initialize(game::LevelResultType::Exit);
    auto& clear = flow.CreateState<ClearResourcesState>("clear_gameplay_resources");
    clear.SetClearingPool(game::services::PoolHolder::GameplayPool());
    auto& quit = flow.CreateState<QuitState>("quit_state");
    quit.Initialize(*manager);

    launcherState->GoesTo(hideLoader);
    hideLoader.GoesTo(devContent);
    devContent.GoesTo(postLaunch);
    postLaunch.GoesTo(configure);
    configure.GoesTo(prepare);
    prepare.GoesTo(create);
    create.GoesTo(initialize);
    initialize.GoesTo(gameplay);
    gameplay.GoesTo(destroy);
    destroy.GoesTo(clear);
    // The two conditions are exact opposites, so one way is always open. With a count of 3, the
    // flow returns to creation after the first and second finished battles and quits after the
    // third. A battle that was left does not raise the count, so another is played in its place.
    clear.GoesTo(create, [managerPointer] { return !managerPointer->IsBattleCountReached(); });
    clear.GoesTo(quit, [managerPointer] { return managerPointer->IsBattleCountReached(); });
}

// Includes the base creator's fields, so a scene can set those along with the emulator's own
// configuration.
void EmulatorFlowCreator::Describe(engine::Schema<EmulatorFlowCreator>& schema) {
    schema.Base<BaseFlowCreator>().Field("emulatorConfig", &EmulatorFlowCreator::emulatorConfig);
}

std::unique_ptr<game::flow::GameFlowBuilderBase> EmulatorFlowCreator::CreateGameFlowBuilder() {
    // The command's configuration replaces the creator's as a whole; the two are not merged field
    // by field. The builder gets its own copy.
    const auto& command = engine::Global<EmulatorCommand>().config;
    return std::make_unique<BattleEmulatorFlowBuilder>(command.value_or(emulatorConfig));
}

void RegisterEmulatorTypes(engine::TypeRegistry& types) {
    types.Add<EmulatorFlowCreator>("EmulatorFlowCreator");
}

}  // namespace tools::emulator
