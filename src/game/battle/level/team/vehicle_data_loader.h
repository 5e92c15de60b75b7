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

namespace game::content {
struct ArtifactConfig;
struct ArtifactData;
struct ArtifactGuiAssets;
struct WeaponConfig;
struct WeaponGuiAssets;
}  // namespace game::content

namespace game::weapons {
struct WeaponAssets;
struct WeaponData;
}  // namespace game::weapons

namespace game::level {

struct VehicleCreationData;

// What loads a vehicle's assets and assembles its data from them.
class IVehicleDataLoader {
public:
    virtual ~IVehicleDataLoader() = default;
    // Throws before FetchData and after ReleaseAssets.
    virtual const std::shared_ptr<vehicles::VehicleData>& FetchedData() const = 0;
    virtual void LoadAssets() = 0;
    virtual void ReleaseAssets() = 0;
    virtual void FetchData() = 0;
};

// Loads the skin, weapons and artifacts of one creation record and assembles the vehicle's data from them.
// Each kind of vehicle derives from it to say which data that is. Failures are
// VehicleConfigurationExceptions.
class VehicleDataLoader : public IVehicleDataLoader {
public:
    // The ids and the start are the record's. The service is the catalogue that holds the vehicle.
    VehicleDataLoader(std::shared_ptr<const vehicles::VehicleCommonData> commonData,
                      std::shared_ptr<const VehicleCreationData> creationData,
                      meta::IVehiclesService& vehiclesService);
    ~VehicleDataLoader() override;

    // May be repeated, and then finds everything loaded.
    void LoadAssets() override;
    // After LoadAssets: each kind of vehicle assembles its own data, and hands it to SetFetchedData.
    void FetchData() override = 0;
    const std::shared_ptr<vehicles::VehicleData>& FetchedData() const override;
    void ReleaseAssets() override;

protected:
    const VehicleCreationData& CreationData() const { return *creationData; }
    const std::shared_ptr<const vehicles::VehicleCommonData>& CommonData() const { return commonData; }
    meta::IVehiclesService& VehiclesService() const { return *vehiclesService; }
    const engine::Template<>& SkinTemplate() const { return skinTemplate; }
    // After LoadAssets, in the record's order.
    std::vector<std::shared_ptr<weapons::WeaponData>> GetWeaponsData() const;
    std::vector<content::ArtifactData> GetArtifactsData() const;
    void SetFetchedData(std::shared_ptr<vehicles::VehicleData> data) { fetchedData = std::move(data); }

private:
    void InitializeWeaponTemplate(const engine::TemplateBase& weaponTemplate) const;

    std::shared_ptr<const vehicles::VehicleCommonData> commonData;  // The team manager's, for every loader.
    std::shared_ptr<const VehicleCreationData> creationData;        // A shared matchmaking record.
    engine::Ref<meta::IVehiclesService> vehiclesService;

    services::AssetLink skinTemplateLink;
    std::vector<services::AssetLink> weaponAssetsLinks;
    std::vector<services::AssetLink> weaponGuiAssetsLinks;
    std::vector<services::AssetLink> artifactsGuiAssetsLinks;
    engine::Template<> skinTemplate;
    std::vector<engine::Asset<content::WeaponConfig>> weaponConfigs;
    std::vector<engine::Asset<weapons::WeaponAssets>> weaponsAssets;
    std::vector<engine::Asset<content::WeaponGuiAssets>> weaponsGuiAssets;
    std::vector<engine::Asset<content::ArtifactConfig>> artifactConfigs;
    std::vector<engine::Asset<content::ArtifactGuiAssets>> artifactsGuiAssets;
    std::shared_ptr<vehicles::VehicleData> fetchedData;  // Shared with the entity made from it.
};

}  // namespace game::level
