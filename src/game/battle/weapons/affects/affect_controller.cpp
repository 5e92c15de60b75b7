/*
 * Records which affects hold a vehicle and turns cold and frost into changes of its movement. Each
 * update of a moving vehicle raises OnAffectStateChanged, and the set and stop methods then record
 * what takes hold or lets go. Cold scales the motion's speed multiplier, and frost switches the
 * movement block; damage affects are only listed, for others to read along with the damage
 * receiver.
 */
#include "game/battle/weapons/affects/affect_controller.h"

#include <algorithm>

#include "engine/scene/schema.h"
#include "framework/custom_debug.h"
#include "game/battle/weapons/affects/affects.h"
#include "game/battle/weapons/combatants.h"

namespace game::weapons {

void AffectController::Describe(engine::Schema<AffectController>& schema) {
    schema.Field("motionController", &AffectController::motionController);
}

void AffectController::Initialize(engine::Function<bool()> isMoving, engine::Action<bool> isMovementBlocked,
                                  engine::Function<bool()> canBeAffected, IDamageReceiver& receiver) {
    isMovingCallback = std::move(isMoving);
    isMovementBlockedCallback = std::move(isMovementBlocked);
    canBeAffectedCallback = std::move(canBeAffected);
    // Kept as a plain pointer, so the receiver must outlive its use through this controller.
    damageReceiver = &receiver;
    affectingAffectsInCurrentAct.clear();
    damageAffects.clear();
    damageAffectTypes.clear();
}

void AffectController::Deinitialize() {
    affectingAffectsInCurrentAct.clear();
    damageAffects.clear();
    damageAffectTypes.clear();
}

void AffectController::CustomUpdate(float) {
    if (IsMoving()) {
        OnAffectStateChanged.Raise(*this);
    }
}

// The marks form a set by type, not a count: marking a type twice still takes only one unmarking.
void AffectController::SetIsAffectingByType(AffectType type, bool isAffecting) {
    if (isAffecting) {
        affectingAffects.insert(type);
    } else {
        affectingAffects.erase(type);
    }
}

// Multiplies instead of assigning, so that other factors in the multiplier survive: 0.8 under a
// zone factor of 0.5 becomes 0.4, and stopping brings back 0.8. Stop the current zone before
// setting another, because only one factor is remembered for dividing out.
void AffectController::SetColdAffected(ColdAffectZone& affect) {
    coldAffect = &affect;
    currentSpeedMultiplier = affect.AffectSpeedMultiplier();
    if (IVehicleMotion* motion = motionController.Get()) {
        motion->SetDynamicSpeedMultiplier(motion->DynamicSpeedMultiplier() * currentSpeedMultiplier);
        framework::CustomDebug::LogFormat("AFFECT - COLD - START - speed mul: {0}",
                                          motion->DynamicSpeedMultiplier());
    }
}

void AffectController::StopCurrentColdAffect() {
    if (!coldAffect) {
        return;
    }
    // Uses the remembered factor, so the zone itself is not asked again. The check for 0 prevents
    // a division by zero.
    if (IVehicleMotion* motion = motionController.Get(); motion && currentSpeedMultiplier != 0) {
        motion->SetDynamicSpeedMultiplier(motion->DynamicSpeedMultiplier() / currentSpeedMultiplier);
        framework::CustomDebug::LogFormat("AFFECT - COLD - STOP - speed mul: {0}",
                                          motion->DynamicSpeedMultiplier());
    }
    currentSpeedMultiplier = 1;
    coldAffect = nullptr;
}

void AffectController::SetFrostAffected(FrostAffect* affect) {
    // The first blast keeps its hold until it is stopped; a further one or a null is ignored. The
    // block is thus switched on once per hold.
    if (frostAffect || !affect) {
        return;
    }
    frostAffect = affect;
    if (isMovementBlockedCallback) {
        isMovementBlockedCallback(true);
    }
    framework::CustomDebug::LogFormat("AFFECT - FROST - active - level {0} - rounds {1}", affect->Level(),
                                      affect->RemainingRounds());
}

void AffectController::StopCurrentFrostAffect() {
    // Without a hold nothing is unblocked, so a stray stop cannot lift a block that frost did not
    // set.
    if (!frostAffect) {
        return;
    }
    if (isMovementBlockedCallback) {
        isMovementBlockedCallback(false);
    }
    frostAffect = nullptr;
    framework::CustomDebug::Log("AFFECT - FROST - stop");
}

void AffectController::SetDamageAffected(IDamageAffect& affect) {
    // Both lists must grow and shrink together, since a shared index links each affect to its
    // type. Duplicates are not checked for here; the caller keeps to one affect of each type.
    damageAffects.push_back(&affect);
    damageAffectTypes.push_back(affect.GetAffectType());
    framework::CustomDebug::Log("AFFECT - DAMAGE - START");
}

void AffectController::StopCurrentDamageAffect(AffectType type) {
    const auto found = std::ranges::find(damageAffectTypes, type);
    if (found == damageAffectTypes.end()) {
        return;
    }
    // The position found among the types also serves the affects. If radiation is second after
    // fire, index 1 leaves both lists and fire stays at 0 in each.
    const auto index = found - damageAffectTypes.begin();
    damageAffects.erase(damageAffects.begin() + index);
    damageAffectTypes.erase(found);
    framework::CustomDebug::Log("AFFECT - DAMAGE - STOP");
}

}  // namespace game::weapons
