/*
 * Answers a request from another component by raising an event within the same call, after adding
 * what the activator knows: a beacon's collider, a side of the battlefield, or a weapon set
 * afloat. Most of this is stateless forwarding. FloatingObjectActivator is different: its
 * isInitialized flag pairs each start of the floating object with one Deinitialize and decides
 * whether fixed steps reach it.
 */
#include "game/battle/weapons/activators/trigger_activators.h"

#include "engine/physics/collider.h"
#include "engine/scene/schema.h"
#include "game/battle/terrain/water/floating_object.h"
#include "game/battle/terrain/water/water_area.h"

namespace game::weapons {

void BasicActivator::Describe(engine::Schema<BasicActivator>& schema) {
    schema.Field("onActivated", &BasicActivator::OnActivated)
        .Action("ActivateAt", AtContact(&BasicActivator::Activate))
        .Action("Activate", InPlace(&BasicActivator::Activate));
}

void BeaconHomingActivator::Describe(engine::Schema<BeaconHomingActivator>& schema) {
    schema.Field("beaconCollider", &BeaconHomingActivator::beaconCollider)
        .Field("onActivated", &BeaconHomingActivator::OnActivated)
        .Action("ActivateAt", AtContact(&BeaconHomingActivator::Activate))
        .Action("Activate", InPlace(&BeaconHomingActivator::Activate));
}

void BeaconHomingActivator::Activate(const ContactData& contact) {
    // Only the point of the incoming contact is kept; its payload is replaced by the beacon's
    // collider.
    OnActivated.Raise({contact.point, ColliderPayload{beaconCollider}});
}

void TerrainPartitionActivator::Describe(engine::Schema<TerrainPartitionActivator>& schema) {
    schema.Field("onActivatedLeft", &TerrainPartitionActivator::OnActivatedLeft)
        .Field("onActivatedRight", &TerrainPartitionActivator::OnActivatedRight)
        .Action("ActivateAt", AtContact(&TerrainPartitionActivator::Activate))
        .Action("Activate", InPlace(&TerrainPartitionActivator::Activate));
}

void TerrainPartitionActivator::Activate(const ContactData& contact) {
    // The dividing x is read from the weapon bounds at initialization, so activate only after
    // that. With a centre of 50, a contact at x 50 goes left and one at 50.1 goes right, its
    // payload unchanged.
    if (boundsCenterX >= contact.point.x) {
        OnActivatedLeft.Raise(contact);
    } else {
        OnActivatedRight.Raise(contact);
    }
}

void FloatingObjectActivator::Describe(engine::Schema<FloatingObjectActivator>& schema) {
    schema.Field("shouldActivateOnInit", &FloatingObjectActivator::shouldActivateOnInit)
        .Field("floatingObject", &FloatingObjectActivator::floatingObject)
        .Field("targetTransform", &FloatingObjectActivator::targetTransform)
        .Field("targetCollider", &FloatingObjectActivator::targetCollider)
        .Field("onActivated", &FloatingObjectActivator::OnActivated)
        .Field("onActivatedWithContactData", &FloatingObjectActivator::OnActivatedWithContactData)
        .Action("ActivateAt", AtContact(&FloatingObjectActivator::Activate))
        .Action("Activate", InPlace(&FloatingObjectActivator::Activate));
}

void FloatingObjectActivator::OnInitialize() {
    // This takes the overload without a contact, so only OnActivated is raised. The start counts
    // as the one allowed in this use.
    if (shouldActivateOnInit) {
        Activate();
    }
}

void FloatingObjectActivator::OnDeinitialize() {
    // A use can end without ever having floated, and then there is nothing to deinitialize.
    // Clearing the flag lets the next use start afresh.
    if (isInitialized) {
        floatingObject->Deinitialize();
    }
    isInitialized = false;
}

void FloatingObjectActivator::StartFloating() {
    // One start is allowed per use, by either overload. A second one throws before its event is
    // raised.
    if (isInitialized) {
        throw WeaponException("Floating object is initialized already");
    }
    floatingObject->Initialize(*Data().waterArea, *targetTransform, *targetCollider);
    // Set only after Initialize has returned, so that if it throws, neither the fixed steps nor
    // OnDeinitialize touch the object.
    isInitialized = true;
}

void FloatingObjectActivator::Activate() {
    // Floating starts before the event, so listeners already find IsInitialized true.
    StartFloating();
    OnActivated.Raise();
}

void FloatingObjectActivator::Activate(const ContactData& contact) {
    StartFloating();
    OnActivatedWithContactData.Raise(contact);
}

void FloatingObjectActivator::CustomFixedUpdate(float fixedDeltaTime) {
    if (isInitialized) {
        floatingObject->CustomUpdate(fixedDeltaTime);
    }
}

}  // namespace game::weapons
