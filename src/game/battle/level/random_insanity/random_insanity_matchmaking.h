#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "game/battle/level/matchmaking/matchmaking_data.h"
#include "game/enums.h"
#include "game/meta/equipment_data.h"
#include "game/meta/garage/weapons_service.h"
#include "game/services/util/loggers.h"

namespace game::meta {
class IArtifactsService;
class ICustomVehiclesService;
class IPowerService;
class IProgressionService;
class RandomInsanityModePrefs;
}  // namespace game::meta

namespace game::vehicles {
class CustomTankConfig;
}

namespace game::level {

class RandomInsanityData;
struct RandomInsanityModeConfig;

// What one side's record of a random insanity battle is made of.
struct RandomInsanityDataGeneratorParameters {
    int tankLevel = 0;
    int tankPromotion = 0;
    int aiDifficulty = 0;
    std::string tankId;
    // A content asset, shared with the asset store and every ship of the model.
    std::shared_ptr<const vehicles::CustomTankConfig> customTankConfig;
    std::vector<meta::WeaponEquipmentData> weapons;
    std::vector<meta::ArtifactEquipmentData> artifacts;
    meta::SkinEquipmentData skin;
    meta::WeaponsDamage weaponsDamage;
};

// The mode's ship of a side, at the mode's level, armed with the weapons drafted for that side. The player's
// and the computer's generators differ in who sails it.
class RandomInsanityTankCreationDataGenerator {
public:
    // The services it reads, all of which outlive it.
    struct Services {
        const meta::ICustomVehiclesService& customVehicles;
        const meta::IPowerService& power;
        const meta::IWeaponsService& weapons;
        const meta::IProgressionService& progression;
        const meta::RandomInsanityModePrefs& modePrefs;
        const meta::IArtifactsService& artifacts;
    };

    RandomInsanityTankCreationDataGenerator(const RandomInsanityData& randomInsanityData,
                                            const RandomInsanityModeConfig& modeConfig, Services services)
        : randomInsanityData(randomInsanityData), modeConfig(modeConfig), services(services) {}
    virtual ~RandomInsanityTankCreationDataGenerator() = default;

    virtual std::unique_ptr<VehicleCreationData> GenerateData(TeamType team) = 0;

    // Throws GameModeException for a side other than left and right or an incomplete draft, and
    // MatchmakingException when the side's ship is not a custom tank.
    RandomInsanityDataGeneratorParameters GetParameters(TeamType team) const;
    // The player's rank plus a draw from the mode's rank range, within 0 and the highest rank.
    int GetRandomAiRank() const;

protected:
    std::unique_ptr<VehicleCreationData> MakeData(TeamType team, ActorType actorType) const;

    const RandomInsanityData& randomInsanityData;
    const RandomInsanityModeConfig& modeConfig;
    Services services;
};

// The side's ship as the player sails it, at the player's rank.
class RandomInsanityPlayerTankCreationDataGenerator final : public RandomInsanityTankCreationDataGenerator {
public:
    using RandomInsanityTankCreationDataGenerator::RandomInsanityTankCreationDataGenerator;
    std::unique_ptr<VehicleCreationData> GenerateData(TeamType team) override;
};

// The side's ship as the computer sails it, at the player's AI difficulty for the mode and a drawn rank.
class RandomInsanityAiTankCreationDataGenerator final : public RandomInsanityTankCreationDataGenerator {
public:
    RandomInsanityAiTankCreationDataGenerator(const RandomInsanityData& randomInsanityData,
                                              const RandomInsanityModeConfig& modeConfig, Services services);
    std::unique_ptr<VehicleCreationData> GenerateData(TeamType team) override;

private:
    services::ColoredLogger logger;
};

// One ship a side: the player's on the left, the computer's on the right, unless the developer overrides
// hand a side to the other. Every call builds new records.
class RandomInsanityMatchmakingManager final : public IMatchmakingManager {
public:
    RandomInsanityMatchmakingManager(
        const RandomInsanityData& randomInsanityData, const RandomInsanityModeConfig& modeConfig,
        const meta::ICustomVehiclesService& customVehiclesService, const meta::IPowerService& powerService,
        const meta::IWeaponsService& weaponsService, const meta::IProgressionService& progressionService,
        const meta::RandomInsanityModePrefs& modePrefs, const meta::IArtifactsService& artifactsService);

    // Throws MatchmakingException for an actor type other than the player and the computer.
    MatchmakingData GetMatchmakingData() override;

private:
    RandomInsanityPlayerTankCreationDataGenerator playerTankCreationDataGenerator;
    RandomInsanityAiTankCreationDataGenerator aiTankCreationDataGenerator;
};

}  // namespace game::level
