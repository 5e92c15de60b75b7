#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/battle/vehicles/vehicle_enums.h"
#include "game/enums.h"
#include "game/meta/equipment_data.h"

namespace game::level {

// What one vehicle of a battle is made from. Each kind of vehicle derives its own record from it.
struct VehicleCreationData {
    // Where a vehicle is made from: a tank of the garage's catalogue, a tank of its own definition, or any
    // other custom vehicle of its own definition.
    enum class Kind { Vehicle, GarageTank, CustomTank };

    VehicleCreationData() = default;
    VehicleCreationData(const VehicleCreationData&) = default;
    VehicleCreationData& operator=(const VehicleCreationData&) = default;
    virtual ~VehicleCreationData() = default;

    virtual Kind RecordKind() const { return Kind::Vehicle; }
    // Whether this is a TankCreationData, of the garage or custom.
    bool IsTank() const { return RecordKind() != Kind::Vehicle; }

    bool UsesLevelMultipliers() const {
        return levelMultiplier || healthMultiplier || damageMultiplier || armorMultiplier;
    }

    // For logs; the short form leaves out where the vehicle starts.
    std::string ToString() const;
    std::string ToShortString() const;

    std::string id;
    int level = 0;
    int promotion = 0;                               // Only the developer overrides set it.
    std::vector<meta::WeaponEquipmentData> weapons;  // In inventory order.
    std::vector<meta::ArtifactEquipmentData> artifacts;
    meta::SkinEquipmentData skin;
    TankRarity tankRarity = TankRarity::None;
    TankType tankType = TankType::None;
    ActorType actorType = ActorType::None;
    int power = 0;
    int wave = 0;
    int rank = 0;
    int rankCounter = 0;   // The endless-level counter that is shown with the rank.
    int aiDifficulty = 0;  // 0 unless the computer drives.
    std::optional<float> levelMultiplier;
    std::optional<float> healthMultiplier;
    std::optional<float> damageMultiplier;
    std::optional<float> armorMultiplier;

    // The team manager fills these in.
    vehicles::VehicleDirection spawnDirection = vehicles::VehicleDirection::Left;
    float spawnSplinePositionNormalized = 0;

private:
    std::string AppendAiInfo(std::string text) const;
};

// The record of a tank from the garage's catalogue; any other record is a custom vehicle's.
struct TankCreationData : VehicleCreationData {
    TankCreationData() = default;
    // Copies take everything but the promotion, which starts at 0 again.
    TankCreationData(const TankCreationData& other)
        : VehicleCreationData(other), canUseLockedWeapons(other.canUseLockedWeapons) {}
    TankCreationData& operator=(const TankCreationData& other) {
        VehicleCreationData::operator=(other);
        canUseLockedWeapons = other.canUseLockedWeapons;
        tankPromotion = 0;
        return *this;
    }

    Kind RecordKind() const override { return Kind::GarageTank; }

    bool canUseLockedWeapons = false;  // The computer's and the drafted modes' vehicles may.
    int tankPromotion = 0;
};

// The record of a tank outside the garage's catalogue, such as a random insanity ship: it is loaded and made
// by its own definition in the custom vehicles service.
struct CustomTankCreationData final : TankCreationData {
    CustomTankCreationData() = default;
    explicit CustomTankCreationData(const TankCreationData& other) : TankCreationData(other) {}

    Kind RecordKind() const override { return Kind::CustomTank; }
};

}  // namespace game::level
