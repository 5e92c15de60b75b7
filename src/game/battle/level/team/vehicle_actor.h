#pragma once

#include "engine/core/owner.h"
#include "game/enums.h"

namespace game::vehicles {
class VehicleData;
}

namespace game::level {

struct VehicleCreationData;

// Whoever gives a vehicle its orders, and decides how strong its hull and weapons are.
class VehicleActor : public engine::Owner {
public:
    virtual ActorType GetActorType() const = 0;
    virtual void SetupUpgrades(vehicles::VehicleData& vehicleData,
                               const VehicleCreationData& creationData) = 0;
    virtual void SetupWeaponLevels(vehicles::VehicleData& vehicleData,
                                   const VehicleCreationData& creationData) = 0;
    virtual void SetupArtifactsUpgrade(vehicles::VehicleData& vehicleData,
                                       const VehicleCreationData& creationData) = 0;

    // Only the leader of a column can.
    bool CanAct() const { return canAct; }
    void SetCanAct(bool value) { canAct = value; }

    void StartTurn() {
        if (canAct) {
            Act();
        }
    }

protected:
    virtual void Act() {}

private:
    bool canAct = true;
};

}  // namespace game::level
