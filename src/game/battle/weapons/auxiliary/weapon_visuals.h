#pragma once

#include <optional>
#include <string>

#include "engine/animation/ease.h"
#include "engine/physics/collider.h"
#include "engine/scene/template.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/arena/updater_registration.h"
#include "game/battle/weapons/weapon_component.h"
#include "game/services/updater_service.h"

namespace engine {
class SpriteRenderer;
}

namespace game::arena {
class ColorSchemeChangersController;
}  // namespace game::arena

namespace game::terrain {
class Explosion;
class LineDecal;
}  // namespace game::terrain

namespace game::weapons {

class AbstractMotion;

// Turns a gun's muzzle towards the collider that a contact names: once, over `rotationDuration`, or every
// step while `tracking`.
class MuzzleRotator final : public ActivatableComponent, public services::IFixedUpdatable {
public:
    static void Describe(engine::Schema<MuzzleRotator>& schema);

    void SetActive(bool value) override;
    void SetTarget(const ContactData& contact);
    void CustomFixedUpdate(float fixedDeltaTime) override;

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    // The muzzle's rotation that points its up axis at the target; flips the hull to face it.
    float LookRotation();

    engine::Ref<engine::SceneObject> muzzle;
    bool hasFlippingHull = false;
    engine::Ref<engine::SceneObject> hull;
    bool tracking = false;
    float rotationDuration = 0.3f;  // Seconds.
    float rotationSpeed = 0.75f;    // 0 never turns, 1 turns at once.
    engine::Ref<engine::Collider> target;
    arena::UpdaterRegistration registration;
};

// Spins a part at `rotationAngle` degrees a second: clockwise for a shot to the right.
class TransformRotator final : public ActivatableComponent, public services::IFixedUpdatable {
public:
    static void Describe(engine::Schema<TransformRotator>& schema);

    void CustomFixedUpdate(float fixedDeltaTime) override;

protected:
    void OnInitialize() override;

private:
    engine::Ref<engine::SceneObject> targetTransform;
    float rotationAngle = 0;
    float direction = 1;  // -1 spins clockwise.
};

// Grows or shrinks the object from `startScale` to `endScale`.
class ObjectScaler final : public WeaponComponent {
public:
    static void Describe(engine::Schema<ObjectScaler>& schema);

    void StartScaling();

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    engine::Vec2 startScale{1};
    engine::Vec2 endScale{1};
    float scaleDuration = 0.3f;  // Seconds.
    engine::Ease scaleEasing = engine::Ease::Linear;
    bool activateOnInit = true;
};

// Shows or hides the weapon's picture; every use starts shown.
class SpriteVisuals : public WeaponComponent {
public:
    static void Describe(engine::Schema<SpriteVisuals>& schema);

    bool IsActive() const;
    void SetActive(bool value);

protected:
    void OnDeinitialize() override { SetActive(true); }

    engine::Ref<engine::SpriteRenderer> spriteRenderer;
};

// Mirrors a picture drawn facing right across its nose on a leftward flight. The motion turns the object's up
// along the flight, so such a picture, turned to fly nose-first, would otherwise fly belly-up to the left.
class FlightSideSpriteMirror final : public WeaponComponent {
public:
    static void Describe(engine::Schema<FlightSideSpriteMirror>& schema);

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::optional<bool> authoredFlipY;  // The template's, restored after every use.
};

// Spins the picture while `isRotating`, paused game or not.
class RotatingSpriteVisuals final : public SpriteVisuals {
public:
    static void Describe(engine::Schema<RotatingSpriteVisuals>& schema);

    void StartRotating() { isRotating = true; }
    void StopRotating() { isRotating = false; }

private:
    void Update(float deltaTime) override;

    float rotationSpeed = 0;  // Degrees a second.
    bool isRotating = false;
};

// Sits on the ground line and stays there when blasts reshape it.
class GroundedObject final : public WeaponComponent {
public:
    static void Describe(engine::Schema<GroundedObject>& schema);

    void Activate();
    bool IsActive() const { return isActive; }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    void Stick();
    void OnExplosionCreated(terrain::Explosion& explosion) {
        if (isActive) {
            Stick();
        }
    }

    bool activateOnInit = true;
    engine::Event<> onActivated;
    bool isActive = false;
};

// Draws a line decal behind the object, through the terrain events.
class LineDecalFollower final : public WeaponComponent {
public:
    static void Describe(engine::Schema<LineDecalFollower>& schema);

    void StartLineDecal();
    void EndLineDecal();

protected:
    void OnInitialize() override;

private:
    engine::Template<terrain::LineDecal> lineDecalTemplate;
    arena::AnchorType anchor = arena::AnchorType::OverTerrain;
    bool startLineOnInit = true;
};

// Shakes the battle camera.
class ShakeInitiator final : public WeaponComponent {
public:
    static void Describe(engine::Schema<ShakeInitiator>& schema);

    void RequestShake();

protected:
    void OnInitialize() override;

private:
    float shakeStrength = 1;
    bool activateOnInit = true;
};

// Plays a haptic pattern.
class WeaponTaptic final : public WeaponComponent {
public:
    static void Describe(engine::Schema<WeaponTaptic>& schema);

    void PlayTaptics();

protected:
    void OnInitialize() override;

private:
    std::string tapticId = "item_click";
    bool activateOnInit = true;
};

// Hands the battle's colour scheme to the weapon's own colour-scheme changers.
class WeaponColorSchemeSwitcher final : public engine::Component {
public:
    static void Describe(engine::Schema<WeaponColorSchemeSwitcher>& schema);

    void ApplyColorScheme(const arena::ColorScheme& scheme);

private:
    engine::Ref<arena::ColorSchemeChangersController> colorSchemeChanger;
};

// Turns a motion's velocity towards the contact's target, keeping its speed.
class ContactDataAimer final : public engine::Component {
public:
    static void Describe(engine::Schema<ContactDataAimer>& schema);

    void SetVelocityTowards(const ContactData& contact);

private:
    engine::Ref<AbstractMotion> motion;
};

}  // namespace game::weapons
