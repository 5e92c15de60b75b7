#pragma once

#include <memory>

#include "game/battle/level/team/vehicle_data_loader.h"

namespace game::meta {
class ITanksService;
}

namespace game::vehicles {

// Assembles a garage ship's battle data: its model from the tanks service, its weapons, artifacts and skin
// template, and where it starts and which way it faces, from its creation record.
class TankDataLoader final : public level::VehicleDataLoader {
public:
    TankDataLoader(std::shared_ptr<const VehicleCommonData> commonData,
                   std::shared_ptr<const level::VehicleCreationData> creationData,
                   meta::ITanksService& tanksService);

    // Keeps a new TankData as the fetched data; a model of another kind throws VehicleDataException.
    void FetchData() override;
};

}  // namespace game::vehicles
