#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "framework/startup/initializable_service.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/content/settings_service.h"
#include "game/content/storages.h"
#include "game/meta/garage/custom_vehicles_service.h"

namespace game::vehicles {

// The battle definitions of the vehicles outside the garage: the random insanity ships and the kamikaze boat.
class CustomVehiclesService final : public engine::Component,
                                    public meta::ICustomVehiclesService,
                                    public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<meta::ICustomVehiclesService> InitQueue{-210};

    static void Describe(engine::Schema<CustomVehiclesService>& schema);

    const services::AssetLink& GetSkinTemplateReference(const std::string& skinId) const override;
    const services::AssetLink& GetUiSkinTemplateReference(const std::string& skinId) const override;
    const services::AssetLink& GetCaptainUiSkinTemplateReference(const std::string& skinId) const override;
    std::vector<std::string> GetAllVehicleIds(bool exceptDebug) const override;
    engine::Asset<meta::VehicleConfig> GetConfig(const std::string& id) const override;
    std::vector<engine::Asset<meta::VehicleConfig>> GetAllConfigs(bool exceptDebug) const override;
    std::string GetCurrentSkinId(const std::string& vehicleId) const override;
    std::string GetRandomSkinId(const std::string& vehicleId) const override;
    bool IsValid(const std::string& vehicleId) const override;
    bool IsSkinValid(const std::string& skinId) const override;

    engine::Asset<CustomVehicleConfig> GetCustomVehicleConfig(const std::string& id) const override;
    engine::Asset<CustomTankConfig> FindCustomTankConfig(const std::string& id) const override;
    const std::vector<engine::Asset<CustomVehicleConfig>>& GetAllCustomVehicleConfigs() override;
    std::shared_ptr<IAiBehaviour> GetAiBehaviour(const std::string& id,
                                                 const AiBehaviourParameters& parameters) const override;
    // A garage ship's loader comes from the tanks' catalogue, any other from its definition. Both throw
    // VehiclesServiceException for no creation record.
    std::unique_ptr<level::VehicleDataLoader> CreateVehicleLoader(
        std::shared_ptr<const VehicleCommonData> vehicleCommonData,
        std::shared_ptr<level::VehicleCreationData> creationData) override;
    std::unique_ptr<level::VehicleEntity> CreateVehicleEntity(
        int teamId, int orderInTeam, std::shared_ptr<VehicleData> vehicleData,
        std::shared_ptr<level::VehicleCreationData> creationData,
        const level::VehicleInitializationData& vehicleInitializationData, level::Team& team) override;

    // Hears the settings service ask for the readers of the vehicle texts from now on.
    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

    // Throws VehiclesServiceException.
    void ValidateId(const std::string& id) const;
    bool IsSkinValid(const std::string& id, const std::string& skinId) const;
    // Throws VehiclesServiceException for an unknown id or a skin that is not the vehicle's.
    void ValidateSkin(const std::string& id, const std::string& skinId) const;

private:
    // Each definition reads its type's text of the balance document, in the definitions' order.
    void AddVehicleTextReaders(std::vector<content::VehicleTextReader>& readers);

    std::vector<std::string> debugVehicleIds;
    std::vector<engine::Asset<CustomVehicleConfig>> configs;
    content::ReferencesStorageString skinsStorage;
    content::ReferencesStorageString uiSkinsStorage;
    content::ReferencesStorageString captainUiSkinsStorage;
    std::optional<std::vector<engine::Asset<CustomVehicleConfig>>> customVehicleConfigs;
};

}  // namespace game::vehicles
