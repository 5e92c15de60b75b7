#pragma once

#include "engine/core/owner.h"
#include "game/battle/level/team/vehicle_actor.h"

namespace game::content {
class IExternalGameSettingsService;
}

namespace game::vehicles {

class AiManager;
class VehicleController;

// Sets a vehicle's upgrades, health and armour presets, weapon levels and artifact strengths from its
// creation record. Failures are VehicleDataExceptions naming the missing id.
class BaseVehicleActor : public level::VehicleActor {
public:
    explicit BaseVehicleActor(content::IExternalGameSettingsService& externalSettings)
        : externalGameSettingsService(externalSettings) {}

    void SetupUpgrades(VehicleData& vehicleData, const level::VehicleCreationData& creationData) override;
    // The first equipment entry with the weapon's id gives its level and rarity; safe to repeat.
    void SetupWeaponLevels(VehicleData& vehicleData, const level::VehicleCreationData& creationData) override;
    void SetupArtifactsUpgrade(VehicleData& vehicleData,
                               const level::VehicleCreationData& creationData) override;

protected:
    content::IExternalGameSettingsService& externalGameSettingsService;
};

// The human player, who drives through the battle controls.
class PlayerActor final : public BaseVehicleActor {
public:
    using BaseVehicleActor::BaseVehicleActor;

    ActorType GetActorType() const override { return ActorType::Player; }
};

// The computer, which hands each turn of its vehicle to the AI manager.
class AiActor final : public BaseVehicleActor {
public:
    AiActor(AiManager& aiManager, VehicleController& vehicleController, int aiDifficulty,
            content::IExternalGameSettingsService& externalSettings);

    ActorType GetActorType() const override { return ActorType::Ai; }
    int AiDifficulty() const { return aiDifficulty; }

    // Throws MatchmakingException for a record that is not the computer's.
    void SetupUpgrades(VehicleData& vehicleData, const level::VehicleCreationData& creationData) override;

protected:
    void Act() override;

private:
    engine::Ref<AiManager> aiManager;
    engine::Ref<VehicleController> targetVehicleController;
    int aiDifficulty = 0;
};

}  // namespace game::vehicles
