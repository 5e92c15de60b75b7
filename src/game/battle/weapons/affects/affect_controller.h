#pragma once

#include <set>
#include <vector>

#include "engine/core/function.h"
#include "engine/scene/component.h"
#include "game/battle/weapons/affects/affect_contracts.h"

namespace game::weapons {

class IVehicleMotion;

// A combat vehicle's part in the affects: it is slowed in a cold zone, held still by a frost explosion, and
// burned or irradiated by the zones it stands in. While the vehicle drives it asks to be looked at again
// every frame, so that zones act as soon as it enters or leaves them. The vehicle controller owns and ticks
// it.
class AffectController final : public engine::Component,
                               public IFireAffectable,
                               public IRadiationAffectable,
                               public IColdAffectable,
                               public IFrostAffectable {
public:
    static void Describe(engine::Schema<AffectController>& schema);

    // Only a vehicle that can be affected (the acting one of its team) burns or takes radiation.
    void Initialize(engine::Function<bool()> isMoving, engine::Action<bool> isMovementBlocked,
                    engine::Function<bool()> canBeAffected, IDamageReceiver& damageReceiver);
    void Deinitialize();
    void CustomUpdate(float deltaTime);

    bool IsMoving() const { return isMovingCallback ? isMovingCallback() : false; }

    void SetAffectedInCurrentActByType(AffectType type) override {
        affectingAffectsInCurrentAct.insert(type);
    }
    bool IsAffectedInCurrentActByType(AffectType type) const override {
        return affectingAffectsInCurrentAct.contains(type);
    }
    void ResetAffectMemory() override { affectingAffectsInCurrentAct.clear(); }

    engine::Vec2 WorldPosition2D() const override { return Object().Position2(); }
    // A zone holds the vehicle when it holds its position.
    float SizeX() const override { return 0; }
    engine::Vec2 Size() const override { return engine::Vec2(0); }
    bool CanBeAffected() const override { return canBeAffectedCallback ? canBeAffectedCallback() : false; }
    bool IsAffectingByType(AffectType type) const override { return affectingAffects.contains(type); }
    void SetIsAffectingByType(AffectType type, bool isAffecting) override;

    bool IsColdAffected() const override { return coldAffect != nullptr; }
    ColdAffectZone* CurrentColdAffect() const override { return coldAffect; }
    void SetColdAffected(ColdAffectZone& affect) override;
    void StopCurrentColdAffect() override;

    bool IsFrostAffected() const override { return frostAffect != nullptr; }
    FrostAffect* CurrentFrostAffect() const override { return frostAffect; }
    void SetFrostAffected(FrostAffect* affect) override;
    void StopCurrentFrostAffect() override;

    IDamageReceiver* DamageReceiver() const override { return damageReceiver; }
    const std::vector<IDamageAffect*>& CurrentDamageAffects() const override { return damageAffects; }
    void SetDamageAffected(IDamageAffect& affect) override;
    void StopCurrentDamageAffect(AffectType type) override;

private:
    engine::Ref<IVehicleMotion> motionController;

    engine::Function<bool()> isMovingCallback;
    engine::Function<bool()> canBeAffectedCallback;
    engine::Action<bool> isMovementBlockedCallback;
    std::set<AffectType> affectingAffectsInCurrentAct;
    std::set<AffectType> affectingAffects;
    // The affects are the affect manager's, which lets go of them here before it drops them.
    ColdAffectZone* coldAffect = nullptr;
    float currentSpeedMultiplier = 1;  // The factor that the cold zone applied.
    FrostAffect* frostAffect = nullptr;
    std::vector<IDamageAffect*> damageAffects;  // At most one of each type.
    std::vector<AffectType> damageAffectTypes;  // Beside them, so that a dropped one need not be asked.
    IDamageReceiver* damageReceiver = nullptr;
};

}  // namespace game::weapons
