/*
 * Spawns terrain objects, keeps the list of those alive and destroys them, while a module for each
 * kind decides when to place them and how to initialise them. Placing scans a grid for spots on
 * the ground, draws among them by weight and thins out the surroundings of each spot used. Objects
 * leave by announcing that they are ready to be destroyed, or together when the manager is
 * deinitialised. The modules work through the manager and its interpreter, so these must be ready
 * before a module is built.
 */
#include "game/battle/objects/terrain_objects_manager.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/scene/schema.h"
#include "framework/custom_debug.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/arena/level_flow_events.h"
#include "game/battle/arena/terrain_object_spawn_config.h"
#include "game/battle/arena/terrain_objects_events.h"
#include "game/battle/objects/animal.h"
#include "game/battle/objects/bonus_box/bonus_box.h"
#include "game/battle/objects/explosive_barrel.h"
#include "game/battle/objects/props.h"
#include "game/battle/objects/tank_grave.h"
#include "game/battle/objects/terrain_object_motion.h"
#include "game/battle/terrain/motion/motion_interpreter.h"
#include "game/battle/terrain/water/water_area.h"
#include "game/battle/weapons/affects/affect_events.h"
#include "game/battle/weapons/weapon_events.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/object_creator.h"

namespace game::objects {

namespace {

// The share of the way across the bounds, on each axis.
engine::Vec2 RelativePosition(const engine::Bounds& bounds, engine::Vec2 position) {
    const engine::Vec3 min = bounds.Min();
    const engine::Vec3 max = bounds.Max();
    // Bounds from 0 to 200 put an x of 50 at 0.25. The bounds need some width and height, as both
    // are divided by.
    return {(position.x - min.x) / (max.x - min.x), (position.y - min.y) / (max.y - min.y)};
}

// A draw by weight over the candidates left; the total may have drifted above their sum, so the last one
// answers for the remainder.
int DrawCandidate(const std::vector<SpawnCandidate>& candidates, float totalWeight) {
    // With weights 1, 2 and 1 the total is 4; a draw of 0.5 gives the target 2, which the running
    // sum passes at the second candidate (1, then 3).
    const float target = engine::Random().Value() * totalWeight;
    float runningSum = 0;
    for (int index = 0; index < std::ssize(candidates); ++index) {
        runningSum += candidates[index].weight;
        if (target <= runningSum) {
            return index;
        }
    }
    // For an empty list this would be -1, so the caller checks that there are candidates before
    // drawing.
    return static_cast<int>(candidates.size()) - 1;
}

}  // namespace

void TerrainObjectsManager::Describe(engine::Schema<TerrainObjectsManager>&) {}

// Defined here, where the types owned through unique_ptr are complete, because a unique_ptr cannot
// delete an incomplete type.
TerrainObjectsManager::TerrainObjectsManager() = default;
TerrainObjectsManager::~TerrainObjectsManager() = default;

void TerrainObjectsManager::Initialize(terrain::MotionInterpreter& interpreter, terrain::WaterArea& water,
                                       const std::vector<level::VehicleEntity*>& vehicles,
                                       AffectPositionsCallback affectPositionsCallback,
                                       arena::LevelFlowEvents& levelFlowEvents,
                                       arena::FeedbackEvents& feedbackEvents,
                                       terrain::TerrainEvents& terrainEvents, BonusBoxEvents& bonusBoxEvents,
                                       weapons::AffectEvents& affectEvents, TerrainObjectEvents& objectEvents,
                                       const arena::ColorScheme* colorScheme,
                                       engine::SceneObject& levelRoot) {
    getAffectPositionsCallback = std::move(affectPositionsCallback);
    terrainObjectEvents = objectEvents;
    // Set before the modules are built: AnimalsModule spawns from its constructor, and the search
    // for places reads both the interpreter and the water.
    motionInterpreter = interpreter;
    waterArea = water;
    // SpawnObject adds to this list, so clearing it after the modules are built would lose what
    // they had spawned.
    activeObjects.clear();
    moduleCommonSettings = std::make_unique<ModuleCommonSettings>(ModuleCommonSettings{
        *this, interpreter, levelFlowEvents, feedbackEvents, terrainEvents, objectEvents, levelRoot});
    modules.push_back(std::make_unique<GraveModule>(*moduleCommonSettings, vehicles));
    modules.push_back(std::make_unique<BonusBoxModule>(*moduleCommonSettings, water, bonusBoxEvents));
    // Without a colour scheme or an animal config this is null, and the module then places no
    // animals.
    const arena::TerrainObjectSpawnConfig* animals =
        colorScheme && colorScheme->animalsSpawnConfig ? colorScheme->animalsSpawnConfig.Get() : nullptr;
    modules.push_back(std::make_unique<AnimalsModule>(*moduleCommonSettings, animals, affectEvents));
}

void TerrainObjectsManager::Deinitialize() {
    // A copy: the destructions announce themselves to listeners that may spawn or release more.
    const std::vector<engine::Ref<BaseTerrainObject>> remaining = activeObjects;
    for (const engine::Ref<BaseTerrainObject>& object : remaining) {
        // An earlier destruction in this loop may have ended this one too.
        if (object) {
            DestroyInteractiveObject(*object, true);
        }
    }
    for (const std::unique_ptr<ITerrainObjectManagerModule>& module : modules) {
        module->Deinitialize();
    }
    // The modules were built on moduleCommonSettings, so they go before it does.
    modules.clear();
    activeObjects.clear();
    // Reset after the loop above, which still counts the objects it destroys.
    totalTerrainObjectsDestroyed = 0;
    terrainObjectEvents = nullptr;
    moduleCommonSettings.reset();
    getAffectPositionsCallback = nullptr;
    motionInterpreter = nullptr;
    waterArea = nullptr;
}

// Creates and registers the object but does not initialise it; that is left to the caller, since
// each kind needs different arguments. A template without a terrain object throws.
BaseTerrainObject& TerrainObjectsManager::SpawnObject(const engine::Template<>& objectTemplate) {
    engine::Ref<engine::SceneObject> created = services::ObjectCreator::CreateObject(
        objectTemplate, &Object(), services::PoolHolder::GameplayPool(), true);
    auto* object = created ? created->GetComponent<BaseTerrainObject>() : nullptr;
    if (!object) {
        throw TerrainObjectException("Template " + objectTemplate.Id() + " has no terrain object");
    }
    object->OnReadyToDestroy.Add(this, &TerrainObjectsManager::InteractiveObject_OnReadyToDestroy);
    activeObjects.emplace_back(object);
    // Paired with the decrement in DestroyInteractiveObject. RespawnAnimals works out the free
    // places from this count, so the two must stay in step.
    if (dynamic_cast<AnimalTerrainObject*>(object)) {
        ++activeAnimalsCount;
    }
    return *object;
}

// Collects the places where an object may stand, each with its weight. The grid is walked from the
// upper corner of the range to the lower one, and each grid point is moved to the ground before it
// is tested.
std::vector<SpawnCandidate> TerrainObjectsManager::PrepareRandomPositions(
    const arena::TerrainObjectSpawnConfig& config, const std::vector<engine::Vec2>* exclude) const {
    std::vector<SpawnCandidate> candidates;
    const engine::Bounds& bounds = motionInterpreter->GetBounds();
    const engine::Vec2 lo = motionInterpreter->ClampPosition(config.tfRange.MinValue());
    const engine::Vec2 hi = motionInterpreter->ClampPosition(config.tfRange.MaxValue());
    // A step of 0 or less would never bring x or y below the lower corner, and the loops would not
    // end.
    if (lo.y > hi.y || config.pointGenerationStep.x <= 0 || config.pointGenerationStep.y <= 0) {
        return candidates;
    }
    const auto isExcluded = [&](engine::Vec2 point) {
        if (!exclude) {
            return false;
        }
        // Boxes with their edges included: extents of (3, 2) round (10, 5) shut out x 7 to 13 and
        // y 3 to 7.
        return std::ranges::any_of(*exclude, [&](engine::Vec2 q) {
            const engine::Vec2 lower = q - config.nearbyNoSpawnExtents;
            const engine::Vec2 upper = q + config.nearbyNoSpawnExtents;
            return point.x >= lower.x && point.x <= upper.x && point.y >= lower.y && point.y <= upper.y;
        });
    };
    for (float y = hi.y; y >= lo.y; y -= config.pointGenerationStep.y) {
        for (float x = hi.x; x >= lo.x; x -= config.pointGenerationStep.x) {
            const engine::Vec2 relative = RelativePosition(bounds, {x, y});
            // The mean of the two curves, so a zero on one axis halves the chance rather than
            // ruling the place out: 0.8 and 0 give 0.4.
            const float weight =
                (config.chanceCurveX.Evaluate(relative.x) + config.chanceCurveY.Evaluate(relative.y)) * 0.5f;
            // Tested before the ground is looked up, which spares that work for places hardly ever
            // drawn, and keeps zero and negative weights out of the draw.
            if (weight < 0.01f) {
                continue;
            }
            // The weight belongs to the grid point, the position to the ground. Grid points that
            // land on the same ground are listed separately, which makes that place likelier.
            const engine::Vec2 point = motionInterpreter->GetChunkPosition({x, y});
            // A point over open water lands on the seabed, far below the grid, and a low shore may dip
            // under the sea: neither is a place for an animal.
            const bool belowGrid = point.y < lo.y - config.pointGenerationStep.y;
            // The grid test allows one step of slack: with a lower edge of 0 and a step of 5, a
            // point at -4 passes and one at -6 does not. A slope exactly at the limit is refused,
            // as in IsValidAngle.
            if (belowGrid || IsUnderWater(point) || !motionInterpreter->IsInBounds(point) ||
                isExcluded(point) ||
                std::abs(motionInterpreter->ResolveRotation(point)) >= config.maxSlopeAngle) {
                continue;
            }
            candidates.push_back({point, weight});
        }
    }
    return candidates;
}

bool TerrainObjectsManager::IsUnderWater(engine::Vec2 point) const {
    // A level without water has nothing to be under.
    if (!waterArea) {
        return false;
    }
    // The resting surface, not the waves of the moment, so that a place does not come and go with them.
    const engine::Rect rect = waterArea->WaterRect();
    const engine::SceneObject& water = waterArea->Object();
    // The rect's x and y are used as its centre: y -10 with a height of 20 puts the surface at 0,
    // and x 0 with a width of 100 runs it from -50 to 50, before the transform.
    const engine::Vec2 left = water.TransformPoint({rect.x - rect.width / 2, rect.y + rect.height / 2});
    const engine::Vec2 right = water.TransformPoint({rect.x + rect.width / 2, rect.y + rect.height / 2});
    // The ends are sorted because the transform may mirror them. A point level with the surface
    // counts as under water, and there is no lower limit.
    return point.x >= std::min(left.x, right.x) && point.x <= std::max(left.x, right.x) &&
           point.y <= std::max(left.y, right.y);
}

void TerrainObjectsManager::RemoveNearbyPositions(int positionIndex, std::vector<SpawnCandidate>& positions,
                                                  engine::Vec2 extentsToRemove) {
    // A copy, as the erasing below moves the elements about. A bad index throws here.
    const engine::Vec2 centre = positions.at(positionIndex).position;
    std::erase_if(positions, [&](const SpawnCandidate& candidate) {
        const engine::Vec2 offset = candidate.position - centre;
        // The chosen candidate has an offset of 0, so it goes too as long as the extents are not
        // negative; the same entry is then not drawn twice.
        return std::abs(offset.x) <= extentsToRemove.x && std::abs(offset.y) <= extentsToRemove.y;
    });
}

// The amount is a ceiling and not a promise: an attempt that finds no template or too short a path
// is used up, and the loop ends early when the candidates run out. An amount of 0 or less places
// nothing.
void TerrainObjectsManager::PlaceObjects(
    const arena::TerrainObjectSpawnConfig& config, int amount, const std::vector<engine::Vec2>* exclude,
    const engine::Action<const engine::Template<>&, engine::Vec2>& place) {
    std::vector<SpawnCandidate> candidates = PrepareRandomPositions(config, exclude);
    float totalWeight = 0;
    for (const SpawnCandidate& candidate : candidates) {
        totalWeight += candidate.weight;
    }
    const engine::Bounds& bounds = motionInterpreter->GetBounds();
    const overrides::OverrideDevContentProperties& overrides = overrides::DevOverrides();
    for (int attempt = 0; attempt < amount && !candidates.empty(); ++attempt) {
        const int index = DrawCandidate(candidates, totalWeight);
        // Copied, because the list is thinned out further down while the point is still needed.
        const engine::Vec2 point = candidates[index].position;
        const engine::Template<> objectTemplate = config.GetNextTemplate(RelativePosition(bounds, point));
        if (!objectTemplate) {
            continue;
        }
        // The candidate stays in the list after a refusal, so a later attempt may draw it again.
        if (motionInterpreter->GetChunkPathDistance(point) < config.minimalPathDistance) {
            continue;
        }
        place(objectTemplate, point);
        // An override counts as soon as it is set, even to 0, which leaves just the object's own
        // size to keep clear.
        const engine::Vec2 extents = overrides.noSpawnExtent
                                         ? engine::Vec2(static_cast<float>(*overrides.noSpawnExtent))
                                         : config.nearbyNoSpawnExtents;
        const engine::Vec2 size =
            objectTemplate.PrototypeObject().RequireComponent<BaseTerrainObject>().BoundsSize();
        // Extents of (3, 3) and a size of (4, 2) give a reach of (5, 4), so a candidate 5 away
        // along x is dropped and one 5.1 away stays.
        const engine::Vec2 reach = extents + size * 0.5f;
        // Takes off the weights of exactly those candidates that RemoveNearbyPositions erases
        // next. Both tests must stay alike, or the total no longer fits the list and the draw is
        // skewed.
        for (const SpawnCandidate& candidate : candidates) {
            const engine::Vec2 offset = candidate.position - point;
            if (std::abs(offset.x) <= reach.x && std::abs(offset.y) <= reach.y) {
                totalWeight -= candidate.weight;
            }
        }
        RemoveNearbyPositions(index, candidates, reach);
    }
}

// Does not touch activeObjects: the handler below erases the object first, and Deinitialize clears
// the list at its end.
void TerrainObjectsManager::DestroyInteractiveObject(BaseTerrainObject& target, bool killVfx) {
    if (dynamic_cast<AnimalTerrainObject*>(&target)) {
        if (terrainObjectEvents) {
            terrainObjectEvents->DestroyAnimal();
        }
        ++totalTerrainObjectsDestroyed;
        --activeAnimalsCount;
    } else if (dynamic_cast<StaticTerrainObject*>(&target)) {
        if (terrainObjectEvents) {
            terrainObjectEvents->DestroyStaticObject();
        }
        ++totalTerrainObjectsDestroyed;
    }
    // Unsubscribed before the teardown, so that an announcement made during it cannot come back
    // here. SpawnObject subscribes anew, so a pooled object that kept the old handler would be
    // left with two.
    target.OnReadyToDestroy.Remove(this, &TerrainObjectsManager::InteractiveObject_OnReadyToDestroy);
    target.Deinitialize(killVfx);
    services::ObjectCreator::DestroyObject(target.Object(), services::PoolHolder::GameplayPool());
}

void TerrainObjectsManager::InteractiveObject_OnReadyToDestroy(BaseTerrainObject& target) {
    framework::CustomDebug::Log("Objects is destroying");
    // Taken off the list before the destruction, so that listeners called during it no longer find
    // the object there.
    std::erase_if(activeObjects,
                  [&](const engine::Ref<BaseTerrainObject>& object) { return object.Get() == &target; });
    DestroyInteractiveObject(target, false);
}

AnimalsModule::AnimalsModule(ModuleCommonSettings& commonSettings,
                             const arena::TerrainObjectSpawnConfig* animalsSpawnConfig,
                             weapons::AffectEvents& affects)
    : settings(commonSettings), spawnConfig(animalsSpawnConfig), affectEvents(affects) {
    settings.levelFlowEvents.OnPostTurnStarted.Add(this, &AnimalsModule::LevelFlowEvents_OnPostTurnStarted);
    // Lets Deinitialize run twice without removing the handler again.
    subscribed = true;
    if (spawnConfig) {
        // The first filling aims at the full maximum, with no places excluded.
        settings.mainManager.MultipleSpawn<AnimalTerrainObject>(
            *spawnConfig, MaxAnimalsCount(),
            [this](AnimalTerrainObject& animal, engine::Vec2 chunkTf) { InitializeAnimal(animal, chunkTf); },
            nullptr);
    }
}

void AnimalsModule::Deinitialize() {
    if (subscribed) {
        settings.levelFlowEvents.OnPostTurnStarted.Remove(this,
                                                          &AnimalsModule::LevelFlowEvents_OnPostTurnStarted);
        subscribed = false;
    }
    // Drops the module's references and destroys nothing; the manager has by then destroyed the
    // animals on its own list.
    animals.Clear();
}

int AnimalsModule::MaxAnimalsCount() const {
    const std::optional<int> overridden = overrides::DevOverrides().terrainAnimalMaxCount;
    // The override wins even when it is 0, which means no animals at all; without either source
    // the maximum is 0.
    return overridden ? *overridden : (spawnConfig ? spawnConfig->maxAmount : 0);
}

void AnimalsModule::InitializeAnimal(AnimalTerrainObject& animal, engine::Vec2 chunkTf) {
    animals.Keep(animal);
    animal.Initialize(chunkTf, settings.terrainEvents, *affectEvents, settings.motionInterpreter,
                      &settings.mainManager.Object());
}

// Fills a random share of the free places. The maximum is read afresh, so a changed override takes
// effect here.
void AnimalsModule::RespawnAnimals() {
    if (!spawnConfig) {
        return;
    }
    const int room = MaxAnimalsCount() - settings.mainManager.ActiveAnimalsCount();
    // Negative when the maximum has dropped below the number alive; the surplus animals are left
    // to live.
    if (room < 0) {
        return;
    }
    // The bound is room + 1 so that a full refill can be drawn: a maximum of 5 with 3 alive leaves
    // room for 2, and the call gets 3.
    const int count = engine::Random().Range(0, room + 1);
    if (count <= 0) {
        return;
    }
    // Newcomers keep the config's no-spawn extents away from the living animals. These are
    // positions on the ground, like the points they are compared with.
    std::vector<engine::Vec2> livePositions;
    for (const engine::Ref<AnimalTerrainObject>& animal : animals) {
        if (animal) {
            livePositions.push_back(animal->Motion().ChunkPosition());
        }
    }
    settings.mainManager.MultipleSpawn<AnimalTerrainObject>(
        *spawnConfig, count,
        [this](AnimalTerrainObject& animal, engine::Vec2 chunkTf) { InitializeAnimal(animal, chunkTf); },
        &livePositions);
}

ExplosiveBarrelModule::ExplosiveBarrelModule(
    ModuleCommonSettings& commonSettings, arena::ExplosiveBarrelEvents& barrelEvents,
    const arena::TerrainObjectSpawnConfig* explosiveBarrelSpawnConfig)
    : settings(commonSettings), explosiveBarrelEvents(barrelEvents), spawnConfig(explosiveBarrelSpawnConfig) {
    settings.levelFlowEvents.OnShotStarted.Add(this, &ExplosiveBarrelModule::HandleShotStarted);
    subscribed = true;
    // InitializeBarrel reads spawnConfig without a test, which holds because it is called from
    // this branch alone.
    if (spawnConfig) {
        settings.mainManager.MultipleSpawn<ExplosiveBarrel>(
            *spawnConfig, spawnConfig->maxAmount,
            [this](ExplosiveBarrel& barrel, engine::Vec2 chunkTf) { InitializeBarrel(barrel, chunkTf); },
            nullptr);
    }
}

// A placed barrel stands where it was drawn. (Left uninitialized, as a bare placement would leave it, it
// could be neither hit nor set off.)
void ExplosiveBarrelModule::InitializeBarrel(ExplosiveBarrel& barrel, engine::Vec2 chunkTf) {
    barrels.Keep(barrel);
    // The drawn point gives x and y, the barrel's main anchor the depth. This comes before
    // Initialize, which is not passed the point.
    barrel.Object().SetPosition(
        engine::Vec3(chunkTf, arena::AnchorsContainer::GetPositionZ(barrel.MainAnchor())));
    barrel.Initialize(settings.terrainEvents, *explosiveBarrelEvents, settings.motionInterpreter,
                      &settings.mainManager.Object(), spawnConfig->maxSlopeAngle);
}

// Each new shot clears the collision state of the barrels still alive, whatever the shot is.
void ExplosiveBarrelModule::HandleShotStarted(const std::shared_ptr<weapons::ShotData>&) {
    for (const engine::Ref<ExplosiveBarrel>& barrel : barrels) {
        if (barrel) {
            barrel->ResetCollision();
        }
    }
}

void ExplosiveBarrelModule::Deinitialize() {
    if (subscribed) {
        settings.levelFlowEvents.OnShotStarted.Remove(this, &ExplosiveBarrelModule::HandleShotStarted);
        subscribed = false;
    }
    // As with the animals, this lets go of the references without destroying the barrels.
    barrels.Clear();
}

FoliageModule::FoliageModule(ModuleCommonSettings& commonSettings,
                             const arena::TerrainObjectSpawnConfig* foliageSpawnConfig,
                             const ExcludePositionsCallback& getExcludePositionsCallback)
    : settings(commonSettings), spawnConfig(foliageSpawnConfig) {
    if (!spawnConfig) {
        return;
    }
    // Asked once, as foliage is placed only on construction. A missing callback gives an empty
    // list, which excludes nothing, just as a null pointer would.
    const std::vector<engine::Vec2> exclude =
        getExcludePositionsCallback ? getExcludePositionsCallback() : std::vector<engine::Vec2>();
    settings.mainManager.MultipleSpawn<StaticTerrainObject>(
        *spawnConfig, spawnConfig->maxAmount,
        [this](StaticTerrainObject& object, engine::Vec2 chunkTf) { InitializeFoilage(object, chunkTf); },
        &exclude);
}

void FoliageModule::InitializeFoilage(StaticTerrainObject& terrainObject, engine::Vec2 chunkTf) {
    // The object gets the same slope limit that its place was tested against.
    terrainObject.Initialize(chunkTf, settings.terrainEvents, settings.motionInterpreter,
                             &settings.mainManager.Object(), spawnConfig->maxSlopeAngle);
}

}  // namespace game::objects
