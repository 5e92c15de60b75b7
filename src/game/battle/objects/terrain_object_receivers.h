#pragma once

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/battle/weapons/combatants.h"
#include "game/battle/weapons/damage/damage.h"

namespace game::objects {

// Has no health: it turns any hit into one notification.
class TerrainObjectDamageReceiver final : public engine::Component, public weapons::IDamageReceiver {
public:
    engine::Event<> OnDamaged;

    static void Describe(engine::Schema<TerrainObjectDamageReceiver>& schema);

    bool IsEmptyHealthPoints() const override { return false; }
    int CurrentHealthPoints() const override { return 1; }
    void ApplyDamage(const weapons::DamageData&) override { ProcessDamage(); }
    void ApplyFatalDamage() override { ProcessDamage(); }
    void ProcessDamage() { OnDamaged.Raise(); }
};

// Turns the push of a blast into a notification: its force, its centre and the share that arrives.
class TerrainObjectPushReceiver final : public engine::Component, public weapons::IPushReceiver {
public:
    engine::Event<float, engine::Vec2, float> OnPushRequested;

    static void Describe(engine::Schema<TerrainObjectPushReceiver>& schema);

    void RequestPush(float pushForce, engine::Vec2 hitPoint, float pushForceFraction) override {
        OnPushRequested.Raise(pushForce, hitPoint, pushForceFraction);
    }
};

}  // namespace game::objects
