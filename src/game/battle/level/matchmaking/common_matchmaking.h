#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/battle/level/matchmaking/matchmaking_data.h"
#include "game/battle/vehicles/vehicle_enums.h"
#include "game/enums.h"

namespace game::vehicles {
class TankConfig;
}

namespace game::level {

struct MatchmakingConfig;
struct TankCreationData;

// Makes the prototype record of one side; the manager copies it for the whole column.
class ITankCreationDataGenerator {
public:
    virtual ~ITankCreationDataGenerator() = default;
    virtual std::unique_ptr<TankCreationData> GenerateData(const std::string& vehicleId, int wave) = 0;
};

// Picks the opponent's model at random, never the same as last time while the catalogue offers another.
namespace MatchmakingTankConfigSelector {

std::shared_ptr<const vehicles::TankConfig> GetRandomTankConfig();

}  // namespace MatchmakingTankConfigSelector

// The player's ship as the garage has it.
class PlayerTankCreationDataGenerator final : public ITankCreationDataGenerator {
public:
    std::unique_ptr<TankCreationData> GenerateData(const std::string& vehicleId, int wave) override;
};

// The adaptive opponent: a random model that mirrors the player's level, power and weapons, sailed at an AI
// level that follows the player's win rate and streak.
class NormalAiTankCreationDataGenerator final : public ITankCreationDataGenerator {
public:
    // The player's side must be in the map already.
    NormalAiTankCreationDataGenerator(const MatchmakingConfig& config,
                                      const MatchmakingData& generatedTanksData);

    std::unique_ptr<TankCreationData> GenerateData(const std::string& vehicleId, int wave) override;

    int CalculateAiLevel() const;
    int CalculateShipLevel(int maxLevel) const;

private:
    const MatchmakingConfig& matchmakingConfig;
    std::shared_ptr<const VehicleCreationData> playerTankCreationData;  // A shared matchmaking record.
};

// The scripted opponent of a battle that the level overrides name.
class LevelOverrideAiTankCreationDataDataGenerator final : public ITankCreationDataGenerator {
public:
    std::unique_ptr<TankCreationData> GenerateData(const std::string& vehicleId, int wave) override;
};

// Chooses, for every battle anew, the scripted or the adaptive opponent.
class AiTankCreationDataGenerator final : public ITankCreationDataGenerator {
public:
    AiTankCreationDataGenerator(const MatchmakingConfig& config, const MatchmakingData& generatedTanksData);

    std::unique_ptr<TankCreationData> GenerateData(const std::string& vehicleId, int wave) override;
    static bool ShouldUseOverride(int currentBattleNumber);

private:
    const MatchmakingConfig& matchmakingConfig;
    const MatchmakingData& generatedTanksData;
};

// The battle emulator's sides, as its configuration in the developer overrides names them.
class BaseEmulatorTankCreationDataGenerator : public ITankCreationDataGenerator {
public:
    std::unique_ptr<TankCreationData> GenerateData(const std::string& vehicleId, int wave) override;

protected:
    // Throws MatchmakingException for what the configuration leaves out.
    virtual TeamType Side() const = 0;
};

// The emulator's left side.
class EmulatorLeftTankCreationDataGenerator final : public BaseEmulatorTankCreationDataGenerator {
protected:
    TeamType Side() const override { return TeamType::Left; }
};

// The emulator's right side.
class EmulatorRightTankCreationDataGenerator final : public BaseEmulatorTankCreationDataGenerator {
protected:
    TeamType Side() const override { return TeamType::Right; }
};

// Builds both sides of a common battle: five copies of the player's ship, then five of the opponent's, or
// the emulator's two sides while it runs. The developer overrides have the last word.
class CommonMatchmakingManager final : public IMatchmakingManager {
public:
    static constexpr int TeamSize = 5;

    explicit CommonMatchmakingManager(const MatchmakingConfig& config);

    MatchmakingData GetMatchmakingData() override;

private:
    std::vector<std::shared_ptr<VehicleCreationData>> GenerateTeam(TeamType team, ActorType actorType,
                                                                   int size);
    std::unique_ptr<TankCreationData> GenerateTankData(TeamType team, ActorType actorType,
                                                       const std::string& vehicleId, int wave);
    static void OverrideCreationData(TankCreationData& record, TeamType team);

    PlayerTankCreationDataGenerator tankCreationDataGenerator;
    AiTankCreationDataGenerator aiTankCreationDataGenerator;
    EmulatorLeftTankCreationDataGenerator emulatorLeftTankCreationDataGenerator;
    EmulatorRightTankCreationDataGenerator emulatorRightTankCreationDataGenerator;
    MatchmakingData generatedTanksData;
};

}  // namespace game::level
