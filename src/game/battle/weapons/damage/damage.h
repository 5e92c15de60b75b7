#pragma once

#include <memory>
#include <string>

#include "engine/core/owner.h"

namespace game::terrain {
class WaterArea;
}

namespace game::weapons {

class IShooter;
class ShotData;

// One hit. A dealer fills in where it came from; BasicDamageDealer works out the two amounts.
struct DamageData {
    std::string damageSourceId;  // For a shot, the weapon's id.
    engine::Ref<IShooter> shooter;
    int clampedDamage = 0;  // The health that it takes away.
    int fullDamage = 0;     // After armour, but however little health was left.

    // Only a shot's damage has these. The fraction grades it: 1 at the centre of a blast, 0 at its rim.
    std::shared_ptr<const ShotData> shotData;  // The shot's, which its weapon and every hit share.
    float distanceFraction = 0;

    static DamageData From(std::string damageSourceId, engine::Ref<IShooter> shooter = nullptr);
    static DamageData FromShot(std::shared_ptr<const ShotData> shot, float distanceFraction);

    bool IsShotDamage() const { return shotData != nullptr; }
};

// What a hit can hurt: a ship's hull, a mine, a prop, or something that only hears of the hit.
class IDamageReceiver {
public:
    virtual ~IDamageReceiver() = default;

    virtual bool IsEmptyHealthPoints() const = 0;
    virtual int CurrentHealthPoints() const = 0;
    virtual void ApplyDamage(const DamageData& damage) = 0;
    virtual void ApplyFatalDamage() = 0;
};

// A receiver with armour, as a ship's hull has.
class IArmoredDamageReceiver : public IDamageReceiver {
public:
    // The share of each hit that the armour absorbs.
    virtual float ArmorMultiplier() const = 0;
};

// Takes a hit through the receiver's armour and cuts it down to the health that is left. A hit that then
// takes nothing never reaches the receiver.
class BasicDamageDealer {
public:
    virtual ~BasicDamageDealer() = default;

    // `source` is DamageData::From or FromShot.
    void ApplyDamage(int fullDamage, IDamageReceiver& damageReceiver, DamageData source) const;

protected:
    // Sees every record just before the receiver does.
    virtual void HandleDamageData(const DamageData& damage) const {}
};

// What a vehicle's template hears of each hit.
struct VehicleDamageHandleData {
    engine::Ref<terrain::WaterArea> waterArea;
    DamageData damageData;
    bool hasAnyHealth = false;
};

}  // namespace game::weapons
