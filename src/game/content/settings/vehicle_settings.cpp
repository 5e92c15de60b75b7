/*
 * Ties the members of the vehicle records to their names in the settings documents, and turns the
 * health text into numbers. The ship, bomb boat and custom records each take in the common vehicle
 * fields through Base before adding their own, so a change to the common schema reaches all three.
 * Members stay optional after reading, and a getter asks for the value only when it is called.
 */
#include "game/content/settings/vehicle_settings.h"

#include "engine/core/describe.h"
#include "game/services/util/collections.h"

namespace game::content {

void ExternalVehicleConfig::Describe(engine::Schema<ExternalVehicleConfig>& schema) {
    schema.Field("MaxLevel", &ExternalVehicleConfig::maxLevel)
        .Field("HP", &ExternalVehicleConfig::healthPoints);
}

// Required comes before the conversion, so missing text is dealt with there and not by the
// converter. The list is converted on each call and returned by value, so a loop should keep the
// result.
std::vector<int> ExternalVehicleConfig::HealthPoints() const {
    return services::ConvertStringToArray(Required(healthPoints, "HP"));
}

void ExternalTankConfig::Describe(engine::Schema<ExternalTankConfig>& schema) {
    schema.Base<ExternalVehicleConfig>()
        .Field("Speed", &ExternalTankConfig::speed)
        .Field("MaxFuelAmount", &ExternalTankConfig::maxFuelAmount)
        .Field("FuelReductionRatio", &ExternalTankConfig::fuelReductionRatio)
        .Field("TankType", &ExternalTankConfig::tankType)
        .Field("Rarity", &ExternalTankConfig::rarity)
        .Field("RankMin", &ExternalTankConfig::rankMin)
        .Field("Armor", &ExternalTankConfig::armor);
}

void ExternalKamikadzeConfig::Describe(engine::Schema<ExternalKamikadzeConfig>& schema) {
    schema.Base<ExternalVehicleConfig>()
        .Field("MinMoveDistance", &ExternalKamikadzeConfig::minMoveDistance)
        .Field("MaxMoveDistance", &ExternalKamikadzeConfig::maxMoveDistance)
        .Field("Speed", &ExternalKamikadzeConfig::speed);
}

void ExternalCustomVehicleConfig::Describe(engine::Schema<ExternalCustomVehicleConfig>& schema) {
    schema.Base<ExternalVehicleConfig>().Field("VehicleTypeJson", &ExternalCustomVehicleConfig::vehicleType);
}

void TankConfigsContainer::Describe(engine::Schema<TankConfigsContainer>& schema) {
    schema.Base<BaseExternalSettingsContainer>().Field("Configs", &TankConfigsContainer::configs);
}

}  // namespace game::content
