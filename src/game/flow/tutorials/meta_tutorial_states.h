#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "game/services/sequencer/sequencer_state.h"
#include "game/tutorials/ui_tutorials.h"

namespace game::services {
class FlowSequencer;
}

// Which parts of a screen tutorial each screen runs, and the flow states that run a tutorial's screens one
// after another and mark the tutorial done at the end.
namespace game::tutorials {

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
    // A state of the same flow, which outlives this.
    ITutorialScreenState& tutorialScreenState;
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
namespace TutorialStateInitializers {
std::unique_ptr<BaseTutorialStateInitializer> InGameGameplayState(ITutorialScreenState& state,
                                                                  ITutorialService& service);
std::unique_ptr<BaseTutorialStateInitializer> FirstWinResultState(ITutorialScreenState& state,
                                                                  ITutorialService& service);
std::unique_ptr<BaseTutorialStateInitializer> SecondWinResultState(ITutorialScreenState& state,
                                                                   ITutorialService& service);
std::unique_ptr<BaseTutorialStateInitializer> UpgradesMainScreenState(ITutorialScreenState& state,
                                                                      ITutorialService& service);
std::unique_ptr<BaseTutorialStateInitializer> UpgradesTankSelectionState(ITutorialScreenState& state,
                                                                         ITutorialService& service);
std::unique_ptr<BaseTutorialStateInitializer> UpgradesUpgradeScreenState(ITutorialScreenState& state,
                                                                         ITutorialService& service);
std::unique_ptr<BaseTutorialStateInitializer> PostUpgradesMainScreenState(ITutorialScreenState& state,
                                                                          ITutorialService& service);
std::unique_ptr<BaseTutorialStateInitializer> ProgressionMainScreenState(ITutorialScreenState& state,
                                                                         ITutorialService& service);
std::unique_ptr<BaseTutorialStateInitializer> ProgressionScreenState(ITutorialScreenState& state,
                                                                     ITutorialService& service);
std::unique_ptr<BaseTutorialStateInitializer> PostProgressionMainScreenState(ITutorialScreenState& state,
                                                                             ITutorialService& service);
std::unique_ptr<BaseTutorialStateInitializer> StoreMainScreenState(ITutorialScreenState& state,
                                                                   ITutorialService& service);
std::unique_ptr<BaseTutorialStateInitializer> StoreScreenState(ITutorialScreenState& state,
                                                               ITutorialService& service);
}  // namespace TutorialStateInitializers

// The last state of a tutorial's own flow: reaching it finishes the tutorial.
class LastTutorialState final : public services::SequencerState {
public:
    engine::Action<> OnEntered;

    void OnEnter() override;
};

// A tutorial that runs its screens one after another in a flow of its own. On entry every screen state gets
// the parts it must run, and those parts count as not done again, so a sequence whose key part was not
// completed restarts from its first part on every screen. Reaching the last state marks the whole sequence
// complete and closes this state, so the main state machine goes on.
class SequenceTutorialState : public services::SequencerState {
public:
    void OnEnter() override;
    void OnExit() override;

protected:
    // A screen state of the inner flow, with the initializer that gives it its parts.
    struct InnerState {
        services::SequencerState* state = nullptr;
        std::unique_ptr<BaseTutorialStateInitializer> initializer;
    };

    SequenceTutorialState(std::string sequenceId, std::string sequencerName, std::string lastStateAlias)
        : sequenceId(std::move(sequenceId)),
          sequencerName(std::move(sequencerName)),
          lastStateAlias(std::move(lastStateAlias)) {}

    // What comes first on entry; the first win also completes the battle screen's tutorial.
    virtual void BeforeSequence() {}
    // Creates the inner screen states, in the order they run, and wires their callbacks.
    virtual std::vector<InnerState> CreateInnerStates(services::FlowSequencer& sequencer,
                                                      ITutorialService& tutorialService) = 0;
    // For the screens' callbacks: the inner flow goes on to its next state.
    void CloseInnerState();

private:
    void Finish();

    std::string sequenceId;
    std::string sequencerName;
    std::string lastStateAlias;
    // Shared: it keeps itself alive while it runs.
    std::shared_ptr<services::FlowSequencer> tutorialSequencer;
};

// Shows the win result screen inside the tutorial's flow, with the tutorial's parts on it.
class WinResultTutorialState : public SequenceTutorialState {
protected:
    using InitializerFactory = std::unique_ptr<BaseTutorialStateInitializer> (*)(ITutorialScreenState&,
                                                                                 ITutorialService&);

    WinResultTutorialState(std::string sequenceId, std::string sequencerName, std::string screenStateAlias,
                           std::string lastStateAlias, InitializerFactory makeInitializer)
        : SequenceTutorialState(std::move(sequenceId), std::move(sequencerName), std::move(lastStateAlias)),
          screenStateAlias(std::move(screenStateAlias)),
          makeInitializer(makeInitializer) {}

    std::vector<InnerState> CreateInnerStates(services::FlowSequencer& sequencer,
                                              ITutorialService& tutorialService) override;

private:
    std::string screenStateAlias;
    InitializerFactory makeInitializer;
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

// "upgrades_tutorial": from the main screen to the ship selection and the upgrade screen, where a weapon is
// equipped. No transition ever leads here.
class UpgradesTutorialState final : public SequenceTutorialState {
public:
    engine::Action<> OnMainScreenShown;

    UpgradesTutorialState()
        : SequenceTutorialState(UiTutorialSequenceIds::Upgrades, "Upgrades tutorial",
                                "tutorial_upgrades_last") {}

protected:
    std::vector<InnerState> CreateInnerStates(services::FlowSequencer& sequencer,
                                              ITutorialService& tutorialService) override;
};

// The road's first two prizes, from the main screen's road button. Nothing creates it.
class ProgressionTutorialState final : public SequenceTutorialState {
public:
    engine::Action<> OnMainScreenShown;

    ProgressionTutorialState()
        : SequenceTutorialState(UiTutorialSequenceIds::Progression, "Progression tutorial",
                                "tutorial_progression_last") {}

protected:
    std::vector<InnerState> CreateInnerStates(services::FlowSequencer& sequencer,
                                              ITutorialService& tutorialService) override;
};

// "store_tutorial": from the main screen into the store, where a chest is bought. No transition ever leads
// here.
class StoreTutorialState final : public SequenceTutorialState {
public:
    engine::Action<> OnMainScreenShown;
    engine::Action<> OnStoreSettingsClicked;

    StoreTutorialState()
        : SequenceTutorialState(UiTutorialSequenceIds::Store, "Store tutorial", "store_tutorial_last") {}

protected:
    std::vector<InnerState> CreateInnerStates(services::FlowSequencer& sequencer,
                                              ITutorialService& tutorialService) override;
};

// Gives the main screen state the one part that follows a finished tutorial (its play button), marks the
// sequence complete at once and closes. The main screen keeps the settings for its next showing.
class PostMainScreenTutorialState : public services::SequencerState {
public:
    void Initialize(ITutorialScreenState& mainScreenState) { this->mainScreenState = &mainScreenState; }
    void OnEnter() override;

protected:
    using InitializerFactory = std::unique_ptr<BaseTutorialStateInitializer> (*)(ITutorialScreenState&,
                                                                                 ITutorialService&);

    PostMainScreenTutorialState(std::string sequenceId, InitializerFactory makeInitializer)
        : sequenceId(std::move(sequenceId)), makeInitializer(makeInitializer) {}

private:
    std::string sequenceId;
    InitializerFactory makeInitializer;
    // A state of the same flow, which outlives this.
    ITutorialScreenState* mainScreenState = nullptr;
};

// "post_upgrades_tutorial": no transition ever leads here.
class PostUpgradesTutorialState final : public PostMainScreenTutorialState {
public:
    PostUpgradesTutorialState()
        : PostMainScreenTutorialState(UiTutorialSequenceIds::PostUpgrades,
                                      &TutorialStateInitializers::PostUpgradesMainScreenState) {}
};

// Nothing creates it.
class PostProgressionTutorialState final : public PostMainScreenTutorialState {
public:
    PostProgressionTutorialState()
        : PostMainScreenTutorialState(UiTutorialSequenceIds::PostProgression,
                                      &TutorialStateInitializers::PostProgressionMainScreenState) {}
};

}  // namespace game::tutorials
