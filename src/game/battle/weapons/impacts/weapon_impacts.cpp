/*
 * Turns contacts, shots and damage into pushes on what was hit and waves on the battle's water.
 * There are two ways to move the water: WaterCollisionImpact weights its value across the columns
 * it finds, while the ship logics share ApplyImpact, which gives each column the same value.
 * ShootWaterImpactMediator joins the two sides by handing the weapon's water to a ship's logic.
 * Where there is no water, the wave is skipped without an error.
 */
#include "game/battle/weapons/impacts/weapon_impacts.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/physics/collider.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/collision_reporter.h"
#include "game/battle/terrain/water/water_area.h"
#include "game/battle/weapons/combatants.h"
#include "game/battle/weapons/damage/damage.h"

namespace game::weapons {

void PushImpact::Describe(engine::Schema<PushImpact>& schema) {
    schema.Field("pushForce", &PushImpact::pushForce)
        .Field("distanceFraction", &PushImpact::distanceFraction)
        .Action("PushOnContact", &PushImpact::PushOnContact)
        .Action("SetPushForce", &PushImpact::SetPushForce);
}

void PushImpact::PushOnContact(const ContactData& contact) {
    const engine::Collider* collider = ColliderOf(contact.payload);
    // The push needs a collider, a reporter on it and a target that accepts pushes; if one link is
    // missing, nothing happens.
    const auto* reporter = collider ? collider->GetComponent<arena::CollisionReporter2D>() : nullptr;
    if (auto* receiver = reporter ? reporter->TargetAs<IPushReceiver>() : nullptr) {
        receiver->RequestPush(pushForce, contact.point, distanceFraction);
    }
}

void BaseWaterImpact::Act(const ContactData& contact) {
    // A contact without payload is allowed and returns before ExtractPayload, which needs a
    // collider.
    if (std::holds_alternative<std::monostate>(contact.payload)) {
        return;
    }
    targetCollider = &ExtractPayload(contact.payload);
}

// The size actions overwrite the value that Act reads, so firing Small before Act makes the splash
// use -0.0075.
void WaterCollisionImpact::Describe(engine::Schema<WaterCollisionImpact>& schema) {
    schema.Field("defaultBounds", &WaterCollisionImpact::defaultBounds)
        .Field("expandColliderImpactValue", &WaterCollisionImpact::expandColliderImpactValue)
        .Field("waterVelocityImpactValue", &WaterCollisionImpact::waterVelocityImpactValue)
        .Field("preset", &WaterCollisionImpact::preset)
        .Action("Act", &WaterCollisionImpact::Act)
        .Action("VerySmall", &WaterCollisionImpact::VerySmall)
        .Action("Small", &WaterCollisionImpact::Small)
        .Action("Normal", &WaterCollisionImpact::Normal)
        .Action("Large", &WaterCollisionImpact::Large)
        .Action("Mega", &WaterCollisionImpact::Mega);
}

float WaterCollisionImpact::PresetValue(WaterImpactPreset size) {
    switch (size) {
        case WaterImpactPreset::VerySmall:
            return -0.001f;
        case WaterImpactPreset::Small:
            return -0.0075f;
        case WaterImpactPreset::Normal:
            return -0.02f;
        case WaterImpactPreset::Large:
            return -0.03f;
        case WaterImpactPreset::Mega:
            return -0.05f;
        case WaterImpactPreset::Custom:
            break;
    }
    // Custom ends here, which is why OnInitialize tests for it before asking for a value.
    throw std::invalid_argument("a custom splash has no preset value");
}

void WaterCollisionImpact::OnInitialize() {
    // A named preset replaces the authored value at each initialization, which also undoes a size
    // action fired during the previous use.
    if (preset != WaterImpactPreset::Custom) {
        waterVelocityImpactValue = PresetValue(preset);
    }
}

float WaterCollisionImpact::ColumnFactor(int index, int count) {
    // For four columns the factors are 0.15, 0.65, 1.15 and 0.65; the last is not 0.15 because
    // index / count stays below 1. Without the casts the integer division would give 0 for each
    // column.
    return 1.15f - 2 * std::abs(static_cast<float>(index) / static_cast<float>(count) - 0.5f);
}

void WaterCollisionImpact::Act(const ContactData& contact) {
    // The base call picks the target collider that decides the box below.
    BaseWaterImpact::Act(contact);
    terrain::WaterArea* water = WaterArea();
    if (!water) {
        return;
    }
    // A copy, since the shift to the shell's position would otherwise add up in defaultBounds with
    // each call.
    engine::Bounds bounds = defaultBounds;
    if (const engine::Collider* collider = targetCollider.Get()) {
        bounds = collider->GetBounds();
        bounds.size += engine::Vec3(expandColliderImpactValue);
    } else {
        // The default box stands where the shell is.
        bounds.center += Object().Position();
    }
    const std::vector<int> columns = water->FindLocalCollidedSprings(bounds);
    const engine::SceneObject* parent = Object().Parent();
    engine::LogInfo(engine::Format("Add WaterImpact {0} from {1}", waterVelocityImpactValue,
                                   parent ? parent->Name() : Object().Name()));
    const int count = static_cast<int>(columns.size());
    for (int i = 0; i < count; ++i) {
        // With the value -0.02 and four columns, the velocities added are -0.003, -0.013, -0.023
        // and -0.013. If no column was found, the loop does not run.
        water->AddWeaponImpact(columns[static_cast<std::size_t>(i)],
                               ColumnFactor(i, count) * waterVelocityImpactValue);
    }
}

void ShootWaterImpactData::Describe(engine::Schema<ShootWaterImpactData>& schema) {
    schema.Field("bounds", &ShootWaterImpactData::bounds)
        .Field("waterVelocityImpactValue", &ShootWaterImpactData::waterVelocityImpactValue);
}

void BaseShootWaterImpactLogic::Describe(engine::Schema<BaseShootWaterImpactLogic>& schema) {
    schema.Field("root", &BaseShootWaterImpactLogic::root);
}

void BaseShootWaterImpactLogic::ApplyImpact(const ShootWaterImpactData& data,
                                            terrain::WaterArea& waterArea) const {
    const engine::SceneObject& centre = root ? *root : Object();
    // Only the extents of data.bounds count; its authored centre is ignored in favour of the
    // root's position.
    const engine::Bounds box{centre.Position(), data.bounds.Extents()};
    for (const int column : waterArea.FindCollidedSprings(box)) {
        waterArea.AddImpact(column, data.waterVelocityImpactValue);
    }
}

void ShootWaterImpactLogic::Describe(engine::Schema<ShootWaterImpactLogic>& schema) {
    schema.Base<BaseShootWaterImpactLogic>()
        .Field("impactData", &ShootWaterImpactLogic::impactData)
        .Action("Act", &ShootWaterImpactLogic::Act);
}

void ShootWaterImpactLogic::Act(terrain::WaterArea* waterArea) {
    // Null is a valid argument, so callers can pass on the battle's water without testing it.
    if (waterArea) {
        ApplyImpact(impactData, *waterArea);
    }
}

void DamageReceiveWaterImpactLogic::Describe(engine::Schema<DamageReceiveWaterImpactLogic>& schema) {
    schema.Base<BaseShootWaterImpactLogic>()
        .Field("nonFatalImpactData", &DamageReceiveWaterImpactLogic::nonFatalImpactData)
        .Field("fatalImpactData", &DamageReceiveWaterImpactLogic::fatalImpactData)
        .Action("Act", &DamageReceiveWaterImpactLogic::Act);
}

void DamageReceiveWaterImpactLogic::Act(const VehicleDamageHandleData& data) {
    if (terrain::WaterArea* water = data.waterArea.Get()) {
        // Health left after the hit selects the non-fatal wave; none left selects the fatal one.
        ApplyImpact(data.hasAnyHealth ? nonFatalImpactData : fatalImpactData, *water);
    }
}

void ShootWaterImpactMediator::Describe(engine::Schema<ShootWaterImpactMediator>& schema) {
    schema.Field("shootWaterImpactLogic", &ShootWaterImpactMediator::shootWaterImpactLogic)
        .Action("Act", &ShootWaterImpactMediator::Act);
}

// The contact is unused and the base Act is not called, so targetCollider stays unset and any
// payload is accepted.
void ShootWaterImpactMediator::Act(const ContactData&) {
    if (shootWaterImpactLogic) {
        shootWaterImpactLogic->Act(WaterArea());
    }
}

}  // namespace game::weapons
