#pragma once

#include <string>

#include "game/battle/weapons/weapon_component.h"

namespace game::level {
class Team;
}

namespace game::terrain {
class Explosion;
}

namespace game::weapons {

class Weapon;

// Cuts the weapon's crater through the terrain events, and ends the weapon object's use: "ExcludeFromShot"
// lets the turn go on and freezes the object, and once the terrain is done with the explosion the object is
// destroyed.
class ExplosionInitializer final : public WeaponComponent {
public:
    static void Describe(engine::Schema<ExplosionInitializer>& schema);

    void CreateExplosion();
    void ExcludeFromShot();

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    engine::Ref<terrain::Explosion> explosion;
    engine::Ref<Weapon> weapon;
    bool startOnInit = true;
};

// Counts the live objects of one stage that a beacon called in, and says when the last is done.
class BeaconDestructor final : public WeaponComponent {
public:
    static void Describe(engine::Schema<BeaconDestructor>& schema);

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    void OnCreateWeaponRequested(const std::shared_ptr<ShotData>& shot);
    void OnExcludeFromShotRequested(Weapon& weapon);

    std::string weaponFilter;  // A weapon settings id.
    engine::Event<> onDestroyReady;
    int activeWeaponsCount = 0;
};

// Raises `onActivate` at the `turnsToActivate`-th turn start after the object was set up, whichever team's.
class TurnsCountdown final : public WeaponComponent {
public:
    static void Describe(engine::Schema<TurnsCountdown>& schema);

    int Counter() const { return counter; }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    void OnTurnStarted(level::Team& team);
    void Unsubscribe();

    int turnsToActivate = 4;
    engine::Event<> onActivate;
    int counter = 0;
};

// Plays the shooter's firing animation a moment after the weapon leaves.
class TankShootAnimationTrigger final : public WeaponComponent {
public:
    static void Describe(engine::Schema<TankShootAnimationTrigger>& schema);

    void TriggerTankShootAnimation();

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    float delayTime = 0.05f;  // Seconds.
    bool activateOnInit = true;
};

}  // namespace game::weapons
