#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "game/meta/meta_errors.h"

namespace game::services {
class AssetLink;
}

namespace game::meta {

class VehicleConfig;

// What every catalogue of vehicles answers: definitions, ids and skins. Unknown ids throw the storages'
// content::ConfigNotFoundException, unknown skins content::AssetReferenceNotFoundException.
class IVehiclesService {
public:
    virtual ~IVehiclesService() = default;

    virtual const services::AssetLink& GetSkinTemplateReference(const std::string& skinId) const = 0;
    virtual const services::AssetLink& GetUiSkinTemplateReference(const std::string& skinId) const = 0;
    virtual const services::AssetLink& GetCaptainUiSkinTemplateReference(const std::string& skinId) const = 0;
    // In storage order; `exceptDebug` leaves out the ships meant for development.
    virtual std::vector<std::string> GetAllVehicleIds(bool exceptDebug) const = 0;
    virtual engine::Asset<meta::VehicleConfig> GetConfig(const std::string& id) const = 0;
    virtual std::vector<engine::Asset<meta::VehicleConfig>> GetAllConfigs(bool exceptDebug) const = 0;
    virtual std::string GetCurrentSkinId(const std::string& vehicleId) const = 0;
    virtual std::string GetRandomSkinId(const std::string& vehicleId) const = 0;
    virtual bool IsValid(const std::string& vehicleId) const = 0;
    virtual bool IsSkinValid(const std::string& skinId) const = 0;
};

}  // namespace game::meta
