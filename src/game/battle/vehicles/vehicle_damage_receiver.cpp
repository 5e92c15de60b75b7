/*
 * Keeps a vehicle's health and armour and turns each blow or heal into a signed record. Damage,
 * fatal damage and heals all end in ProcessDamage, which subtracts the amount and raises
 * OnDamaged; Announce then passes the same record to the vehicle's events. Only ApplyDamage
 * consults the modifier. Initialize has to come before the artifacts, because it overwrites the
 * values they scale.
 */
#include "game/battle/vehicles/vehicle_damage_receiver.h"

#include <algorithm>

#include "engine/core/enum.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "framework/custom_debug.h"
#include "game/battle/vehicles/vehicle_errors.h"
#include "game/battle/vehicles/vehicle_events.h"

namespace game::vehicles {

namespace {

bool Contains(const std::vector<std::string>& ids, std::string_view id) {
    return std::ranges::find(ids, id) != ids.end();
}

// A record of the receiver's own: no source, no shooter, the same amount both ways.
weapons::DamageData OwnRecord(int damage) {
    weapons::DamageData record;
    record.clampedDamage = damage;
    record.fullDamage = damage;
    return record;
}

// The product is taken in double, so a float multiplier loses no further precision before
// rounding.
int RoundedProduct(float multiplier, int value) {
    return engine::RoundToInt(static_cast<double>(multiplier) * value);
}

}  // namespace

void VehicleDamageReceiver::Describe(engine::Schema<VehicleDamageReceiver>& schema) {
    schema.Field("healthApplicableArtifactsIds", &VehicleDamageReceiver::healthApplicableArtifactsIds)
        .Field("armorApplicableArtifactsIds", &VehicleDamageReceiver::armorApplicableArtifactsIds)
        .Field("applicableHealBoosterIds", &VehicleDamageReceiver::applicableHealBoosterIds);
}

void VehicleDamageReceiver::Initialize(VehicleEvents& events, int newMaxHealthPoints,
                                       float newArmorMultiplier) {
    vehicleEvents = events;
    // Back to the pass-through modifier, so one set before this call is dropped.
    damageModifier = this;
    maxHealthPoints = newMaxHealthPoints;
    currentHealthPoints = newMaxHealthPoints;
    armorMultiplier = newArmorMultiplier;
}

void VehicleDamageReceiver::ApplyArtifacts(const std::vector<content::ArtifactData>& artifacts) {
    for (const content::ArtifactData& artifact : artifacts) {
        const std::string& artifactId = artifact.config->id;
        if (Contains(healthApplicableArtifactsIds, artifactId)) {
            ApplyHealthArtifact(artifact);
        }
        // Not an else: an artifact whose id is in both lists changes health and armour alike.
        if (Contains(armorApplicableArtifactsIds, artifactId)) {
            ApplyArmorArtifact(artifact);
        }
    }
}

// Each artifact scales the result of the one before, so they compound: with 100 points, two of
// 0.25 give 125, then 125 + 31 = 156.
void VehicleDamageReceiver::ApplyHealthArtifact(const content::ArtifactData& artifact) {
    const int maxBefore = maxHealthPoints;
    const int currentBefore = currentHealthPoints;
    maxHealthPoints += RoundedProduct(artifact.multiplier, maxBefore);
    currentHealthPoints += RoundedProduct(artifact.multiplier, currentBefore);
}

void VehicleDamageReceiver::ApplyArmorArtifact(const content::ArtifactData& artifact) {
    armorMultiplier += artifact.multiplier;
}

void VehicleDamageReceiver::ApplyDamage(const weapons::DamageData& damageData) {
    // The modified record is used from here on, so listeners see the amount that was really taken.
    const weapons::DamageData modified = damageModifier->ModifyDamage(damageData);
    if (ProcessDamage(modified)) {
        Announce(modified);
    }
}

void VehicleDamageReceiver::ApplyFatalDamage() {
    // Built before the subtraction, so the record carries the health that was left and the total
    // lands on exactly zero.
    const weapons::DamageData record = OwnRecord(currentHealthPoints);
    ProcessDamage(record);
    Announce(record);
}

void VehicleDamageReceiver::ApplyHeal(int healValue) {
    // With 90 of 100 points, a heal of 25 is cut to 10 and recorded as -10; subtracting that gives
    // 100.
    const weapons::DamageData record = OwnRecord(-std::min(healValue, maxHealthPoints - currentHealthPoints));
    ProcessDamage(record);
    Announce(record);
}

bool VehicleDamageReceiver::ProcessDamage(const weapons::DamageData& damageData) {
    if (damageData.clampedDamage == 0) {
        return false;
    }
    // Only clampedDamage counts here, and the health changes first, so OnDamaged listeners read
    // the new value.
    currentHealthPoints -= damageData.clampedDamage;
    OnDamaged.Raise(damageData);
    return true;
}

void VehicleDamageReceiver::ActivateHealBooster(std::string_view boosterId, float multiplier) {
    if (Contains(applicableHealBoosterIds, boosterId)) {
        // The share is of the maximum, not of the current health: 0.25 of 200 asks for 50, yet at
        // 180 only 20 is restored.
        ApplyHeal(RoundedProduct(multiplier, maxHealthPoints));
    }
}

void VehicleDamageReceiver::Announce(const weapons::DamageData& damageData) {
    // Without events, as before Initialize, the health still changes but this announcement is
    // skipped.
    if (vehicleEvents) {
        vehicleEvents->SendVehicleDamaged(damageData);
    }
}

void VehicleDamageReceiver::LogMessage(ActorType actorType, const weapons::DamageData* damageData) const {
    if (!framework::CustomDebug::Enable()) {
        return;
    }
    std::string line = engine::Format("Team: {0}, Current Health: {1}, Max Health: {2}",
                                      engine::EnumName(actorType), currentHealthPoints, maxHealthPoints);
    // A null record just leaves out the weapon and damage part.
    if (damageData) {
        line += engine::Format(", Weapon: {0}, Damage: {1}", damageData->damageSourceId,
                               damageData->clampedDamage);
    }
    line += engine::Format(", Armor Multiplier: {0}", armorMultiplier);
    logger.Log(line);
}

}  // namespace game::vehicles
