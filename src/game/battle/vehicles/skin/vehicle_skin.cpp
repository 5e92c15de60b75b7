/*
 * Drives how a vehicle's skin looks and moves: its animations, facing, gun angle, bouncing and
 * shaking, its damage look, and the effects and frost that belong to it. The skin base is the
 * entry point and hands most work to its parts, which its Initialize sets up with the vehicle's
 * controller and events. From then on the damage part follows the damage event by itself and
 * redraws only when health enters another state, while the other changes come from calls on the
 * skin. Deinitialize ends the event subscription, the frost overlay and the running tweens, so it
 * has to be paired with Initialize.
 */
#include "game/battle/vehicles/skin/vehicle_skin.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/animation/rig.h"
#include "engine/animation/tween.h"
#include "engine/core/enum.h"
#include "engine/core/text.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/collision_reporter.h"
#include "game/battle/vehicles/data/tank_assets.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/battle/vehicles/data/vehicle_data.h"
#include "game/battle/vehicles/skin/skin_effects.h"
#include "game/battle/vehicles/sound/vehicle_sound.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/vehicles/vehicle_errors.h"
#include "game/battle/vehicles/vehicle_events.h"
#include "game/media/particle_system_wrapper.h"

namespace game::vehicles {

using engine::Vec2;

void VehicleSkinShaker::Describe(engine::Schema<VehicleSkinShaker>& schema) {
    schema.Field("deathShakeStrength", &VehicleSkinShaker::deathShakeStrength)
        .Field("deathShakeVibrato", &VehicleSkinShaker::deathShakeVibrato);
}

// Starts shaking only when no health is left: 1 of 100 gives 0.01 and returns, 0 of 100 goes on. A
// maximum of zero or less skips the division and shakes as well.
void VehicleSkinShaker::TryShaking(float maxHealth, float currentHealth) {
    if (maxHealth > 0 && currentHealth / maxHealth > 0) {
        return;
    }
    engine::Shake shake;
    shake.duration = 1;
    shake.strength = deathShakeStrength;
    shake.vibrato = deathShakeVibrato;
    shake.randomness = 90;
    shake.fadeOut = false;
    // The loop has no end of its own, so it runs until ResetShaking kills it by this id. The id is
    // the shaker, not the skin, so completing the skin's tweens in Bounce does not touch the
    // shake.
    engine::TweenShake(this, Object(), shake).SetLoops(engine::Tween::Endless).SetId(this);
}

void VehicleSkinShaker::ResetShaking() {
    engine::KillTweens(this);
}

void WeaponSpawnAnchorsContainer::Describe(engine::Schema<WeaponSpawnAnchorsContainer>& schema) {
    schema.Field("overWaterWeaponSpawnAnchor", &WeaponSpawnAnchorsContainer::overWaterWeaponSpawnAnchor)
        .Field("underWaterWeaponSpawnAnchor", &WeaponSpawnAnchorsContainer::underWaterWeaponSpawnAnchor)
        .Field("defaultTransformAnchor", &WeaponSpawnAnchorsContainer::defaultTransformAnchor);
}

// The anchor asked for is dereferenced unchecked, so each of the three must be set in the
// template. Any other type throws instead of falling back to a default place.
engine::SceneObject& WeaponSpawnAnchorsContainer::GetAnchor(weapons::WeaponSpawnPointType type) const {
    switch (type) {
        case weapons::WeaponSpawnPointType::TankGun:
            return *overWaterWeaponSpawnAnchor;
        case weapons::WeaponSpawnPointType::TankCenter:
            return *defaultTransformAnchor;
        case weapons::WeaponSpawnPointType::ShipBottom:
            return *underWaterWeaponSpawnAnchor;
        default:
            throw VehicleException(
                engine::Format("Wrong weapon spawn point type : {0}", engine::EnumName(type)));
    }
}

void VehicleSkinDamage::SkinDamageVFX::Describe(engine::Schema<SkinDamageVFX>& schema) {
    schema.Field("damageState", &SkinDamageVFX::damageState)
        .Field("systemWrappers", &SkinDamageVFX::systemWrappers);
}

void VehicleSkinDamage::SideSkins::Describe(engine::Schema<SideSkins>& schema) {
    schema.Field("team", &SideSkins::team)
        .Field("wholeSkinName", &SideSkins::wholeSkinName)
        .Field("tornSkinName", &SideSkins::tornSkinName);
}

void VehicleSkinDamage::Describe(engine::Schema<VehicleSkinDamage>& schema) {
    schema.Field("skinSprite", &VehicleSkinDamage::skinSprite)
        .Field("skinDamageVfxes", &VehicleSkinDamage::skinDamageVfxes)
        .Field("rig", &VehicleSkinDamage::rig)
        .Field("wholeSkinName", &VehicleSkinDamage::wholeSkinName)
        .Field("tornSkinName", &VehicleSkinDamage::tornSkinName)
        .Field("sideSkins", &VehicleSkinDamage::sideSkins);
}

// Returns null before Initialize has set the controller, or when the team has no entry; the name
// getters then fall back to the common names. If a team is listed twice, the first entry wins.
const VehicleSkinDamage::SideSkins* VehicleSkinDamage::OwnSideSkins() const {
    if (!controller) {
        return nullptr;
    }
    const auto team = static_cast<TeamType>(controller->TeamId());
    const auto found = std::ranges::find(sideSkins, team, &SideSkins::team);
    return found == sideSkins.end() ? nullptr : &*found;
}

const std::string& VehicleSkinDamage::WholeSkinName() const {
    const SideSkins* side = OwnSideSkins();
    // A team's entry replaces the common name even when its own name is empty, and ApplyState then
    // leaves the rig's skin as it is.
    return side ? side->wholeSkinName : wholeSkinName;
}

const std::string& VehicleSkinDamage::TornSkinName() const {
    const SideSkins* side = OwnSideSkins();
    return side ? side->tornSkinName : tornSkinName;
}

// Picks the lowest state whose value lies strictly above the health percentage. With states valued
// as their names read, 60 of 200 is 30 percent and gives Health_50, while exactly 50 percent gives
// Health_75. At 100 percent no state is higher, so the last return applies. The loop depends on
// the states being listed in rising order.
SkinDamageState VehicleSkinDamage::StateFor(int healthPoints, int maxHealthPoints) {
    const double percent =
        std::ceil(static_cast<double>(healthPoints) / static_cast<double>(maxHealthPoints) * 100.0);
    for (const SkinDamageState state :
         {SkinDamageState::Health_0, SkinDamageState::Health_25, SkinDamageState::Health_50,
          SkinDamageState::Health_75, SkinDamageState::Health_100}) {
        if (static_cast<double>(state) > percent) {
            return state;
        }
    }
    return SkinDamageState::Health_100;
}

void VehicleSkinDamage::Initialize(VehicleController& vehicleController, VehicleEvents& events) {
    // The controller must be set before ApplyState, which reads the team and the config from it.
    controller = vehicleController;
    vehicleEvents = events;
    currentSkinDamageState = SkinDamageState::Health_100;
    currentDamageVfx = -1;
    // Applied directly because the damage handler acts only on a change. The skin starts as
    // undamaged whatever the vehicle's health is; the next damage event corrects it.
    ApplyState(SkinDamageState::Health_100);
    vehicleEvents->OnVehicleDamaged.Add(this, &VehicleSkinDamage::HandleVehicleDamaged);
    for (SkinDamageVFX& entry : skinDamageVfxes) {
        if (entry.systemWrappers) {
            entry.systemWrappers->Initialize(nullptr);
        }
    }
}

void VehicleSkinDamage::Deinitialize() {
    // The check makes a second call, or one without Initialize, do nothing.
    if (vehicleEvents) {
        vehicleEvents->OnVehicleDamaged.Remove(this, &VehicleSkinDamage::HandleVehicleDamaged);
    }
    vehicleEvents = nullptr;
}

void VehicleSkinDamage::HandleVehicleDamaged() {
    const SkinDamageState state = StateFor(controller->HealthPoints(), controller->MaxHealthPoints());
    // Most of the work is skipped while health stays within one state: going from 90 to 80 percent
    // remains Health_100, and 74 percent switches to Health_75.
    if (state != currentSkinDamageState) {
        currentSkinDamageState = state;
        ApplyState(state);
    }
}

void VehicleSkinDamage::ApplyState(SkinDamageState state) {
    // Every ship's rig tears its sails from half health down; only the garage's have damage overlays.
    if (rig && !TornSkinName().empty() && !WholeSkinName().empty()) {
        // Relies on the enum's values rising with health, so that Health_50 and the states below
        // it count as torn.
        const bool torn = static_cast<int>(state) <= static_cast<int>(SkinDamageState::Health_50);
        const std::string& wanted = torn ? TornSkinName() : WholeSkinName();
        // A skin the rig lacks is ignored, leaving the current one on, and a skin already worn is
        // not set again.
        if (rig->HasSkin(wanted) && rig->Skin() != wanted) {
            rig->SetSkin(wanted);
        }
    }
    // The sprite and the overlays below depend on a tank config, so other vehicles end here with
    // only their rig updated.
    const auto* tankConfig = dynamic_cast<const meta::TankConfig*>(&controller->Data().Config());
    if (!tankConfig) {
        return;
    }
    const services::AssetLink& link = tankConfig->ShipDamageStatesAssetLink();
    // A tank config without this link is treated as a data error and not skipped. The rig's skin
    // has already been changed by then.
    if (!link) {
        throw VehicleException("Damage skins Assets link is null");
    }
    const engine::Asset<TankDamageStatesAssets> assets = link.GetAsset<TankDamageStatesAssets>();
    if (skinSprite) {
        skinSprite->SetSprite(assets->GetSkinIconByType(state));
    }

    // Kept as an index, with -1 for a state that has no overlay; the first matching entry is used.
    int found = -1;
    for (int i = 0; i < static_cast<int>(skinDamageVfxes.size()); ++i) {
        if (skinDamageVfxes[i].damageState == state) {
            found = i;
            break;
        }
    }
    if (found >= 0 && currentDamageVfx >= 0 && skinDamageVfxes[currentDamageVfx].damageState == state) {
        return;
    }
    // The previous overlay is stopped even when the new state has none to replace it.
    if (currentDamageVfx >= 0 && skinDamageVfxes[currentDamageVfx].systemWrappers) {
        skinDamageVfxes[currentDamageVfx].systemWrappers->Stop();
    }
    if (found >= 0) {
        currentDamageVfx = found;
        if (skinDamageVfxes[found].systemWrappers) {
            skinDamageVfxes[found].systemWrappers->Replay();
        }
    }
}

void VehicleSkinBase::Describe(engine::Schema<VehicleSkinBase>& schema) {
    schema.Field("skeletonAnimation", &VehicleSkinBase::skeletonAnimation)
        .Field("engineAnimation", &VehicleSkinBase::engineAnimation)
        .Field("muzzleBone", &VehicleSkinBase::muzzleBone)
        .Field("collisionReporter2D", &VehicleSkinBase::collisionReporter2D)
        .Field("skinCollider", &VehicleSkinBase::skinCollider)
        .Field("shaker", &VehicleSkinBase::shaker)
        .Field("bounceSettings", &VehicleSkinBase::bounceSettings)
        .Field("effectsController", &VehicleSkinBase::effectsController)
        .Field("freezeOverlayController", &VehicleSkinBase::freezeOverlayController)
        .Field("deathConfig", &VehicleSkinBase::deathConfig)
        .Field("deathExplosionAnchor", &VehicleSkinBase::deathExplosionAnchor)
        .Field("weaponSpawnAnchorsContainer", &VehicleSkinBase::weaponSpawnAnchorsContainer)
        .Field("pointerAnchor", &VehicleSkinBase::pointerAnchor)
        .Field("vehicleSkinDamage", &VehicleSkinBase::vehicleSkinDamage)
        .Field("moveAnimationName", &VehicleSkinBase::moveAnimationName)
        .Field("stopAnimationName", &VehicleSkinBase::stopAnimationName)
        .Field("stopBackAnimationName", &VehicleSkinBase::stopBackAnimationName)
        .Field("shootAnimationName", &VehicleSkinBase::shootAnimationName)
        .Field("overridenSoundPlayer", &VehicleSkinBase::overridenSoundPlayer)
        .Action("Bounce", &VehicleSkinBase::Bounce);
}

void TankSkin::Describe(engine::Schema<TankSkin>& schema) {
    schema.Base<VehicleSkinBase>();
}

// The frost controller is optional; a skin without one ignores freezing.
void VehicleSkinBase::SetFrozen(bool value) {
    if (freezeOverlayController) {
        freezeOverlayController->SetFrozen(value);
    }
}

void VehicleSkinBase::SetVehicleDirection(VehicleDirection value) {
    vehicleDirection = value;
    // Facing is a mirroring of the whole object: the x scale becomes exactly 1 or -1, replacing
    // any other width. The y scale is passed through, so a bounce in progress keeps its height.
    Object().SetLocalScale(Vec2(value == VehicleDirection::Right ? 1.f : -1.f, Object().LocalScale().y));
}

void VehicleSkinBase::SpawnEffects(std::string_view effectId) {
    effectsController->SpawnEffects(effectId);
}

void VehicleSkinBase::StopEffects(std::string_view effectId) {
    effectsController->StopEffects(effectId);
}

void VehicleSkinBase::KillEffects(std::string_view effectId) {
    effectsController->KillEffects(effectId);
}

// When there is no skeleton or it lacks the clip, nothing plays and onComplete is dropped without
// being called. Callers must not make anything essential wait for it.
void VehicleSkinBase::PlayAnimation(const std::string& name, bool isLoop, engine::Action<> onComplete) {
    if (skeletonAnimation && skeletonAnimation->HasClip(name)) {
        skeletonAnimation->Play(name, isLoop, std::move(onComplete));
    }
}

// Does nothing in the base and does not call the callback either.
void VehicleSkinBase::Idle(bool, engine::Action<>) {}

void VehicleSkinBase::Move(bool isLoop, engine::Action<> onComplete) {
    PlayAnimation(moveAnimationName, isLoop, std::move(onComplete));
}

const std::string& VehicleSkinBase::GetStopAnimationName(terrain::MovementDirection direction) const {
    // Forward means moving the way the skin faces. Right with Right and left with Left both
    // compare equal, while moving right and facing left does not and picks the backward stop.
    const bool forward =
        (direction == terrain::MovementDirection::Right) == (vehicleDirection == VehicleDirection::Right);
    return forward ? stopAnimationName : stopBackAnimationName;
}

void VehicleSkinBase::Stop(terrain::MovementDirection movementDirection, bool isLoop,
                           engine::Action<> onComplete) {
    PlayAnimation(GetStopAnimationName(movementDirection), isLoop, std::move(onComplete));
}

void VehicleSkinBase::Shoot(bool isLoop, engine::Action<> onComplete) {
    PlayAnimation(shootAnimationName, isLoop, std::move(onComplete));
    // The engine's animator is separate from the skeleton, so it gets its trigger even when the
    // shooting clip is missing.
    if (engineAnimation) {
        engineAnimation->SetTrigger("Shot");
    }
}

void VehicleSkinBase::Bounce() {
    // Finishes a running bounce before the rest height is read. Otherwise a second bounce that
    // begins while the skin is squashed from 1 to 0.9 would take 0.9 as its rest, and the skin
    // would stay flattened.
    engine::CompleteTweens(this);
    const float rest = Object().LocalScale().y;
    engine::Sequence sequence(this);
    // Each entry takes twice its duration, once to the target and once back: 0.8 with 0.1 seconds
    // squashes for 0.1 and recovers for 0.1. Every entry returns to the same rest height, so
    // errors do not add up.
    for (const BounceSettings::Bounces& bounce : bounceSettings.settings) {
        sequence.Append(GetBounceTween(bounce.targetScaleY, bounce.duration));
        sequence.Append(engine::TweenScaleY(this, Object(), rest, bounce.duration));
    }
    // The id is what lets CompleteTweens and KillTweens find this sequence later.
    sequence.SetId(this);
}

engine::Tween VehicleSkinBase::GetBounceTween(float targetScaleY, float duration) {
    return engine::TweenScaleY(this, Object(), targetScaleY, duration);
}

void VehicleSkinBase::SetActive(bool active) {
    Object().SetActive(active);
}

// The explosion anchor, effects controller, damage part and collider are used unchecked, so every
// skin must have them. The frost controller, sound player, skeleton and collision reporter may be
// absent.
void VehicleSkinBase::Initialize(engine::Layer layer, const arena::ColorScheme* colorScheme,
                                 VehicleController& vehicleController, VehicleEvents& vehicleEvents) {
    deathConfig.Initialize(*deathExplosionAnchor);
    effectsController->Initialize(colorScheme, nullptr);
    if (freezeOverlayController) {
        freezeOverlayController->Initialize();
    }
    vehicleSkinDamage->Initialize(vehicleController, vehicleEvents);
    if (overridenSoundPlayer) {
        overridenSoundPlayer->Initialize();
    }
    // The hull's rocking carries the gun and its muzzle, where shells start, so its phase is part of the
    // battle: taken from the ship's place, not from the cosmetic stream that interface sounds and effects
    // draw from. Steps of the golden ratio keep neighbours out of step.
    if (skeletonAnimation) {
        constexpr float Step = 0.618034f;
        // Only the fraction is kept, which puts the phase between 0 and 1. In team 0 the first
        // ship gets 0.618 and the second 1.236, cut to 0.236; the first ship of team 1 gets 1.118,
        // cut to 0.118, half a cycle from its counterpart.
        const float place = Step * static_cast<float>(vehicleController.OrderInTeam() + 1) +
                            0.5f * static_cast<float>(vehicleController.TeamId());
        skeletonAnimation->SetAmbientPhase(place - std::floor(place));
    }
    skinCollider->Object().SetLayer(layer);
    if (collisionReporter2D) {
        collisionReporter2D->SetTarget(&vehicleController.Object());
    }
    // Comes after the frost controller's Initialize, because before that there is no overlay to
    // hide. It gives the skin an unfrozen start.
    SetFrozen(false);
}

void VehicleSkinBase::Deinitialize() {
    vehicleSkinDamage->Deinitialize();
    if (freezeOverlayController) {
        freezeOverlayController->Deinitialize();
    }
    // The shaker tags its tweens with itself, so the KillTweens call below, which covers the
    // skin's bounces, would not reach them.
    shaker->Deinitialize();
    engine::KillTweens(this);
}

void VehicleSkinBase::TryShake(float maxHealth, float currentHealth) {
    shaker->TryShaking(maxHealth, currentHealth);
}

void VehicleSkinBase::ResetShake() {
    shaker->ResetShaking();
}

void VehicleSkinBase::SetMuzzleAngle(Vec2 aimVector) {
    // A zero vector has no direction, so the gun keeps the angle it had.
    if (!muzzleBone || engine::SqrLength(aimVector) <= 0) {
        return;
    }
    // The driver object turns the gun bone by its local rotation: the aim seen from the gun's parent,
    // which also takes the mirroring of a skin that faces left into account.
    engine::SceneObject* parent = muzzleBone->Parent();
    Vec2 local = engine::Normalized(aimVector);
    // Two points are converted and subtracted, which cancels the parent's position and leaves only
    // the direction. Under an unrotated parent mirrored to x scale -1, an aim of (-1, 0) becomes
    // (1, 0), so the gun's local angle is that of straight ahead. Any change in length does not
    // matter to the angle.
    if (parent) {
        const Vec2 origin = parent->InverseTransformPoint(muzzleBone->Position2());
        local =
            parent->InverseTransformPoint(muzzleBone->Position2() + engine::Normalized(aimVector)) - origin;
    }
    muzzleBone->SetLocalRotation(engine::AngleOf(local));
}

engine::SceneObject& VehicleSkinBase::GetWeaponSpawnPosition(weapons::WeaponSpawnPointType type) const {
    return weaponSpawnAnchorsContainer->GetAnchor(type);
}

}  // namespace game::vehicles
