/*
 * Runs a weapon object through its use: the weapon keeps the state and data of that use, and
 * passes each stage to the holder beside it, which loops over the matching components. The holder
 * sorts the tree on first need and keeps the lists, so all later stages share them. Initialize has
 * to come before Launch, since it clears the flags of the previous use and hands out the data, and
 * Deinitialize ends the use. Going the other way, components end the weapon's part in a shot
 * through its actions, which reach the manager by way of the weapon events.
 */
#include "game/battle/weapons/weapon.h"

#include <algorithm>

#include "engine/scene/schema.h"
#include "game/battle/weapons/activators/flight_activators.h"
#include "game/battle/weapons/auxiliary/weapon_visuals.h"
#include "game/battle/weapons/damage/weapon_damage_dealer.h"
#include "game/battle/weapons/shot_data.h"
#include "game/battle/weapons/weapon_events.h"
#include "game/content/configs/artifacts.h"
#include "game/services/updater_service.h"

namespace game::weapons {

namespace {

// Those of the components that implement Interface, in their order.
template <class Interface>
std::vector<Interface*> Collect(const std::vector<engine::Component*>& components) {
    std::vector<Interface*> list;
    for (engine::Component* component : components) {
        // Casts across to interfaces that are not derived from Component. One object may pass for
        // several interfaces, and then stands in several lists.
        if (auto* typed = dynamic_cast<Interface*>(component)) {
            list.push_back(typed);
        }
    }
    return list;
}

}  // namespace

std::vector<engine::Component*> GetFilteredComponents(const std::vector<engine::Component*>& components) {
    std::vector<engine::Component*> kept;
    for (engine::Component* component : components) {
        if (!dynamic_cast<const Weapon*>(component) &&
            !dynamic_cast<const WeaponComponentsHolder*>(component)) {
            kept.push_back(component);
        }
    }
    return kept;
}

std::vector<engine::Component*> GetFilteredComponents(
    const std::vector<engine::Component*>& components,
    const std::vector<engine::Component*>& excludeForcedList) {
    std::vector<engine::Component*> kept;
    for (engine::Component* component : GetFilteredComponents(components)) {
        // Compares by address: A, B, A, C with C excluded gives A, B. Both searches are linear,
        // which suits the short lists of one template.
        if (std::ranges::find(excludeForcedList, component) == excludeForcedList.end() &&
            std::ranges::find(kept, component) == kept.end()) {
            kept.push_back(component);
        }
    }
    return kept;
}

const WeaponComponentsHolder::Lists& WeaponComponentsHolder::Sorted() const {
    // Sorted once for the life of the holder: a component added to the tree afterwards is in no
    // list and misses every stage.
    if (!lists) {
        // Depth first from the root, each object's components in their authored order.
        const auto components = GetFilteredComponents(
            Object().GetComponentsInChildren<engine::Component>(engine::Inactive::Include));
        lists = Lists{
            .externalSettingsReceivers = Collect<IExternalSettingsReceiver>(components),
            .colorSchemeReceivers = Collect<WeaponColorSchemeSwitcher>(components),
            .initables = Collect<IInitializable>(components),
            .artifactsAppliers = Collect<content::IArtifactsApplier>(components),
            .motions = Collect<AbstractMotion>(components),
            .fixedUpdatables = Collect<services::IFixedUpdatable>(components),
            .deinitializables = Collect<WeaponComponent>(components),
            .poolBlockers = Collect<IPoolBlockerComponent>(components),
            .damageDealers = Collect<WeaponDamageDealer>(components),
            .autoActivates = Collect<ScreenTouchActivator>(components),
        };
    }
    return *lists;
}

void WeaponComponentsHolder::Prepare() {
    // No part of a weapon has anything to ready before a use; the tree is sorted now, while it is as
    // authored.
    Sorted();
}

void WeaponComponentsHolder::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    for (IExternalSettingsReceiver* receiver : Sorted().externalSettingsReceivers) {
        receiver->SetExternalSettings(settings);
    }
}

void WeaponComponentsHolder::ApplyColorScheme(const arena::ColorScheme& scheme) {
    for (WeaponColorSchemeSwitcher* receiver : Sorted().colorSchemeReceivers) {
        receiver->ApplyColorScheme(scheme);
    }
}

// Hands every component the same reference. A WeaponComponent keeps its address, so the caller
// must not pass a temporary.
void WeaponComponentsHolder::Initialize(const WeaponComponentData& data) {
    for (IInitializable* initable : Sorted().initables) {
        initable->Initialize(data);
    }
}

void WeaponComponentsHolder::ApplyArtifacts(const std::vector<content::ArtifactData>& artifacts) {
    for (content::IArtifactsApplier* applier : Sorted().artifactsAppliers) {
        applier->ApplyArtifacts(artifacts);
    }
}

// An offset of 0 gives a multiplier of 1, and an offset of 50 gives (50 * 0.02 + 10) * 0.1 = 1.1.
// All motions of the weapon share the multiplier and the aim of the current iteration.
void WeaponComponentsHolder::Launch(const ShotData& shot) {
    // 1 + 0.002 per unit of offset: the ships of a column land their shells apart.
    const float speedMultiplier = (shot.DeltaDistanceFromCenter() * WeaponSpreadMultiplier + 10) * 0.1f;
    const engine::Vec2 aim = shot.CurrentIteration().aimVector;
    for (AbstractMotion* motion : Sorted().motions) {
        // Set first, so that it is in place when the motion launches.
        motion->SetSpeedMultiplier(speedMultiplier);
        motion->Launch(aim);
    }
}

void WeaponComponentsHolder::CustomFixedUpdate(float fixedDeltaTime) {
    const Lists& sorted = Sorted();
    // All velocities are brought up to date before the first component steps, so no component sees
    // a mix of old and new ones. A motion that is also an IFixedUpdatable gets both calls.
    for (AbstractMotion* motion : sorted.motions) {
        motion->UpdateVelocity(fixedDeltaTime);
    }
    for (services::IFixedUpdatable* updatable : sorted.fixedUpdatables) {
        updatable->CustomFixedUpdate(fixedDeltaTime);
    }
}

void WeaponComponentsHolder::CustomLateUpdate(float deltaTime) {
    // Each motion finishes its translation, position and rotation, in that order, before the next
    // motion starts.
    for (AbstractMotion* motion : Sorted().motions) {
        motion->UpdateTranslation(deltaTime);
        motion->UpdatePosition(deltaTime);
        motion->UpdateRotation(deltaTime);
    }
}

// Reaches only WeaponComponents. A component that implements IInitializable alone hears of the
// start of a use but not of its end.
void WeaponComponentsHolder::Deinitialize() {
    for (WeaponComponent* deinitializable : Sorted().deinitializables) {
        deinitializable->Deinitialize();
    }
}

// True when there are no blockers; otherwise a single refusal is enough to hold the object back.
bool WeaponComponentsHolder::CanReturnToPool() const {
    return std::ranges::all_of(Sorted().poolBlockers, [](const IPoolBlockerComponent* blocker) {
        return blocker->CanReturnToPool();
    });
}

// Besides the authored fields, this exposes three actions by name, through which a template's
// events can end or freeze the weapon without code.
void Weapon::Describe(engine::Schema<Weapon>& schema) {
    schema.Field("useDevExternalSettings", &Weapon::useDevExternalSettings)
        .Field("externalSettingsId", &Weapon::externalSettingsId)
        .Field("anchorType", &Weapon::anchorType)
        .Field("spawnPointType", &Weapon::spawnPointType)
        .Field("isCanHarmAnimals", &Weapon::isCanHarmAnimals)
        .Field("isDelayedActionWeapon", &Weapon::isDelayedActionWeapon)
        .Field("overrideAiConfig", &Weapon::overrideAiConfig)
        .Action("ExcludeFromShot", &Weapon::ExcludeFromShot)
        .Action("PrepareToDestroy", &Weapon::PrepareToDestroy)
        .Action("SetFixedUpdateDisabled", &Weapon::SetFixedUpdateDisabled);
}

// Looked up on first use and then remembered. A failed lookup is not remembered, so each further
// call tries again and throws again.
WeaponComponentsHolder& Weapon::ComponentsHolder() const {
    if (!componentsHolder) {
        componentsHolder = GetComponent<WeaponComponentsHolder>();
        if (!componentsHolder) {
            throw WeaponException("Weapon " + Object().Name() + " has no WeaponComponentsHolder beside it");
        }
    }
    return *componentsHolder;
}

// With several motions the order of the tree decides, so reordering them in a template changes the
// predicted path and the aim limits.
AbstractMotion& Weapon::MainMotion() const {
    const auto& motions = MotionComponents();
    if (motions.empty()) {
        throw WeaponException("Weapon " + Object().Name() + " has no motion");
    }
    return *motions.front();
}

engine::Vec2 Weapon::PredictTrajectoryAtTime(float time, engine::Vec2 aimVector) const {
    return MainMotion().PredictTrajectoryAtTime(time, aimVector);
}

void Weapon::ValidateExternalSettingsInfo() const {
    if (IsExternalSettingsIdNullOrEmpty()) {
        throw WeaponException("External settings weapon ID not set (object name: " + Object().Name() + ").");
    }
    if (useDevExternalSettings) {
        throw WeaponException(
            "Dev external settings is not available for release build (ENGINE_EDITOR || DEVELOPMENT_BUILD || "
            "UA_BUILD only) (object name: " +
            Object().Name() + ").");
    }
}

void Weapon::SetExternalSettings(const content::ExternalWeaponSettings& settings) {
    ComponentsHolder().SetExternalSettings(settings);
}

// Objects are reused, so the flags must be cleared here: a leftover isReadyToDestroy would make
// the next Launch throw, and a leftover exclusion flag would swallow the next request.
void Weapon::Initialize(WeaponComponentData data) {
    isFixedUpdateDisabled = false;
    isAlreadyExcludedFromShot = false;
    isReadyToDestroy = false;
    // Stored in the member before the components see it, because they point to this copy and not
    // to the argument.
    weaponData = std::move(data);
    ComponentsHolder().Initialize(weaponData);
}

void Weapon::Launch(const ShotData& shot) {
    if (isReadyToDestroy) {
        throw WeaponException("Can't launch after IsReadyToDestroy has already been set to true");
    }
    ComponentsHolder().Launch(shot);
}

void Weapon::Deinitialize() {
    // The components still read the data while they end; it is dropped after them.
    ComponentsHolder().Deinitialize();
    // Also lets go of this object's share of the shot and upgrade data, which would otherwise be
    // held while it waits in the pool.
    weaponData = {};
}

void Weapon::ExcludeFromShot() {
    if (isAlreadyExcludedFromShot) {
        return;
    }
    // Set before the event is raised, so a handler that calls back into this method returns at
    // once instead of raising it again.
    isAlreadyExcludedFromShot = true;
    if (WeaponEvents* events = weaponData.weaponEvents.Get()) {
        events->RequestWeaponExclusionFromShot(*this);
    }
}

// Works whether or not the weapon has already left the shot. Handlers of the exclusion still see
// IsReadyToDestroy as false, since the flag is set after them.
void Weapon::PrepareToDestroy() {
    ExcludeFromShot();
    isReadyToDestroy = true;
}

}  // namespace game::weapons
