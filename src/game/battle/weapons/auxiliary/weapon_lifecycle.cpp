/*
 * Ties a weapon object's use to the events of the battle: explosions, called-in weapons, turn
 * starts and the shooter's animation. State and subscriptions are set up in OnInitialize and
 * undone in OnDeinitialize, because a pooled object goes through both again for its next use.
 * Results leave through template events or through the Weapon itself, as with PrepareToDestroy
 * after an explosion. Actions and delayed calls may arrive when the object is no longer in use, so
 * those that need the shot's data check IsInUse first.
 */
#include "game/battle/weapons/auxiliary/weapon_lifecycle.h"

#include "engine/animation/tween.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/terrain/explosion.h"
#include "game/battle/terrain/terrain_events.h"
#include "game/battle/weapons/combatants.h"
#include "game/battle/weapons/shot_data.h"
#include "game/battle/weapons/weapon.h"
#include "game/battle/weapons/weapon_events.h"

namespace game::weapons {

void ExplosionInitializer::Describe(engine::Schema<ExplosionInitializer>& schema) {
    schema.Field("explosion", &ExplosionInitializer::explosion)
        .Field("weapon", &ExplosionInitializer::weapon)
        .Field("startOnInit", &ExplosionInitializer::startOnInit)
        .Action("CreateExplosion", &ExplosionInitializer::CreateExplosion)
        .Action("ExcludeFromShot", &ExplosionInitializer::ExcludeFromShot);
}

void ExplosionInitializer::OnInitialize() {
    // The callback keeps its own reference to the weapon and tests it, as the weapon may be gone
    // by the time the explosion is finished.
    explosion->Initialize({Data().upgradeData}, [target = weapon] {
        if (target) {
            target->PrepareToDestroy();
        }
    });
    // Has to follow Initialize, since CreateExplosion does nothing while the explosion has no
    // data.
    if (startOnInit) {
        CreateExplosion();
    }
}

void ExplosionInitializer::CreateExplosion() {
    // An explosion that the terrain is already done with is not set off again in the same use.
    if (IsInUse() && Data().terrainEvents && explosion->Data()) {
        Data().terrainEvents->CreateExplosion(*explosion);
    }
}

void ExplosionInitializer::ExcludeFromShot() {
    // Leaving the shot and stopping the fixed updates do not depend on the object being in use;
    // only the terrain request below reads the shared data.
    weapon->ExcludeFromShot();
    weapon->SetFixedUpdateDisabled(true);
    if (IsInUse() && Data().terrainEvents) {
        Data().terrainEvents->ExcludeExplosion(*explosion);
    }
}

void ExplosionInitializer::OnDeinitialize() {
    explosion->Deinitialize();
}

void BeaconDestructor::Describe(engine::Schema<BeaconDestructor>& schema) {
    schema.Field("weaponFilter", &BeaconDestructor::weaponFilter)
        .Field("onDestroyReady", &BeaconDestructor::onDestroyReady);
}

void BeaconDestructor::OnInitialize() {
    if (WeaponEvents* events = Data().weaponEvents.Get()) {
        events->OnCreateWeaponRequested.Add(this, &BeaconDestructor::OnCreateWeaponRequested);
        events->OnExcludeFromShotRequested.Add(this, &BeaconDestructor::OnExcludeFromShotRequested);
    }
}

void BeaconDestructor::OnDeinitialize() {
    if (WeaponEvents* events = Data().weaponEvents.Get()) {
        events->OnCreateWeaponRequested.Remove(this, &BeaconDestructor::OnCreateWeaponRequested);
        events->OnExcludeFromShotRequested.Remove(this, &BeaconDestructor::OnExcludeFromShotRequested);
    }
    // A pooled beacon's next use counts its own callers only.
    activeWeaponsCount = 0;
}

// Counts at the request, by the template in the shot's current iteration, so it does not wait for
// the new weapon to report itself.
void BeaconDestructor::OnCreateWeaponRequested(const std::shared_ptr<ShotData>& shot) {
    const engine::Template<Weapon>& created = shot->CurrentIteration().weaponTemplate;
    if (created && created->ExternalSettingsId() == weaponFilter) {
        ++activeWeaponsCount;
    }
}

void BeaconDestructor::OnExcludeFromShotRequested(Weapon& excluded) {
    if (excluded.ExternalSettingsId() != weaponFilter) {
        return;
    }
    // The test reads the count before it is lowered. With two weapons, the first exclusion sees 2
    // and leaves 1, and the second sees 1, raises the event and leaves 0.
    if (activeWeaponsCount-- == 1) {
        onDestroyReady.Raise();
    }
}

void TurnsCountdown::Describe(engine::Schema<TurnsCountdown>& schema) {
    schema.Field("turnsToActivate", &TurnsCountdown::turnsToActivate)
        .Field("onActivate", &TurnsCountdown::onActivate);
}

void TurnsCountdown::OnInitialize() {
    // Reloaded for each use. From 4, the turn starts bring it to 3, 2, 1 and 0, and the fourth one
    // activates.
    counter = turnsToActivate;
    if (arena::LevelFlowEvents* flow = Data().levelFlowEvents.Get()) {
        flow->OnTurnStarted.Add(this, &TurnsCountdown::OnTurnStarted);
    }
}

void TurnsCountdown::Unsubscribe() {
    // Reached when the countdown ends and again at deinitialization, so Remove can run for a
    // handler that has already been taken off.
    if (IsInUse()) {
        if (arena::LevelFlowEvents* flow = Data().levelFlowEvents.Get()) {
            flow->OnTurnStarted.Remove(this, &TurnsCountdown::OnTurnStarted);
        }
    }
}

void TurnsCountdown::OnTurnStarted(level::Team&) {
    if (--counter <= 0) {
        // Comes before the event, so that later turn starts no longer reach this countdown, and a
        // handler that ends the object's use finds it already unsubscribed.
        Unsubscribe();
        onActivate.Raise();
    }
}

void TurnsCountdown::OnDeinitialize() {
    Unsubscribe();
}

void TankShootAnimationTrigger::Describe(engine::Schema<TankShootAnimationTrigger>& schema) {
    schema.Field("delayTime", &TankShootAnimationTrigger::delayTime)
        .Field("activateOnInit", &TankShootAnimationTrigger::activateOnInit)
        .Action("TriggerTankShootAnimation", &TankShootAnimationTrigger::TriggerTankShootAnimation);
}

void TankShootAnimationTrigger::OnInitialize() {
    if (activateOnInit) {
        TriggerTankShootAnimation();
    }
}

void TankShootAnimationTrigger::TriggerTankShootAnimation() {
    // The id ties the delayed call to this component, so that OnDeinitialize can cancel it before
    // a pooled object starts its next use.
    engine::DelayedCall(this, delayTime, [this] {
        if (IsInUse()) {
            // A shot may have no shooter, and then nothing is played.
            if (IShooter* shooter = Shot().Shooter()) {
                shooter->PlayShootAnimation();
            }
        }
    }).SetId(this);
}

void TankShootAnimationTrigger::OnDeinitialize() {
    engine::KillTweens(this);
}

}  // namespace game::weapons
