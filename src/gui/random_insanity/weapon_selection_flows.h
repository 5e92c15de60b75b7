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

// What both draft flows work on.
class BaseRandomInsanityWeaponSelectionFlowSettings {
public:
    BaseRandomInsanityWeaponSelectionFlowSettings(const WeaponCells& createdWeaponCells,
                                                  std::shared_ptr<game::level::RandomInsanityData> data,
                                                  engine::Action<> completeCallback,
                                                  float completeSelectionDelay,
                                                  RandomInsanitySelectedSlotsContainer& slotsContainer)
        : createdWeaponCells(createdWeaponCells),
          randomInsanityData(std::move(data)),
          onCompleteCallback(std::move(completeCallback)),
          completeSelectionDelay(completeSelectionDelay),
          slotsContainer(slotsContainer) {}
    virtual ~BaseRandomInsanityWeaponSelectionFlowSettings() = default;  // Owned through the base by a flow.

    game::level::RandomInsanityData& RandomInsanityData() const { return *randomInsanityData; }
    // Throws the mode's GameModeException for a weapon whose cell the screen did not make.
    RandomInsanityWeaponCell& TryGetCreatedCell(const std::string& id) const;
    // The other cell of the pair shown now.
    RandomInsanityWeaponCell& GetOppositeSelectableCell(const RandomInsanityWeaponCell* cell) const;

    const WeaponCells& createdWeaponCells;
    // The sequence's draft, shared with the screen and its flows, which pick from it.
    std::shared_ptr<game::level::RandomInsanityData> randomInsanityData;
    engine::Action<> onCompleteCallback;
    float completeSelectionDelay;  // Seconds from the last pick to the report.
    RandomInsanitySelectedSlotsContainer& slotsContainer;
    RandomInsanityWeaponCell* selectableCellA = nullptr;
    RandomInsanityWeaponCell* selectableCellB = nullptr;
};

// The player's draft adds where the pair is shown and the flights to the slots.
class RandomInsanityWeaponSelectionFlowPlayerSettings final
    : public BaseRandomInsanityWeaponSelectionFlowSettings {
public:
    RandomInsanityWeaponSelectionFlowPlayerSettings(
        const WeaponCells& createdWeaponCells, std::shared_ptr<game::level::RandomInsanityData> data,
        engine::Action<> completeCallback, engine::RectTransform& selectableCellAnchorA,
        engine::RectTransform& selectableCellAnchorB, float completeSelectionDelay,
        RandomInsanitySelectedSlotsContainer& slotsContainer,
        RandomInsanityFlyingCellsController& flyingCellsController)
        : BaseRandomInsanityWeaponSelectionFlowSettings(createdWeaponCells, std::move(data),
                                                        std::move(completeCallback), completeSelectionDelay,
                                                        slotsContainer),
          selectableCellAnchorA(selectableCellAnchorA),
          selectableCellAnchorB(selectableCellAnchorB),
          flyingCellsController(flyingCellsController) {}

    engine::RectTransform& selectableCellAnchorA;
    engine::RectTransform& selectableCellAnchorB;
    RandomInsanityFlyingCellsController& flyingCellsController;
};

// The computer's draft adds how long it thinks over each pick, in seconds.
class RandomInsanityWeaponSelectionFlowAiSettings final
    : public BaseRandomInsanityWeaponSelectionFlowSettings {
public:
    RandomInsanityWeaponSelectionFlowAiSettings(const WeaponCells& createdWeaponCells,
                                                std::shared_ptr<game::level::RandomInsanityData> data,
                                                engine::Action<> completeCallback,
                                                game::services::MinMaxFloat aiSelectionDelayRange,
                                                float completeSelectionDelay,
                                                RandomInsanitySelectedSlotsContainer& slotsContainer)
        : BaseRandomInsanityWeaponSelectionFlowSettings(createdWeaponCells, std::move(data),
                                                        std::move(completeCallback), completeSelectionDelay,
                                                        slotsContainer),
          aiSelectionDelayRange(aiSelectionDelayRange) {}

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

    std::unique_ptr<RandomInsanityWeaponSelectionFlowPlayerSettings> GetPlayerFlowSettings(
        engine::Action<> handleCompleteCallback) const;
    std::unique_ptr<RandomInsanityWeaponSelectionFlowAiSettings> GetAiFlowSettings(
        engine::Action<> handleCompleteCallback) const;
};

// One side's draft: a selection every four weapons of the pool, starting at its own offset.
class BaseRandomInsanityWeaponSelectionFlow : public engine::Owner {
public:
    static constexpr int IndexIncrementStep = 4;
    // The flow's one named transition: a complete draft skips to the final state.
    struct Transitions {
        static constexpr auto ToFinal = "to_final";
    };

    explicit BaseRandomInsanityWeaponSelectionFlow(
        std::unique_ptr<BaseRandomInsanityWeaponSelectionFlowSettings> settings);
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
    game::services::FlowSequencer* Sequencer() const { return sequencer.get(); }

protected:
    virtual int StartIndex() const = 0;
    int AvailableWeaponsCount() const;
    virtual SlotPair GetBothSlots(int selectionCount) const = 0;
    void SelectWeapon(bool byPlayer, game::TeamType team, const RandomInsanityWeaponCell& cell);

    std::unique_ptr<BaseRandomInsanityWeaponSelectionFlowSettings> flowSettings;
    std::shared_ptr<game::services::FlowSequencer> sequencer;  // Shared: it keeps itself alive while it runs.
    int selectionIndex = 0;
    int selectionCount = 0;
    bool isCompleted = false;
};

// The player's draft: the pair is shown, and a tap picks one.
class RandomInsanityWeaponSelectionPlayerFlow final : public BaseRandomInsanityWeaponSelectionFlow {
public:
    static constexpr auto SequencerAlias = "Random_Insanity_Weapon_Selection_Player_Flow";
    explicit RandomInsanityWeaponSelectionPlayerFlow(
        std::unique_ptr<RandomInsanityWeaponSelectionFlowPlayerSettings> settings)
        : RandomInsanityWeaponSelectionPlayerFlow(*settings, std::move(settings)) {}
    void Build() override;

protected:
    int StartIndex() const override { return 0; }
    SlotPair GetBothSlots(int selectionCount) const override;

private:
    RandomInsanityWeaponSelectionPlayerFlow(
        RandomInsanityWeaponSelectionFlowPlayerSettings& own,
        std::unique_ptr<RandomInsanityWeaponSelectionFlowPlayerSettings>&& settings)
        : BaseRandomInsanityWeaponSelectionFlow(std::move(settings)), playerSettings(own) {}

    RandomInsanityWeaponSelectionFlowPlayerSettings& playerSettings;  // The base's, by its own type.
};

// The computer's draft, unseen: after a moment it picks one of the pair at random.
class RandomInsanityWeaponSelectionAiFlow final : public BaseRandomInsanityWeaponSelectionFlow {
public:
    static constexpr auto SequencerAlias = "Random_Insanity_Weapon_Selection_Ai_Flow";
    explicit RandomInsanityWeaponSelectionAiFlow(
        std::unique_ptr<RandomInsanityWeaponSelectionFlowAiSettings> settings)
        : RandomInsanityWeaponSelectionAiFlow(*settings, std::move(settings)) {}
    void Build() override;

protected:
    int StartIndex() const override { return 2; }
    SlotPair GetBothSlots(int selectionCount) const override;

private:
    RandomInsanityWeaponSelectionAiFlow(
        RandomInsanityWeaponSelectionFlowAiSettings& own,
        std::unique_ptr<RandomInsanityWeaponSelectionFlowAiSettings>&& settings)
        : BaseRandomInsanityWeaponSelectionFlow(std::move(settings)), aiSettings(own) {}

    RandomInsanityWeaponSelectionFlowAiSettings& aiSettings;  // The base's, by its own type.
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
