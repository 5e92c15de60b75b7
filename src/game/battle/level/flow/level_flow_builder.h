#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/owner.h"

namespace game::arena {
class FeedbackEvents;
class LevelFlowEvents;
}  // namespace game::arena

namespace game::objects {
class BonusBoxManager;
class LevelObjectsController;
}  // namespace game::objects

namespace game::services {
class FlowSequencer;
class SequencerState;
}  // namespace game::services

namespace game::weapons {
class AffectEvents;
}

namespace game::level {

class CameraController;
class PlayerActionState;
class TeamManager;

// clang-format off
struct LevelFlowDependenciesNotSetException : std::runtime_error { LevelFlowDependenciesNotSetException() : runtime_error("Level flow dependencies not set.") {} };
// clang-format on

// Builds a battle's turns and runs them until the level is torn down.
class ILevelFlowBuilder {
public:
    virtual ~ILevelFlowBuilder() = default;
    virtual void Build() = 0;
    // The opening states pass inside this call; it returns once the intro waits.
    virtual void Run() = 0;
    virtual void Deinitialize() = 0;
    virtual services::FlowSequencer& Sequencer() const = 0;
};

// What the turn states work with. The hand-placed objects may be missing; the rest may not, which Build
// checks.
struct LevelFlowDependencies {
    engine::Ref<TeamManager> teamManager;
    engine::Ref<CameraController> cameraController;
    engine::Ref<arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<arena::FeedbackEvents> feedbackEvents;
    engine::Ref<weapons::AffectEvents> affectEvents;
    engine::Ref<objects::LevelObjectsController> levelObjectsController;
    engine::Ref<objects::BonusBoxManager> bonusBoxManager;  // May be missing too.

    // Throws LevelFlowDependenciesNotSetException when one that may not be missing is.
    void Require() const;
};

// The turn cycle every mode shares: the opening, then per turn a bonus-box drop, the turn's start, the area
// affects, the acting side's action, its volley, deaths, the post-turn and the switch to the other side,
// until a side is wiped out. A mode decides where the flow goes after the affects, the action, the volley
// and a death. The builder owns the sequencer; the states own only their subscriptions and timers.
class BaseLevelFlowBuilder : public ILevelFlowBuilder, public engine::Owner {
public:
    BaseLevelFlowBuilder(LevelFlowDependencies dependencies, std::string sequencerAlias);
    ~BaseLevelFlowBuilder() override;

    void Build() override;
    void Run() override;
    void Deinitialize() override;

    const LevelFlowDependencies& Dependencies() const { return dependencies; }
    services::FlowSequencer& Sequencer() const override { return *sequencer; }

protected:
    using State = services::SequencerState;

    virtual void SetupActAffectsStateTransitions(State& actAffectsState, State& deathState,
                                                 PlayerActionState& playerActionState) = 0;
    virtual void SetupPlayerActionStateTransitions(PlayerActionState& playerActionState, State& deathState,
                                                   State& shootState, State& postTurnState) = 0;
    virtual void SetupShootStateTransitions(State& shootState, State& refreshWeaponsState, State& deathState,
                                            State& postTurnState) = 0;
    virtual void SetupDeathStateTransitions(State& deathState, State& postTurnState,
                                            PlayerActionState& playerActionState) = 0;

private:
    void CheckDependencies() const;

    LevelFlowDependencies dependencies;
    std::shared_ptr<services::FlowSequencer> sequencer;  // Shared: it keeps itself alive while it runs.
};

// The common mode's four decisions: a new death goes first, a shot is followed by the weapons' refresh,
// and a death returns to the action while the acting side has not finished it.
class CommonLevelFlowBuilder final : public BaseLevelFlowBuilder {
public:
    static constexpr const char* SequencerAlias = "Common Level Flow";

    explicit CommonLevelFlowBuilder(LevelFlowDependencies dependencies);

protected:
    void SetupActAffectsStateTransitions(State& actAffectsState, State& deathState,
                                         PlayerActionState& playerActionState) override;
    void SetupPlayerActionStateTransitions(PlayerActionState& playerActionState, State& deathState,
                                           State& shootState, State& postTurnState) override;
    void SetupShootStateTransitions(State& shootState, State& refreshWeaponsState, State& deathState,
                                    State& postTurnState) override;
    void SetupDeathStateTransitions(State& deathState, State& postTurnState,
                                    PlayerActionState& playerActionState) override;
};

}  // namespace game::level
