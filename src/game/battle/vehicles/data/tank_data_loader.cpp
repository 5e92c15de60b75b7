/*
 * Turns a garage ship's creation record into the TankData its battle objects share. The
 * constructor hands the tanks service to the base loader as the vehicles service, and FetchData
 * takes it back from there for the model.
 */
#include "game/battle/vehicles/data/tank_data_loader.h"

#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/battle/vehicles/data/vehicle_data.h"
#include "game/content/configs/artifacts.h"
#include "game/content/configs/weapon_config.h"
#include "game/meta/garage/tanks_service.h"

namespace game::vehicles {

TankDataLoader::TankDataLoader(std::shared_ptr<const VehicleCommonData> commonData,
                               std::shared_ptr<const level::VehicleCreationData> creationData,
                               meta::ITanksService& tanksService)
    : VehicleDataLoader(std::move(commonData), std::move(creationData), tanksService) {}

void TankDataLoader::FetchData() {
    const level::VehicleCreationData& record = CreationData();
    auto data = std::make_shared<TankData>();
    data->id = record.id;
    data->skinId = record.skin.Id();
    data->startPosition = record.spawnSplinePositionNormalized;
    data->direction = record.spawnDirection;
    data->commonData = CommonData();
    // The downcast holds because the constructor accepts nothing but an ITanksService to pass to
    // the base.
    const auto& tanks = static_cast<meta::ITanksService&>(VehiclesService());
    // SetConfig throws for a missing or foreign model, and as SetFetchedData comes last, no
    // half-filled data is ever published.
    data->SetConfig(tanks.GetTankConfig(record.id).Shared());
    data->weapons = GetWeaponsData();
    data->artifacts = GetArtifactsData();
    data->skinTemplate = SkinTemplate();
    SetFetchedData(std::move(data));
}

}  // namespace game::vehicles
