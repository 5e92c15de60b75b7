#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "game/flow/tutorials/ui_tutorials.h"
#include "game/services/sequencer/sequencer_state.h"

namespace game::services {
class FlowSequencer;
}

// Which parts of a screen tutorial each screen runs, and the flow states that run a tutorial's screens one
// after another and mark the tutorial done at the end.
namespace game::flow::tutorials {

// Gives a screen state its tutorial settings: a controller for the parts that this screen must run, chosen
// from the parts of the sequence that are not complete yet.
class BaseTutorialStateInitializer {
public:
    BaseTutorialStateInitializer(std::string sequenceId, ITutorialScreenState& tutorialScreenState,
                                 ITutorialService& tutorialService)
        : sequenceId(std::move(sequenceId)),
          tutorialScreenState(tutorialScreenState),
          tutorialService(tutorialService) {}
    virtual ~BaseTutorialStateInitializer() = default;

    void Initialize();
    const std::vector<std::string>& TutorialPartIds() const { return tutorialPartIds; }

protected:
    virtual void FillTutorialIds(const std::vector<std::string>& uncompletedTutorialIds) = 0;

    std::vector<std::string> tutorialPartIds;

private:
    std::string sequenceId;
    ITutorialScreenState& tutorialScreenState;  // A state of the same flow, which outlives this.
    ITutorialService& tutorialService;
};

// The usual rule: while any of the key parts is incomplete, the screen runs all of its own parts.
class KeyPartsTutorialStateInitializer final : public BaseTutorialStateInitializer {
public:
    KeyPartsTutorialStateInitializer(std::string sequenceId, ITutorialScreenState& state,
                                     ITutorialService& service, std::vector<std::string> keyPartIds,
                                     std::vector<std::string> screenPartIds)
        : BaseTutorialStateInitializer(std::move(sequenceId), state, service),
          keyPartIds(std::move(keyPartIds)),
          screenPartIds(std::move(screenPartIds)) {}

protected:
    void FillTutorialIds(const std::vector<std::string>& uncompletedTutorialIds) override;

private:
    std::vector<std::string> keyPartIds;
    std::vector<std::string> screenPartIds;
};

// The progression screen's list: each reward still to take, then the way out.
class ProgressionScreenStateInitializer final : public BaseTutorialStateInitializer {
public:
    ProgressionScreenStateInitializer(ITutorialScreenState& state, ITutorialService& service)
        : BaseTutorialStateInitializer(UiTutorialSequenceIds::Progression, state, service) {}

protected:
    void FillTutorialIds(const std::vector<std::string>& uncompletedTutorialIds) override;
};

// The initializers of the screens that host a tutorial, one for each screen and sequence.
struct TutorialStateInitializers {
    static std::unique_ptr<BaseTutorialStateInitializer> InGameGameplayState(ITutorialScreenState& state,
                                                                             ITutorialService& service);
    static std::unique_ptr<BaseTutorialStateInitializer> FirstWinResultState(ITutorialScreenState& state,
                                                                             ITutorialService& service);
    static std::unique_ptr<BaseTutorialStateInitializer> SecondWinResultState(ITutorialScreenState& state,
                                                                              ITutorialService& service);
    static std::unique_ptr<BaseTutorialStateInitializer> UpgradesMainScreenState(ITutorialScreenState& state,
                                                                                 ITutorialService& service);
    static std::unique_ptr<BaseTutorialStateInitializer> UpgradesTankSelectionState(
        ITutorialScreenState& state, ITutorialService& service);
    static std::unique_ptr<BaseTutorialStateInitializer> UpgradesUpgradeScreenState(
        ITutorialScreenState& state, ITutorialService& service);
    static std::unique_ptr<BaseTutorialStateInitializer> PostUpgradesMainScreenState(
        ITutorialScreenState& state, ITutorialService& service);
    static std::unique_ptr<BaseTutorialStateInitializer> ProgressionMainScreenState(
        ITutorialScreenState& state, ITutorialService& service);
    static std::unique_ptr<BaseTutorialStateInitializer> ProgressionScreenState(ITutorialScreenState& state,
                                                                                ITutorialService& service);
    static std::unique_ptr<BaseTutorialStateInitializer> PostProgressionMainScreenState(
        ITutorialScreenState& state, ITutorialService& service);
    static std::unique_ptr<BaseTutorialStateInitializer> StoreMainScreenState(ITutorialScreenState& state,
                                                                              ITutorialService& service);
    static std::unique_ptr<BaseTutorialStateInitializer> StoreScreenState(ITutorialScreenState& state,
                                                                          ITutorialService& service);
};

// The last state of a tutorial's own flow: reaching it finishes the tutorial.
class LastTutorialState final : public services::SequencerState {
public:
    engine::Action<> OnEntered;

    void OnEnter() override;
};

// Shows the win result screen inside a flow of its own, with the tutorial's parts on it, and marks the
// sequence complete once that screen has gone. The state machine goes on when it closes.
class WinResultTutorialState : public services::SequencerState {
public:
    void OnEnter() override;
    void OnExit() override;

protected:
    using InitializerFactory = std::unique_ptr<BaseTutorialStateInitializer> (*)(ITutorialScreenState&,
                                                                                 ITutorialService&);

    WinResultTutorialState(std::string sequenceId, std::string sequencerName, std::string screenStateAlias,
                           std::string lastStateAlias, InitializerFactory makeInitializer)
        : sequenceId(std::move(sequenceId)),
          sequencerName(std::move(sequencerName)),
          screenStateAlias(std::move(screenStateAlias)),
          lastStateAlias(std::move(lastStateAlias)),
          makeInitializer(makeInitializer) {}

    // What comes first on entry; the first win also completes the battle screen's tutorial.
    virtual void BeforeSequence() {}

private:
    void Finish();

    std::string sequenceId;
    std::string sequencerName;
    std::string screenStateAlias;
    std::string lastStateAlias;
    InitializerFactory makeInitializer;
    std::shared_ptr<services::FlowSequencer> tutorialSequencer;
};

// "first_win_result_tutorial": the first won battle's result screen opens its chest with the player's hand.
class FirstWinResultTutorialState final : public WinResultTutorialState {
public:
    FirstWinResultTutorialState()
        : WinResultTutorialState(UiTutorialSequenceIds::FirstWinResult, "First_win_result_tutorial",
                                 "tutorial_first_win_result", "tutorial_first_win_result_last",
                                 &TutorialStateInitializers::FirstWinResultState) {}

protected:
    void BeforeSequence() override;
};

// "second_win_result_tutorial": present, but no transition ever leads here.
class SecondWinResultTutorialState final : public WinResultTutorialState {
public:
    SecondWinResultTutorialState()
        : WinResultTutorialState(UiTutorialSequenceIds::SecondWinResult, "Second_win_result_tutorial",
                                 "tutorial_second_win_result", "tutorial_second_win_result_last",
                                 &TutorialStateInitializers::SecondWinResultState) {}
};

}  // namespace game::flow::tutorials
