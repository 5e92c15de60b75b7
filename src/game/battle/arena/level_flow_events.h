/*
 * Gives each moment of a battle an event and a short method that raises it, so that the code
 * driving the battle and the code reacting to it meet only here. Nothing is stored or checked: the
 * order of the calls rests with whoever makes them.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "game/enums.h"

namespace game::weapons {
class ShotData;
}

namespace game::level {
class Team;
class VehicleEntity;
}  // namespace game::level

namespace game::arena {

// The hub through which the parts of one battle hear how it goes. It keeps no past events: whoever
// subscribes late has missed them. The level owns it.
class LevelFlowEvents final : public engine::Owner {
public:
    engine::Event<> OnIntroStarted;
    engine::Event<> OnLevelStarted;
    // The affect manager enrols the vehicles from this event, so it has to be subscribed before
    // the event is raised.
    engine::Event<const std::vector<level::VehicleEntity*>&> OnVehiclesSpawned;
    // The announcer takes its acting team from here and forgets the last turn's hit, so this must
    // precede the turn's shots.
    engine::Event<level::Team&> OnTurnStarted;
    engine::Event<level::VehicleEntity*> OnPostTurnStarted;
    engine::Event<level::VehicleEntity*> OnPlayerActionStarted;
    engine::Event<level::Team&, level::VehicleEntity*> OnActingEntityChanged;
    engine::Event<> OnPlayerActionCompleted;
    // The pointer arrives by reference; a subscriber that needs the shot after its handler returns
    // must keep its own copy.
    engine::Event<const std::shared_ptr<weapons::ShotData>&> OnShotStarted;
    // The announcer decides on a miss at this moment, so the damage of the volley must have been
    // reported by then.
    engine::Event<level::Team&> OnShootCompleted;
    engine::Event<> OnSwitchPlayerState;
    engine::Event<LevelResultType> OnLevelFinished;
    engine::Event<> OnPlayerAimingStarted;
    engine::Event<> OnPlayerAimingFinished;

    void StartIntro() { OnIntroStarted.Raise(); }
    void StartLevel() { OnLevelStarted.Raise(); }
    void SpawnVehicles(const std::vector<level::VehicleEntity*>& entities) {
        OnVehiclesSpawned.Raise(entities);
    }
    void StartTurn(level::Team& team) { OnTurnStarted.Raise(team); }
    void StartPostTurn(level::VehicleEntity* entity) { OnPostTurnStarted.Raise(entity); }
    void StartPlayerAction(level::VehicleEntity* entity) { OnPlayerActionStarted.Raise(entity); }
    void SendActingEntityChanged(level::Team& team, level::VehicleEntity* entity) {
        OnActingEntityChanged.Raise(team, entity);
    }
    void CompletePlayerAction() { OnPlayerActionCompleted.Raise(); }
    void StartShot(const std::shared_ptr<weapons::ShotData>& shot) { OnShotStarted.Raise(shot); }
    void CompleteShot(level::Team& team) { OnShootCompleted.Raise(team); }
    void SwitchPlayerState() { OnSwitchPlayerState.Raise(); }
    void FinishLevel(LevelResultType result) { OnLevelFinished.Raise(result); }
    void StartPlayerAiming() { OnPlayerAimingStarted.Raise(); }
    void FinishPlayerAiming() { OnPlayerAimingFinished.Raise(); }
};

}  // namespace game::arena
