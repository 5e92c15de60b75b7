#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/meta/garage/vehicles_service.h"

namespace game::level {
class Team;
class VehicleDataLoader;
class VehicleEntity;
struct VehicleCreationData;
struct VehicleInitializationData;
}  // namespace game::level

namespace game::vehicles {
class CustomTankConfig;
class CustomVehicleConfig;
class IAiBehaviour;
class VehicleData;
struct AiBehaviourParameters;
struct VehicleCommonData;
}  // namespace game::vehicles

namespace game::meta {

// The battle definitions from which every vehicle of a battle is made: the garage's ships as the computer
// sails them, the random insanity ships and the kamikaze unit. It starts before the settings service, which
// gives each definition its record.
class ICustomVehiclesService : public IVehiclesService {
public:
    virtual engine::Asset<vehicles::CustomVehicleConfig> GetCustomVehicleConfig(
        const std::string& id) const = 0;
    // The definition of the id when it is a random insanity ship, else empty. An unknown id throws as
    // GetCustomVehicleConfig does.
    virtual engine::Asset<vehicles::CustomTankConfig> FindCustomTankConfig(const std::string& id) const = 0;
    // The same list on every call.
    virtual const std::vector<engine::Asset<vehicles::CustomVehicleConfig>>& GetAllCustomVehicleConfigs() = 0;
    virtual std::shared_ptr<vehicles::IAiBehaviour> GetAiBehaviour(
        const std::string& id, const vehicles::AiBehaviourParameters& parameters) const = 0;
    virtual std::unique_ptr<level::VehicleDataLoader> CreateVehicleLoader(
        std::shared_ptr<const vehicles::VehicleCommonData> vehicleCommonData,
        std::shared_ptr<level::VehicleCreationData> creationData) = 0;
    // The entity gets the definition's own controller template, whatever the given data holds.
    virtual std::unique_ptr<level::VehicleEntity> CreateVehicleEntity(
        int teamId, int orderInTeam, std::shared_ptr<vehicles::VehicleData> vehicleData,
        std::shared_ptr<level::VehicleCreationData> creationData,
        const level::VehicleInitializationData& vehicleInitializationData, level::Team& team) = 0;
};

}  // namespace game::meta
