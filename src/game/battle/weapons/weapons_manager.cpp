/*
 * Carries each shot iteration from event to flying object and back to the pool. Shot and creation
 * events end in InstantiateWeapon, which fetches an object, equips it and launches it; the two
 * update callbacks then walk the list, stepping weapons or destroying those that are ready. The
 * list and the count of awaited weapons are shared by all these paths, and the count alone decides
 * when a shot is complete. A spent weapon whose components cannot go back yet is parked and tried
 * again when a later shot starts. Initialize must run first, because the handlers use the context
 * and services that it stores.
 */
#include "game/battle/weapons/weapons_manager.h"

#include "engine/animation/tween.h"
#include "engine/physics/physics.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/weapons/combatants.h"
#include "game/battle/weapons/shot_data.h"
#include "game/battle/weapons/upgrade_data.h"
#include "game/battle/weapons/weapon.h"
#include "game/battle/weapons/weapon_events.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/weapon_settings.h"
#include "game/services/object_creator.h"

namespace game::weapons {

void WeaponsManager::Describe(engine::Schema<WeaponsManager>& schema) {
    schema.Field("poolBlockersContainer", &WeaponsManager::poolBlockersContainer);
}

WeaponsManager::WeaponsManager() = default;
WeaponsManager::~WeaponsManager() = default;

void WeaponsManager::Initialize(BattleContext battleContext,
                                content::IExternalGameSettingsService& settingsService,
                                const arena::ColorScheme* scheme, IShotTeams* teams) {
    context = std::move(battleContext);
    externalGameSettingsService = settingsService;
    // The copy lets the caller's scheme go away after this call. With null the pointer stays empty
    // and InstantiateWeapon skips the colouring.
    colorScheme = scheme ? std::make_unique<const arena::ColorScheme>(*scheme) : nullptr;
    teamManager = teams;
    poolBlockers.clear();
    if (poolBlockersContainer) {
        poolBlockersContainer->SetActive(false);
    }
    registration.Register(*this);
    // Subscribed only after the fields above are set, since a handler uses them as soon as an
    // event arrives.
    context.levelFlowEvents->OnShotStarted.Add(this, &WeaponsManager::OnShotStarted);
    context.weaponEvents->OnCreateWeaponRequested.Add(this, &WeaponsManager::CreateWeapon);
    context.weaponEvents->OnExcludeFromShotRequested.Add(this, &WeaponsManager::OnExcludeFromShotRequested);
    isInitialized = true;
}

void WeaponsManager::Deinitialize() {
    // A repeated call, or one without Initialize before it, stops here.
    if (!isInitialized) {
        return;
    }
    isInitialized = false;
    engine::KillTweens(this);
    // DestroyWeapon takes the weapon off the list, so front() is another one on each pass. An
    // entry whose object is already gone has to be erased here, or the loop would not end.
    while (!weapons.empty()) {
        if (Weapon* weapon = weapons.front().Get()) {
            DestroyWeapon(*weapon);
        } else {
            weapons.erase(weapons.begin());
        }
    }
    // Follows the loop because DestroyWeapon may have parked more weapons. Forced, it sends them
    // back without asking their components.
    TryDestroyPoolBlockers(true);
    registration.Unregister(*this);
    if (context.levelFlowEvents) {
        context.levelFlowEvents->OnShotStarted.Remove(this, &WeaponsManager::OnShotStarted);
    }
    if (context.weaponEvents) {
        context.weaponEvents->OnCreateWeaponRequested.Remove(this, &WeaponsManager::CreateWeapon);
        context.weaponEvents->OnExcludeFromShotRequested.Remove(this,
                                                                &WeaponsManager::OnExcludeFromShotRequested);
    }
}

void WeaponsManager::OnShotStarted(const std::shared_ptr<ShotData>& shot) {
    CreateWeapon(shot);
    // Swept once per started shot; weapons that are requested later through CreateWeapon do not
    // trigger it.
    TryDestroyPoolBlockers(false);
}

WeaponComponentData WeaponsManager::MakeComponentData(const std::shared_ptr<ShotData>& shot) const {
    WeaponComponentData data;
    // Fills the base part in one assignment. It stands first so that it cannot overwrite what is
    // set below.
    static_cast<BattleContext&>(data) = context;
    data.weaponParent = Object();
    data.shotData = shot;
    data.upgradeData = std::make_shared<const UpgradeData>(UpgradeData::GetWeaponUpgradeData(*shot));
    if (IShotTeams* teams = teamManager.Get()) {
        for (IShooter* shooter : teams->ActingTeamShooters()) {
            data.teamShooters.emplace_back(shooter);
        }
        for (IShooter* opponent : teams->OpponentTeamShooters()) {
            data.opponentsShooters.emplace_back(opponent);
        }
    }
    return data;
}

void WeaponsManager::CreateWeapon(const std::shared_ptr<ShotData>& shot) {
    // Queries find a moved collider at its new place at once, so the physics needs no sync after it.
    InstantiateWeapon(shot);
}

// Fetches first and commits later: until the settings and component data are ready, a failure
// leaves the list and the count as they were.
void WeaponsManager::InstantiateWeapon(const std::shared_ptr<ShotData>& shot) {
    const ShotIterationData& iteration = shot->CurrentIteration();
    engine::Ref<Weapon> created = services::ObjectCreator::CreateObject<Weapon>(
        iteration.weaponTemplate, &Object(), services::PoolHolder::GameplayPool(), true);
    if (!created) {
        throw WeaponException("Template " + iteration.weaponTemplate.Id() + " carries no Weapon");
    }
    Weapon& weapon = *created;
    // The depth of 0 is provisional: the next call sets z by the weapon's anchor type, so it has
    // to come second.
    weapon.Object().SetPosition(engine::Vec3(iteration.spawnPosition, 0));
    arena::AnchorsContainer::SetGlobalPositionZ(weapon.Object(), weapon.GetAnchorType());
    // Declared outside the try because both are used after it. Past the block settings is set,
    // since the catch rethrows.
    const content::ExternalWeaponSettings* settings = nullptr;
    WeaponComponentData data;
    try {
        weapon.ValidateExternalSettingsInfo();
        settings = &externalGameSettingsService->GetWeaponSettings(weapon.ExternalSettingsId(),
                                                                   weapon.UseDevExternalSettings());
        data = MakeComponentData(shot);
    } catch (...) {
        // Nothing of it has started: it goes back unused.
        services::ObjectCreator::DestroyObject(weapon.Object(), services::PoolHolder::GameplayPool());
        throw;
    }

    // Counted before it starts, so that an object that ends itself while starting cannot end the shot early.
    const bool awaited = !weapon.IsDelayedActionWeapon();
    if (awaited) {
        ++weaponsToAwait;
    }
    // Listed before it launches, so that children it requests while starting come after it and the
    // list stays oldest first.
    weapons.push_back(created);
    WeaponComponentsHolder& holder = weapon.ComponentsHolder();
    holder.Prepare();
    holder.SetExternalSettings(*settings);
    if (colorScheme) {
        holder.ApplyColorScheme(*colorScheme);
    }
    // The data is moved away here, so nothing below may read it; the artifacts and the launch take
    // what they need from the shot.
    weapon.Initialize(std::move(data));
    holder.ApplyArtifacts(shot->Artifacts());
    weapon.Launch(*shot);
}

void WeaponsManager::OnExcludeFromShotRequested(Weapon& weapon) {
    // A delayed weapon was not counted when it was made, so subtracting it would end the shot too
    // early.
    if (weapon.IsDelayedActionWeapon()) {
        return;
    }
    // With two awaited weapons the first request brings the count from 2 to 1 and nothing follows;
    // the second brings it to 0 and completes the shot. The decrement stands left of the test for
    // teams, so the count also falls without them.
    if (--weaponsToAwait < 1 && teamManager) {
        context.levelFlowEvents->CompleteShot(teamManager->ActingTeam());
    }
}

template <class Step>
void WeaponsManager::StepWeapons(const Step& step) {
    // Backwards, so that objects can leave the list; children made during the walk are first stepped next
    // time.
    for (auto index = static_cast<std::ptrdiff_t>(weapons.size()) - 1; index >= 0; --index) {
        // One step can remove several weapons. If three of five go while index 4 is handled, two
        // are left, so indices 3 and 2 are skipped and the walk resumes at 1.
        if (static_cast<std::size_t>(index) >= weapons.size()) {
            continue;
        }
        Weapon* weapon = weapons[static_cast<std::size_t>(index)].Get();
        if (!weapon) {
            weapons.erase(weapons.begin() + index);
            continue;
        }
        // Tested before the disabled flag, so that a weapon with its updates switched off is still
        // destroyed. The flag holds back late updates too, as both kinds pass through here.
        if (weapon->IsReadyToDestroy()) {
            DestroyWeapon(*weapon);
        } else if (!weapon->IsFixedUpdateDisabled()) {
            step(weapon->ComponentsHolder());
        }
    }
}

void WeaponsManager::CustomFixedUpdate(float fixedDeltaTime) {
    StepWeapons(
        [fixedDeltaTime](WeaponComponentsHolder& holder) { holder.CustomFixedUpdate(fixedDeltaTime); });
}

void WeaponsManager::CustomLateUpdate(float deltaTime) {
    StepWeapons([deltaTime](WeaponComponentsHolder& holder) { holder.CustomLateUpdate(deltaTime); });
}

void WeaponsManager::DestroyWeapon(Weapon& weapon) {
    // Taken off the list before its teardown, so that code run by Deinitialize no longer finds it
    // among the active weapons.
    std::erase(weapons, engine::Ref<Weapon>(weapon));
    weapon.Deinitialize();
    if (weapon.ComponentsHolder().CanReturnToPool()) {
        services::ObjectCreator::DestroyObject(weapon.Object(), services::PoolHolder::GameplayPool());
    } else {
        // Stays parked until TryDestroyPoolBlockers gets leave from its components or is forced.
        // The change of parent keeps its place in the world.
        poolBlockers.emplace_back(weapon);
        weapon.Object().SetParent(poolBlockersContainer.Get(), engine::Keep::World);
    }
}

void WeaponsManager::TryDestroyPoolBlockers(bool forced) {
    // Backwards, so that an erase shifts only entries that were already visited.
    for (auto index = static_cast<std::ptrdiff_t>(poolBlockers.size()) - 1; index >= 0; --index) {
        Weapon* parked = poolBlockers[static_cast<std::size_t>(index)].Get();
        // An entry whose object is gone is tested first and merely dropped; there is nothing left
        // to pool.
        if (!parked || forced || parked->ComponentsHolder().CanReturnToPool()) {
            poolBlockers.erase(poolBlockers.begin() + index);
            if (parked) {
                services::ObjectCreator::DestroyObject(parked->Object(),
                                                       services::PoolHolder::GameplayPool());
            }
        }
    }
}

}  // namespace game::weapons
