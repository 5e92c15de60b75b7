#pragma once

#include <memory>
#include <string>

#include "engine/core/function.h"
#include "game/enums.h"
#include "game/services/sequencer/sequencer_state.h"

namespace framework {
class Pool;
}

namespace game::level {
struct LevelCallbackSettings;
}

namespace game::services {
class FlowSequencer;
}

namespace game::flow {

class GameplayState;
class PrepareCommonLevelState;

// Books a finished battle: a charge for a loss, the statistics, the rewards, and then closes.
class CommonPreResultState final : public services::SequencerState {
public:
    explicit CommonPreResultState(LevelResultType resultType) : resultType(resultType) {}
    void OnEnter() override;

private:
    bool ShouldApplyRewards() const;

    LevelResultType resultType;
};

// Books a battle that the player left: no rewards, and a charge.
class CommonPreExitLevelState final : public services::SequencerState {
public:
    void OnEnter() override;
};

// After the result screen: forgets the battle's experience bonus and closes.
class CommonPostResultState final : public services::SequencerState {
public:
    void OnEnter() override;
};

// Offers an interstitial advertisement for its placement, and closes whatever comes of it.
class InterstitialState final : public services::SequencerState {
public:
    void SetPlacementName(std::string value) { placementName = std::move(value); }
    void OnEnter() override;

private:
    std::string placementName;
};

// The chain of one result: its first and last state and whether the player asked for another battle.
struct ResultSequence final : services::IStateSequence {
    engine::Function<bool()> shouldNextBattle = [] { return false; };
};

// Everything of one common battle in the application's flow: the start (preparation, level creation and
// gameplay), the four result sequences and the links into a next battle or out through
// "common_level_exit".
class CommonLevelSequence final : public services::IStateSequence {
public:
    CommonLevelSequence(services::FlowSequencer& sequencer, framework::Pool* mainMenuPool,
                        framework::Pool* gameplayPool,
                        std::shared_ptr<level::LevelCallbackSettings> callbacks);
};

}  // namespace game::flow
