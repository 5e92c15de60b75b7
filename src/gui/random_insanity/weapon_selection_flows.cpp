/*
 * Runs the weapon draft of the random insanity mode as two parallel flows, one for the player and
 * one for the computer, each a sequencer that alternates between setting up a pair of cells and
 * choosing from it. A pick gives one weapon of the pair to the acting side and the other to the
 * opposite side, so both flows record weapons for both teams. The pair passes from the create
 * state to the choose state through the flow's settings. When no selection is left, or when
 * Complete cuts the draft short, the final state drafts the rest at random and reports after a
 * delay. The controller calls its callback once both flows are complete, and a flow must be
 * initialized before it is built.
 */
#include "gui/random_insanity/weapon_selection_flows.h"

#include "engine/animation/tween.h"
#include "engine/core/random.h"
#include "engine/ui/rect_transform.h"
#include "game/battle/level/level_configs.h"
#include "game/battle/level/random_insanity/random_insanity_data.h"
#include "game/services/sequencer/flow_sequencer.h"
#include "gui/random_insanity/weapon_selection_screen.h"

namespace gui::random_insanity {

using game::TeamType;

// Despite its name it never returns an empty result: an unknown id and an entry holding a null
// cell both throw, so callers use the reference without checking.
RandomInsanityWeaponCell& BaseRandomInsanityWeaponSelectionFlowSettings::TryGetCreatedCell(
    const std::string& id) const {
    const auto cell = createdWeaponCells.find(id);
    if (cell == createdWeaponCells.end() || !cell->second) {
        throw game::level::GameModeException(game::GameMode::RandomInsanity,
                                             "Weapon cell with id " + id + " wasn't created");
    }
    return *cell->second;
}

// Compares against A only: passing A gives B, and passing B gives A. It therefore relies on the
// caller passing a cell of the current pair. A null argument throws, and so does a pair whose
// other half is not set.
RandomInsanityWeaponCell& BaseRandomInsanityWeaponSelectionFlowSettings::GetOppositeSelectableCell(
    const RandomInsanityWeaponCell* cell) const {
    if (!cell) {
        throw game::level::GameModeException(game::GameMode::RandomInsanity,
                                             "Can't get opposite selectable cell for null cell");
    }
    RandomInsanityWeaponCell* opposite = cell == selectableCellA ? selectableCellB : selectableCellA;
    if (!opposite) {
        throw RandomInsanityScreenException("Cells was not set");
    }
    return *opposite;
}

namespace {

// Builds the part that both flows have in common. The selectable cells are left out on purpose of
// the callers' needs: a flow has no pair until its create state sets one, and the two flows keep
// their pairs apart because each has its own settings.
BaseRandomInsanityWeaponSelectionFlowSettings SharedFlowSettings(
    const RandomInsanityWeaponSelectionFlowControllerSettings& settings,
    engine::Action<> handleCompleteCallback) {
    return {
        .createdWeaponCells = settings.createdWeaponCells,
        .randomInsanityData = settings.randomInsanityData,
        .onCompleteCallback = std::move(handleCompleteCallback),
        .completeSelectionDelay = settings.completeSelectionDelay,
        .slotsContainer = settings.slotsContainer,
    };
}

}  // namespace

// The shared part comes first because it initializes the base, then the player's own fields follow
// in order: the two anchors where a pair stands and the controller that flies the cells to their
// slots.
RandomInsanityWeaponSelectionFlowPlayerSettings
RandomInsanityWeaponSelectionFlowControllerSettings::GetPlayerFlowSettings(
    engine::Action<> handleCompleteCallback) const {
    return {SharedFlowSettings(*this, std::move(handleCompleteCallback)), selectableCellAnchorA,
            selectableCellAnchorB, flyingCellsController};
}

// The computer's flow needs no anchors or flights, as its cells are not shown; it adds only the
// range from which its thinking time is drawn.
RandomInsanityWeaponSelectionFlowAiSettings
RandomInsanityWeaponSelectionFlowControllerSettings::GetAiFlowSettings(
    engine::Action<> handleCompleteCallback) const {
    return {SharedFlowSettings(*this, std::move(handleCompleteCallback)), aiSelectionDelayRange};
}

namespace flow_state {

// Each call takes a new number from the random stream, so the number and order of calls affect a
// seeded draft. A draw of 0.3 or exactly 0.5 picks the first, 0.7 the second.
bool PicksFirst() {
    return engine::Random().Value() <= 0.5F;
}

// A state of one side's draft. It reaches the flow, whose sequencer owns it, so the flow outlives it.
template <class Flow>
class FlowState : public game::services::SequencerState {
public:
    // Has to run before the state is entered, since FlowSettings and the state's own code follow
    // this pointer unchecked. BuildFlow initializes all three states before it sets the first one.
    void Initialize(Flow& owningFlow) { flow = &owningFlow; }

protected:
    auto& FlowSettings() const { return flow->FlowSettings(); }

    Flow* flow = nullptr;
};

// Moves the pair of the current selection into place: before the player, or, for the computer, nowhere.
template <class Flow>
class BaseCreateCellsState : public FlowState<Flow> {
public:
    // Closes itself as soon as the cells are set, so this state never waits for anything. SetCells
    // has to come first, because the choose state throws on entry if the pair is missing.
    void OnEnter() override {
        game::services::SequencerState::OnEnter();
        SetCells(this->flow->SelectionIndex());
        this->CloseState();
    }

protected:
    virtual void SetCells(int index) = 0;

    std::string WeaponAt(int index) const {
        return this->FlowSettings().RandomInsanityData().AvailableWeapons().at(index);
    }
};

// The player's pair stands at the two anchors and plays its appearing.
class PlayerCreateCellsState final : public BaseCreateCellsState<RandomInsanityWeaponSelectionPlayerFlow> {
protected:
    void SetCells(int index) override {
        RandomInsanityWeaponSelectionFlowPlayerSettings& settings = FlowSettings();
        // Both cells are looked up before either is moved, so a missing one throws while the scene
        // and the settings are still untouched.
        RandomInsanityWeaponCell& a = settings.TryGetCreatedCell(WeaponAt(index));
        RandomInsanityWeaponCell& b = settings.TryGetCreatedCell(WeaponAt(index + 1));
        for (auto [cell, anchor] : {std::pair{&a, &settings.selectableCellAnchorA},
                                    std::pair{&b, &settings.selectableCellAnchorB}}) {
            cell->Object().SetParent(&anchor->Object(), engine::Keep::Local);
            // Keeping the local placement would carry the cell's old offset over to the new
            // parent, so the offset is zeroed to put the cell right on its anchor.
            cell->Object().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 0});
            cell->PlayShow();
        }
        settings.selectableCellA = &a;
        settings.selectableCellB = &b;
    }
};

// The computer's pair is only chosen: its cells stay where they are, unseen.
class AiCreateCellsState final : public BaseCreateCellsState<RandomInsanityWeaponSelectionAiFlow> {
protected:
    void SetCells(int index) override {
        RandomInsanityWeaponSelectionFlowAiSettings& settings = FlowSettings();
        settings.selectableCellA = &settings.TryGetCreatedCell(WeaponAt(index));
        settings.selectableCellB = &settings.TryGetCreatedCell(WeaponAt(index + 1));
    }
};

// One pick out of the pair: the chosen cell goes to the acting side and the other to the opposite one.
template <class Flow>
class BaseChooseState : public FlowState<Flow> {
protected:
    // Guards the handover from the create state: a choice is possible only with both halves of the
    // pair, as the one not taken goes to the opposite side.
    void RequireCells() const {
        if (!this->FlowSettings().selectableCellA || !this->FlowSettings().selectableCellB) {
            throw RandomInsanityScreenException("Cells was not set");
        }
    }

    // Records the taken cell's weapon for the acting side and the other's for the opposite side.
    RandomInsanityWeaponCell& Record(RandomInsanityWeaponCell& taken) const {
        // Needs the pair still set, so it must run before ForgetSelectableCells. If the player
        // takes A, the acting team gets A's weapon and the opposite team gets B's.
        RandomInsanityWeaponCell& other = this->FlowSettings().GetOppositeSelectableCell(&taken);
        this->flow->SelectWeapon(Flow::ActingTeam, taken);
        this->flow->SelectWeapon(Flow::OppositeTeam, other);
        return other;
    }
};

// The player taps one of the two cells: it flies to the player's slot, the other to the opponent's.
class PlayerChooseState final : public BaseChooseState<RandomInsanityWeaponSelectionPlayerFlow> {
public:
    void OnEnter() override {
        SequencerState::OnEnter();
        RequireCells();
        RandomInsanityWeaponSelectionFlowPlayerSettings& settings = FlowSettings();
        for (RandomInsanityWeaponCell* cell : {settings.selectableCellA, settings.selectableCellB}) {
            cell->SetInteractable(true);
            cell->OnShow();
            cell->OnSelected.Add(this, &PlayerChooseState::HandleSelected);
        }
    }

    // Runs after a finished pick and also when Complete cuts the choice short. If nothing was
    // tapped by then, the selection index has not moved, so the final state starts with this same
    // pair.
    void OnExit() override {
        SequencerState::OnExit();
        RandomInsanityWeaponSelectionFlowPlayerSettings& settings = FlowSettings();
        if (settings.selectableCellA && settings.selectableCellB) {
            for (RandomInsanityWeaponCell* cell : {settings.selectableCellA, settings.selectableCellB}) {
                cell->SetInteractable(false);
                cell->OnHidden();
                cell->OnSelected.RemoveAll(this);
            }
            settings.ForgetSelectableCells();
        }
    }

private:
    // The weapons are recorded at the tap, but the state closes only when the taken cell lands.
    // Completing the draft during the flight therefore loses no pick, and the final state goes on
    // from the next pair.
    void HandleSelected(RandomInsanityWeaponCell& taken) {
        // Raised before the slots are looked up, because slots are numbered by the count after the
        // pick: selectionCount goes from 0 to 1 before the first lookup.
        flow->IncrementSelectionIndex();
        const auto [left, right] = flow->GetBothSlots(flow->CurrentSelectionCount());
        RandomInsanityWeaponCell& other = Record(taken);
        for (RandomInsanityWeaponCell* cell : {&taken, &other}) {
            // Both cells stop reporting at once, so a second tap during the flight can't record
            // the pair again.
            cell->OnSelected.RemoveAll(this);
            cell->PlayChoose();
        }
        RandomInsanityFlyingCellsController& flights = FlowSettings().flyingCellsController;
        // The icons are copied now, so that the landing callbacks carry their own and need not ask
        // the cells later.
        const engine::Asset<engine::Sprite> takenIcon = taken.Icon();
        const engine::Asset<engine::Sprite> otherIcon = other.Icon();
        RandomInsanityFlyingCell& flight =
            flights.PlayFlyAnimation(taken, *left, {left, [this, left, takenIcon] {
                                                        left->SetPlayerSelected(takenIcon);
                                                        // The draft may have been sent to its final state
                                                        // while the cell was flying. The slot still gets its
                                                        // icon, but a state already left must not close
                                                        // again.
                                                        if (IsActive()) {
                                                            CloseState();
                                                        }
                                                    }});
        // This landing only fills its slot. The flight of the taken cell alone decides when the
        // state closes.
        flights.PlayFlyAnimation(other, *right,
                                 {right, [right, otherIcon] { right->SetPlayerSelected(otherIcon); }});
        flight.SpawnEffect();
    }
};

// The computer waits a moment and takes one of its two at random; the player never sees which.
class AiChooseState final : public BaseChooseState<RandomInsanityWeaponSelectionAiFlow> {
public:
    void OnEnter() override {
        SequencerState::OnEnter();
        RequireCells();
        RandomInsanityWeaponSelectionFlowAiSettings& settings = FlowSettings();
        settings.selectableCellA->SetInteractable(false);
        settings.selectableCellB->SetInteractable(false);
        // The pick is drawn before the delay; swapping the two draws would change what a seeded
        // draft chooses.
        pending = PicksFirst() ? settings.selectableCellA : settings.selectableCellB;
        const float delay = engine::Random().Range(settings.aiSelectionDelayRange.MinValue(),
                                                   settings.aiSelectionDelayRange.MaxValue());
        // Counted on entry, although the pick comes later. Whether the pick is made by the timer
        // or by OnExit, it uses the same slots, and the final state then starts from the following
        // pair.
        flow->IncrementSelectionIndex();
        currentTween = engine::DelayedCall(this, delay,
                                           {this,
                                            [this] {
                                                // Making the pick clears `pending`, so the OnExit
                                                // that follows from CloseState finds nothing owed
                                                // and doesn't pick twice.
                                                SetPick(*pending);
                                                CloseState();
                                            }})
                           .SetId(this);
    }

    void OnExit() override {
        SequencerState::OnExit();
        // Comes before the pick below, so the delayed call can't fire afterwards and use a pick
        // that is already settled.
        engine::KillTweens(this);
        RandomInsanityWeaponSelectionFlowAiSettings& settings = FlowSettings();
        // Cut short, the pick is made now with a draw of its own, not with `pending`: seeded drafts take that
        // draw from the random stream, and would pick differently without it.
        if (pending) {
            RequireCells();
            SetPick(PicksFirst() ? *settings.selectableCellA : *settings.selectableCellB);
        }
        // Only after the pick, which still needs both cells to find the opposite one.
        settings.ForgetSelectableCells();
    }

private:
    // Shared by the timer and the early exit. Both slots are marked without an icon being passed,
    // so the screen doesn't give away what the computer took.
    void SetPick(RandomInsanityWeaponCell& taken) {
        const auto [first, second] = flow->GetBothSlots(flow->CurrentSelectionCount());
        Record(taken);
        first->SetEnemySelected();
        second->SetEnemySelected();
        pending = nullptr;
        currentTween = engine::Tween();
    }

    // Set from entry until the pick is made and null otherwise; this is how OnExit knows whether a
    // pick is still owed.
    RandomInsanityWeaponCell* pending = nullptr;
    engine::Tween currentTween;
};

// Drafts what is left at random, waits a moment and reports the flow complete.
template <class Flow>
class FinalState final : public FlowState<Flow> {
public:
    void OnEnter() override {
        game::services::SequencerState::OnEnter();
        Flow& draft = *this->flow;
        auto& settings = this->FlowSettings();
        // Read once before the loop, since each pass raises the selection count. With nothing
        // remaining the loop is skipped, and the state just waits and reports.
        const int remaining = draft.GetRemainingSelectionCount();
        const auto& pool = settings.RandomInsanityData().AvailableWeapons();
        for (int i = 0; i < remaining; ++i) {
            const int index = draft.SelectionIndex();
            RandomInsanityWeaponCell& x = settings.TryGetCreatedCell(pool.at(index));
            RandomInsanityWeaponCell& y = settings.TryGetCreatedCell(pool.at(index + 1));
            // One draw per pair, as in the choose state of the computer, and the cell not chosen
            // again goes to the opposite side.
            RandomInsanityWeaponCell& chosen = PicksFirst() ? x : y;
            RandomInsanityWeaponCell& other = &chosen == &x ? y : x;
            draft.IncrementSelectionIndex();
            const auto [first, second] = draft.GetBothSlots(draft.CurrentSelectionCount());
            SelectInto(chosen, *first, Flow::ActingTeam);
            SelectInto(other, *second, Flow::OppositeTeam);
        }
        engine::DelayedCall(this, settings.completeSelectionDelay,
                            {this,
                             [this] {
                                 // Must precede the callback: the controller's handler asks both
                                 // flows whether they are completed, and would otherwise find this
                                 // one unfinished and stay silent.
                                 this->flow->HandleFlowComplete();
                                 if (this->FlowSettings().onCompleteCallback) {
                                     this->FlowSettings().onCompleteCallback();
                                 }
                             }})
            .SetId(this);
    }

    void OnExit() override {
        game::services::SequencerState::OnExit();
        // Leaving the state drops the delayed report, so a stopped flow doesn't call back later.
        engine::KillTweens(this);
    }

private:
    // Fills the slot at once, without a flight; the cell just plays its hiding.
    void SelectInto(RandomInsanityWeaponCell& cell, RandomInsanitySelectedSlot& slot, TeamType team) {
        cell.PlayHide();
        this->flow->SelectWeapon(team, cell);
        // The player's draft acts for the left team, and only its picks are shown.
        if (Flow::ActingTeam == TeamType::Left) {
            slot.SetPlayerSelected(cell.Icon());
        } else {
            slot.SetEnemySelected();
        }
    }
};

}  // namespace flow_state

template <class Settings>
BaseRandomInsanityWeaponSelectionFlow<Settings>::~BaseRandomInsanityWeaponSelectionFlow() = default;

// Has to come before Build, whose first state reads the selection index to find its pair.
template <class Settings>
void BaseRandomInsanityWeaponSelectionFlow<Settings>::Initialize() {
    isCompleted = false;
    selectionIndex = StartIndex();
    selectionCount = 0;
}

template <class Settings>
int BaseRandomInsanityWeaponSelectionFlow<Settings>::AvailableWeaponsCount() const {
    return static_cast<int>(flowSettings.RandomInsanityData().AvailableWeapons().size());
}

// The two counters move together but mean different things: the index is a position in the weapon
// pool, the count is the number of picks. After two picks the index is the start plus two steps,
// and the count is 2.
template <class Settings>
void BaseRandomInsanityWeaponSelectionFlow<Settings>::IncrementSelectionIndex() {
    selectionIndex += IndexIncrementStep;
    selectionCount += 1;
}

// Does nothing before Build or after Deinitialize, when there is no sequencer. Otherwise the
// current state is left through its OnExit, which settles or drops its open choice before the
// final state drafts the rest.
template <class Settings>
void BaseRandomInsanityWeaponSelectionFlow<Settings>::Complete() {
    if (sequencer) {
        sequencer->ExecuteTransition(Transitions::ToFinal);
    }
}

// The screen deinitializes its flows when it hides; by the time one is destroyed, its cells may be gone.
template <class Settings>
void BaseRandomInsanityWeaponSelectionFlow<Settings>::Deinitialize() {
    if (sequencer) {
        sequencer->Stop();
        sequencer.reset();
    }
}

// The template's members are defined in this source file, so a flow with another settings type
// needs its own instantiation here to link.
template class BaseRandomInsanityWeaponSelectionFlow<RandomInsanityWeaponSelectionFlowPlayerSettings>;
template class BaseRandomInsanityWeaponSelectionFlow<RandomInsanityWeaponSelectionFlowAiSettings>;

namespace {

// Wires the loop of one draft. Closing the create state leads to the choose state; closing that
// one returns to the create state while a selection is available and goes to the final state
// otherwise. Both also have the named transition to the final state, so Complete works from
// either. The states and the predicate keep the flow's address, so the flow must not be moved
// after this.
template <class CreateState, class ChooseState, class Flow>
void BuildFlow(Flow& flow, game::services::FlowSequencer& sequencer, const char* createAlias,
               const char* chooseAlias) {
    auto& create = sequencer.CreateState<CreateState>(createAlias);
    create.Initialize(flow);
    auto& choose = sequencer.CreateState<ChooseState>(chooseAlias);
    choose.Initialize(flow);
    auto& final = sequencer.CreateState<flow_state::FinalState<Flow>>("final_state");
    final.Initialize(flow);
    const char* toFinal = Flow::Transitions::ToFinal;
    create.GoesTo(choose);
    create.GoesTo(final, toFinal);
    choose.GoesTo(create, game::services::Predicate([self = &flow] { return self->IsSelectionAvailable(); }));
    choose.GoesTo(final, toFinal);
    choose.GoesTo(final);
    // Set last, when the states know their flow and all transitions are in place.
    sequencer.SetState(create);
}

}  // namespace

void RandomInsanityWeaponSelectionPlayerFlow::Build() {
    sequencer = game::services::FlowSequencer::Create(SequencerAlias);
    BuildFlow<flow_state::PlayerCreateCellsState, flow_state::PlayerChooseState>(
        *this, *sequencer, "create_player_cells_state", "player_choose_state");
}

// The acting side's slot comes first, here the left one. The states depend on that order when they
// pair the chosen cell with the first slot.
SlotPair RandomInsanityWeaponSelectionPlayerFlow::GetBothSlots(int count) const {
    const RandomInsanitySelectedSlotsContainer& slots = flowSettings.slotsContainer;
    return {&slots.GetPlayerLeftSelectedSlot(count), &slots.GetPlayerRightSelectedSlot(count)};
}

// The method called on the data tells whose draft made the pick, while the team tells who receives
// the weapon. That is why it is called with both teams for one pick.
void RandomInsanityWeaponSelectionPlayerFlow::SelectWeapon(TeamType team,
                                                           const RandomInsanityWeaponCell& cell) {
    flowSettings.RandomInsanityData().SelectWeaponByPlayer(team, cell.WeaponId());
}

void RandomInsanityWeaponSelectionAiFlow::Build() {
    sequencer = game::services::FlowSequencer::Create(SequencerAlias);
    BuildFlow<flow_state::AiCreateCellsState, flow_state::AiChooseState>(
        *this, *sequencer, "create_ai_cells_state", "ai_choose_state");
}

// Mirrors the player's flow: the computer acts for the right, so the right slot comes first.
SlotPair RandomInsanityWeaponSelectionAiFlow::GetBothSlots(int count) const {
    const RandomInsanitySelectedSlotsContainer& slots = flowSettings.slotsContainer;
    return {&slots.GetEnemyRightSelectedSlot(count), &slots.GetEnemyLeftSelectedSlot(count)};
}

void RandomInsanityWeaponSelectionAiFlow::SelectWeapon(TeamType team, const RandomInsanityWeaponCell& cell) {
    flowSettings.RandomInsanityData().SelectWeaponByEnemy(team, cell.WeaponId());
}

RandomInsanityWeaponSelectionFlowController::RandomInsanityWeaponSelectionFlowController(
    std::unique_ptr<RandomInsanityWeaponSelectionFlowControllerSettings> settings)
    : settings(std::move(settings)) {}

RandomInsanityWeaponSelectionFlowController::~RandomInsanityWeaponSelectionFlowController() = default;

// Both flows report to the same handler, which sorts out who is still drafting. They are put on
// the heap before Build because their states keep pointers to them.
void RandomInsanityWeaponSelectionFlowController::Initialize() {
    auto playerSettings = settings->GetPlayerFlowSettings({this, [this] { HandleFlowComplete(); }});
    auto aiSettings = settings->GetAiFlowSettings({this, [this] { HandleFlowComplete(); }});
    playerFlow = std::make_unique<RandomInsanityWeaponSelectionPlayerFlow>(std::move(playerSettings));
    aiFlow = std::make_unique<RandomInsanityWeaponSelectionAiFlow>(std::move(aiSettings));
    playerFlow->Initialize();
    playerFlow->Build();
    aiFlow->Initialize();
    aiFlow->Build();
}

// Sends both drafts to their final state. The completion callback doesn't come from here but after
// the flows' closing delay.
void RandomInsanityWeaponSelectionFlowController::Complete() {
    if (playerFlow) {
        playerFlow->Complete();
    }
    if (aiFlow) {
        aiFlow->Complete();
    }
}

// Called once by each flow. If the player finishes first, the computer's flow is not completed yet
// and nothing happens; the computer's later report then finds both done and calls back.
void RandomInsanityWeaponSelectionFlowController::HandleFlowComplete() {
    if (playerFlow && aiFlow && playerFlow->IsCompleted() && aiFlow->IsCompleted() && settings &&
        settings->completeCallback) {
        settings->completeCallback();
    }
}

// Both flows are stopped before either is destroyed. Afterwards the pointers are null, so calling
// this or Complete again does nothing.
void RandomInsanityWeaponSelectionFlowController::Deinitialize() {
    if (playerFlow) {
        playerFlow->Deinitialize();
    }
    if (aiFlow) {
        aiFlow->Deinitialize();
    }
    playerFlow.reset();
    aiFlow.reset();
}

}  // namespace gui::random_insanity
