/*
 * Shows what happens to a vehicle: damage numbers flying off it, its death explosion, effects that
 * depend on its health, and the splash when it drops back into water. The parts work
 * independently, except that VehicleImpactsHelper forwards to HealthDependentEffectsController.
 * The numbers run on tweens tied to their manager, and finishing those tweens is what returns the
 * texts to the pool. The health effects and the splash do nothing until Initialize has given them
 * a skin or a floating object. The Describe functions name the fields that the schema can fill in.
 */
#include "game/battle/vehicles/impacts/vehicle_impacts.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/tween.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/terrain/explosion.h"
#include "game/battle/terrain/water/floating_object.h"
#include "game/battle/vehicles/skin/vehicle_skin.h"
#include "game/battle/vehicles/sound/vehicle_sound.h"
#include "game/services/object_creator.h"

namespace game::vehicles {

using engine::Vec2;
using engine::Vec3;

void DamageAnnouncersManagerConfig::TweenSettings::Describe(engine::Schema<TweenSettings>& schema) {
    schema.Field("duration", &TweenSettings::duration)
        .Field("delay", &TweenSettings::delay)
        .Field("ease", &TweenSettings::ease);
}

void DamageAnnouncersManagerConfig::Describe(engine::Schema<DamageAnnouncersManagerConfig>& schema) {
    using C = DamageAnnouncersManagerConfig;
    schema.Field("colorStartValue", &C::colorStartValue)
        .Field("colorEndValue", &C::colorEndValue)
        .Field("colorTweenSettings", &C::colorTweenSettings)
        .Field("rotationStartRandomRange", &C::rotationStartRandomRange)
        .Field("rotationStartBaseAngle", &C::rotationStartBaseAngle)
        .Field("rotationTweenSettings", &C::rotationTweenSettings)
        .Field("moveAngleStartRandomRange", &C::moveAngleStartRandomRange)
        .Field("moveAngleStartBaseAngle", &C::moveAngleStartBaseAngle)
        .Field("moveDistance", &C::moveDistance)
        .Field("moveTweenSettings", &C::moveTweenSettings);
}

// The range is centred on the base angle. With the defaults, 180 around 90, the result lies
// between 0 and 180 degrees.
float DamageAnnouncersManagerConfig::GetRandomRotation() const {
    const float half = rotationStartRandomRange / 2;
    return rotationStartBaseAngle + engine::CosmeticRandom().Range(-half, half);
}

float DamageAnnouncersManagerConfig::GetRandomMoveAngle(std::optional<float> lastAngle) const {
    const float range = moveAngleStartRandomRange;
    const float half = range / 2;
    const float base = moveAngleStartBaseAngle;
    if (!lastAngle) {
        return base + engine::CosmeticRandom().Range(-half, half);
    }
    // Worked example with the defaults: after 120 the offset is 30, and a random 0.5 adds 45 to
    // make 75. That is above 45, so 90 is taken off and the result is 90 - 15 = 75 degrees. After
    // 60 the same random gives -30 + 45 = 15, hence 105.
    float offset = (*lastAngle - base) + engine::CosmeticRandom().Range(0.2f, 0.8f) * range;
    // One subtraction is enough: an offset of at most half the range plus 0.8 of it exceeds the
    // range by no more than 0.3. A wrapped angle still ends at least a fifth of the range away
    // from the last one.
    if (offset > half) {
        offset -= range;
    }
    return base + offset;
}

// The container, the last angle and the list of numbers in flight are left out, as they are set
// while the battle runs.
void DamageAnnouncersManager::Describe(engine::Schema<DamageAnnouncersManager>& schema) {
    schema.Field("damageInfoTemplate", &DamageAnnouncersManager::damageInfoTemplate)
        .Field("config", &DamageAnnouncersManager::config)
        .Field("stackSpacing", &DamageAnnouncersManager::stackSpacing);
}

void DamageAnnouncersManager::Initialize(engine::SceneObject& container) {
    damageContainer = container;
}

// Rounding goes towards positive infinity, so 12.1 reads "13" and 0.4 reads "1", but a heal of
// -12.7 reads "-12" and one of -0.5 reads "0".
std::string DamageAnnouncersManager::FormatAsInt(float damage) {
    return std::to_string(static_cast<long long>(std::ceil(damage)));
}

// Takes a text from the pool, places it above the numbers still flying, and sends it off with its
// move, turn and fade running together. Nothing is shown when no text can be created.
void DamageAnnouncersManager::AnnounceDamage(float damage, Vec3 position) {
    framework::Pool* pool = services::PoolHolder::GameplayPool();
    // Over the interface while the battle screen holds a layer for the numbers, under it in the level
    // otherwise.
    engine::SceneObject* overUi = arena::FloatingNumbersLayer::Current();
    engine::SceneObject* container = overUi ? overUi : damageContainer.Get();
    engine::Ref<engine::TextRenderer> text =
        services::ObjectCreator::CreateObject(damageInfoTemplate, container, pool);
    if (!text) {
        return;
    }
    const DamageAnnouncersManagerConfig& settings = *config;
    engine::SceneObject& object = text->Object();
    text->SetText(FormatAsInt(damage));
    text->SetColor(settings.colorStartValue);
    // Placed and moved in the container's own space: the numbers' layer shows the battle's world as it is.
    const Vec2 at = overUi || !container ? Vec2(position) : container->InverseTransformPoint(Vec2(position));
    // The numbers in flight have risen since they started, so the next one starts a line above the highest
    // of them where it is now: a later number rises faster than the earlier ones below it, and stays apart.
    float startY = at.y;
    // Only numbers under the same parent are compared, since local heights mean nothing across
    // containers, and destroyed ones are skipped. With a spacing of 2 and a ship at height 10,
    // numbers at 9 and 13 put the new one at 15; a single number at 5 gives 7, so it starts at 10.
    for (const engine::Ref<engine::SceneObject>& other : numbersInFlight) {
        if (other && other->Parent() == object.Parent()) {
            startY = std::max(startY, other->LocalPosition().y + stackSpacing);
        }
    }
    object.SetLocalPosition(Vec2(at.x, startY));
    arena::AnchorsContainer::SetGlobalPositionZ(object, arena::AnchorType::UnderUi);
    object.SetLocalRotation(settings.GetRandomRotation());

    const float angle = settings.GetRandomMoveAngle(lastAngle);
    // Remembered for the next number, which picks its angle relative to this one.
    lastAngle = angle;
    // Measured from the stacked start, so the distance flown is the same however high the number
    // begins. The position must be set before this line.
    const Vec2 target = Vec2(object.LocalPosition()) + settings.moveDistance * engine::DirectionOf(angle);
    const auto& move = settings.moveTweenSettings;
    const auto& rotate = settings.rotationTweenSettings;
    const auto& fade = settings.colorTweenSettings;
    // The callbacks outlive this call, so they keep checked references to the object and its text
    // and test them before use.
    engine::Ref<engine::SceneObject> flying = &object;
    numbersInFlight.push_back(flying);
    // The joined tweens start together, each after its own delay, and the completion runs when the
    // last has ended. The id ties the whole sequence to this manager, which is how Deinitialize
    // finds it.
    engine::Sequence(this)
        .Join(engine::TweenLocalMove(this, object, target, move.duration)
                  .SetDelay(move.delay)
                  .SetEase(move.ease))
        .Join(
            engine::TweenRotate(this, object, 0, rotate.duration).SetDelay(rotate.delay).SetEase(rotate.ease))
        .Join(engine::TweenValue(this, settings.colorStartValue, settings.colorEndValue, fade.duration,
                                 [text](engine::Color color) {
                                     if (text) {
                                         text->SetColor(color);
                                     }
                                 })
                  .SetDelay(fade.delay)
                  .SetEase(fade.ease))
        .SetId(this)
        .OnComplete([this, flying, pool] {
            // The number leaves the list before its object is given up, so it no longer pushes
            // later numbers higher. The pool captured at the start is used again, so the text
            // returns to where it came from.
            std::erase(numbersInFlight, flying);
            if (flying) {
                services::ObjectCreator::DestroyObject(*flying, pool);
            }
        });
}

void DamageAnnouncersManager::Deinitialize() {
    // The tweens are completed, not killed, because the clean-up of the list and the return to the
    // pool live in their completion callback.
    engine::CompleteTweens(this);
}

void ExplosionController::Describe(engine::Schema<ExplosionController>& schema) {
    schema.Field("explosion", &ExplosionController::explosion);
}

// A wired explosion is kept; otherwise the children are searched, inactive ones included, since
// the explosion may be switched off in the template.
void ExplosionController::OnCreated() {
    if (!explosion) {
        explosion = Object().GetComponentInChildren<terrain::Explosion>(engine::Inactive::Include);
    }
}

// The caller's callback goes to the explosion itself. The depth of the tank is dropped: a tank at
// (10, 4, 7) with an offset of (0, 1.5) puts the explosion at (10, 5.5, 0).
void ExplosionController::Initialize(Vec3 tankPosition, Vec2 explosionOffset, engine::Action<> onDestroy) {
    explosion->Initialize(terrain::ExplosionData{}, std::move(onDestroy));
    Object().SetPosition(Vec3(tankPosition.x + explosionOffset.x, tankPosition.y + explosionOffset.y, 0));
}

void HealthDependentEffectsController::HealthDependentEffect::Describe(
    engine::Schema<HealthDependentEffect>& schema) {
    schema.Field("effectRatio", &HealthDependentEffect::effectRatio)
        .Field("effectId", &HealthDependentEffect::effectId);
}

void HealthDependentEffectsController::Describe(engine::Schema<HealthDependentEffectsController>& schema) {
    schema.Field("healthDependentEffects", &HealthDependentEffectsController::healthDependentEffects);
}

void HealthDependentEffectsController::Initialize(VehicleSkinBase& skin) {
    currentSkin = &skin;
    isShowing = false;
}

// Only lets go of the skin. Effects that should vanish must be killed before this, because without
// a skin KillEffects merely clears the flag.
void HealthDependentEffectsController::Deinitialize() {
    currentSkin = nullptr;
}

// The first match wins, so entries must be listed from the lowest ratio up. With 0.25 then 0.5,
// health 20 of 100 shows the first and 40 of 100 the second; the other way round, 0.5 would win
// both times. The comparison is strict, so 50 of 100 shows nothing new. Health above all the
// ratios leaves a running effect alone, and removing it takes KillEffects.
void HealthDependentEffectsController::TryShowEffects(float maxHealth, float currentHealth) {
    if (!currentSkin) {
        return;
    }
    const float ratio = currentHealth / maxHealth;
    for (const HealthDependentEffect& entry : healthDependentEffects) {
        if (entry.effectRatio > ratio) {
            // The old effect goes before the new one appears, so the two do not overlap.
            // KillEffects also clears isShowing, so the flag has to be set after it.
            KillEffects();
            currentSkin->SpawnEffects(entry.effectId);
            isShowing = true;
            return;
        }
    }
}

// Which entry is showing is not recorded, so the effects of all entries are killed.
void HealthDependentEffectsController::KillEffects() {
    if (currentSkin) {
        for (const HealthDependentEffect& entry : healthDependentEffects) {
            currentSkin->KillEffects(entry.effectId);
        }
    }
    isShowing = false;
}

void VehicleImpactsHelper::Describe(engine::Schema<VehicleImpactsHelper>& schema) {
    schema.Field("healthDependentEffectsController", &VehicleImpactsHelper::healthDependentEffectsController);
}

void VehicleImpactsHelper::Initialize(VehicleSkinBase& skin) {
    healthDependentEffectsController->Initialize(skin);
}

void VehicleImpactsHelper::Deinitialize() {
    healthDependentEffectsController->Deinitialize();
}

// The way to clear the effects after the health has risen, which TryShowHealthDependentEffects
// does not do by itself.
void VehicleImpactsHelper::ResetHealthDependentEffects() {
    healthDependentEffectsController->KillEffects();
}

void VehicleImpactsHelper::TryShowHealthDependentEffects(float maxHealth, float currentHealth) {
    healthDependentEffectsController->TryShowEffects(maxHealth, currentHealth);
}

void WaterSplash::Describe(engine::Schema<WaterSplash>& schema) {
    schema.Field("maxOffset", &WaterSplash::maxOffset).Field("minOffset", &WaterSplash::minOffset);
}

// Starts out as not in the air, so a hull that begins on the water makes no splash until it has
// first risen above the upper mark.
void WaterSplash::Initialize(terrain::FloatingObject& newFloatingObject, VehicleSoundPlayer& newSoundPlayer) {
    floatingObject = newFloatingObject;
    soundPlayer = newSoundPlayer;
    inAir = false;
}

// Two marks above the surface keep ordinary bobbing silent. With the defaults and a surface at 10,
// the hull counts as in the air above 11.5 and splashes once it is below 10.3. A path of 11.2, 12,
// 11, 10.2 sounds only at the last step. minOffset must stay below maxOffset for this to hold.
void WaterSplash::CustomUpdate(float) {
    if (!floatingObject) {
        return;
    }
    const float y = Object().Position2().y;
    // Read on each update, because both marks move with the surface.
    const float surface = floatingObject->TargetPosition();
    if (!inAir) {
        if (y > surface + maxOffset) {
            inAir = true;
        }
        return;
    }
    if (y < surface + minOffset) {
        PlaySplashSound();
        // Cleared whether or not a sound player exists, so one fall gives one splash and the next
        // needs a new rise.
        inAir = false;
    }
}

void WaterSplash::PlaySplashSound() {
    if (soundPlayer) {
        soundPlayer->PlaySound(VehicleSoundIds::WaterSplash);
    }
}

}  // namespace game::vehicles
