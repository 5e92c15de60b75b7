/*
 * Runs the affects of a battle from events. A spawn request adds an affect and trims overlapping
 * zones; an action request lets all affects act, removes the expired ones and then applies the
 * rest to each registered object. An object that reports a changed state goes through that last
 * step alone, between the passes. Both requests end by rebuilding the zone ranges and the visuals
 * from the list of active affects, so these follow the list and are not edited on their own.
 */
#include "game/battle/level/affect_manager.h"

#include <algorithm>

#include "engine/core/ordered_map.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/level/team/vehicle_entity.h"
#include "game/battle/terrain/motion/motion_interpreter.h"
#include "game/battle/terrain/terrain_events.h"
#include "game/battle/vehicles/vehicle_controller.h"
#include "game/battle/weapons/affects/affect_controller.h"
#include "game/battle/weapons/affects/affect_events.h"
#include "game/battle/weapons/affects/affects_visuals.h"

namespace game::level {

// Only these two links come from the schema, and either may be empty; the hubs and the interpreter
// arrive through Initialize.
void AffectManager::Describe(engine::Schema<AffectManager>& schema) {
    schema.Field("visualizer", &AffectManager::visualizer).Field("soundPlayer", &AffectManager::soundPlayer);
}

void AffectManager::Initialize(weapons::AffectEvents& affectEvents, terrain::MotionInterpreter& interpreter,
                               terrain::TerrainEvents& terrainEvents, arena::LevelFlowEvents& flowEvents) {
    // The references are stored before the subscriptions are made, because a spawn request
    // dereferences the interpreter without a check.
    events = affectEvents;
    motionInterpreter = interpreter;
    levelFlowEvents = flowEvents;
    if (visualizer) {
        visualizer->Initialize(terrainEvents, interpreter);
    }
    if (soundPlayer) {
        soundPlayer->Initialize();
    }
    affectEvents.OnSpawnRequested.Add(this, &AffectManager::OnSpawnRequested);
    affectEvents.OnAffectActionRequested.Add(this, &AffectManager::OnAffectActionRequested);
    affectEvents.OnAffectableAdded.Add(this, &AffectManager::OnAffectableAdded);
    affectEvents.OnAffectableRemoved.Add(this, &AffectManager::OnAffectableRemoved);
    flowEvents.OnVehiclesSpawned.Add(this, &AffectManager::OnVehiclesSpawned);
}

void AffectManager::Deinitialize() {
    // A hub may have gone before this component, so each is looked up again before the handlers
    // are taken off.
    if (weapons::AffectEvents* hub = events.Get()) {
        hub->OnSpawnRequested.RemoveAll(this);
        hub->OnAffectActionRequested.RemoveAll(this);
        hub->OnAffectableAdded.RemoveAll(this);
        hub->OnAffectableRemoved.RemoveAll(this);
    }
    if (arena::LevelFlowEvents* flow = levelFlowEvents.Get()) {
        flow->OnVehiclesSpawned.RemoveAll(this);
    }
    if (visualizer) {
        visualizer->Deinitialize();
    }
    if (soundPlayer) {
        soundPlayer->Deinitialize();
    }
    activeAffects.clear();
    activeAffectsRanges.clear();
    // Objects can outlive the battle's affects, so their subscriptions are dropped while the list
    // still says who they are.
    for (const auto& affectable : affectables) {
        if (affectable) {
            affectable->OnAffectStateChanged.RemoveAll(this);
        }
    }
    affectables.clear();
}

// Only marks the affects; the list keeps its length here, so the loop may run over it directly.
void AffectManager::ExpireAffects(AffectType type) {
    for (const auto& affect : activeAffects) {
        if (affect->GetAffectType() == type) {
            affect->ExpireForced();
        }
    }
}

void AffectManager::ExpireAllAffects() {
    for (const auto& affect : activeAffects) {
        affect->ExpireForced();
    }
}

void AffectManager::PlayAffectSound(const weapons::IAffect& affect) {
    if (soundPlayer) {
        soundPlayer->PlaySoundForAffect(affect);
    }
}

void AffectManager::OnVehiclesSpawned(const std::vector<VehicleEntity*>& vehicles) {
    for (const VehicleEntity* vehicle : vehicles) {
        OnAffectableAdded(vehicle->Controller().AffectableComponent());
    }
}

// The new affect is compared with the active list before it joins it, so it never meets itself.
// Objects are not processed here: they feel it at the next action request or when their own state
// changes.
void AffectManager::OnSpawnRequested(weapons::IAffectSpawner& spawner) {
    std::shared_ptr<weapons::IAffect> affect = spawner.Spawn(*motionInterpreter);
    // Both sides of an overlap lose the shared part. An affect that is not a zone has no ranges to
    // cut, and the cast skips it.
    for (const weapons::IntersectionData& intersection :
         affect->GetAllDestroyingIntersections(activeAffects)) {
        if (auto* older = dynamic_cast<weapons::IAffectZone*>(intersection.intersectableAffect.get())) {
            older->SubtractRanges(intersection.intersection);
        }
        if (auto* newer = dynamic_cast<weapons::IAffectZone*>(intersection.intersectorAffect.get())) {
            newer->SubtractRanges(intersection.intersection);
        }
    }
    activeAffects.push_back(affect);
    PlayAffectSound(*affect);
    RefreshZones();
    RefreshVisuals();
}

// The order matters: affects act, expired ones take leave of the objects and are erased, the
// survivors finish acting, and only then are the objects processed against what is left.
void AffectManager::OnAffectActionRequested() {
    for (const auto& affect : activeAffects) {
        affect->ProcessActing();
    }
    // Collects the objects that still exist. One that is registered twice appears twice.
    std::vector<weapons::IAffectable*> live;
    for (const auto& affectable : affectables) {
        if (weapons::IAffectable* object = affectable.Get()) {
            live.push_back(object);
        }
    }
    // Iterating over a copy keeps the loop valid if a termination changes the active list, and
    // keeps the erased affects alive until the end of this pass.
    const weapons::AffectList acting = activeAffects;
    for (const auto& affect : acting) {
        if (affect->IsExpired()) {
            affect->Terminate(live);
        }
    }
    std::erase_if(activeAffects, [](const auto& affect) { return affect->IsExpired(); });
    for (const auto& affect : activeAffects) {
        affect->PostProcessActing();
    }
    // All memories are reset before the first object is processed, not one by one in the loop
    // below.
    for (weapons::IAffectable* affectable : live) {
        affectable->ResetAffectMemory();
    }
    // The object registered last is processed first.
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        ProcessAffectable(**it);
    }
    RefreshZones();
    RefreshVisuals();
}

void AffectManager::OnAffectableAdded(weapons::IAffectable& affectable) {
    affectables.emplace_back(&affectable);
    // From now on the object can ask to be processed again, outside the action pass.
    affectable.OnAffectStateChanged.Add(this, &AffectManager::ProcessAffectable);
}

void AffectManager::OnAffectableRemoved(weapons::IAffectable& affectable) {
    affectable.OnAffectStateChanged.Remove(this, &AffectManager::ProcessAffectable);
    // Erases the first matching entry only, so an object registered twice needs two removals to
    // leave the list.
    const auto found =
        std::ranges::find_if(affectables, [&](const auto& entry) { return entry.Get() == &affectable; });
    if (found != affectables.end()) {
        affectables.erase(found);
    }
}

// Every active affect gets to preprocess the object, even one that does not contain it; only
// afterwards are the containing ones narrowed down and applied.
void AffectManager::ProcessAffectable(weapons::IAffectable& affectable) {
    // The copy guards the loops against changes to the active list made while affects work on the
    // object.
    const weapons::AffectList affects = activeAffects;
    for (const auto& affect : affects) {
        affect->PreprocessAffecting(affectable);
    }
    // One affect of each type, the highest level; of equal levels the later.
    engine::OrderedMap<AffectType, std::shared_ptr<weapons::IAffect>> chosen;
    for (const auto& affect : affects) {
        if (!affect->Contains(affectable)) {
            continue;
        }
        // The lookup creates an empty entry for a type seen first. Levels 1, 3 and 3 of one type,
        // in spawn order, leave the third affect chosen.
        std::shared_ptr<weapons::IAffect>& entry = chosen[affect->GetAffectType()];
        if (!entry || affect->Level() >= entry->Level()) {
            entry = affect;
        }
    }
    successfullyProcessedAffects.clear();
    for (const auto& [type, affect] : chosen) {
        if (affect->ProcessAffecting(affectable)) {
            successfullyProcessedAffects.push_back(affect);
        }
    }
    // Reported even when nothing took effect, so that listeners also learn of an empty result.
    if (weapons::AffectEvents* hub = events.Get()) {
        hub->AffectableProcessed(affectable, successfullyProcessedAffects);
    }
}

// Joins the ranges of all zones in spawn order, without merging any that touch.
void AffectManager::RefreshZones() {
    activeAffectsRanges.clear();
    for (const auto& affect : activeAffects) {
        if (const auto* zone = dynamic_cast<const weapons::IAffectZone*>(affect.get())) {
            activeAffectsRanges.insert(activeAffectsRanges.end(), zone->Ranges().begin(),
                                       zone->Ranges().end());
        }
    }
}

void AffectManager::RefreshVisuals() {
    if (visualizer) {
        visualizer->Refresh(activeAffects);
    }
}

}  // namespace game::level
