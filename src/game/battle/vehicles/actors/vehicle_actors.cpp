/*
 * Copies what a creation record says about upgrades, weapons and artifacts into a vehicle's data,
 * matching equipment by id. SetupUpgrades runs the steps in a fixed order, and AiActor puts a
 * check of the record in front of them. On its turn, AiActor passes its vehicle to the AiManager,
 * which must already have that vehicle in its list.
 */
#include "game/battle/vehicles/actors/vehicle_actors.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/text.h"
#include "game/battle/level/matchmaking/matchmaking_data.h"
#include "game/battle/level/matchmaking/vehicle_creation_data.h"
#include "game/battle/vehicles/ai/ai_manager.h"
#include "game/battle/vehicles/data/vehicle_data.h"
#include "game/battle/vehicles/data/vehicle_upgrade_data_factory.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/vehicles/vehicle_errors.h"
#include "game/battle/weapons/weapon_data.h"
#include "game/content/configs/artifacts.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/weapon_settings.h"
#include "game/meta/garage/power_service.h"

namespace game::vehicles {

void BaseVehicleActor::SetupUpgrades(VehicleData& vehicleData,
                                     const level::VehicleCreationData& creationData) {
    vehicleData.upgradeData = vehicles::VehicleUpgradeDataFactory::CreateUpgradeData(creationData);
    vehicleData.SetMultipliers(creationData.healthMultiplier, creationData.armorMultiplier);
    // This step and the next are virtual, so a subclass can replace either alone. An exception
    // from one leaves the earlier steps' values in the vehicle data.
    SetupWeaponLevels(vehicleData, creationData);
    SetupArtifactsUpgrade(vehicleData, creationData);
}

void BaseVehicleActor::SetupWeaponLevels(VehicleData& vehicleData,
                                         const level::VehicleCreationData& creationData) {
    // The vehicle's weapons lead the search, not the record's: each weapon needs an entry, while
    // surplus entries in the record are ignored.
    for (const auto& weapon : vehicleData.weapons) {
        const std::string& weaponId = weapon->config->id;
        const auto entry = std::ranges::find_if(
            creationData.weapons,
            [&](const meta::WeaponEquipmentData& equipment) { return equipment.Id() == weaponId; });
        if (entry == creationData.weapons.end()) {
            throw VehicleDataException("No weapons for id " + weaponId);
        }
        weapon->currentLevel = entry->WeaponLevel();
        weapon->rarity = entry->GetWeaponRarity();
    }
}

void BaseVehicleActor::SetupArtifactsUpgrade(VehicleData& vehicleData,
                                             const level::VehicleCreationData& creationData) {
    for (content::ArtifactData& artifact : vehicleData.artifacts) {
        const std::string& artifactId = artifact.config->id;
        const auto entry = std::ranges::find_if(
            creationData.artifacts,
            [&](const meta::ArtifactEquipmentData& equipment) { return equipment.Id() == artifactId; });
        if (entry == creationData.artifacts.end()) {
            throw VehicleDataException("No artifacts for id " + artifactId);
        }
        // The bonus depends on the artifact's id and on the rarity in the record. It is assigned,
        // not multiplied into the old value, so a second run does not compound it.
        artifact.multiplier = externalGameSettingsService.ArtifactRarityBonusContainer()
                                  .GetBonusConfig(artifactId)
                                  .GetBonusByRarity(entry->ArtifactRarity());
    }
}

// The difficulty is only stored here; AiManager reads it when it picks the vehicle's AiConfig.
AiActor::AiActor(AiManager& aiManager, VehicleController& vehicleController, int aiDifficulty,
                 content::IExternalGameSettingsService& externalSettings)
    : BaseVehicleActor(externalSettings),
      aiManager(aiManager),
      targetVehicleController(vehicleController),
      aiDifficulty(aiDifficulty) {}

void AiActor::SetupUpgrades(VehicleData& vehicleData, const level::VehicleCreationData& creationData) {
    // Checked before the base class writes anything, so a wrong record leaves the vehicle data as
    // it was.
    if (creationData.actorType != ActorType::Ai) {
        throw level::MatchmakingException(engine::Format("Unexpected vehicle creation data type: {0}",
                                                         engine::ShortTypeName(typeid(creationData))));
    }
    BaseVehicleActor::SetupUpgrades(vehicleData, creationData);
}

void AiActor::Act() {
    BaseVehicleActor::Act();
    // AiManager finds the vehicle by the controller's address and throws AiTankException when it
    // has no entry for it. The turn itself is a coroutine whose end is not awaited here.
    aiManager->Act(*targetVehicleController);
}

}  // namespace game::vehicles
