#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/battle/level/matchmaking/matchmaking_data.h"
#include "game/battle/level/matchmaking/matchmaking_logger.h"
#include "game/battle/vehicles/vehicle_enums.h"
#include "game/enums.h"
#include "game/meta/equipment_data.h"

namespace game::overrides {
struct EmulatorEquipment;
}

namespace game::meta {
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

std::shared_ptr<const meta::TankConfig> GetRandomTankConfig(const MatchmakingLogger& logger);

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
    NormalAiTankCreationDataGenerator(const MatchmakingConfig& config, const MatchmakingLogger& logger,
                                      const MatchmakingData& generatedTanksData);

    std::unique_ptr<TankCreationData> GenerateData(const std::string& vehicleId, int wave) override;

    int CalculateAiLevel() const;
    int CalculateShipLevel(int maxLevel) const;

private:
    std::vector<meta::WeaponEquipmentData> CreateWeaponsData(const std::vector<std::string>& weaponIds) const;

    const MatchmakingConfig& matchmakingConfig;
    const MatchmakingLogger& logger;
    std::shared_ptr<const VehicleCreationData> playerTankCreationData;  // A shared matchmaking record.
};

// The scripted opponent of a battle that the level overrides name.
class LevelOverrideAiTankCreationDataDataGenerator final : public ITankCreationDataGenerator {
public:
    explicit LevelOverrideAiTankCreationDataDataGenerator(const MatchmakingLogger& logger) : logger(logger) {}

    std::unique_ptr<TankCreationData> GenerateData(const std::string& vehicleId, int wave) override;

private:
    const MatchmakingLogger& logger;
};

// Chooses, for every battle anew, the scripted or the adaptive opponent.
class AiTankCreationDataGenerator final : public ITankCreationDataGenerator {
public:
    AiTankCreationDataGenerator(const MatchmakingConfig& config, const MatchmakingLogger& logger,
                                const MatchmakingData& generatedTanksData);

    std::unique_ptr<TankCreationData> GenerateData(const std::string& vehicleId, int wave) override;
    static bool ShouldUseOverride(int currentBattleNumber);

private:
    const MatchmakingConfig& matchmakingConfig;
    const MatchmakingLogger& logger;
    const MatchmakingData& generatedTanksData;
};

// The battle emulator's sides, as its configuration in the developer overrides names them. Each getter throws
// MatchmakingException for what the configuration leaves out.
class BaseEmulatorTankCreationDataGenerator : public ITankCreationDataGenerator {
public:
    std::unique_ptr<TankCreationData> GenerateData(const std::string& vehicleId, int wave) override;

protected:
    virtual int AiDifficulty() const = 0;
    virtual int AiRank() const = 0;
    virtual int TankLevel() const = 0;
    virtual int TankPromotion() const = 0;
    virtual std::string TankId() const = 0;
    virtual const overrides::EmulatorEquipment& EmulatorEquipment() const = 0;
};

// The emulator's left side.
class EmulatorLeftTankCreationDataGenerator final : public BaseEmulatorTankCreationDataGenerator {
protected:
    int AiDifficulty() const override;
    int AiRank() const override;
    int TankLevel() const override;
    int TankPromotion() const override;
    std::string TankId() const override;
    const overrides::EmulatorEquipment& EmulatorEquipment() const override;
};

// The emulator's right side.
class EmulatorRightTankCreationDataGenerator final : public BaseEmulatorTankCreationDataGenerator {
protected:
    int AiDifficulty() const override;
    int AiRank() const override;
    int TankLevel() const override;
    int TankPromotion() const override;
    std::string TankId() const override;
    const overrides::EmulatorEquipment& EmulatorEquipment() const override;
};

// Builds both sides of a common battle: five copies of the player's ship, then five of the opponent's, or
// the emulator's two sides while it runs. The developer overrides have the last word.
class CommonMatchmakingManager final : public IMatchmakingManager {
public:
    static constexpr int TeamSize = 5;

    explicit CommonMatchmakingManager(const MatchmakingConfig& config);

    MatchmakingData GetMatchmakingData() override;
    // Its held-back lines stay off unless someone turns them on.
    MatchmakingLogger& Logger() { return logger; }

private:
    std::vector<std::shared_ptr<VehicleCreationData>> GenerateTeam(TeamType team, ActorType actorType,
                                                                   int size);
    std::unique_ptr<TankCreationData> GenerateTankData(TeamType team, ActorType actorType,
                                                       const std::string& vehicleId, int wave);
    void OverrideCreationData(TankCreationData& record, TeamType team) const;

    // Shared with the generators, so it is declared before them.
    MatchmakingLogger logger;
    PlayerTankCreationDataGenerator tankCreationDataGenerator;
    AiTankCreationDataGenerator aiTankCreationDataGenerator;
    EmulatorLeftTankCreationDataGenerator emulatorLeftTankCreationDataGenerator;
    EmulatorRightTankCreationDataGenerator emulatorRightTankCreationDataGenerator;
    MatchmakingData generatedTanksData;
};

}  // namespace game::level
