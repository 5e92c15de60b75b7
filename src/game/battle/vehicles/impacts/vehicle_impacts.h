#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/ease.h"
#include "engine/assets/asset.h"
#include "engine/core/function.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace engine {
class TextRenderer;
}

namespace game::terrain {
class Explosion;
class FloatingObject;
}  // namespace game::terrain

namespace game::vehicles {

class VehicleSkinBase;
class VehicleSoundPlayer;

// How a damage number flies. Angles are degrees, distances world units, times seconds.
struct DamageAnnouncersManagerConfig {
    // One part of the flight: the colour, the turn or the move.
    struct TweenSettings {
        float duration = 1;
        float delay = 0;
        engine::Ease ease = engine::Ease::OutQuad;

        static void Describe(engine::Schema<TweenSettings>& schema);
    };

    engine::Color colorStartValue{1, 1, 1, 1};
    engine::Color colorEndValue{1, 1, 1, 0};
    TweenSettings colorTweenSettings;
    float rotationStartRandomRange = 180;
    float rotationStartBaseAngle = 90;
    TweenSettings rotationTweenSettings;
    float moveAngleStartRandomRange = 90;
    float moveAngleStartBaseAngle = 90;
    float moveDistance = 25;
    TweenSettings moveTweenSettings;

    static void Describe(engine::Schema<DamageAnnouncersManagerConfig>& schema);

    float GetRandomRotation() const;
    // Each flies off a fifth to four fifths of the range from the one before, wrapping inside the range.
    float GetRandomMoveAngle(std::optional<float> lastAngle) const;
};

// The numbers that fly off a vehicle as its health changes; a heal flies as a negative number.
class DamageAnnouncersManager final : public engine::Component {
public:
    static void Describe(engine::Schema<DamageAnnouncersManager>& schema);

    void Initialize(engine::SceneObject& container);
    void AnnounceDamage(float damage, engine::Vec3 position);
    // Sends every flying number back to its pool at once.
    void Deinitialize();
    // Rounded up.
    static std::string FormatAsInt(float damage);

private:
    engine::Template<engine::TextRenderer> damageInfoTemplate;
    engine::Asset<DamageAnnouncersManagerConfig> config;
    engine::Ref<engine::SceneObject> damageContainer;
    std::optional<float> lastAngle;
    // Several shells on one ship announce at once; each number starts this far (world units) above the
    // highest one still in flight, so that none is drawn over another. 0 starts them all at the ship.
    float stackSpacing = 0;
    std::vector<engine::Ref<engine::SceneObject>> numbersInFlight;
};

// The root of a death explosion's template.
class ExplosionController final : public engine::Component {
public:
    static void Describe(engine::Schema<ExplosionController>& schema);

    void Initialize(engine::Vec3 tankPosition, engine::Vec2 explosionOffset, engine::Action<> onDestroy);
    terrain::Explosion& Explosion() const { return *explosion; }
    bool IsExplosionReferenceNull() const { return !explosion; }

private:
    void OnCreated() override;

    engine::Ref<terrain::Explosion> explosion;
};

// Smoke, then fire, as a vehicle's health runs low. The first entry whose ratio is above the health's shows.
class HealthDependentEffectsController final : public engine::Component {
public:
    // A skin effect, shown below a share of the maximum health.
    struct HealthDependentEffect {
        float effectRatio = 0.5f;
        std::string effectId;

        static void Describe(engine::Schema<HealthDependentEffect>& schema);
    };

    static void Describe(engine::Schema<HealthDependentEffectsController>& schema);

    void Initialize(VehicleSkinBase& skin);
    void Deinitialize();
    void TryShowEffects(float maxHealth, float currentHealth);
    void KillEffects();
    bool IsShowing() const { return isShowing; }

private:
    std::vector<HealthDependentEffect> healthDependentEffects;
    engine::Ref<VehicleSkinBase> currentSkin;
    bool isShowing = false;
};

// The vehicle controller's way to its health-dependent effects, which the vehicle template wires; it owns
// nothing itself.
class VehicleImpactsHelper final : public engine::Component {
public:
    static void Describe(engine::Schema<VehicleImpactsHelper>& schema);

    HealthDependentEffectsController& HealthDependentEffects() const {
        return *healthDependentEffectsController;
    }
    void Initialize(VehicleSkinBase& skin);
    void Deinitialize();
    void ResetHealthDependentEffects();
    void TryShowHealthDependentEffects(float maxHealth, float currentHealth);

private:
    engine::Ref<HealthDependentEffectsController> healthDependentEffectsController;
};

// The slap of a hull falling back into the sea after a push threw it up.
class WaterSplash final : public engine::Component {
public:
    static void Describe(engine::Schema<WaterSplash>& schema);

    void Initialize(terrain::FloatingObject& floatingObject, VehicleSoundPlayer& soundPlayer);
    void CustomUpdate(float deltaTime);
    void PlaySplashSound();

private:
    float maxOffset = 1.5f;  // Above the surface, in world units.
    float minOffset = 0.3f;
    engine::Ref<VehicleSoundPlayer> soundPlayer;
    engine::Ref<terrain::FloatingObject> floatingObject;
    bool inAir = false;
};

}  // namespace game::vehicles
