#include "game/flow/level_sequence/common_level_sequence.h"

#include "framework/contracts/advertising.h"
#include "framework/services.h"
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
#include "game/flow/tutorial_service.h"
#include "game/flow/tutorials/meta_tutorial_states.h"
#include "game/meta/charges_service.h"
#include "game/meta/garage/experience_bonus_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/services/cached_services.h"
#include "game/services/sequencer/flow_sequencer.h"

namespace game::flow {

using services::CachedServices;

namespace {

constexpr auto ResultScreenInterstitial = "result_screen_interstitial";
constexpr auto CommonLevelEventSource = "common_level";

bool ShouldSkipStartScreen() {
    const auto tutorial = CachedServices::TutorialService();
    return tutorial && tutorial->ShouldSkipStartScreen();
}

bool ShouldSkipResultScreen() {
    const auto tutorial = CachedServices::TutorialService();
    return tutorial && tutorial->ShouldSkipResultScreen();
}

// Losing or leaving costs a charge, when there is one: a start straight into a tutorial battle checks none.
void TryTakeCharge() {
    if (const auto charges = CachedServices::ChargesService(); charges && charges->HasCharges()) {
        charges->TakeCharge();
    }
}

ResultSequence MakeSequence(services::SequencerState& start, services::SequencerState& final) {
    ResultSequence sequence;
    sequence.start = &start;
    sequence.final = &final;
    return sequence;
}

// The sequence goes on into a next battle when its result screen's button was pressed.
ResultSequence MakeSequence(services::SequencerState& start, services::SequencerState& final,
                            const IShouldStartNextBattle& resultState) {
    ResultSequence sequence = MakeSequence(start, final);
    sequence.shouldNextBattle = [&resultState] { return resultState.NextBattleButtonPressed(); };
    return sequence;
}

// Read while the battle's level still stands, so that its statistics are those of this battle.
void SendMatchFinish() {
    if (const auto analytics = CachedServices::CustomAnalyticsService()) {
        analytics->SendEvent(analytics::AnalyticsEvents::MatchFinish);
    }
}

void ResetLevelExperienceBonus() {
    if (const auto bonus = CachedServices::ExperienceBonusService()) {
        bonus->ResetLevelExperienceBonus();
    }
}

}  // namespace

void CommonPreResultState::OnEnter() {
    SequencerState::OnEnter();
    if (resultType == LevelResultType::Fail) {
        TryTakeCharge();
    }
    // The player's stored state joins the battle's end once its service starts.
    if (CachedServices::PlayerPrefs()) {
        UserProgressHelper::TryIncrementBattleStatistics(resultType);
        CachedServices::PlayerPrefs()->SoftCurrency().InvalidateCurrency();
    }
    if (ShouldApplyRewards()) {
        CachedServices::LevelManager()->CompleteLevel(resultType);
        UserProgressHelper::ApplyRewards(CommonLevelEventSource);
    } else {
        ResetLevelExperienceBonus();
    }
    SendMatchFinish();
    if (CachedServices::PlayerPrefs()) {
        UserProgressHelper::TryIncrementUnlockTankModeBattle();
    }
    CloseState();
}

bool CommonPreResultState::ShouldApplyRewards() const {
    return resultType != LevelResultType::Success || !ShouldSkipResultScreen();
}

void CommonPreExitLevelState::OnEnter() {
    SequencerState::OnEnter();
    ResetLevelExperienceBonus();
    SendMatchFinish();
    CachedServices::LevelManager()->SendLevelFinishAnalytics(sdk::analytics::CommonEvents::LevelResult::Exit);
    const auto tutorial = CachedServices::TutorialService();
    if (CachedServices::PlayerPrefs() && tutorial &&
        tutorial->ShouldIncrementBattleStatisticsOnFailOrExit()) {
        UserProgressHelper::TryIncrementBattleStatistics(LevelResultType::Exit);
    }
    if (CachedServices::PlayerPrefs()) {
        UserProgressHelper::TryIncrementUnlockTankModeBattle();
    }
    TryTakeCharge();
    CloseState();
}

void CommonPostResultState::OnEnter() {
    SequencerState::OnEnter();
    ResetLevelExperienceBonus();
    CloseState();
}

// Whatever the advertising answers (shown, skipped, none available, no connection or an error), the
// sequence goes on once it has answered.
void InterstitialState::OnEnter() {
    SequencerState::OnEnter();
    framework::IAdvertisingManager* ads = framework::Services::AdvertisingManager().Get();
    if (placementName.empty() || !ads) {
        CloseState();
        return;
    }
    ads->TryShowAdByModule(framework::AdModule::Interstitial, placementName,
                           {this, [this](framework::AdActionResultType) {
                                if (IsActive()) {
                                    CloseState();
                                }
                            }});
}

CommonLevelSequence::CommonLevelSequence(services::FlowSequencer& flow, framework::Pool* mainMenuPool,
                                         framework::Pool* gameplayPool,
                                         std::shared_ptr<level::LevelCallbackSettings> callbacks)
    : sequencer(flow) {
    // The start: the versus screen stays up while the menus' objects go and the battle is made. A new
    // player's first battles skip both.
    auto& prepare =
        flow.CreateState<PrepareCommonLevelState>("prepare_level_state_common", &CommonMatchmakingData);
    auto& showPrematch = flow.CreateState<CreatePrematchScreenState>("common_show_prematch_screen");
    const PrepareCommonLevelState* prepared = &prepare;
    showPrematch.Initialize(
        [prepared]() -> const level::LevelConfigData& { return *prepared->GetLevelConfigData(); },
        [prepared]() -> const level::MatchmakingData& { return prepared->GetMatchmakingDataPrepared(); });
    auto& clearMenus = flow.CreateState<ClearResourcesState>("clear_main_menu_pool_common");
    clearMenus.SetClearingPool(mainMenuPool);
    auto& create = flow.CreateState<CreateCommonLevelState>("level_creation_common", prepare, callbacks);
    auto& hidePrematch = flow.CreateState<CommonHidePrematchScreenState>("common_hide_prematch_screen");
    auto& gameplay = flow.CreateState<GameplayState>("gameplay_common");
    gameplay.Initialize(callbacks);
    prepare.GoesTo(showPrematch, [] { return !ShouldSkipStartScreen(); });
    prepare.GoesTo(create, [] { return ShouldSkipStartScreen(); });
    showPrematch.GoesTo(clearMenus);
    clearMenus.GoesTo(create);
    create.GoesTo(hidePrematch, [] { return !ShouldSkipStartScreen(); });
    create.GoesTo(gameplay, [] { return ShouldSkipStartScreen(); });
    hidePrematch.GoesTo(gameplay);

    finalState = &flow.CreateState<EmptyState>("common_level_exit");
    startState = &prepare;

    ResultSequence win = BuildWinSequence(gameplayPool);
    ResultSequence fail = BuildFailSequence(gameplayPool);
    ResultSequence draw = BuildDrawSequence(gameplayPool);
    ResultSequence exit = BuildExitSequence(gameplayPool);
    gameplay.GoesTo(exit, GameFlowTransition::ToLevelExit)
        .GoesTo(win, GameFlowTransition::ToLevelWinResult)
        .GoesTo(fail, GameFlowTransition::ToLevelFailResult)
        .GoesTo(draw, GameFlowTransition::ToLevelDrawResult);
    exit.final->GoesTo(*finalState);
    auto winNext = win.shouldNextBattle;
    win.final->GoesTo(prepare, [winNext] { return ShouldSkipStartScreen() || winNext(); });
    win.final->GoesTo(*finalState, [] { return !ShouldSkipStartScreen(); });
    fail.final->GoesTo(prepare, fail.shouldNextBattle);
    fail.final->GoesTo(*finalState);
    draw.final->GoesTo(prepare, draw.shouldNextBattle);
    draw.final->GoesTo(*finalState);
}

// Named transitions are followed only when executed; these chains are joined by plain ones.
ResultSequence CommonLevelSequence::BuildWinSequence(framework::Pool* gameplayPool) {
    auto& close = sequencer.CreateState<CloseExitPopupState>("close_exit_popup");
    auto& pre = sequencer.CreateState<CommonPreResultState>(
        "pre_win_result_game.flow.CommonPreWinResultState", LevelResultType::Success);
    auto& fadeIn = sequencer.CreateState<FadeInState>("won_level_destruction_fade_in");
    auto& destroy = sequencer.CreateState<DestroyLevelState>("won_level_destroy");
    destroy.Initialize(LevelResultType::Success);
    auto& clear = sequencer.CreateState<ClearResourcesState>("won_level_clear_gameplay_pool");
    clear.SetClearingPool(gameplayPool);
    auto& fadeOut = sequencer.CreateState<FadeOutState>("won_level_destruction_fade_out");
    auto& interstitial = sequencer.CreateState<InterstitialState>("win_interstitial");
    interstitial.SetPlacementName(ResultScreenInterstitial);
    auto& post =
        sequencer.CreateState<CommonPostResultState>("post_win_result_game.flow.CommonPostResultState");
    close.GoesTo(pre);
    pre.GoesTo(fadeIn);
    fadeIn.GoesTo(destroy);
    destroy.GoesTo(clear);
    clear.GoesTo(fadeOut);
    auto& result = sequencer.CreateState<WinResultState>("win_result");
    // The first won battle with a result screen shows it inside its tutorial, without an interstitial.
    auto& firstWinTutorial =
        sequencer.CreateState<tutorials::FirstWinResultTutorialState>("first_win_result_tutorial");
    auto& secondWinTutorial =
        sequencer.CreateState<tutorials::SecondWinResultTutorialState>("second_win_result_tutorial");
    fadeOut.GoesTo(firstWinTutorial, [] {
        const auto tutorial = CachedServices::TutorialService();
        return !ShouldSkipResultScreen() && tutorial &&
               tutorial->ShouldShowUiTutorial(tutorials::UiTutorialSequenceIds::FirstWinResult);
    });
    fadeOut.GoesTo(secondWinTutorial, [] { return false; });
    fadeOut.GoesTo(interstitial, [] { return !ShouldSkipResultScreen(); });
    fadeOut.GoesTo(post, [] { return ShouldSkipResultScreen(); });
    interstitial.GoesTo(result);
    result.GoesTo(post);
    firstWinTutorial.GoesTo(post);
    secondWinTutorial.GoesTo(post);
    return MakeSequence(close, post, result);
}

// The popups of the battle close first here too, and the level goes before the pool it uses.
ResultSequence CommonLevelSequence::BuildFailSequence(framework::Pool* gameplayPool) {
    auto& close = sequencer.CreateState<CloseExitPopupState>("fail_close_exit_popup");
    auto& pre = sequencer.CreateState<CommonPreResultState>(
        "pre_fail_result_game.flow.CommonPreFailResultState", LevelResultType::Fail);
    auto& fadeIn = sequencer.CreateState<FadeInState>("failed_level_destruction_fade_in");
    auto& destroy = sequencer.CreateState<DestroyLevelState>("failed_level_destroy");
    destroy.Initialize(LevelResultType::Fail);
    auto& clear = sequencer.CreateState<ClearResourcesState>("failed_level_clear_gameplay_resources");
    clear.SetClearingPool(gameplayPool);
    auto& fadeOut = sequencer.CreateState<FadeOutState>("failed_level_destruction_fade_out");
    auto& interstitial = sequencer.CreateState<InterstitialState>("fail_interstitial");
    interstitial.SetPlacementName(ResultScreenInterstitial);
    auto& result = sequencer.CreateState<FailResultState>("level_fail");
    auto& post =
        sequencer.CreateState<CommonPostResultState>("post_fail_result_game.flow.CommonPostResultState");
    close.GoesTo(pre);
    pre.GoesTo(fadeIn);
    fadeIn.GoesTo(destroy);
    destroy.GoesTo(clear);
    clear.GoesTo(fadeOut);
    fadeOut.GoesTo(interstitial);
    interstitial.GoesTo(result);
    result.GoesTo(post);
    return MakeSequence(close, post, result);
}

ResultSequence CommonLevelSequence::BuildDrawSequence(framework::Pool* gameplayPool) {
    auto& close = sequencer.CreateState<CloseExitPopupState>("draw_close_exit_popup");
    auto& pre = sequencer.CreateState<CommonPreResultState>(
        "pre_draw_result_game.flow.CommonPreDrawResultState", LevelResultType::Draw);
    auto& fadeIn = sequencer.CreateState<FadeInState>("draw_level_destruction_fade_in");
    auto& destroy = sequencer.CreateState<DestroyLevelState>("draw_level_destroy");
    destroy.Initialize(LevelResultType::Draw);
    auto& clear = sequencer.CreateState<ClearResourcesState>("draw_clear_gameplay_resources");
    clear.SetClearingPool(gameplayPool);
    auto& fadeOut = sequencer.CreateState<FadeOutState>("draw_level_destruction_fade_out");
    auto& interstitial = sequencer.CreateState<InterstitialState>("draw_interstitial");
    interstitial.SetPlacementName(ResultScreenInterstitial);
    auto& result = sequencer.CreateState<DrawResultState>("draw_result");
    auto& post =
        sequencer.CreateState<CommonPostResultState>("post_draw_result_game.flow.CommonPostResultState");
    close.GoesTo(pre);
    pre.GoesTo(fadeIn);
    fadeIn.GoesTo(destroy);
    destroy.GoesTo(clear);
    clear.GoesTo(fadeOut);
    fadeOut.GoesTo(interstitial);
    interstitial.GoesTo(result);
    result.GoesTo(post);
    return MakeSequence(close, post, result);
}

ResultSequence CommonLevelSequence::BuildExitSequence(framework::Pool* gameplayPool) {
    auto& pre = sequencer.CreateState<CommonPreExitLevelState>(
        "level_exit_pre_exit_game.flow.CommonPreExitLevelState");
    auto& fadeIn = sequencer.CreateState<FadeInState>("level_exit_destruction_fade_in");
    auto& destroy = sequencer.CreateState<DestroyLevelState>("level_exit_destroy");
    destroy.Initialize(LevelResultType::Exit);
    auto& clear = sequencer.CreateState<ClearResourcesState>("level_exit_clear_gameplay_resources");
    clear.SetClearingPool(gameplayPool);
    auto& fadeOut = sequencer.CreateState<FadeOutState>("level_exit_destruction_fade_out");
    pre.GoesTo(fadeIn);
    fadeIn.GoesTo(destroy);
    destroy.GoesTo(clear);
    clear.GoesTo(fadeOut);
    return MakeSequence(pre, fadeOut);
}

}  // namespace game::flow
