/*
 * Builds and drives the random insanity loop: a weapon draft, a versus screen, the battle, then
 * the steps for its result. The sequence constructors only create states in the sequencer and link
 * them; the work happens later, as each state is entered. The preparing state holds the draft
 * data, the battlefield and the teams, and the states after it read these when they run, so each
 * round sees its own. The battle leaves through one of four result branches, and three of them
 * pass through an interstitial and a result screen. A branch ends either back at the preparing
 * state or at the sequence's exit state.
 */
#include "game/flow/level_sequence/random_insanity_level_sequence.h"

#include "engine/render/camera.h"
#include "game/ads/ad_placement_type.h"
#include "game/battle/level/game_mode_services.h"
#include "game/battle/level/level_manager.h"
#include "game/battle/level/random_insanity/random_insanity_data.h"
#include "game/battle/level/random_insanity/random_insanity_level.h"
#include "game/battle/level/random_insanity/random_insanity_matchmaking.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/flow/game_flow_transition.h"
#include "game/flow/level_sequence/random_insanity_result_states.h"
#include "game/flow/states/common_states.h"
#include "game/media/music_manager.h"
#include "game/meta/garage/custom_vehicles_service.h"
#include "game/meta/garage/experience_bonus_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/services/cached_services.h"
#include "game/services/fades/cross_fade_service.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "game/services/ui/ui_manager.h"
#include "gui/random_insanity/weapon_selection_screen.h"

namespace game::flow {

namespace CachedServices = services::CachedServices;

// Runs again for every battle, since the next-battle edge leads back here. It makes only the draft
// data and the battlefield; the teams are left to the first call of MatchmakingData().
void PrepareRandomInsanityLevelState::OnEnter() {
    SequencerState::OnEnter();  // NOLINT(bugprone-parent-virtual-call): matchmaking waits for the draft.
    randomInsanityData = std::make_shared<level::RandomInsanityData>(
        *CachedServices::RandomInsanityModeService(), *CachedServices::Tanks(), *CachedServices::Weapons());
    levelConfigData = GetConfigData();
    // Drops the last battle's teams. Without this, a second round would find them still set and
    // fight with the previous draft's teams.
    matchmakingData.reset();
    CloseState();
}

// Makes the teams on the first call after an entry and returns the same ones from then on, so the
// versus screen and the level agree. The state must have been entered before, because the draft
// data is dereferenced here. The reference refers to the stored teams, which the next entry
// resets, so don't keep it across battles.
const level::MatchmakingData& PrepareRandomInsanityLevelState::MatchmakingData() {
    if (!matchmakingData) {
        level::RandomInsanityMatchmakingManager matchmaking(
            *randomInsanityData, *CachedServices::RandomInsanityModeService()->Config(),
            *CachedServices::CustomVehicles(), *CachedServices::PowerService(), *CachedServices::Weapons(),
            *CachedServices::ProgressionService(),
            CachedServices::PlayerPrefs()->GetRandomInsanityModePrefs(), *CachedServices::ArtifactsService());
        matchmakingData = matchmaking.GetMatchmakingData();
    }
    return *matchmakingData;
}

void RandomInsanityWeaponSelectionState::OnEnter() {
    SequencerState::OnEnter();
    services::RenewCancellation(cancellationTokenSource);
    auto settings = std::make_shared<gui::random_insanity::RandomInsanityWeaponSelectionScreenSettings>();
    // Asked for at entry rather than when the flow is wired, because the preparing state makes a
    // new object for each round.
    settings->randomInsanityData = getRandomInsanityDataCallback();
    settings->onClose = {this, [this] { CloseScreen(); }};
    settings->weaponsService = CachedServices::Weapons();
    settings->tanksService = CachedServices::Tanks();
    settings->localizationService = CachedServices::Localization();
    settings->updaterService = CachedServices::Updater();
    settings->particleSystemsManager = CachedServices::ParticleSystemsManager();
    const auto uiManager = CachedServices::UiManager();
    settings->uiCamera = uiManager->UiCamera();
    uiManager->Show<gui::random_insanity::RandomInsanityWeaponSelectionScreen>(ScreenAlias, settings);
    // The music manager may be absent; the draft then goes on without a change of track.
    if (const auto music = CachedServices::MusicManager()) {
        music->SwitchToRadioVersion();
        music->ChangeMusicTrack("main_menu");
    }
    CachedServices::CrossFade()->FadeOut();
}

// The state closes from the hide's completion callback, not from the button press, so the versus
// screen doesn't follow until the draft screen has gone.
void RandomInsanityWeaponSelectionState::CloseScreen() {
    CachedServices::UiManager()->Hide(ScreenAlias, {}, {this, [this] {
                                                            // The callback may arrive after the state has been
                                                            // left by another way; closing is only for the state
                                                            // that is still active.
                                                            if (IsActive()) {
                                                                CloseState();
                                                            }
                                                        }});
}

void RandomInsanityWeaponSelectionState::OnExit() {
    SequencerState::OnExit();
    services::SafeCancelAndDispose(cancellationTokenSource);
}

// The teams were drafted already; the level gets a pool of its own, which also enters the pools that the next
// draft weighs against.
std::shared_ptr<const level::BaseLevelInitData> CreateRandomInsanityLevelState::CreateLevelInitData() {
    // Needs the preparing state to have been entered, as its battlefield is dereferenced. The
    // versus screen has already read the teams by now, so this call gets those same teams and
    // doesn't match again.
    return std::make_shared<const level::RandomInsanityLevelInitData>(
        *prepared.LevelConfigData(), prepared.MatchmakingData(),
        std::make_shared<level::RandomInsanityData>(*CachedServices::RandomInsanityModeService(),
                                                    *CachedServices::Tanks(), *CachedServices::Weapons()),
        levelCallbackSettings);
}

// Replaces the default garage lookup: the ids of this mode's battles are resolved by the custom
// vehicles service.
engine::Asset<meta::VehicleConfig> RandomInsanityGameplayState::GetVehicleConfig(
    const std::string& vehicleId) const {
    return CachedServices::CustomVehicles()->GetCustomVehicleConfig(vehicleId);
}

// Closes the state within its own entry, so a derived step must do its work before calling this.
void RandomInsanityResultStepState::OnEnter() {
    SequencerState::OnEnter();
    CachedServices::ExperienceBonusService()->ResetLevelExperienceBonus();
    CloseState();
}

// The popups are hidden first because the base entry closes the state. Nothing waits for the two
// hides to finish.
void RandomInsanityPreDrawResultState::OnEnter() {
    const auto uiManager = CachedServices::UiManager();
    uiManager->Hide("In_Game_Settings_Popup");
    uiManager->Hide("Exit_Confirmation_Popup");
    RandomInsanityResultStepState::OnEnter();
}

RandomInsanityStartLevelSequence::RandomInsanityStartLevelSequence(
    services::FlowSequencer& flow, framework::Pool* mainMenuPool,
    std::shared_ptr<level::LevelCallbackSettings> levelCallbackSettings) {
    prepare = &flow.CreateState<PrepareRandomInsanityLevelState>("prepare_level_state_random_insanity");
    auto& selection =
        flow.CreateState<RandomInsanityWeaponSelectionState>("weapon_selection_random_insanity");
    // A local copy for the lambdas to capture. Capturing the member would capture this object,
    // which the level sequence's constructor keeps only as a local, while the states and their
    // callbacks live on in the flow.
    PrepareRandomInsanityLevelState* prepared = prepare;
    selection.Initialize([prepared] { return prepared->RandomInsanityData(); });
    // The versus screen's first read of the teams makes them, after the draft, so they carry its weapons.
    auto& showPrematch =
        flow.CreateState<CreateRandomInsanityPrematchScreenState>("random_insanity_show_prematch_screen");
    // The explicit return types matter: without them the lambdas would return copies, and the
    // callbacks' references would refer to temporaries.
    showPrematch.Initialize(
        [prepared]() -> const level::LevelConfigData& { return *prepared->LevelConfigData(); },
        [prepared]() -> const level::MatchmakingData& { return prepared->MatchmakingData(); });
    // Comes after the versus screen, whose state closes once it is shown, so the menu's resources
    // go while that screen is up and before the battle is created.
    auto& clear = flow.CreateState<ClearResourcesState>("clear_main_menu_pool_random_insanity");
    clear.SetClearingPool(mainMenuPool);
    auto& create = flow.CreateState<CreateRandomInsanityLevelState>("level_creation_random_insanity",
                                                                    *prepare, levelCallbackSettings);
    auto& hidePrematch =
        flow.CreateState<RandomInsanityHidePrematchScreenState>("random_insanity_hide_prematch_screen");
    gameplay = &flow.CreateState<RandomInsanityGameplayState>("gameplay_random_insanity");
    gameplay->Initialize(levelCallbackSettings);
    prepare->GoesTo(selection);
    selection.GoesTo(showPrematch);
    showPrematch.GoesTo(clear);
    clear.GoesTo(create);
    create.GoesTo(hidePrematch);
    // The level's first turn starts in the same step as the level itself, so the battle screen must be up
    // before then: waiting for the start here would leave the player's first turn without its controls.
    hidePrematch.GoesTo(*gameplay);
    startState = prepare;
    finalState = gameplay;
}

RandomInsanityLevelSequence::RandomInsanityLevelSequence(
    services::FlowSequencer& flow, framework::Pool* mainMenuPool, framework::Pool* gameplayPool,
    std::shared_ptr<level::LevelCallbackSettings> levelCallbackSettings)
    : sequencer(flow) {
    const RandomInsanityStartLevelSequence start(flow, mainMenuPool, std::move(levelCallbackSettings));
    PrepareRandomInsanityLevelState& prepare = start.Prepare();
    RandomInsanityGameplayState& gameplay = start.Gameplay();

    startState = &prepare;
    finalState = &flow.CreateState<EmptyState>("random_insanity_level_exit");

    ResultSequence exit = BuildResultSequence("exit", LevelResultType::Exit, gameplayPool);
    ResultSequence win = BuildResultSequence("win", LevelResultType::Success, gameplayPool);
    ResultSequence fail = BuildResultSequence("fail", LevelResultType::Fail, gameplayPool);
    ResultSequence draw = BuildResultSequence("draw", LevelResultType::Draw, gameplayPool);
    // The gameplay state picks among these edges by the named transition of the battle's result.
    gameplay.GoesTo(exit, GameFlowTransition::ToLevelExit)
        .GoesTo(win, GameFlowTransition::ToLevelWinResult)
        .GoesTo(fail, GameFlowTransition::ToLevelFailResult)
        .GoesTo(draw, GameFlowTransition::ToLevelDrawResult);
    for (const ResultSequence* result : {&exit, &win, &fail, &draw}) {
        // The next-battle button of a result screen starts another draft at once.
        result->finalState->GoesTo(prepare, result->shouldNextBattle).GoesTo(*finalState);
    }
}

// A pre-result step, the level's teardown under the cross-fade, the interstitial, the result screen and a
// post-result step.
ResultSequence RandomInsanityLevelSequence::BuildResultSequence(const char* name, LevelResultType result,
                                                                framework::Pool* gameplayPool) {
    // Keeps the state names of the four branches apart: "win" gives
    // "random_insanity_win_pre_result", "fail" gives "random_insanity_fail_pre_result".
    const std::string prefix = std::string("random_insanity_") + name + "_";
    services::SequencerState* pre = nullptr;
    switch (result) {
        case LevelResultType::Exit:
            pre = &sequencer.CreateState<RandomInsanityPreExitLevelState>(prefix + "pre_result");
            break;
        case LevelResultType::Fail:
            pre = &sequencer.CreateState<RandomInsanityPreFailResultState>(prefix + "pre_result");
            break;
        case LevelResultType::Draw:
            pre = &sequencer.CreateState<RandomInsanityPreDrawResultState>(prefix + "pre_result");
            break;
        // Success lands here: a win needs only the plain step that resets the level's experience
        // bonus.
        default:
            pre = &sequencer.CreateState<RandomInsanityResultStepState>(prefix + "pre_result");
            break;
    }
    auto& fadeIn = sequencer.CreateState<FadeInState>(prefix + "level_destruction_fade_in");
    auto& destroy = sequencer.CreateState<DestroyLevelState>(prefix + "level_destroy");
    // Must be set for each branch, as the state's result is None until then.
    destroy.Initialize(result);
    auto& clear = sequencer.CreateState<ClearResourcesState>(prefix + "clear_gameplay_pool");
    clear.SetClearingPool(gameplayPool);
    auto& fadeOut = sequencer.CreateState<FadeOutState>(prefix + "level_destruction_fade_out");
    pre->GoesTo(fadeIn);
    fadeIn.GoesTo(destroy);
    // The pool is cleared after the level's teardown, not before, so the battle is gone when its
    // resources go.
    destroy.GoesTo(clear);
    clear.GoesTo(fadeOut);
    ResultSequence sequence;
    sequence.startState = pre;
    // Leaving the battle early ends the branch at the fade-out: no interstitial, no result screen
    // and no post-result step, and so no button to ask about.
    if (result == LevelResultType::Exit) {
        sequence.finalState = &fadeOut;
        return sequence;
    }
    auto& interstitial = sequencer.CreateState<InterstitialState>(prefix + "interstitial");
    interstitial.SetPlacementName(ads::AdPlacementType::ResultScreenInterstitial);
    services::SequencerState* post = nullptr;
    if (result == LevelResultType::Success) {
        post = &sequencer.CreateState<RandomInsanityPostWinResultState>(prefix + "post_result");
    } else {
        post = &sequencer.CreateState<RandomInsanityPostDrawOrFailResultState>(prefix + "post_result");
    }
    ResultScreenState* screen = nullptr;
    switch (result) {
        case LevelResultType::Success:
            screen = &sequencer.CreateState<RandomInsanityWinResultState>(prefix + "result");
            break;
        case LevelResultType::Fail:
            screen = &sequencer.CreateState<RandomInsanityFailResultState>(prefix + "result");
            break;
        // Draw is what remains here, since Exit has returned above.
        default:
            screen = &sequencer.CreateState<RandomInsanityDrawResultState>(prefix + "result");
            break;
    }
    fadeOut.GoesTo(interstitial);
    interstitial.GoesTo(*screen);
    screen->GoesTo(*post);
    sequence.finalState = post;
    // Asked when the branch ends, by which time the post-result step has followed the screen. The
    // screen's state must therefore still remember the press after it has been left.
    sequence.shouldNextBattle = [screen] { return screen->NextBattleButtonPressed(); };
    return sequence;
}

}  // namespace game::flow
