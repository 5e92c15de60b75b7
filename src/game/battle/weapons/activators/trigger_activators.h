#pragma once

#include "game/battle/weapons/weapon_component.h"
#include "game/services/updater_service.h"

namespace game::terrain {
class FloatingObject;
}

// Activators that fire when another component asks.
namespace game::weapons {

// Fires at once, with the contact it is given or at its own position.
class BasicActivator final : public engine::Component {
public:
    ContactEvent OnActivated;

    static void Describe(engine::Schema<BasicActivator>& schema);

    void Activate(const ContactData& contact) { OnActivated.Raise(contact); }
    void Activate() { OnActivated.Raise({Object().Position2(), {}}); }
};

// Hands the beacon's collider on, so that homing stages steer at it.
class BeaconHomingActivator final : public engine::Component {
public:
    ContactEvent OnActivated;

    static void Describe(engine::Schema<BeaconHomingActivator>& schema);

    void Activate(const ContactData& contact);
    void Activate() { Activate({Object().Position2(), {}}); }

private:
    engine::Ref<engine::Collider> beaconCollider;
};

// Tells which half of the battlefield a contact lies in; the middle counts as the left.
class TerrainPartitionActivator final : public WeaponComponent {
public:
    ContactEvent OnActivatedLeft;
    ContactEvent OnActivatedRight;

    static void Describe(engine::Schema<TerrainPartitionActivator>& schema);

    void Activate(const ContactData& contact);
    void Activate() { Activate(ContactHere()); }

private:
    void OnInitialize() override { boundsCenterX = Data().weaponBounds.center.x; }

    float boundsCenterX = 0;  // The world x that divides left from right.
};

// Sets the weapon afloat, then fires.
class FloatingObjectActivator final : public WeaponComponent, public services::IFixedUpdatable {
public:
    engine::Event<> OnActivated;
    ContactEvent OnActivatedWithContactData;

    static void Describe(engine::Schema<FloatingObjectActivator>& schema);

    void Activate();
    void Activate(const ContactData& contact);
    void CustomFixedUpdate(float fixedDeltaTime) override;
    bool IsInitialized() const { return isInitialized; }

private:
    void OnInitialize() override;
    void OnDeinitialize() override;
    void StartFloating();

    bool shouldActivateOnInit = false;
    engine::Ref<terrain::FloatingObject> floatingObject;
    engine::Ref<engine::SceneObject> targetTransform;
    engine::Ref<engine::Collider> targetCollider;

    bool isInitialized = false;
};

}  // namespace game::weapons
