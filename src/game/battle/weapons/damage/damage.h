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

// One hit. A dealer's factory says where it came from; BasicDamageDealer works out the two amounts.
struct DamageData {
    std::string damageSourceId;  // For a shot, the weapon's id.
    engine::Ref<IShooter> shooter;
    int clampedDamage = 0;  // The health that it takes away.
    int fullDamage = 0;     // After armour, but however little health was left.

    // Only a shot's damage has these. The fraction grades it: 1 at the centre of a blast, 0 at its rim.
    std::shared_ptr<const ShotData> shotData;  // The shot's, which its weapon and every hit share.
    float distanceFraction = 0;

    static DamageData From(std::string damageSourceId, engine::Ref<IShooter> shooter = nullptr);

    // A shot's record is a ShotDamageData, however it was passed on.
    bool IsShotDamage() const { return shotData != nullptr; }
};

// The record of a shot's hit: its shooter is the shot's. The base holds its fields, so the record keeps
// them when it is passed on by value.
struct ShotDamageData : DamageData {
    ShotDamageData(std::string damageSourceId, int clampedDamage, int fullDamage, float distanceFraction,
                   std::shared_ptr<const ShotData> shotData);
};

// Makes the record of a hit once BasicDamageDealer knows its amounts, so that it carries the right source.
class IDamageDataFactory {
public:
    virtual ~IDamageDataFactory() = default;

    virtual DamageData CreateDamageData(int clampedDamage, int fullDamage) const = 0;
};

// A plain record: a fall, a mine, an affect, a cheat.
class BasicDamageDataFactory final : public IDamageDataFactory {
public:
    explicit BasicDamageDataFactory(std::string damageSourceId, engine::Ref<IShooter> shooter = nullptr)
        : damageSourceId(std::move(damageSourceId)), shooter(shooter) {}

    DamageData CreateDamageData(int clampedDamage, int fullDamage) const override;

private:
    std::string damageSourceId;
    engine::Ref<IShooter> shooter;
};

// A shot's record, graded by how near the hit was: 1 at the centre of a blast, 0 at its rim.
class ShotDamageDataFactory final : public IDamageDataFactory {
public:
    ShotDamageDataFactory(std::string damageSourceId, float distanceFraction,
                          std::shared_ptr<const ShotData> shotData)
        : damageSourceId(std::move(damageSourceId)),
          distanceFraction(distanceFraction),
          shotData(std::move(shotData)) {}

    DamageData CreateDamageData(int clampedDamage, int fullDamage) const override;

private:
    std::string damageSourceId;
    float distanceFraction = 0;
    std::shared_ptr<const ShotData> shotData;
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

    void ApplyDamage(int fullDamage, IDamageReceiver& damageReceiver,
                     const IDamageDataFactory& damageDataFactory) const;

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
