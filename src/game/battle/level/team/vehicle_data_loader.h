#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/template.h"
#include "game/services/asset_link.h"

namespace game::meta {
class IVehiclesService;
}

namespace game::vehicles {
class VehicleData;
struct VehicleCommonData;
}  // namespace game::vehicles

namespace game::weapons {
struct ArtifactData;
struct WeaponData;
}  // namespace game::weapons

namespace game::level {

struct VehicleCreationData;

// Loads the skin, weapons and artifacts of one creation record and assembles the vehicle's data from them.
// Each kind of vehicle derives from it to say which data that is. Failures are
// VehicleConfigurationExceptions.
class VehicleDataLoader {
public:
    // The ids and the start are the record's. The service is the catalogue that holds the vehicle.
    VehicleDataLoader(std::shared_ptr<const vehicles::VehicleCommonData> commonData,
                      std::shared_ptr<const VehicleCreationData> creationData,
                      meta::IVehiclesService& vehiclesService);
    virtual ~VehicleDataLoader();

    // May be repeated, and then finds everything loaded.
    void LoadAssets();
    // After LoadAssets.
    void FetchData();
    const std::shared_ptr<vehicles::VehicleData>& FetchedData() const;
    void ReleaseAssets();

protected:
    const VehicleCreationData& CreationData() const { return *creationData; }
    // Data of the right kind, with whatever is particular to that kind. FetchData fills in the rest.
    virtual std::shared_ptr<vehicles::VehicleData> CreateData() const = 0;

private:
    std::vector<std::shared_ptr<weapons::WeaponData>> GetWeaponsData() const;
    std::vector<std::shared_ptr<weapons::ArtifactData>> GetArtifactsData() const;

    std::shared_ptr<const vehicles::VehicleCommonData> commonData;
    std::shared_ptr<const VehicleCreationData> creationData;
    engine::Ref<meta::IVehiclesService> vehiclesService;

    services::AssetLink skinTemplateLink;
    std::vector<services::AssetLink> weaponAssetsLinks;
    std::vector<services::AssetLink> weaponGuiAssetsLinks;
    std::vector<services::AssetLink> artifactsGuiAssetsLinks;
    std::shared_ptr<vehicles::VehicleData> fetchedData;
};

}  // namespace game::level
