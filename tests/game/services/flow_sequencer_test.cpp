/*
 * Exercises the flow sequencer, a state machine whose states are linked by transitions. A test
 * makes states, links them with GoesTo, sets the entry state and calls Run; from then on the flow
 * moves when the current state closes or a named transition is executed. The recording states
 * append their hooks to the fixture's journal, so the expected vectors show both which hooks ran
 * and in what order.
 */
#include <memory>
#include <string>
#include <vector>

#include "game/services/sequencer/flow_sequencer.h"
#include "support/game/game_test.h"

namespace {

using game::services::FlowSequencer;
using game::services::FlowSequencerException;
using game::services::SequencerState;
using game::services::StateExitType;
using game::services::StateSkipType;
namespace TransitionPriority = game::services::TransitionPriority;

// Writes its hooks down, and may close itself on entry.
class RecordingState : public SequencerState {
public:
    RecordingState(std::vector<std::string>& journal, bool closesOnEnter = false)
        : journal(journal), closesOnEnter(closesOnEnter) {}

    void OnEnter() override {
        SequencerState::OnEnter();
        journal.push_back("enter " + StateAlias());
        // Closing here asks the flow to move on while it is still entering this state. The journal
        // line is written first, so "enter" comes before "exit".
        if (closesOnEnter) {
            CloseState();
        }
    }
    void OnExit() override {
        SequencerState::OnExit();
        journal.push_back("exit " + StateAlias());
    }
    void OnSuspend() override {
        SequencerState::OnSuspend();
        journal.push_back("suspend " + StateAlias());
    }
    void OnUnsuspend() override {
        SequencerState::OnUnsuspend();
        journal.push_back("unsuspend " + StateAlias());
    }

private:
    std::vector<std::string>& journal;
    bool closesOnEnter;
};

class Flows : public support::GameTest {
protected:
    // Declared before the flow, so it is destroyed after it: the states hold a reference to this
    // vector.
    std::vector<std::string> journal;
    std::shared_ptr<FlowSequencer> flow = FlowSequencer::Create("Test Flow");

    RecordingState& State(const char* alias, bool closesOnEnter = false) {
        return flow->CreateState<RecordingState>(alias, journal, closesOnEnter);
    }
};

TEST_F(Flows, FollowTheFirstPassingTransitionByPriorityThenByAge) {
    RecordingState& start = State("start");
    RecordingState& refused = State("refused");
    RecordingState& late = State("late");
    RecordingState& chosen = State("chosen");
    // The transition to late is added first but has the lower priority, so it is passed over. Of
    // the two High ones, refused is older, but its condition says no, which leaves chosen.
    start.GoesTo(late, TransitionPriority::Medium)
        .GoesTo(refused, TransitionPriority::High, [] { return false; })
        .GoesTo(chosen, TransitionPriority::High);
    flow->SetEntryState(start);
    flow->Run();
    flow->CloseCurrentState();

    EXPECT_EQ(journal, (std::vector<std::string>{"enter start", "exit start", "enter chosen"}));
    EXPECT_EQ(flow->CurrentState(), &chosen);
}

TEST_F(Flows, StatesThatCloseOnEntryAndPassThroughChainInOneCall) {
    RecordingState& first = State("first", true);
    RecordingState& passed = State("passed");
    // A skipped state writes neither enter nor exit; the flow takes its transition straight on to
    // last.
    passed.SetStateSkip(StateSkipType::Exit);
    RecordingState& last = State("last");
    first.GoesTo(passed);
    passed.GoesTo(last);
    flow->SetEntryState("first");
    flow->Run();

    EXPECT_EQ(journal, (std::vector<std::string>{"enter first", "exit first", "enter last"}));
    EXPECT_EQ(flow->CurrentState(), &last);
}

TEST_F(Flows, ASuspendedStateResumesWithoutEnteringAgain) {
    RecordingState& battle = State("battle");
    RecordingState& pause = State("pause");
    // The last entry of Transitions() is the one just added, so the suspend flag has to be set
    // before battle gets another transition.
    battle.GoesTo(pause, "to_pause", StateExitType::Rollback)
        .Transitions()
        .back()
        .SetShouldSuspendState(true);
    pause.GoesTo(battle, "to_battle");
    flow->SetEntryState(battle);
    flow->Run();
    flow->ExecuteTransition("to_pause");
    // The refused close leaves pause current and runs no hook; "exit pause" comes from to_battle.
    EXPECT_THROW(flow->CloseCurrentState(), FlowSequencerException);
    flow->ExecuteTransition("to_battle");

    EXPECT_EQ(journal, (std::vector<std::string>{"enter battle", "suspend battle", "enter pause",
                                                 "exit pause", "unsuspend battle"}));
}

TEST_F(Flows, AStateMayDropItsOwnFlowFromItsEntry) {
    std::weak_ptr<FlowSequencer> watcher = flow;
    RecordingState& start = State("start");
    RecordingState& end = State("end");
    start.GoesTo(end);
    // The fixture's pointer is dropped in the middle of CloseCurrentState, a call made through
    // that very pointer, so the flow has to live until the call unwinds. The weak pointer does not
    // prolong its life and tells when it is gone.
    end.OnEnterEvent.Add(this, [this] { flow.reset(); });
    flow->SetEntryState(start);
    flow->Run();
    flow->CloseCurrentState();
    Step();

    EXPECT_TRUE(watcher.expired());
    EXPECT_EQ(journal.back(), "enter end");
}

TEST_F(Flows, AddStatesListsEachOnceInOrder) {
    auto first = std::make_shared<RecordingState>(journal, false);
    auto second = std::make_shared<RecordingState>(journal, false);
    flow->AddStates(first, second, first);
    EXPECT_THAT(flow->States(), testing::ElementsAre(first.get(), second.get()));
}

TEST_F(Flows, ReportTheirMisuse) {
    // Run throws when no entry state is set. An unknown alias gives std::invalid_argument instead,
    // while an unknown transition name, below, is ignored and the state stays.
    EXPECT_THROW(flow->Run(), FlowSequencerException);
    EXPECT_THROW(flow->SetState("nowhere"), std::invalid_argument);
    RecordingState& only = State("only");
    flow->SetEntryState(only);
    flow->Run();
    flow->ExecuteTransition("unknown");
    EXPECT_EQ(flow->CurrentState(), &only);
}

}  // namespace
