#pragma once

#include <memory>
#include <string>

#include "game/battle/level/flow/level_flow_builder.h"
#include "game/battle/level/level.h"
#include "game/battle/level/level_init_data.h"

namespace game::level {

class RandomInsanityData;
class RandomInsanityLevelRewardGenerator;

// A random insanity battle is created from the common data and the battle's draft.
struct RandomInsanityLevelInitData final : BaseLevelInitData {
    RandomInsanityLevelInitData(LevelConfigData levelConfigData, MatchmakingData matchmakingData,
                                std::shared_ptr<const RandomInsanityData> randomInsanityData,
                                std::shared_ptr<LevelCallbackSettings> levelCallbackSettings)
        : BaseLevelInitData(GameMode::RandomInsanity, std::move(levelConfigData), std::move(matchmakingData),
                            std::move(levelCallbackSettings)),
          randomInsanityData(std::move(randomInsanityData)) {}

    const std::shared_ptr<const RandomInsanityData>& RandomInsanityData() const { return randomInsanityData; }

private:
    // The sequence's draft, shared with it and with the draft screen that picked from it.
    std::shared_ptr<const level::RandomInsanityData> randomInsanityData;
};

// The turns of a random insanity battle: those of a common battle without supply drops and without the
// weapon refresh after a shot, and a death always goes on to the post-turn. The mode's ships carry their
// drafted weapons without cooldowns, so nothing needs refreshing.
class RandomInsanityLevelFlowBuilder final : public ILevelFlowBuilder {
public:
    static constexpr auto SequencerAlias = "Random Insanity Level Flow";

    explicit RandomInsanityLevelFlowBuilder(LevelFlowDependencies dependencies);
    ~RandomInsanityLevelFlowBuilder() override;

    // Throws LevelFlowDependenciesNotSetException when the teams, the camera or an event hub is missing.
    void Build() override;
    void Run() override;
    void Deinitialize() override;
    services::FlowSequencer& Sequencer() const override { return *sequencer; }

private:
    LevelFlowDependencies dependencies;
    std::shared_ptr<services::FlowSequencer> sequencer;  // Shared: it keeps itself alive while it runs.
};

// The battle of the random insanity mode: one drafted ship against another.
class RandomInsanityLevel final : public BaseLevel {
public:
    static constexpr auto LevelType = "RandomInsanityLevel";

    static void Describe(engine::Schema<RandomInsanityLevel>& schema);

    RandomInsanityLevel();
    ~RandomInsanityLevel() override;

    std::string Type() const override { return LevelType; }
    std::string LevelName() const override { return LevelType; }
    std::shared_ptr<LevelResultData> GetResultData(LevelResultType levelResult) override;

protected:
    std::unique_ptr<ILevelFlowBuilder> CreateLevelFlowBuilder() override;
    void PostInitialize() override;

private:
    std::unique_ptr<level::RandomInsanityLevelRewardGenerator> rewardGenerator;
};

}  // namespace game::level
