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
    RandomInsanityWeaponCell* opposite = cell == selectableCellA ? selectableCellB : selectableCellA;
    if (!opposite) {
        throw RandomInsanityScreenException("Cells was not set");
    }
    return *opposite;
}

std::unique_ptr<RandomInsanityWeaponSelectionFlowPlayerSettings>
RandomInsanityWeaponSelectionFlowControllerSettings::GetPlayerFlowSettings(
    engine::Action<> handleCompleteCallback) const {
    return std::make_unique<RandomInsanityWeaponSelectionFlowPlayerSettings>(
        createdWeaponCells, randomInsanityData, std::move(handleCompleteCallback), selectableCellAnchorA,
        selectableCellAnchorB, completeSelectionDelay, slotsContainer, flyingCellsController);
}

std::unique_ptr<RandomInsanityWeaponSelectionFlowAiSettings>
RandomInsanityWeaponSelectionFlowControllerSettings::GetAiFlowSettings(
    engine::Action<> handleCompleteCallback) const {
    return std::make_unique<RandomInsanityWeaponSelectionFlowAiSettings>(
        createdWeaponCells, randomInsanityData, std::move(handleCompleteCallback), aiSelectionDelayRange,
        completeSelectionDelay, slotsContainer);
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
        flowSettings = &settings;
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
        return flowSettings->RandomInsanityData().AvailableWeapons().at(index);
    }

    Settings* flowSettings = nullptr;
    engine::Function<int()> getSelectionIndexCallback;
};

// The player's pair stands at the two anchors and plays its appearing.
class PlayerCreateCellsState final
    : public BaseCreateCellsState<RandomInsanityWeaponSelectionFlowPlayerSettings> {
protected:
    void SetCells(int index) override {
        RandomInsanityWeaponSelectionFlowPlayerSettings* settings = flowSettings;
        RandomInsanityWeaponCell& a = settings->TryGetCreatedCell(WeaponAt(index));
        RandomInsanityWeaponCell& b = settings->TryGetCreatedCell(WeaponAt(index + 1));
        for (auto [cell, anchor] : {std::pair{&a, &settings->selectableCellAnchorA},
                                    std::pair{&b, &settings->selectableCellAnchorB}}) {
            cell->Object().SetParent(&anchor->Object(), engine::Keep::Local);
            cell->Object().GetComponent<engine::RectTransform>()->SetAnchoredPosition({0, 0});
            cell->PlayShow();
        }
        settings->selectableCellA = &a;
        settings->selectableCellB = &b;
    }
};

// The computer's pair is only chosen: its cells stay where they are, unseen.
class AiCreateCellsState final : public BaseCreateCellsState<RandomInsanityWeaponSelectionFlowAiSettings> {
protected:
    void SetCells(int index) override {
        flowSettings->selectableCellA = &flowSettings->TryGetCreatedCell(WeaponAt(index));
        flowSettings->selectableCellB = &flowSettings->TryGetCreatedCell(WeaponAt(index + 1));
    }
};

// One pick out of the pair: the chosen cell goes to the acting side and the other to the opposite one.
template <class Settings>
class BaseChooseState : public game::services::SequencerState {
public:
    void Initialize(Settings& settings, TeamType acting, TeamType opposite,
                    SelectionCount currentSelectionCount, GetBothSlots bothSlots, engine::Action<> increment,
                    SelectWeaponCallback select) {
        flowSettings = &settings;
        actingTeam = acting;
        oppositeTeam = opposite;
        getCurrentSelectionCount = std::move(currentSelectionCount);
        getBothSlots = std::move(bothSlots);
        incrementSelectionIndexCallback = std::move(increment);
        selectWeaponCallback = std::move(select);
    }

protected:
    void RequireCells() const {
        if (!flowSettings->selectableCellA || !flowSettings->selectableCellB) {
            throw RandomInsanityScreenException("Cells was not set");
        }
    }

    Settings* flowSettings = nullptr;
    TeamType actingTeam = TeamType::None;
    TeamType oppositeTeam = TeamType::None;
    SelectionCount getCurrentSelectionCount;
    GetBothSlots getBothSlots;
    engine::Action<> incrementSelectionIndexCallback;
    SelectWeaponCallback selectWeaponCallback;
};

// The player taps one of the two cells: it flies to the player's slot, the other to the opponent's.
class PlayerChooseState final : public BaseChooseState<RandomInsanityWeaponSelectionFlowPlayerSettings> {
public:
    void OnEnter() override {
        SequencerState::OnEnter();
        RequireCells();
        for (RandomInsanityWeaponCell* cell :
             {flowSettings->selectableCellA, flowSettings->selectableCellB}) {
            cell->SetInteractable(true);
            cell->OnShow();
            cell->OnSelected.Add(this, &PlayerChooseState::HandleSelected);
        }
    }

    void OnExit() override {
        SequencerState::OnExit();
        if (flowSettings->selectableCellA && flowSettings->selectableCellB) {
            for (RandomInsanityWeaponCell** cell :
                 {&flowSettings->selectableCellA, &flowSettings->selectableCellB}) {
                (*cell)->SetInteractable(false);
                (*cell)->OnHidden();
                (*cell)->OnSelected.RemoveAll(this);
                *cell = nullptr;
            }
        }
    }

private:
    void HandleSelected(RandomInsanityWeaponCell& taken) {
        incrementSelectionIndexCallback();
        const int selection = getCurrentSelectionCount();
        const auto [leftSlot, rightSlot] = getBothSlots(selection);
        RandomInsanityWeaponCell& other = flowSettings->GetOppositeSelectableCell(&taken);
        selectWeaponCallback(actingTeam, taken);
        selectWeaponCallback(oppositeTeam, other);
        for (RandomInsanityWeaponCell* cell : {&taken, &other}) {
            cell->OnSelected.RemoveAll(this);
            cell->PlayChoose();
        }
        RandomInsanityFlyingCellsController& flights = flowSettings->flyingCellsController;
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
        flowSettings->selectableCellA->SetInteractable(false);
        flowSettings->selectableCellB->SetInteractable(false);
        pending = PicksFirst() ? flowSettings->selectableCellA : flowSettings->selectableCellB;
        const float delay = engine::Random().Range(flowSettings->aiSelectionDelayRange.MinValue(),
                                                   flowSettings->aiSelectionDelayRange.MaxValue());
        incrementSelectionIndexCallback();
        currentTween = engine::DelayedCall(this, delay,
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
            SetPick(PicksFirst() ? *flowSettings->selectableCellA : *flowSettings->selectableCellB);
        }
        flowSettings->selectableCellA = nullptr;
        flowSettings->selectableCellB = nullptr;
    }

private:
    void SetPick(RandomInsanityWeaponCell& taken) {
        const auto [first, second] = getBothSlots(getCurrentSelectionCount());
        RandomInsanityWeaponCell& other = flowSettings->GetOppositeSelectableCell(&taken);
        selectWeaponCallback(actingTeam, taken);
        selectWeaponCallback(oppositeTeam, other);
        first->SetEnemySelected();
        second->SetEnemySelected();
        pending = nullptr;
        currentTween = engine::Tween();
    }

    RandomInsanityWeaponCell* pending = nullptr;
    engine::Tween currentTween;
};

// Drafts what is left at random, waits a moment and reports the flow complete.
class FinalState final : public game::services::SequencerState {
public:
    void Initialize(BaseRandomInsanityWeaponSelectionFlowSettings& settings, TeamType acting,
                    TeamType opposite, SelectionCount currentSelectionCount,
                    SelectionCount remainingSelectionCount, SelectionCount currentIndex,
                    engine::Action<> increment, SelectWeaponCallback select, GetBothSlots bothSlots,
                    engine::Action<> onComplete) {
        flowSettings = &settings;
        actingTeam = acting;
        oppositeTeam = opposite;
        getCurrentSelectionCount = std::move(currentSelectionCount);
        getRemainingSelectionCount = std::move(remainingSelectionCount);
        getCurrentIndex = std::move(currentIndex);
        incrementSelectionIndexCallback = std::move(increment);
        selectWeaponCallback = std::move(select);
        getBothSlots = std::move(bothSlots);
        onCompleteCallback = std::move(onComplete);
    }

    void OnEnter() override {
        SequencerState::OnEnter();
        const int remaining = getRemainingSelectionCount();
        const auto& pool = flowSettings->RandomInsanityData().AvailableWeapons();
        for (int i = 0; i < remaining; ++i) {
            const int index = getCurrentIndex();
            RandomInsanityWeaponCell& x = flowSettings->TryGetCreatedCell(pool.at(index));
            RandomInsanityWeaponCell& y = flowSettings->TryGetCreatedCell(pool.at(index + 1));
            RandomInsanityWeaponCell& chosen = PicksFirst() ? x : y;
            RandomInsanityWeaponCell& other = &chosen == &x ? y : x;
            incrementSelectionIndexCallback();
            const auto [first, second] = getBothSlots(getCurrentSelectionCount());
            SelectInto(chosen, *first, actingTeam);
            SelectInto(other, *second, oppositeTeam);
        }
        engine::DelayedCall(this, flowSettings->completeSelectionDelay,
                            {this,
                             [this] {
                                 onCompleteCallback();
                                 if (flowSettings->onCompleteCallback) {
                                     flowSettings->onCompleteCallback();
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
        selectWeaponCallback(team, cell);
        if (actingTeam == TeamType::Left) {
            slot.SetPlayerSelected(cell.Icon());
        } else {
            slot.SetEnemySelected();
        }
    }

    BaseRandomInsanityWeaponSelectionFlowSettings* flowSettings = nullptr;
    TeamType actingTeam = TeamType::None;
    TeamType oppositeTeam = TeamType::None;
    SelectionCount getCurrentSelectionCount;
    SelectionCount getRemainingSelectionCount;
    SelectionCount getCurrentIndex;
    engine::Action<> incrementSelectionIndexCallback;
    SelectWeaponCallback selectWeaponCallback;
    GetBothSlots getBothSlots;
    engine::Action<> onCompleteCallback;
};

}  // namespace flow_state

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
    const RandomInsanitySelectedSlotsContainer& slots = flowSettings->slotsContainer;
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
    const RandomInsanitySelectedSlotsContainer& slots = flowSettings->slotsContainer;
    return {&slots.GetEnemyRightSelectedSlot(count), &slots.GetEnemyLeftSelectedSlot(count)};
}

RandomInsanityWeaponSelectionFlowController::RandomInsanityWeaponSelectionFlowController(
    std::unique_ptr<RandomInsanityWeaponSelectionFlowControllerSettings> settings)
    : settings(std::move(settings)) {}

RandomInsanityWeaponSelectionFlowController::~RandomInsanityWeaponSelectionFlowController() = default;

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

void RandomInsanityWeaponSelectionFlowController::Complete() {
    if (playerFlow) {
        playerFlow->Complete();
    }
    if (aiFlow) {
        aiFlow->Complete();
    }
}

void RandomInsanityWeaponSelectionFlowController::HandleFlowComplete() {
    if (playerFlow && aiFlow && playerFlow->IsCompleted() && aiFlow->IsCompleted() && settings &&
        settings->completeCallback) {
        settings->completeCallback();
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
