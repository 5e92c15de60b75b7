#pragma once

#include <memory>
#include <optional>

#include "game/battle/level/level_init_data.h"
#include "game/flow/level_sequence/common_level_sequence.h"
#include "game/flow/level_sequence/level_states.h"
#include "game/services/sequencer/sequencer_state.h"
#include "game/services/tasks.h"

namespace game::level {
class RandomInsanityData;
}

namespace game::flow {

// Draws the battle's pool and chooses its battlefield. The teams are made on their first read, after the
// draft, so that they carry the drafted weapons; later reads give the same records.
class PrepareRandomInsanityLevelState final : public BasePrepareLevelState {
public:
    void OnEnter() override;

    const std::shared_ptr<level::RandomInsanityData>& RandomInsanityData() const {
        return randomInsanityData;
    }
    // None until the state is entered.
    const std::optional<level::LevelConfigData>& LevelConfigData() const { return levelConfigData; }
    // Throws GameModeException while the draft is incomplete.
    const level::MatchmakingData& MatchmakingData();

protected:
    LevelType CurrentLevelType() const override { return LevelType::RandomInsanity; }
    level::MatchmakingData GetMatchmakingData() override { return MatchmakingData(); }
    level::LevelConfigData GetConfigData() override { return CreateLevelConfigDataRandom(); }

private:
    // Shared with the draft screen's settings and flows, which pick from it.
    std::shared_ptr<level::RandomInsanityData> randomInsanityData;
    std::optional<level::LevelConfigData> levelConfigData;
    std::optional<level::MatchmakingData> matchmakingData;
};

// Shows the draft screen over the prepared pool and closes once the screen has gone.
class RandomInsanityWeaponSelectionState final : public services::SequencerState {
public:
    static constexpr auto ScreenAlias = "Random_Insanity_Weapon_Selection_Screen";

    using DataCallback = engine::Function<std::shared_ptr<level::RandomInsanityData>()>;

    void Initialize(DataCallback callback) { getRandomInsanityDataCallback = std::move(callback); }
    void OnEnter() override;
    void OnExit() override;

private:
    void CloseScreen();

    DataCallback getRandomInsanityDataCallback;
    services::OptionalCancellation cancellationTokenSource;
};

// Creates the battle from the prepared battlefield, the drafted teams and the draft.
class CreateRandomInsanityLevelState final : public CreateLevelState {
public:
    CreateRandomInsanityLevelState(PrepareRandomInsanityLevelState& prepared,
                                   std::shared_ptr<level::LevelCallbackSettings> levelCallbackSettings)
        : CreateLevelState(std::move(levelCallbackSettings)), prepared(prepared) {}

private:
    std::shared_ptr<const level::BaseLevelInitData> CreateLevelInitData() override;

    PrepareRandomInsanityLevelState& prepared;
};

// The battle; its ships' names come from the custom vehicles' definitions.
class RandomInsanityGameplayState final : public GameplayState {
public:
    engine::Asset<meta::VehicleConfig> GetVehicleConfig(const std::string& vehicleId) const override;
};

// Resets the level's experience bonus and closes: the mode's steps around its results.
class RandomInsanityResultStepState : public services::SequencerState {
public:
    void OnEnter() override;
};

class RandomInsanityPreExitLevelState final : public RandomInsanityResultStepState {};
class RandomInsanityPreFailResultState final : public RandomInsanityResultStepState {};
class RandomInsanityPostWinResultState final : public RandomInsanityResultStepState {};
class RandomInsanityPostDrawOrFailResultState final : public RandomInsanityResultStepState {};

// Before a draw it also takes away the battle's settings and exit popups, which a draw may find open.
class RandomInsanityPreDrawResultState final : public RandomInsanityResultStepState {
public:
    void OnEnter() override;
};

// The start of a random insanity battle: the draft, the prematch screen and the level's creation, up to the
// gameplay, which is its last state.
class RandomInsanityStartLevelSequence final : public services::IStateSequence {
public:
    RandomInsanityStartLevelSequence(services::FlowSequencer& sequencer, framework::Pool* mainMenuPool,
                                     std::shared_ptr<level::LevelCallbackSettings> levelCallbackSettings);

    PrepareRandomInsanityLevelState& Prepare() const { return *prepare; }
    RandomInsanityGameplayState& Gameplay() const { return *gameplay; }

private:
    PrepareRandomInsanityLevelState* prepare = nullptr;
    RandomInsanityGameplayState* gameplay = nullptr;
};

// Everything of one random insanity battle: the draft, the level's creation and the gameplay, then the four
// ways out, which all end in "random_insanity_level_exit".
class RandomInsanityLevelSequence final : public services::IStateSequence {
public:
    RandomInsanityLevelSequence(services::FlowSequencer& sequencer, framework::Pool* mainMenuPool,
                                framework::Pool* gameplayPool,
                                std::shared_ptr<level::LevelCallbackSettings> levelCallbackSettings);

private:
    ResultSequence BuildResultSequence(const char* name, LevelResultType result,
                                       framework::Pool* gameplayPool);

    services::FlowSequencer& sequencer;
};

}  // namespace game::flow
