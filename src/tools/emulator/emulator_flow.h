#pragma once

#include <memory>
#include <optional>

#include "engine/core/global.h"
#include "game/flow/game_flow_builder.h"
#include "game/services/sequencer/sequencer_state.h"
#include "tools/emulator/battle_emulator_config.h"

namespace game::flow {
class BasePrepareLevelState;
}

namespace tools::emulator {

class BattleEmulatorManager;

// Writes the developer overrides that make both sides computer-driven with the configured ships, and sets
// the time scale. Once a run.
class ConfigureEmulatorState final : public game::services::SequencerState {
public:
    void Initialize(const BattleEmulatorConfig& config) { emulatorConfig = config; }
    void OnEnter() override;

private:
    BattleEmulatorConfig emulatorConfig;
};

// Starts the manager's watch over the battle just created; the first time, it also sets the manager up.
class InitializeEmulatorState final : public game::services::SequencerState {
public:
    void Initialize(BattleEmulatorManager& manager, const BattleEmulatorConfig& config,
                    const game::flow::BasePrepareLevelState& prepared);
    void OnEnter() override;

private:
    BattleEmulatorManager* emulatorManager = nullptr;  // The builder's; it lives as long as the flow.
    BattleEmulatorConfig emulatorConfig;
    engine::Ref<const game::flow::BasePrepareLevelState> prepared;  // A state of the same flow.
    bool isManagerInitialized = false;
};

// Writes the summary and ends the application.
class QuitState final : public game::services::SequencerState {
public:
    void Initialize(BattleEmulatorManager& emulatorManager) { manager = &emulatorManager; }
    void OnEnter() override;

private:
    BattleEmulatorManager* manager = nullptr;
};

// The emulator's flow in place of the game's: the launch, then the same prepared battle again and again
// between two computer sides, until the configured count has finished, and then quit.
class BattleEmulatorFlowBuilder final : public game::flow::GameFlowBuilderBase {
public:
    explicit BattleEmulatorFlowBuilder(BattleEmulatorConfig config);
    ~BattleEmulatorFlowBuilder() override;

    void Build() override;
    const BattleEmulatorManager& Manager() const { return *manager; }

private:
    BattleEmulatorConfig emulatorConfig;
    std::shared_ptr<BattleEmulatorManager> manager;  // The emulate command keeps it too, past the flow.
};

// What `ferrowind-dev emulate` asks for, in place of the creator's own settings.
struct EmulatorCommand {
    std::optional<BattleEmulatorConfig> config;
    std::shared_ptr<BattleEmulatorManager> lastManager;  // For the command to find the log.
};

// Chosen by the scene of `ferrowind-dev emulate`.
class EmulatorFlowCreator final : public game::flow::BaseFlowCreator {
public:
    static void Describe(engine::Schema<EmulatorFlowCreator>& schema);

    std::unique_ptr<game::flow::GameFlowBuilderBase> CreateGameFlowBuilder() override;

private:
    BattleEmulatorConfig emulatorConfig;
};

void RegisterEmulatorTypes(engine::TypeRegistry& types);

}  // namespace tools::emulator
