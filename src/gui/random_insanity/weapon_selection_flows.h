#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/function.h"
#include "engine/core/owner.h"
#include "game/enums.h"
#include "game/services/sequencer/sequencer_state.h"
#include "game/services/util/min_max.h"

namespace engine {
class RectTransform;
}

namespace game::level {
class RandomInsanityData;
}

namespace game::services {
class FlowSequencer;
}

namespace gui::random_insanity {

class RandomInsanityFlyingCellsController;
class RandomInsanitySelectedSlot;
class RandomInsanitySelectedSlotsContainer;
class RandomInsanityWeaponCell;

using WeaponCells = std::map<std::string, engine::Ref<RandomInsanityWeaponCell>>;
using SlotPair = std::pair<RandomInsanitySelectedSlot*, RandomInsanitySelectedSlot*>;

// What both draft flows work on. The cells, slots and anchors are the screen's, which outlive its flows.
struct BaseRandomInsanityWeaponSelectionFlowSettings {
    const WeaponCells& createdWeaponCells;
    // The sequence's draft, shared with the screen and its flows, which pick from it.
    std::shared_ptr<game::level::RandomInsanityData> randomInsanityData;
    engine::Action<> onCompleteCallback;
    float completeSelectionDelay = 0;  // Seconds from the last pick to the report.
    RandomInsanitySelectedSlotsContainer& slotsContainer;
    // The pair offered now; none between selections.
    RandomInsanityWeaponCell* selectableCellA = nullptr;
    RandomInsanityWeaponCell* selectableCellB = nullptr;

    game::level::RandomInsanityData& RandomInsanityData() const { return *randomInsanityData; }
    // Throws the mode's GameModeException for a weapon whose cell the screen did not make.
    RandomInsanityWeaponCell& TryGetCreatedCell(const std::string& id) const;
    // The other cell of the pair shown now.
    RandomInsanityWeaponCell& GetOppositeSelectableCell(const RandomInsanityWeaponCell* cell) const;
    void ForgetSelectableCells() {
        selectableCellA = nullptr;
        selectableCellB = nullptr;
    }
};

// The player's draft adds where the pair is shown and the flights to the slots.
struct RandomInsanityWeaponSelectionFlowPlayerSettings : BaseRandomInsanityWeaponSelectionFlowSettings {
    engine::RectTransform& selectableCellAnchorA;
    engine::RectTransform& selectableCellAnchorB;
    RandomInsanityFlyingCellsController& flyingCellsController;
};

// The computer's draft adds how long it thinks over each pick, in seconds.
struct RandomInsanityWeaponSelectionFlowAiSettings : BaseRandomInsanityWeaponSelectionFlowSettings {
    game::services::MinMaxFloat aiSelectionDelayRange;
};

// What the screen hands the two drafts: its anchors, slots and cells, which outlive the controller, and the
// call for when both are done.
struct RandomInsanityWeaponSelectionFlowControllerSettings {
    engine::Action<> completeCallback;
    engine::RectTransform& selectableCellAnchorA;
    engine::RectTransform& selectableCellAnchorB;
    RandomInsanitySelectedSlotsContainer& slotsContainer;
    RandomInsanityFlyingCellsController& flyingCellsController;
    const WeaponCells& createdWeaponCells;
    // The sequence's draft, shared with the screen and its flows, which pick from it.
    std::shared_ptr<game::level::RandomInsanityData> randomInsanityData;
    game::services::MinMaxFloat aiSelectionDelayRange;
    float completeSelectionDelay = 0;  // Seconds from the last pick to the report.

    // Each with `handleCompleteCallback` as its `onCompleteCallback`.
    RandomInsanityWeaponSelectionFlowPlayerSettings GetPlayerFlowSettings(
        engine::Action<> handleCompleteCallback) const;
    RandomInsanityWeaponSelectionFlowAiSettings GetAiFlowSettings(
        engine::Action<> handleCompleteCallback) const;
};

// One side's draft: a selection every four weapons of the pool, starting at its own offset. `Settings` is the
// side's own settings record, which the flow owns; the states of its sequencer work on it and on the flow.
template <class Settings>
class BaseRandomInsanityWeaponSelectionFlow : public engine::Owner {
public:
    static constexpr int IndexIncrementStep = 4;
    // The flow's one named transition: a complete draft skips to the final state.
    struct Transitions {
        static constexpr auto ToFinal = "to_final";
    };

    explicit BaseRandomInsanityWeaponSelectionFlow(Settings settings) : flowSettings(std::move(settings)) {}
    ~BaseRandomInsanityWeaponSelectionFlow() override;

    void Initialize();
    virtual void Build() = 0;
    void Complete();
    void Deinitialize();
    bool IsSelectionAvailable() const {
        return selectionCount < AvailableWeaponsCount() / IndexIncrementStep;
    }
    int GetRemainingSelectionCount() const {
        return AvailableWeaponsCount() / IndexIncrementStep - selectionCount;
    }
    void IncrementSelectionIndex();
    void HandleFlowComplete() { isCompleted = true; }
    bool IsCompleted() const { return isCompleted; }
    int CurrentSelectionCount() const { return selectionCount; }
    // Where in the pool the current pair starts.
    int SelectionIndex() const { return selectionIndex; }
    Settings& FlowSettings() { return flowSettings; }
    game::services::FlowSequencer* Sequencer() const { return sequencer.get(); }

protected:
    virtual int StartIndex() const = 0;
    int AvailableWeaponsCount() const;

    Settings flowSettings;
    std::shared_ptr<game::services::FlowSequencer> sequencer;  // Shared: it keeps itself alive while it runs.
    int selectionIndex = 0;
    int selectionCount = 0;
    bool isCompleted = false;
};

extern template class BaseRandomInsanityWeaponSelectionFlow<RandomInsanityWeaponSelectionFlowPlayerSettings>;
extern template class BaseRandomInsanityWeaponSelectionFlow<RandomInsanityWeaponSelectionFlowAiSettings>;

// The player's draft: the pair is shown, and a tap picks one. It records into what the player's draft gave.
class RandomInsanityWeaponSelectionPlayerFlow final
    : public BaseRandomInsanityWeaponSelectionFlow<RandomInsanityWeaponSelectionFlowPlayerSettings> {
public:
    static constexpr auto SequencerAlias = "Random_Insanity_Weapon_Selection_Player_Flow";
    static constexpr game::TeamType ActingTeam = game::TeamType::Left;
    static constexpr game::TeamType OppositeTeam = game::TeamType::Right;

    using BaseRandomInsanityWeaponSelectionFlow::BaseRandomInsanityWeaponSelectionFlow;
    void Build() override;
    // The player's left and right slots of that selection.
    SlotPair GetBothSlots(int selectionCount) const;
    void SelectWeapon(game::TeamType team, const RandomInsanityWeaponCell& cell);

protected:
    int StartIndex() const override { return 0; }
};

// The computer's draft, unseen: after a moment it picks one of the pair at random. It records into what the
// computer's draft gave.
class RandomInsanityWeaponSelectionAiFlow final
    : public BaseRandomInsanityWeaponSelectionFlow<RandomInsanityWeaponSelectionFlowAiSettings> {
public:
    static constexpr auto SequencerAlias = "Random_Insanity_Weapon_Selection_Ai_Flow";
    static constexpr game::TeamType ActingTeam = game::TeamType::Right;
    static constexpr game::TeamType OppositeTeam = game::TeamType::Left;

    using BaseRandomInsanityWeaponSelectionFlow::BaseRandomInsanityWeaponSelectionFlow;
    void Build() override;
    // The enemy's right and left slots of that selection, in that order.
    SlotPair GetBothSlots(int selectionCount) const;
    void SelectWeapon(game::TeamType team, const RandomInsanityWeaponCell& cell);

protected:
    int StartIndex() const override { return 2; }
};

// Both sides draft at once; the controller reports when both are done.
class RandomInsanityWeaponSelectionFlowController final : public engine::Owner {
public:
    explicit RandomInsanityWeaponSelectionFlowController(
        std::unique_ptr<RandomInsanityWeaponSelectionFlowControllerSettings> settings);
    ~RandomInsanityWeaponSelectionFlowController() override;

    void Initialize();
    // Both flows draft what is left at random.
    void Complete();
    void Deinitialize();

    RandomInsanityWeaponSelectionPlayerFlow* PlayerFlow() const { return playerFlow.get(); }
    RandomInsanityWeaponSelectionAiFlow* AiFlow() const { return aiFlow.get(); }

private:
    void HandleFlowComplete();

    std::unique_ptr<RandomInsanityWeaponSelectionFlowControllerSettings> settings;
    std::unique_ptr<RandomInsanityWeaponSelectionPlayerFlow> playerFlow;
    std::unique_ptr<RandomInsanityWeaponSelectionAiFlow> aiFlow;
};

}  // namespace gui::random_insanity
