#pragma once

#include "engine/core/event.h"
#include "engine/core/owner.h"

namespace game::objects {
struct TankGraveData;
}

namespace game::weapons {
struct DamageData;
}

namespace game::vehicles {

class VehicleController;

// What happens to one vehicle. Anybody may listen; only the vehicle's own parts raise.
struct VehicleEvents : engine::Owner {
    engine::Event<> OnMoveStarted;   // For every accepted order to move, even while already moving.
    engine::Event<> OnMoveFinished;  // However the move ended.
    engine::Event<VehicleController&> OnShotReady;
    engine::Event<> OnActionFinished;                            // A turn that ends without a shot request.
    engine::Event<const weapons::DamageData&> OnVehicleDamaged;  // A heal is negative damage.
    engine::Event<> OnLethalDamage;  // The vehicle lives on until its team kills it.
    engine::Event<VehicleController&> OnVehicleKilled;
    engine::Event<const objects::TankGraveData&> OnVehicleGraveRequested;
    engine::Event<VehicleController&> OnVehicleDeathCompleted;
    engine::Event<> OnMovementBlockingChanged;
    engine::Event<VehicleController&> OnAimMoved;
    engine::Event<VehicleController&> OnControlsStateChanged;

    // The raises, for the vehicle's own parts.
    void StartMove() { OnMoveStarted.Raise(); }
    void FinishMove() { OnMoveFinished.Raise(); }
    void SendShotReady(VehicleController& controller) { OnShotReady.Raise(controller); }
    void FinishAction() { OnActionFinished.Raise(); }
    void SendVehicleDamaged(const weapons::DamageData& damageData) { OnVehicleDamaged.Raise(damageData); }
    void SendLethalDamage() { OnLethalDamage.Raise(); }
    void KillVehicle(VehicleController& target) { OnVehicleKilled.Raise(target); }
    void RequestVehicleGrave(const objects::TankGraveData& data) { OnVehicleGraveRequested.Raise(data); }
    void CompleteVehicleDeath(VehicleController& target) { OnVehicleDeathCompleted.Raise(target); }
    void SendMovementBlockingChanged() { OnMovementBlockingChanged.Raise(); }
    void SendAimMoved(VehicleController& controller) { OnAimMoved.Raise(controller); }
    void SendControlsStateChanged(VehicleController& target) { OnControlsStateChanged.Raise(target); }
};

}  // namespace game::vehicles
