/*
 * Gives weapon objects their look and feel: turning, scaling, mirroring, sticking to the ground,
 * decals, camera shake, haptics and colours, plus one component that steers the motion towards a
 * contact. Many of them start in OnInitialize when their setting says so, and otherwise wait for a
 * template event to call the action registered in Describe. Continuous movement runs in per-step
 * or per-frame updates, timed movement in tweens that carry the component as their id. As the
 * objects are pooled, tweens are killed, and subscriptions and changed sprites put back, in
 * OnDeinitialize. Requests to the terrain or the camera go through shared event objects, which are
 * tested before use.
 */
#include "game/battle/weapons/auxiliary/weapon_visuals.h"

#include <cmath>

#include "engine/animation/tween.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/arena/feedback_events.h"
#include "game/battle/terrain/explosion.h"
#include "game/battle/terrain/marks/decals.h"
#include "game/battle/terrain/motion/motion_resolver.h"
#include "game/battle/terrain/terrain_events.h"
#include "game/battle/weapons/motion/motion.h"
#include "game/battle/weapons/shot_data.h"
#include "game/media/taptic_service.h"
#include "game/services/cached_services.h"

namespace game::weapons {

using engine::Vec2;

void MuzzleRotator::Describe(engine::Schema<MuzzleRotator>& schema) {
    schema.Base<ActivatableComponent>()
        .Field("muzzle", &MuzzleRotator::muzzle)
        .Field("hasFlippingHull", &MuzzleRotator::hasFlippingHull)
        .Field("hull", &MuzzleRotator::hull)
        .Field("tracking", &MuzzleRotator::tracking)
        .Field("rotationDuration", &MuzzleRotator::rotationDuration)
        .Field("rotationSpeed", &MuzzleRotator::rotationSpeed)
        .Action("SetTarget", &MuzzleRotator::SetTarget);
}

void MuzzleRotator::SetActive(bool value) {
    // Compared before the base class stores the new value. Registration then follows real changes
    // only, so setting the same value twice does not register twice.
    const bool changed = value != IsActive();
    ActivatableComponent::SetActive(value);
    if (!changed || !tracking || !IsInUse()) {
        return;
    }
    if (value) {
        registration.Register(*this);
    } else {
        registration.Unregister(*this);
    }
}

void MuzzleRotator::OnInitialize() {
    // Calls the base version on purpose: this class's own SetActive would register a tracking
    // muzzle that was left inactive, and the lines below would register it again.
    ActivatableComponent::SetActive(true);
    // A target from the previous use must not draw the muzzle before a contact names a new one.
    target = nullptr;
    if (tracking) {
        registration.Register(*this);
    }
}

void MuzzleRotator::OnDeinitialize() {
    engine::KillTweens(this);
    registration.Unregister(*this);
    target = nullptr;
}

float MuzzleRotator::LookRotation() {
    const Vec2 toTarget = Vec2(target->GetBounds().center) - muzzle->Position2();
    // A target straight above or below, with x at 0, counts as being on the left. The scale is set
    // outright, so repeated calls do not flip the hull back and forth.
    if (hasFlippingHull && hull) {
        hull->SetLocalScale(Vec2(toTarget.x > 0 ? 1.f : -1.f, 1.f));
    }
    // Measured from the up axis, so a target straight above the muzzle gives 0.
    return engine::SignedAngle({0, 1}, toTarget);
}

void MuzzleRotator::SetTarget(const ContactData& contact) {
    // A contact without a collider leaves the earlier target in place, and the muzzle then turns
    // to that one.
    if (engine::Collider* collider = ColliderOf(contact.payload)) {
        target = collider;
    }
    // While tracking, storing the target is enough, as CustomFixedUpdate does the turning; a tween
    // would compete with it for the same rotation.
    if (!target || !muzzle || !IsActive() || tracking) {
        return;
    }
    engine::TweenRotate(this, *muzzle, LookRotation(), rotationDuration)
        .SetEase(engine::Ease::InOutBack)
        .SetId(this);
}

void MuzzleRotator::CustomFixedUpdate(float fixedDeltaTime) {
    // The target can vanish while it is being tracked; the muzzle then keeps its last rotation.
    if (!target || !muzzle) {
        return;
    }
    const float look = LookRotation();
    // rotationSpeed is the share of the remaining angle covered in one second, converted to this
    // step so that the turn does not depend on the step length. At 0.75, a quarter is left after a
    // second; half a second gives 1 - 0.25^0.5 = 0.5, and two such steps leave 0.5 * 0.5 = 0.25
    // again.
    const float share = 1 - std::pow(1 - rotationSpeed, fixedDeltaTime);
    muzzle->SetRotation(engine::LerpAngle(muzzle->Rotation(), look, share));
}

void TransformRotator::Describe(engine::Schema<TransformRotator>& schema) {
    schema.Base<ActivatableComponent>()
        .Field("targetTransform", &TransformRotator::targetTransform)
        .Field("rotationAngle", &TransformRotator::rotationAngle);
}

void TransformRotator::OnInitialize() {
    ActivatableComponent::SetActive(true);
    // A shot straight up, with x at 0, spins the same way as one to the left.
    direction = Iteration().aimVector.x > 0 ? -1.f : 1.f;
}

void TransformRotator::CustomFixedUpdate(float fixedDeltaTime) {
    if (IsActive() && targetTransform) {
        // Adds to the local rotation, so the part spins relative to its parent however the weapon
        // itself turns. At 90 degrees a second, a step of 0.02 seconds turns it by 1.8 degrees.
        targetTransform->SetLocalRotation(targetTransform->LocalRotation() +
                                          direction * rotationAngle * fixedDeltaTime);
    }
}

void ObjectScaler::Describe(engine::Schema<ObjectScaler>& schema) {
    schema.Field("startScale", &ObjectScaler::startScale)
        .Field("endScale", &ObjectScaler::endScale)
        .Field("scaleDuration", &ObjectScaler::scaleDuration)
        .Field("scaleEasing", &ObjectScaler::scaleEasing)
        .Field("activateOnInit", &ObjectScaler::activateOnInit)
        .Action("StartScaling", &ObjectScaler::StartScaling);
}

void ObjectScaler::OnInitialize() {
    // Set even when scaling waits for its action, because a pooled object still has the scale its
    // last use ended with.
    Object().SetLocalScale(startScale);
    if (activateOnInit) {
        StartScaling();
    }
}

void ObjectScaler::StartScaling() {
    engine::TweenScale(this, Object(), endScale, scaleDuration).SetEase(scaleEasing).SetId(this);
}

void ObjectScaler::OnDeinitialize() {
    engine::KillTweens(this);
}

void SpriteVisuals::Describe(engine::Schema<SpriteVisuals>& schema) {
    schema.Field("spriteRenderer", &SpriteVisuals::spriteRenderer)
        .Property("isActive", &SpriteVisuals::IsActive, &SpriteVisuals::SetActive);
}

bool SpriteVisuals::IsActive() const {
    // Reads the sprite object's own switch, not that of its parents; without a renderer the answer
    // is false.
    return spriteRenderer && spriteRenderer->Object().IsActiveSelf();
}

void SpriteVisuals::SetActive(bool value) {
    if (spriteRenderer) {
        spriteRenderer->Object().SetActive(value);
    }
}

void FlightSideSpriteMirror::Describe(engine::Schema<FlightSideSpriteMirror>& schema) {
    schema.Field("spriteRenderer", &FlightSideSpriteMirror::spriteRenderer);
}

void FlightSideSpriteMirror::OnInitialize() {
    if (!spriteRenderer) {
        return;
    }
    // Read once, on the first use, and kept for the component's life, so that a mirrored state is
    // never taken for the template's own.
    if (!authoredFlipY) {
        authoredFlipY = spriteRenderer->FlipY();
    }
    // The inequality works as an exclusive or: a leftward shot inverts the template's setting and
    // other shots keep it. A template with flip on thus shows flip off when aimVector.x is -1, and
    // on when it is 1.
    spriteRenderer->SetFlipY(*authoredFlipY != (Iteration().aimVector.x < 0));
}

void FlightSideSpriteMirror::OnDeinitialize() {
    if (spriteRenderer && authoredFlipY) {
        spriteRenderer->SetFlipY(*authoredFlipY);
    }
}

void RotatingSpriteVisuals::Describe(engine::Schema<RotatingSpriteVisuals>& schema) {
    schema.Base<SpriteVisuals>()
        .Field("rotationSpeed", &RotatingSpriteVisuals::rotationSpeed)
        .Field("isRotating", &RotatingSpriteVisuals::isRotating)
        .Action("StartRotating", &RotatingSpriteVisuals::StartRotating)
        .Action("StopRotating", &RotatingSpriteVisuals::StopRotating);
}

void RotatingSpriteVisuals::Update(float deltaTime) {
    if (isRotating && spriteRenderer) {
        engine::SceneObject& sprite = spriteRenderer->Object();
        sprite.SetLocalRotation(sprite.LocalRotation() + rotationSpeed * deltaTime);
    }
}

void GroundedObject::Describe(engine::Schema<GroundedObject>& schema) {
    schema.Field("activateOnInit", &GroundedObject::activateOnInit)
        .Field("onActivated", &GroundedObject::onActivated)
        .Action("Activate", &GroundedObject::Activate);
}

void GroundedObject::OnInitialize() {
    // Cleared before subscribing, so that an explosion arriving before Activate does not move the
    // object.
    isActive = false;
    if (terrain::TerrainEvents* events = Data().terrainEvents.Get()) {
        events->OnExplosionCreated.Add(this, &GroundedObject::OnExplosionCreated);
    }
    if (activateOnInit) {
        Activate();
    }
}

void GroundedObject::Activate() {
    isActive = true;
    // Placed before the event is raised, so that its handlers find the object already on the
    // ground.
    Stick();
    onActivated.Raise();
}

void GroundedObject::Stick() {
    if (!IsInUse() || !Data().motionResolver) {
        return;
    }
    const terrain::MotionResolver& resolver = *Data().motionResolver;
    // Finds the point of the ground line nearest to the object, then takes both position and
    // rotation from it. Only the depth is the object's own, which keeps its drawing order.
    const float splinePosition = resolver.GetNearestSplinePosition(Position());
    Object().SetPosition(resolver.ResolvePosition(splinePosition, Object().Position().z));
    Object().SetLocalRotation(resolver.ResolveRotation(splinePosition));
}

void GroundedObject::OnDeinitialize() {
    if (terrain::TerrainEvents* events = Data().terrainEvents.Get()) {
        events->OnExplosionCreated.Remove(this, &GroundedObject::OnExplosionCreated);
    }
    isActive = false;
}

void LineDecalFollower::Describe(engine::Schema<LineDecalFollower>& schema) {
    schema.Field("lineDecalTemplate", &LineDecalFollower::lineDecalTemplate)
        .Field("anchor", &LineDecalFollower::anchor)
        .Field("startLineOnInit", &LineDecalFollower::startLineOnInit)
        .Action("StartLineDecal", &LineDecalFollower::StartLineDecal)
        .Action("EndLineDecal", &LineDecalFollower::EndLineDecal);
}

void LineDecalFollower::OnInitialize() {
    if (startLineOnInit) {
        StartLineDecal();
    }
}

void LineDecalFollower::StartLineDecal() {
    if (IsInUse() && Data().terrainEvents) {
        // The lifetime's slot serves as the line's id, and EndLineDecal passes the same number to
        // end this line and not another object's. The object goes along as a reference for the
        // line to follow.
        Data().terrainEvents->StartLineDecal(
            {lineDecalTemplate, arena::AnchorsContainer::SetGlobalPositionZ(Position(), anchor),
             static_cast<int>(GetLifetime().slot), engine::Ref<engine::SceneObject>(Object())});
    }
}

void LineDecalFollower::EndLineDecal() {
    // Once the object is out of use the request is dropped, so a line has to be ended while its
    // weapon is still in use.
    if (IsInUse() && Data().terrainEvents) {
        Data().terrainEvents->EndLineDecal({static_cast<int>(GetLifetime().slot)});
    }
}

void ShakeInitiator::Describe(engine::Schema<ShakeInitiator>& schema) {
    schema.Field("shakeStrength", &ShakeInitiator::shakeStrength)
        .Field("activateOnInit", &ShakeInitiator::activateOnInit)
        .Action("RequestShake", &ShakeInitiator::RequestShake);
}

void ShakeInitiator::OnInitialize() {
    if (activateOnInit) {
        RequestShake();
    }
}

void ShakeInitiator::RequestShake() {
    if (IsInUse() && Data().feedbackEvents) {
        Data().feedbackEvents->RequestCameraShake(shakeStrength);
    }
}

void WeaponTaptic::Describe(engine::Schema<WeaponTaptic>& schema) {
    schema.Field("tapticId", &WeaponTaptic::tapticId)
        .Field("activateOnInit", &WeaponTaptic::activateOnInit)
        .Action("PlayTaptics", &WeaponTaptic::PlayTaptics);
}

void WeaponTaptic::OnInitialize() {
    if (activateOnInit) {
        PlayTaptics();
    }
}

void WeaponTaptic::PlayTaptics() {
    // Needs no shot data, so unlike RequestShake it has no check for being in use; without a
    // haptics service it does nothing.
    if (media::ITapticService* taptics = services::CachedServices::TapticService().Get()) {
        taptics->Play(tapticId);
    }
}

void WeaponColorSchemeSwitcher::Describe(engine::Schema<WeaponColorSchemeSwitcher>& schema) {
    schema.Field("colorSchemeChanger", &WeaponColorSchemeSwitcher::colorSchemeChanger);
}

void WeaponColorSchemeSwitcher::ApplyColorScheme(const arena::ColorScheme& scheme) {
    if (colorSchemeChanger) {
        colorSchemeChanger->ApplyColorScheme(scheme);
    }
}

void ContactDataAimer::Describe(engine::Schema<ContactDataAimer>& schema) {
    schema.Field("motion", &ContactDataAimer::motion)
        .Action("SetVelocityTowards", &ContactDataAimer::SetVelocityTowards);
}

void ContactDataAimer::SetVelocityTowards(const ContactData& contact) {
    Vec2 targetPoint{0};
    // A collider is aimed at by the centre of its bounds, not by the point of contact. A bare
    // position is used as it is, and other payloads have no point to aim at.
    if (const engine::Collider* collider = ColliderOf(contact.payload)) {
        targetPoint = Vec2(collider->GetBounds().center);
    } else if (const auto* position = std::get_if<PositionPayload>(&contact.payload)) {
        targetPoint = position->position;
    } else {
        ThrowUnusablePayload(contact.payload);
    }
    const float speed = engine::Length(motion->Velocity());
    // Only the direction changes: a velocity of (3, 4) has speed 5, so a target straight above
    // gives (0, 5). A motion at rest has speed 0 and stays at rest. The change is queued on the
    // motion, not written to its velocity here.
    motion->QueueVelocityChange(engine::Normalized(targetPoint - Object().Position2()) * speed);
}

}  // namespace game::weapons
