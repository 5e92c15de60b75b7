/*
 * Defines the vehicles that battles use from outside the garage: an abstract base with a
 * controller template and card link, and the random insanity ship built on it. The definition acts
 * as a factory for its own kind: GetCreationData makes the record, GetVehicleLoader turns a record
 * into vehicle data, and GetVehicleEntity turns that data into the entity. Callers can therefore
 * go through the base without knowing the kind.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/schema_fwd.h"
#include "engine/scene/template.h"
#include "game/meta/garage/vehicle_config.h"
#include "game/services/asset_link.h"

namespace game::content {
// Forward declarations are enough for the signatures below, but code that destroys a returned
// unique_ptr needs the full type of what it points to.
class IExternalGameSettingsService;
}

namespace game::level {
class Team;
class VehicleDataLoader;
class VehicleEntity;
struct VehicleCreationData;
struct VehicleInitializationData;
}  // namespace game::level

namespace game::meta {
class IVehiclesService;
}  // namespace game::meta

namespace game::vehicles {

class IAiBehaviour;
class VehicleController;
class VehicleData;
struct AiBehaviourParameters;
struct VehicleCommonData;

// A vehicle outside the garage's catalogue: the random insanity ships and the kamikaze boat. It names its
// own controller template. In content, a record with a "kind".
class CustomVehicleConfig : public meta::VehicleConfig {
public:
    static void Describe(engine::Schema<CustomVehicleConfig>& schema);

    const engine::Template<VehicleController>& ControllerTemplate() const { return controllerTemplate; }
    const services::AssetLink& CardAssets() const { return cardAssetLink; }
    // Never empty for these vehicles, though the optional return type allows for definitions that
    // have no card.
    std::optional<services::AssetLink> CardAssetLink() const override { return cardAssetLink; }

    // A loader that has loaded its assets and fetched the vehicle's data.
    virtual std::unique_ptr<level::VehicleDataLoader> GetVehicleLoader(
        std::shared_ptr<const VehicleCommonData> commonData,
        std::shared_ptr<const level::VehicleCreationData> creationData,
        meta::IVehiclesService& vehicles) const = 0;
    // Throws VehicleDataException for data of another kind.
    virtual std::unique_ptr<level::VehicleEntity> GetVehicleEntity(
        int teamId, int orderInTeam, std::shared_ptr<VehicleData> vehicleData,
        const level::VehicleInitializationData& initializationData,
        std::shared_ptr<level::VehicleCreationData> creationData,
        content::IExternalGameSettingsService& externalSettings, level::Team& team) const = 0;
    // This kind's own record, from another one.
    virtual std::unique_ptr<level::VehicleCreationData> GetCreationData(
        const level::VehicleCreationData& overridingData) const = 0;

protected:
    // Protected, so that derived kinds can reach them; other code reads them through the accessors
    // above.
    engine::Template<VehicleController> controllerTemplate;
    services::AssetLink cardAssetLink;
};

// A ship of the random insanity mode.
class CustomTankConfig final : public meta::TankConfigBase<CustomVehicleConfig> {
public:
    // The template base derives from CustomVehicleConfig, which is why the overrides below can
    // answer its pure virtual methods.
    static void Describe(engine::Schema<CustomTankConfig>& schema);

    const services::AssetLink& GraveAssetLink() const { return tankGraveAssetLink; }
    const services::AssetLink& UiTankSkinAssetLink() const { return uiTankSkinAssetLink; }

    const content::ExternalTankConfig& ExternalTankConfig() const override;
    std::shared_ptr<IAiBehaviour> GetAiBehaviour(const AiBehaviourParameters& parameters) const override;
    std::unique_ptr<level::VehicleDataLoader> GetVehicleLoader(
        std::shared_ptr<const VehicleCommonData> commonData,
        std::shared_ptr<const level::VehicleCreationData> creationData,
        meta::IVehiclesService& vehicles) const override;
    // The creation record comes after the initialization data here, while CreateVehicleEntity of
    // the custom vehicles service takes them the other way round.
    std::unique_ptr<level::VehicleEntity> GetVehicleEntity(
        int teamId, int orderInTeam, std::shared_ptr<VehicleData> vehicleData,
        const level::VehicleInitializationData& initializationData,
        std::shared_ptr<level::VehicleCreationData> creationData,
        content::IExternalGameSettingsService& externalSettings, level::Team& team) const override;
    // The argument is only read; the caller owns the new record.
    std::unique_ptr<level::VehicleCreationData> GetCreationData(
        const level::VehicleCreationData& overridingData) const override;

private:
    // These two links belong to this ship alone; the card link comes from the base.
    services::AssetLink tankGraveAssetLink;
    services::AssetLink uiTankSkinAssetLink;
};

}  // namespace game::vehicles

// Stops each including file from instantiating the template itself; the single instantiation is in
// vehicle_config.cpp.
extern template class game::meta::TankConfigBase<game::vehicles::CustomVehicleConfig>;
