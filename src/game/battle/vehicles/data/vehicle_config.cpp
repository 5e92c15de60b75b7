/*
 * Describes the content fields of the custom vehicle definitions and gives the random insanity
 * ship its balance settings and its AI. Each Describe names its base first, so a ship's record
 * carries the inherited fields as well as its own.
 */
#include "game/battle/vehicles/data/vehicle_config.h"

#include "engine/scene/schema.h"
#include "game/battle/vehicles/ai/ai_behaviour.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/vehicle_settings.h"
#include "game/meta/garage/tank_config_base.h"
#include "game/services/cached_services.h"

namespace game::vehicles {

void CustomVehicleConfig::Describe(engine::Schema<CustomVehicleConfig>& schema) {
    schema.Base<meta::VehicleConfig>()
        .Field("controllerTemplate", &CustomVehicleConfig::controllerTemplate)
        .Field("cardAssetLink", &CustomVehicleConfig::cardAssetLink);
}

// inventoryType is inherited, yet it is described here with the ship's own links.
void CustomTankConfig::Describe(engine::Schema<CustomTankConfig>& schema) {
    schema.Base<CustomVehicleConfig>()
        .Field("tankGraveAssetLink", &CustomTankConfig::tankGraveAssetLink)
        .Field("uiTankSkinAssetLink", &CustomTankConfig::uiTankSkinAssetLink)
        .Field("inventoryType", &CustomTankConfig::inventoryType);
}

// Looked up by id on each call and not kept here, so the id must be one the settings service knows
// as a Tank.
const content::ExternalTankConfig& CustomTankConfig::ExternalTankConfig() const {
    return services::CachedServices::ExternalGameSettingsService()
        ->GetVehicleConfig<content::ExternalTankConfig>(VehicleType::Tank, id, useDevSettings);
}

std::shared_ptr<IAiBehaviour> CustomTankConfig::GetAiBehaviour(
    const AiBehaviourParameters& parameters) const {
    return CreateTankAiBehaviour(parameters);
}

}  // namespace game::vehicles

namespace game::meta {

// Pairs with the extern template declaration in the header; without it, code that uses the
// template's members would fail to link.
template class meta::TankConfigBase<vehicles::CustomVehicleConfig>;

}  // namespace game::meta
