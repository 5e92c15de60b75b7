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

// Settings.

RandomInsanityWeaponCell& BaseRandomInsanityWeaponSelectionFlowSettings::TryGetCreatedCell(
    const std::string& id) const {
    const auto cell = createdWeaponCells.find(id);
    if (cell == createdWeaponCells.end() || !cell->second) {
        throw game::level::GameModeException(game::GameMode::RandomInsanity,
                                             "Weapon cell with id " + id + " wasn't created");
    }
    return *cell->second;
}

RandomInsanityWeaponCell& BaseRandomInsanityWeaponSelectionFlowSettings::GetOppositeSelectableCell(
    const RandomInsanityWeaponCell* cell) const {
    if (!cell) {
        throw game::level::GameModeException(game::GameMode::RandomInsanity,
                                             "Can't get opposite selectable cell for null cell");
    }
    RandomInsanityWeaponCell* opposite = cell == SelectableCellA ? SelectableCellB : SelectableCellA;
    if (!opposite) {
        throw RandomInsanityScreenException("Cells was not set");
    }
    return *opposite;
}

std::unique_ptr<RandomInsanityWeaponSelectionFlowPlayerSettings>
RandomInsanityWeaponSelectionFlowControllerSettings::GetPlayerFlowSettings(
    engine::Action<> handleCompleteCallback) const {
    return std::make_unique<RandomInsanityWeaponSelectionFlowPlayerSettings>(
        CreatedWeaponCells, RandomInsanityData, std::move(handleCompleteCallback), SelectableCellAnchorA,
        SelectableCellAnchorB, CompleteSelectionDelay, SlotsContainer, FlyingCellsController);
}

std::unique_ptr<RandomInsanityWeaponSelectionFlowAiSettings>
RandomInsanityWeaponSelectionFlowControllerSettings::GetAiFlowSettings(
    engine::Action<> handleCompleteCallback) const {
    return std::make_unique<RandomInsanityWeaponSelectionFlowAiSettings>(
        CreatedWeaponCells, RandomInsanityData, std::move(handleCompleteCallback), AiSelectionDelayRange,
        CompleteSelectionDelay, SlotsContainer);
}

namespace flow_state {

using SelectionCount = engine::Function<int()>;
using GetBothSlots = engine::Function<SlotPair(int)>;
using SelectWeaponCallback = engine::Function<void(TeamType, const RandomInsanityWeaponCell&)>;

bool PicksFirst() {
    return engine::Random().Value() <= 0.5F;
}

// Moves the pair of the current selection into place: before the player, or, for the computer, nowhere.
// Settings is the side's own flow settings.
template <class Settings>
class BaseCreateCellsState : public game::services::SequencerState {
public:
    void Initialize(Settings& settings, engine::Function<int()> getIndex) {
        FlowSettings = &settings;
        getSelectionIndexCallback = std::move(getIndex);
    }

    void OnEnter() override {
        SequencerState::OnEnter();
        SetCells(getSelectionIndexCallback());
        CloseState();
    }

protected:
    virtual void SetCells(int index) = 0;

    std::string WeaponAt(int index) const {
        return FlowSettings->RandomInsanityData().AvailableWeapons().at(index);
    }

    Settings* FlowSettings = nullptr;
    engine::Function<int()> getSelectionIndexCallback;
};

class PlayerCreateCellsState final
    : public BaseCreateCellsState<RandomInsanityWeaponSelectionFlowPlayerSettings> {
protected:
    void SetCells(int index) override {
        RandomInsanityWeaponSelectionFlowPlayerSettings* settings = FlowSettings;
        RandomInsanityWeaponCell& a = settings->TryGetCreatedCell(WeaponAt(index));
        RandomInsanityWeaponCell& b = settings->TryGetCreatedCell(WeaponAt(index + 1));
        for (auto [cell, anchor] : {std::pair{&a, &settings->SelectableCellAnchorA},
                                    std::pair{&b, &settings->SelectableCellAnchorB}}) {
            cell->Object().SetParent(&anchor->Object(), engine::Keep::Local);
            cell->Object().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 0});
            cell->PlayShow();
        }
        settings->SelectableCellA = &a;
        settings->SelectableCellB = &b;
    }
};

class AiCreateCellsState final : public BaseCreateCellsState<RandomInsanityWeaponSelectionFlowAiSettings> {
protected:
    void SetCells(int index) override {
        FlowSettings->SelectableCellA = &FlowSettings->TryGetCreatedCell(WeaponAt(index));
        FlowSettings->SelectableCellB = &FlowSettings->TryGetCreatedCell(WeaponAt(index + 1));
    }
};

template <class Settings>
class BaseChooseState : public game::services::SequencerState {
public:
    void Initialize(Settings& flowSettings, TeamType actingTeam, TeamType oppositeTeam,
                    SelectionCount getCurrentSelectionCount, GetBothSlots getBothSlots,
                    engine::Action<> incrementCallback, SelectWeaponCallback selectWeaponCallback) {
        FlowSettings = &flowSettings;
        ActingTeam = actingTeam;
        OppositeTeam = oppositeTeam;
        GetCurrentSelectionCount = std::move(getCurrentSelectionCount);
        this->GetBothSlots = std::move(getBothSlots);
        IncrementSelectionIndexCallback = std::move(incrementCallback);
        SelectWeaponCallback = std::move(selectWeaponCallback);
    }

protected:
    void RequireCells() const {
        if (!FlowSettings->SelectableCellA || !FlowSettings->SelectableCellB) {
            throw RandomInsanityScreenException("Cells was not set");
        }
    }

    Settings* FlowSettings = nullptr;
    TeamType ActingTeam = TeamType::None;
    TeamType OppositeTeam = TeamType::None;
    SelectionCount GetCurrentSelectionCount;
    flow_state::GetBothSlots GetBothSlots;
    engine::Action<> IncrementSelectionIndexCallback;
    flow_state::SelectWeaponCallback SelectWeaponCallback;
};

// The player taps one of the two cells: it flies to the player's slot, the other to the opponent's.
class PlayerChooseState final : public BaseChooseState<RandomInsanityWeaponSelectionFlowPlayerSettings> {
public:
    void OnEnter() override {
        SequencerState::OnEnter();
        RequireCells();
        for (RandomInsanityWeaponCell* cell :
             {FlowSettings->SelectableCellA, FlowSettings->SelectableCellB}) {
            cell->SetInteractable(true);
            cell->OnShow();
            cell->OnSelected.Add(this, &PlayerChooseState::HandleSelected);
        }
    }

    void OnExit() override {
        SequencerState::OnExit();
        if (FlowSettings->SelectableCellA && FlowSettings->SelectableCellB) {
            for (RandomInsanityWeaponCell** cell :
                 {&FlowSettings->SelectableCellA, &FlowSettings->SelectableCellB}) {
                (*cell)->SetInteractable(false);
                (*cell)->OnHidden();
                (*cell)->OnSelected.RemoveAll(this);
                *cell = nullptr;
            }
        }
    }

private:
    void HandleSelected(RandomInsanityWeaponCell& taken) {
        IncrementSelectionIndexCallback();
        const int selection = GetCurrentSelectionCount();
        const auto [leftSlot, rightSlot] = GetBothSlots(selection);
        RandomInsanityWeaponCell& other = FlowSettings->GetOppositeSelectableCell(&taken);
        SelectWeaponCallback(ActingTeam, taken);
        SelectWeaponCallback(OppositeTeam, other);
        for (RandomInsanityWeaponCell* cell : {&taken, &other}) {
            cell->OnSelected.RemoveAll(this);
            cell->PlayChoose();
        }
        RandomInsanityFlyingCellsController& flights = FlowSettings->FlyingCellsController;
        const engine::Asset<engine::Sprite> takenIcon = taken.Icon();
        const engine::Asset<engine::Sprite> otherIcon = other.Icon();
        RandomInsanitySelectedSlot* left = leftSlot;
        RandomInsanitySelectedSlot* right = rightSlot;
        RandomInsanityFlyingCell& flight =
            flights.PlayFlyAnimation(taken, *left, {left, [this, left, takenIcon] {
                                                        left->SetPlayerSelected(takenIcon);
                                                        if (IsActive()) {
                                                            CloseState();
                                                        }
                                                    }});
        flights.PlayFlyAnimation(other, *right,
                                 {right, [right, otherIcon] { right->SetPlayerSelected(otherIcon); }});
        flight.SpawnEffect();
    }
};

// The computer waits a moment and takes one of its two at random; the player never sees which.
class AiChooseState final : public BaseChooseState<RandomInsanityWeaponSelectionFlowAiSettings> {
public:
    void OnEnter() override {
        SequencerState::OnEnter();
        RequireCells();
        FlowSettings->SelectableCellA->SetInteractable(false);
        FlowSettings->SelectableCellB->SetInteractable(false);
        pending = PicksFirst() ? FlowSettings->SelectableCellA : FlowSettings->SelectableCellB;
        const float delay = engine::Random().Range(FlowSettings->AiSelectionDelayRange.MinValue(),
                                                   FlowSettings->AiSelectionDelayRange.MaxValue());
        IncrementSelectionIndexCallback();
        CurrentTween = engine::DelayedCall(this, delay,
                                           {this,
                                            [this] {
                                                SetPick(*pending);
                                                CloseState();
                                            }})
                           .SetId(this);
    }

    void OnExit() override {
        SequencerState::OnExit();
        engine::KillTweens(this);
        if (pending) {
            RequireCells();
            SetPick(PicksFirst() ? *FlowSettings->SelectableCellA : *FlowSettings->SelectableCellB);
        }
        FlowSettings->SelectableCellA = nullptr;
        FlowSettings->SelectableCellB = nullptr;
    }

private:
    void SetPick(RandomInsanityWeaponCell& taken) {
        const auto [first, second] = GetBothSlots(GetCurrentSelectionCount());
        RandomInsanityWeaponCell& other = FlowSettings->GetOppositeSelectableCell(&taken);
        SelectWeaponCallback(ActingTeam, taken);
        SelectWeaponCallback(OppositeTeam, other);
        first->SetEnemySelected();
        second->SetEnemySelected();
        pending = nullptr;
        CurrentTween = engine::Tween();
    }

    RandomInsanityWeaponCell* pending = nullptr;
    engine::Tween CurrentTween;
};

// Drafts what is left at random, waits a moment and reports the flow complete.
class FinalState final : public game::services::SequencerState {
public:
    void Initialize(BaseRandomInsanityWeaponSelectionFlowSettings& flowSettings, TeamType actingTeam,
                    TeamType oppositeTeam, SelectionCount getCurrentSelectionCount,
                    SelectionCount getRemainingSelectionCount, SelectionCount getCurrentIndex,
                    engine::Action<> incrementSelectionIndexCallback,
                    SelectWeaponCallback selectWeaponCallback, flow_state::GetBothSlots getBothSlots,
                    engine::Action<> onCompleteCallback) {
        FlowSettings = &flowSettings;
        ActingTeam = actingTeam;
        OppositeTeam = oppositeTeam;
        GetCurrentSelectionCount = std::move(getCurrentSelectionCount);
        GetRemainingSelectionCount = std::move(getRemainingSelectionCount);
        GetCurrentIndex = std::move(getCurrentIndex);
        IncrementSelectionIndexCallback = std::move(incrementSelectionIndexCallback);
        SelectWeaponCallback = std::move(selectWeaponCallback);
        GetBothSlots = std::move(getBothSlots);
        OnCompleteCallback = std::move(onCompleteCallback);
    }

    void OnEnter() override {
        SequencerState::OnEnter();
        const int remaining = GetRemainingSelectionCount();
        const auto& pool = FlowSettings->RandomInsanityData().AvailableWeapons();
        for (int i = 0; i < remaining; ++i) {
            const int index = GetCurrentIndex();
            RandomInsanityWeaponCell& x = FlowSettings->TryGetCreatedCell(pool.at(index));
            RandomInsanityWeaponCell& y = FlowSettings->TryGetCreatedCell(pool.at(index + 1));
            RandomInsanityWeaponCell& chosen = PicksFirst() ? x : y;
            RandomInsanityWeaponCell& other = &chosen == &x ? y : x;
            IncrementSelectionIndexCallback();
            const auto [first, second] = GetBothSlots(GetCurrentSelectionCount());
            SelectInto(chosen, *first, ActingTeam);
            SelectInto(other, *second, OppositeTeam);
        }
        engine::DelayedCall(this, FlowSettings->CompleteSelectionDelay,
                            {this,
                             [this] {
                                 OnCompleteCallback();
                                 if (FlowSettings->OnCompleteCallback) {
                                     FlowSettings->OnCompleteCallback();
                                 }
                             }})
            .SetId(this);
    }

    void OnExit() override {
        SequencerState::OnExit();
        engine::KillTweens(this);
    }

private:
    void SelectInto(RandomInsanityWeaponCell& cell, RandomInsanitySelectedSlot& slot, TeamType team) {
        cell.PlayHide();
        SelectWeaponCallback(team, cell);
        if (ActingTeam == TeamType::Left) {
            slot.SetPlayerSelected(cell.Icon());
        } else {
            slot.SetEnemySelected();
        }
    }

    BaseRandomInsanityWeaponSelectionFlowSettings* FlowSettings = nullptr;
    TeamType ActingTeam = TeamType::None;
    TeamType OppositeTeam = TeamType::None;
    SelectionCount GetCurrentSelectionCount;
    SelectionCount GetRemainingSelectionCount;
    SelectionCount GetCurrentIndex;
    engine::Action<> IncrementSelectionIndexCallback;
    flow_state::SelectWeaponCallback SelectWeaponCallback;
    flow_state::GetBothSlots GetBothSlots;
    engine::Action<> OnCompleteCallback;
};

}  // namespace flow_state

// Flows.

BaseRandomInsanityWeaponSelectionFlow::BaseRandomInsanityWeaponSelectionFlow(
    std::unique_ptr<BaseRandomInsanityWeaponSelectionFlowSettings> settings)
    : flowSettings(std::move(settings)) {}

// The screen deinitializes its flows when it hides; by the time one is destroyed, its cells may be gone.
BaseRandomInsanityWeaponSelectionFlow::~BaseRandomInsanityWeaponSelectionFlow() = default;

void BaseRandomInsanityWeaponSelectionFlow::Initialize() {
    isCompleted = false;
    selectionIndex = StartIndex();
    selectionCount = 0;
}

int BaseRandomInsanityWeaponSelectionFlow::AvailableWeaponsCount() const {
    return static_cast<int>(flowSettings->RandomInsanityData().AvailableWeapons().size());
}

void BaseRandomInsanityWeaponSelectionFlow::IncrementSelectionIndex() {
    selectionIndex += IndexIncrementStep;
    selectionCount += 1;
}

void BaseRandomInsanityWeaponSelectionFlow::Complete() {
    if (sequencer) {
        sequencer->ExecuteTransition(Transitions::ToFinal);
    }
}

void BaseRandomInsanityWeaponSelectionFlow::Deinitialize() {
    if (sequencer) {
        sequencer->Stop();
        sequencer.reset();
    }
}

void BaseRandomInsanityWeaponSelectionFlow::SelectWeapon(bool byPlayer, TeamType team,
                                                         const RandomInsanityWeaponCell& cell) {
    game::level::RandomInsanityData& data = flowSettings->RandomInsanityData();
    if (byPlayer) {
        data.SelectWeaponByPlayer(team, cell.WeaponId());
    } else {
        data.SelectWeaponByEnemy(team, cell.WeaponId());
    }
}

namespace {

template <class CreateState, class ChooseState, class Settings>
void BuildFlow(game::services::FlowSequencer& sequencer, BaseRandomInsanityWeaponSelectionFlow& flow,
               Settings& settings, const char* createAlias, const char* chooseAlias, TeamType acting,
               TeamType opposite, engine::Function<int()> getIndex, flow_state::GetBothSlots getBothSlots,
               flow_state::SelectWeaponCallback select) {
    using namespace flow_state;
    BaseRandomInsanityWeaponSelectionFlow* self = &flow;
    auto& create = sequencer.CreateState<CreateState>(createAlias);
    create.Initialize(settings, getIndex);
    auto& choose = sequencer.CreateState<ChooseState>(chooseAlias);
    choose.Initialize(
        settings, acting, opposite, [self] { return self->CurrentSelectionCount(); }, getBothSlots,
        {self, [self] { self->IncrementSelectionIndex(); }}, select);
    auto& final = sequencer.CreateState<FinalState>("final_state");
    final.Initialize(
        settings, acting, opposite, [self] { return self->CurrentSelectionCount(); },
        [self] { return self->GetRemainingSelectionCount(); }, getIndex,
        {self, [self] { self->IncrementSelectionIndex(); }}, select, getBothSlots,
        {self, [self] { self->HandleFlowComplete(); }});
    const char* toFinal = BaseRandomInsanityWeaponSelectionFlow::Transitions::ToFinal;
    create.GoesTo(choose);
    create.GoesTo(final, toFinal);
    choose.GoesTo(create, game::services::Predicate([self] { return self->IsSelectionAvailable(); }));
    choose.GoesTo(final, toFinal);
    choose.GoesTo(final);
    sequencer.SetState(create);
}

}  // namespace

void RandomInsanityWeaponSelectionPlayerFlow::Build() {
    sequencer = game::services::FlowSequencer::Create(SequencerAlias);
    BuildFlow<flow_state::PlayerCreateCellsState, flow_state::PlayerChooseState>(
        *sequencer, *this, playerSettings, "create_player_cells_state", "player_choose_state", TeamType::Left,
        TeamType::Right, [this] { return selectionIndex; }, [this](int count) { return GetBothSlots(count); },
        {this,
         [this](TeamType team, const RandomInsanityWeaponCell& cell) { SelectWeapon(true, team, cell); }});
}

SlotPair RandomInsanityWeaponSelectionPlayerFlow::GetBothSlots(int count) const {
    const RandomInsanitySelectedSlotsContainer& slots = flowSettings->SlotsContainer;
    return {&slots.GetPlayerLeftSelectedSlot(count), &slots.GetPlayerRightSelectedSlot(count)};
}

void RandomInsanityWeaponSelectionAiFlow::Build() {
    sequencer = game::services::FlowSequencer::Create(SequencerAlias);
    BuildFlow<flow_state::AiCreateCellsState, flow_state::AiChooseState>(
        *sequencer, *this, aiSettings, "create_ai_cells_state", "ai_choose_state", TeamType::Right,
        TeamType::Left, [this] { return selectionIndex; }, [this](int count) { return GetBothSlots(count); },
        {this,
         [this](TeamType team, const RandomInsanityWeaponCell& cell) { SelectWeapon(false, team, cell); }});
}

SlotPair RandomInsanityWeaponSelectionAiFlow::GetBothSlots(int count) const {
    const RandomInsanitySelectedSlotsContainer& slots = flowSettings->SlotsContainer;
    return {&slots.GetEnemyRightSelectedSlot(count), &slots.GetEnemyLeftSelectedSlot(count)};
}

// Controller.

RandomInsanityWeaponSelectionFlowController::RandomInsanityWeaponSelectionFlowController(
    std::unique_ptr<RandomInsanityWeaponSelectionFlowControllerSettings> settings)
    : Settings(std::move(settings)) {}

RandomInsanityWeaponSelectionFlowController::~RandomInsanityWeaponSelectionFlowController() = default;

void RandomInsanityWeaponSelectionFlowController::Initialize() {
    auto playerSettings = Settings->GetPlayerFlowSettings({this, [this] { HandleFlowComplete(); }});
    auto aiSettings = Settings->GetAiFlowSettings({this, [this] { HandleFlowComplete(); }});
    playerFlow = std::make_unique<RandomInsanityWeaponSelectionPlayerFlow>(std::move(playerSettings));
    aiFlow = std::make_unique<RandomInsanityWeaponSelectionAiFlow>(std::move(aiSettings));
    playerFlow->Initialize();
    playerFlow->Build();
    aiFlow->Initialize();
    aiFlow->Build();
}

void RandomInsanityWeaponSelectionFlowController::Complete() {
    if (playerFlow) {
        playerFlow->Complete();
    }
    if (aiFlow) {
        aiFlow->Complete();
    }
}

void RandomInsanityWeaponSelectionFlowController::HandleFlowComplete() {
    if (playerFlow && aiFlow && playerFlow->IsCompleted() && aiFlow->IsCompleted() && Settings &&
        Settings->CompleteCallback) {
        Settings->CompleteCallback();
    }
}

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
