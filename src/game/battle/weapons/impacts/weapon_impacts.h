#pragma once

#include "engine/core/enum.h"
#include "engine/core/math.h"
#include "game/battle/weapons/contact_data.h"
#include "game/battle/weapons/weapon_component.h"

namespace game::weapons {

struct VehicleDamageHandleData;

// Pushes whatever the contact's collider stands for.
class PushImpact final : public engine::Component {
public:
    static void Describe(engine::Schema<PushImpact>& schema);

    void PushOnContact(const ContactData& contact);
    void SetPushForce(float value) { pushForce = value; }

private:
    float pushForce = 0;
    float distanceFraction = 1;  // The share of the push that is handed on.
};

// A splash of a weapon on the battle's water.
class BaseWaterImpact : public WeaponComponent {
public:
    // Takes the contact's collider as the target; any payload but a collider is an error.
    virtual void Act(const ContactData& contact);

protected:
    void OnDeinitialize() override { targetCollider = nullptr; }
    terrain::WaterArea* WaterArea() const { return Data().waterArea.Get(); }

    engine::Ref<engine::Collider> targetCollider;
};

// The sizes of splash that weapons make, from a pellet's to a sinking barrel's. `Custom` keeps the authored
// value.
enum class WaterImpactPreset { Custom, VerySmall, Small, Normal, Large, Mega };
BOOST_DESCRIBE_ENUM(WaterImpactPreset, Custom, VerySmall, Small, Normal, Large, Mega)

// The columns under the shell, or under the collider that entered, sink: the middle ones most.
class WaterCollisionImpact final : public BaseWaterImpact {
public:
    static void Describe(engine::Schema<WaterCollisionImpact>& schema);

    void Act(const ContactData& contact) override;
    // The factor of column i of n: 1.15 in the middle, about 0.15 at the edges.
    static float ColumnFactor(int index, int count);
    // The column velocity that each preset adds, in units a step; negative sinks the water.
    static float PresetValue(WaterImpactPreset size);

    void VerySmall() { waterVelocityImpactValue = PresetValue(WaterImpactPreset::VerySmall); }
    void Small() { waterVelocityImpactValue = PresetValue(WaterImpactPreset::Small); }
    void Normal() { waterVelocityImpactValue = PresetValue(WaterImpactPreset::Normal); }
    void Large() { waterVelocityImpactValue = PresetValue(WaterImpactPreset::Large); }
    void Mega() { waterVelocityImpactValue = PresetValue(WaterImpactPreset::Mega); }
    float WaterVelocityImpactValue() const { return waterVelocityImpactValue; }

protected:
    void OnInitialize() override;

private:
    engine::Bounds defaultBounds{{0, 0, 0}, {1, 1, 0}};
    float expandColliderImpactValue = 0;
    float waterVelocityImpactValue = -0.02f;
    // A template names its splash by size; each use starts from it.
    WaterImpactPreset preset = WaterImpactPreset::Custom;
};

// What one wave of a shot or a hit does to the water around `root`.
struct ShootWaterImpactData {
    engine::Bounds bounds{{0, 0, 0}, {1, 1, 0}};
    float waterVelocityImpactValue = 0;

    static void Describe(engine::Schema<ShootWaterImpactData>& schema);
};

// Pushes the springs of the water under a box around `root` (or its own object), for the waves below.
class BaseShootWaterImpactLogic : public engine::Component {
public:
    static void Describe(engine::Schema<BaseShootWaterImpactLogic>& schema);

protected:
    void ApplyImpact(const ShootWaterImpactData& data, terrain::WaterArea& waterArea) const;

private:
    engine::Ref<engine::SceneObject> root;
};

// The wave that a ship makes when it fires.
class ShootWaterImpactLogic final : public BaseShootWaterImpactLogic {
public:
    static void Describe(engine::Schema<ShootWaterImpactLogic>& schema);

    void Act(terrain::WaterArea* waterArea);
    const ShootWaterImpactData& ImpactData() const { return impactData; }

private:
    ShootWaterImpactData impactData;
};

// The wave that a ship makes when it is hit; bigger when it dies.
class DamageReceiveWaterImpactLogic final : public BaseShootWaterImpactLogic {
public:
    static void Describe(engine::Schema<DamageReceiveWaterImpactLogic>& schema);

    void Act(const VehicleDamageHandleData& data);

private:
    ShootWaterImpactData nonFatalImpactData;
    ShootWaterImpactData fatalImpactData;
};

// Lets a weapon make a ship's firing wave on the battle's water.
class ShootWaterImpactMediator final : public BaseWaterImpact {
public:
    static void Describe(engine::Schema<ShootWaterImpactMediator>& schema);

    void Act(const ContactData& contact) override;

private:
    engine::Ref<ShootWaterImpactLogic> shootWaterImpactLogic;
};

}  // namespace game::weapons
