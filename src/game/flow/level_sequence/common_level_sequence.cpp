/*
 * Wires the states of a common battle into one chain and books its outcome on the way. The
 * constructor links preparation, versus screen, level creation and gameplay, then hangs four
 * result chains on gameplay by named transitions; win, fail and draw can lead back to preparation,
 * while an exit leads out. A result chain books the battle first and then tears the level down
 * behind a fade, and a result screen comes only after that. The link conditions ask the tutorial
 * service while the flow runs, not when the chain is built, so the same chain serves battles with
 * and without the start and result screens.
 */
#include "game/flow/level_sequence/common_level_sequence.h"

#include <string_view>

#include "framework/contracts/advertising.h"
#include "framework/services.h"
#include "game/ads/ad_placement_type.h"
#include "game/analytics/analytics_ids.h"
#include "game/analytics/custom_analytics_service.h"
#include "game/battle/level/level_init_data.h"
#include "game/battle/level/level_manager.h"
#include "game/flow/game_flow_transition.h"
#include "game/flow/helpers/user_progress_helper.h"
#include "game/flow/level_sequence/common_matchmaking.h"
#include "game/flow/level_sequence/level_states.h"
#include "game/flow/level_sequence/result_states.h"
#include "game/flow/states/common_states.h"
#include "game/flow/tutorials/meta_tutorial_states.h"
#include "game/meta/charges_service.h"
#include "game/meta/garage/experience_bonus_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/services/cached_services.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "game/tutorials/tutorial_service.h"

namespace game::flow {

namespace CachedServices = services::CachedServices;

namespace {

bool ShouldSkipStartScreen() {
    return CachedServices::TutorialService()->ShouldSkipStartScreen();
}

// Used both to route a win past its result screen and to hold back its rewards, so the two stay in
// step.
bool ShouldSkipResultScreen() {
    return CachedServices::TutorialService()->ShouldSkipResultScreen();
}

// Losing or leaving costs a charge, when there is one: a start straight into a tutorial battle checks none.
void TryTakeCharge() {
    if (const auto charges = CachedServices::ChargesService(); charges->HasCharges()) {
        charges->TakeCharge();
    }
}

// Keeps the addresses of the two states, not the states, so both must outlive the sequence.
// shouldNextBattle stays at its default here, which answers false.
ResultSequence MakeSequence(services::SequencerState& start, services::SequencerState& final) {
    ResultSequence sequence;
    sequence.startState = &start;
    sequence.finalState = &final;
    return sequence;
}

// The sequence goes on into a next battle when its result screen's button was pressed.
ResultSequence MakeSequence(services::SequencerState& start, services::SequencerState& final,
                            const ResultScreenState& resultState) {
    ResultSequence sequence = MakeSequence(start, final);
    // The result state is captured by reference and must outlive each copy of this function. The
    // button is asked about only when the function is called, by which time the screen has had its
    // chance to be pressed.
    sequence.shouldNextBattle = [&resultState] { return resultState.NextBattleButtonPressed(); };
    return sequence;
}

void ResetLevelExperienceBonus() {
    CachedServices::ExperienceBonusService()->ResetLevelExperienceBonus();
}

// The aliases of one result's states, as the flow's log shows them.
struct TeardownAliases {
    std::string_view fadeIn;
    std::string_view destroy;
    std::string_view clear;
    std::string_view fadeOut;
};

// The fields follow the order in which a result's states run, with the teardown between the
// booking and the interstitial. The constants below fill them by position, so a new field has to
// go in at the same place in each.
struct ResultAliases {
    std::string_view close;
    std::string_view pre;
    TeardownAliases teardown;
    std::string_view interstitial;
    std::string_view result;
    std::string_view post;
};

// One sequencer holds all the results, so no alias is shared between the sets. The names follow no
// single pattern, as in "won_level_clear_gameplay_pool" against "draw_clear_gameplay_resources",
// and cannot be composed from the result's name.
constexpr ResultAliases WinAliases{"close_exit_popup",
                                   "pre_win_result_game.flow.CommonPreWinResultState",
                                   {"won_level_destruction_fade_in", "won_level_destroy",
                                    "won_level_clear_gameplay_pool", "won_level_destruction_fade_out"},
                                   "win_interstitial",
                                   "win_result",
                                   "post_win_result_game.flow.CommonPostResultState"};

constexpr ResultAliases FailAliases{
    "fail_close_exit_popup",
    "pre_fail_result_game.flow.CommonPreFailResultState",
    {"failed_level_destruction_fade_in", "failed_level_destroy", "failed_level_clear_gameplay_resources",
     "failed_level_destruction_fade_out"},
    "fail_interstitial",
    "level_fail",
    "post_fail_result_game.flow.CommonPostResultState"};

constexpr ResultAliases DrawAliases{"draw_close_exit_popup",
                                    "pre_draw_result_game.flow.CommonPreDrawResultState",
                                    {"draw_level_destruction_fade_in", "draw_level_destroy",
                                     "draw_clear_gameplay_resources", "draw_level_destruction_fade_out"},
                                    "draw_interstitial",
                                    "draw_result",
                                    "post_draw_result_game.flow.CommonPostResultState"};

// Leaving a battle shows no result screen, so only the teardown needs names here; the booking
// state gets its alias in BuildExitSequence.
constexpr TeardownAliases ExitAliases{"level_exit_destruction_fade_in", "level_exit_destroy",
                                      "level_exit_clear_gameplay_resources",
                                      "level_exit_destruction_fade_out"};

// The level goes behind a fade, before the pool that it uses; the chain follows `from`.
FadeOutState& BuildTeardown(services::FlowSequencer& sequencer, services::SequencerState& from,
                            framework::Pool* gameplayPool, LevelResultType resultType,
                            const TeardownAliases& aliases) {
    auto& fadeIn = sequencer.CreateState<FadeInState>(aliases.fadeIn);
    auto& destroy = sequencer.CreateState<DestroyLevelState>(aliases.destroy);
    // The result is fixed while the chain is built; the state passes it to the level manager when
    // it is entered.
    destroy.Initialize(resultType);
    auto& clear = sequencer.CreateState<ClearResourcesState>(aliases.clear);
    clear.SetClearingPool(gameplayPool);
    auto& fadeOut = sequencer.CreateState<FadeOutState>(aliases.fadeOut);
    from.GoesTo(fadeIn);
    fadeIn.GoesTo(destroy);
    destroy.GoesTo(clear);
    clear.GoesTo(fadeOut);
    // The fade-out has no link onwards yet. The caller must add one, directly or through the
    // sequence's final state, or the chain ends here.
    return fadeOut;
}

// The start of every result: the battle's popups close, the battle is booked and the level goes.
struct ResultOpening {
    CloseExitPopupState& close;
    FadeOutState& fadeOut;
    InterstitialState& interstitial;
};

ResultOpening BuildResultOpening(services::FlowSequencer& sequencer, framework::Pool* gameplayPool,
                                 LevelResultType resultType, const ResultAliases& aliases) {
    auto& close = sequencer.CreateState<CloseExitPopupState>(aliases.close);
    auto& pre = sequencer.CreateState<CommonPreResultState>(aliases.pre, resultType);
    close.GoesTo(pre);
    auto& fadeOut = BuildTeardown(sequencer, pre, gameplayPool, resultType, aliases.teardown);
    // Created but left unlinked, because a win may go round it. The caller joins it to the
    // fade-out and to the result screen.
    auto& interstitial = sequencer.CreateState<InterstitialState>(aliases.interstitial);
    interstitial.SetPlacementName(ads::AdPlacementType::ResultScreenInterstitial);
    return {close, fadeOut, interstitial};
}

// Named transitions are followed only when executed; these chains are joined by plain ones.
ResultSequence BuildWinSequence(services::FlowSequencer& sequencer, framework::Pool* gameplayPool) {
    const ResultOpening opening =
        BuildResultOpening(sequencer, gameplayPool, LevelResultType::Success, WinAliases);
    auto& post = sequencer.CreateState<CommonPostResultState>(WinAliases.post);
    auto& result = sequencer.CreateState<WinResultState>(WinAliases.result);
    // The first won battle with a result screen shows it inside its tutorial, without an interstitial.
    auto& firstWinTutorial =
        sequencer.CreateState<tutorials::FirstWinResultTutorialState>("first_win_result_tutorial");
    auto& secondWinTutorial =
        sequencer.CreateState<tutorials::SecondWinResultTutorialState>("second_win_result_tutorial");
    // For a first win with a result screen, both this condition and the interstitial's hold, so
    // this link has to be added before that one.
    opening.fadeOut.GoesTo(firstWinTutorial, [] {
        return !ShouldSkipResultScreen() && CachedServices::TutorialService()->ShouldShowUiTutorial(
                                                game::tutorials::UiTutorialSequenceIds::FirstWinResult);
    });
    opening.fadeOut.GoesTo(secondWinTutorial, [] { return false; });
    opening.fadeOut.GoesTo(opening.interstitial, [] { return !ShouldSkipResultScreen(); });
    // Without a result screen the advertisement is left out as well: the fade-out leads straight
    // to the closing state.
    opening.fadeOut.GoesTo(post, [] { return ShouldSkipResultScreen(); });
    opening.interstitial.GoesTo(result);
    result.GoesTo(post);
    firstWinTutorial.GoesTo(post);
    secondWinTutorial.GoesTo(post);
    return MakeSequence(opening.close, post, result);
}

// A lost and a drawn battle differ only in their result screen.
template <class ResultState>
ResultSequence BuildLossOrDrawSequence(services::FlowSequencer& sequencer, framework::Pool* gameplayPool,
                                       LevelResultType resultType, const ResultAliases& aliases) {
    // ResultState must derive from ResultScreenState, since MakeSequence asks it for the button
    // press. Unlike a win, this chain has a single path without conditions, so a fail or a draw
    // shows its screen even when the tutorial skips the result screen of a win.
    const ResultOpening opening = BuildResultOpening(sequencer, gameplayPool, resultType, aliases);
    auto& result = sequencer.CreateState<ResultState>(aliases.result);
    auto& post = sequencer.CreateState<CommonPostResultState>(aliases.post);
    opening.fadeOut.GoesTo(opening.interstitial);
    opening.interstitial.GoesTo(result);
    result.GoesTo(post);
    return MakeSequence(opening.close, post, result);
}

// An exit closes no popups, offers no advertisement and shows no result, and its last state is the
// fade-out itself. It never asks for a next battle, so the constructor links it outwards only.
ResultSequence BuildExitSequence(services::FlowSequencer& sequencer, framework::Pool* gameplayPool) {
    auto& pre = sequencer.CreateState<CommonPreExitLevelState>(
        "level_exit_pre_exit_game.flow.CommonPreExitLevelState");
    auto& fadeOut = BuildTeardown(sequencer, pre, gameplayPool, LevelResultType::Exit, ExitAliases);
    return MakeSequence(pre, fadeOut);
}

}  // namespace

void CommonPreResultState::OnEnter() {
    SequencerState::OnEnter();
    // A draw costs no charge. Leaving is charged in CommonPreExitLevelState, not here.
    if (resultType == LevelResultType::Fail) {
        TryTakeCharge();
    }
    UserProgressHelper::TryIncrementBattleStatistics(resultType);
    CachedServices::PlayerPrefs()->SoftCurrency().InvalidateCurrency();
    if (ShouldApplyRewards()) {
        // ApplyRewards takes its rewards from the level manager's last played result, so the level
        // is completed there first.
        CachedServices::LevelManager()->CompleteLevel(resultType);
        UserProgressHelper::ApplyRewards(analytics::EventSourceTypes::CommonLevel);
    } else {
        // A win whose result screen is skipped grants nothing, and its experience bonus must not
        // carry over into the next battle.
        ResetLevelExperienceBonus();
    }
    // Sent while the battle's level still stands, so that its statistics are those of this battle.
    analytics::SendAnalyticsEvent(analytics::AnalyticsEvents::MatchFinish);
    UserProgressHelper::TryIncrementUnlockTankModeBattle();
    // Closing comes last because it hands over to the teardown, and the level has to stand until
    // the steps above are done.
    CloseState();
}

// A fail or a draw passes on the first test, even while result screens are skipped. A success
// passes only when its result screen is going to be shown.
bool CommonPreResultState::ShouldApplyRewards() const {
    return resultType != LevelResultType::Success || !ShouldSkipResultScreen();
}

void CommonPreExitLevelState::OnEnter() {
    SequencerState::OnEnter();
    // This path neither completes the level nor applies rewards, so the experience bonus is
    // dropped at once and not after a result screen.
    ResetLevelExperienceBonus();
    analytics::SendAnalyticsEvent(analytics::AnalyticsEvents::MatchFinish);
    CachedServices::LevelManager()->SendLevelFinishAnalytics(sdk::analytics::CommonEvents::LevelResult::Exit);
    if (CachedServices::TutorialService()->ShouldIncrementBattleStatisticsOnFailOrExit()) {
        UserProgressHelper::TryIncrementBattleStatistics(LevelResultType::Exit);
    }
    UserProgressHelper::TryIncrementUnlockTankModeBattle();
    // The charge does not depend on the tutorial's answer above: an exit left out of the
    // statistics still costs one.
    TryTakeCharge();
    CloseState();
}

void CommonPostResultState::OnEnter() {
    SequencerState::OnEnter();
    // When rewards are applied, CommonPreResultState leaves the bonus standing for the result
    // screen; this reset keeps it out of the next battle.
    ResetLevelExperienceBonus();
    CloseState();
}

// Whatever the advertising answers (shown, skipped, none available, no connection or an error), the
// sequence goes on once it has answered.
void InterstitialState::OnEnter() {
    SequencerState::OnEnter();
    framework::IAdvertisingManager* ads = framework::Services::AdvertisingManager().Get();
    // Without a placement or an advertising manager no answer would ever come, and the flow would
    // wait here for good.
    if (placementName.empty() || !ads) {
        CloseState();
        return;
    }
    ads->TryShowAdByModule(framework::AdModule::Interstitial, placementName,
                           {this, [this](framework::AdActionResultType) {
                                // The answer may arrive after the state has been left in another
                                // way; closing it then would disturb whatever runs by that time.
                                if (IsActive()) {
                                    CloseState();
                                }
                            }});
}

CommonLevelSequence::CommonLevelSequence(services::FlowSequencer& flow, framework::Pool* mainMenuPool,
                                         framework::Pool* gameplayPool,
                                         std::shared_ptr<level::LevelCallbackSettings> callbacks) {
    // The start: the versus screen stays up while the menus' objects go and the battle is made. A new
    // player's first battles skip both.
    auto& prepare =
        flow.CreateState<PrepareCommonLevelState>("prepare_level_state_common", &CommonMatchmakingData);
    auto& showPrematch = flow.CreateState<CreatePrematchScreenState>("common_show_prematch_screen");
    // The lambdas below hold this pointer and read through it only when the versus screen is made.
    // The data does not exist until the prepare state has been entered, so it cannot be fetched
    // while the chain is built.
    const PrepareCommonLevelState* prepared = &prepare;
    showPrematch.Initialize(
        [prepared]() -> const level::LevelConfigData& { return *prepared->GetLevelConfigData(); },
        [prepared]() -> const level::MatchmakingData& { return prepared->GetMatchmakingDataPrepared(); });
    auto& clearMenus = flow.CreateState<ClearResourcesState>("clear_main_menu_pool_common");
    clearMenus.SetClearingPool(mainMenuPool);
    auto& create = flow.CreateState<CreateCommonLevelState>("level_creation_common", prepare, callbacks);
    auto& hidePrematch = flow.CreateState<CommonHidePrematchScreenState>("common_hide_prematch_screen");
    auto& gameplay = flow.CreateState<GameplayState>("gameplay_common");
    // Level creation and gameplay are given the same shared callbacks object. Gameplay tests each
    // handler before calling it, so a handler may be left unset.
    gameplay.Initialize(callbacks);
    // With the start screen the path is prepare, showPrematch, clearMenus, create, hidePrematch,
    // gameplay. Without it the path is prepare, create, gameplay, and the main menu pool is not
    // cleared on the way.
    prepare.GoesTo(showPrematch, [] { return !ShouldSkipStartScreen(); });
    prepare.GoesTo(create, [] { return ShouldSkipStartScreen(); });
    showPrematch.GoesTo(clearMenus);
    clearMenus.GoesTo(create);
    // The question is put a second time here, after the level was made. The answer must not change
    // in between, or a versus screen would stay up over the battle or one never shown would be
    // hidden.
    create.GoesTo(hidePrematch, [] { return !ShouldSkipStartScreen(); });
    create.GoesTo(gameplay, [] { return ShouldSkipStartScreen(); });
    hidePrematch.GoesTo(gameplay);

    // Set before the result chains are linked, since their last states lead to it.
    finalState = &flow.CreateState<EmptyState>("common_level_exit");
    startState = &prepare;

    ResultSequence win = BuildWinSequence(flow, gameplayPool);
    ResultSequence fail =
        BuildLossOrDrawSequence<FailResultState>(flow, gameplayPool, LevelResultType::Fail, FailAliases);
    ResultSequence draw =
        BuildLossOrDrawSequence<DrawResultState>(flow, gameplayPool, LevelResultType::Draw, DrawAliases);
    ResultSequence exit = BuildExitSequence(flow, gameplayPool);
    // The names match those of TypeConverter::GetTransitionForResult: a Fail becomes
    // ToLevelFailResult, which enters the fail chain at its popup-closing state. Gameplay has no
    // plain link, so it is left only when one of these transitions is executed.
    gameplay.GoesTo(exit, GameFlowTransition::ToLevelExit)
        .GoesTo(win, GameFlowTransition::ToLevelWinResult)
        .GoesTo(fail, GameFlowTransition::ToLevelFailResult)
        .GoesTo(draw, GameFlowTransition::ToLevelDrawResult);
    exit.finalState->GoesTo(*finalState);
    // Copied out because win is a local of this constructor, while the link's condition is asked
    // long after it has returned.
    auto winNext = win.shouldNextBattle;
    // While start screens are skipped, a win leads into the next battle without any button;
    // otherwise the button decides. A pressed button with start screens on opens both this link
    // and the next one, so this one has to be added first.
    win.finalState->GoesTo(prepare, [winNext] { return ShouldSkipStartScreen() || winNext(); });
    win.finalState->GoesTo(*finalState, [] { return !ShouldSkipStartScreen(); });
    // The way out below has no condition, so the link to the next battle must stay in front of it.
    // The draw's pair follows the same rule.
    fail.finalState->GoesTo(prepare, fail.shouldNextBattle);
    fail.finalState->GoesTo(*finalState);
    draw.finalState->GoesTo(prepare, draw.shouldNextBattle);
    draw.finalState->GoesTo(*finalState);
}

}  // namespace game::flow
