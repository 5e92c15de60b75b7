#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/function.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/battle/objects/terrain_object.h"
#include "game/services/util/min_max.h"

namespace game::arena {
class ExplosiveBarrelEvents;
class FeedbackEvents;
class LevelFlowEvents;
struct ColorScheme;
struct TerrainObjectSpawnConfig;
}  // namespace game::arena

namespace game::level {
class VehicleEntity;
}  // namespace game::level

namespace game::terrain {
class MotionInterpreter;
class TerrainEvents;
class WaterArea;
}  // namespace game::terrain

namespace game::weapons {
class AffectEvents;
class ShotData;
}  // namespace game::weapons

namespace game::objects {

class AnimalTerrainObject;
class BonusBoxEvents;
class ExplosiveBarrel;
class StaticTerrainObject;
class TerrainObjectsManager;

// What every module of the manager works with. All of it outlives the modules.
struct ModuleCommonSettings {
    TerrainObjectsManager& mainManager;
    terrain::MotionInterpreter& motionInterpreter;
    arena::LevelFlowEvents& levelFlowEvents;
    arena::FeedbackEvents& feedbackEvents;
    terrain::TerrainEvents& terrainEvents;
    TerrainObjectEvents& terrainObjectEvents;
    engine::SceneObject& levelRoot;
};

// A part of the manager that places or makes one kind of object. It subscribes, and may place objects, when
// it is built, and lets go in Deinitialize.
class ITerrainObjectManagerModule {
public:
    virtual ~ITerrainObjectManagerModule() = default;
    virtual void Deinitialize() = 0;
};

// The objects of one kind that a module spawned and the manager still lists, in the order they came, so that
// the module need not pick them out of all the manager's objects. An object leaves when it reports that it is
// done, as the manager lets it go then; one destroyed from outside stays, empty, as it stays in the manager's
// list.
template <class T>
class SpawnedObjects final : public engine::Owner {
public:
    using const_iterator = typename std::vector<engine::Ref<T>>::const_iterator;

    // Before the object is initialized: the manager lists it from its spawn on.
    void Keep(T& object) {
        objects.emplace_back(object);
        object.OnReadyToDestroy.Add(this, &SpawnedObjects::Object_OnReadyToDestroy);
    }
    // Forgets every object and stops listening to them.
    void Clear() {
        for (const engine::Ref<T>& object : std::exchange(objects, {})) {
            if (object) {
                object->OnReadyToDestroy.Remove(this, &SpawnedObjects::Object_OnReadyToDestroy);
            }
        }
    }

    const_iterator begin() const { return objects.begin(); }
    const_iterator end() const { return objects.end(); }

private:
    void Object_OnReadyToDestroy(BaseTerrainObject& object) {
        object.OnReadyToDestroy.Remove(this, &SpawnedObjects::Object_OnReadyToDestroy);
        std::erase_if(objects, [&](const engine::Ref<T>& kept) { return kept.Get() == &object; });
    }

    std::vector<engine::Ref<T>> objects;
};

// One place on the ground that may get an object, and how likely.
struct SpawnCandidate {
    engine::Vec2 position{0};
    float weight = 0;
};

// Owns every object that the battle puts on the ground besides ships and shells: animals placed at random
// when the level starts and after every turn, the graves of sunk ships and the supply boxes. It returns an
// object to the gameplay pool when the object reports that it is done, and counts the animals and static
// props destroyed. Objects that come with the terrain's own template belong to its LevelObjectsController.
class TerrainObjectsManager final : public engine::Component {
public:
    using AffectPositionsCallback = engine::Function<std::vector<services::MinMaxVector2>()>;
    template <class T>
    using InitializeCallback = engine::Action<T&, engine::Vec2>;

    static void Describe(engine::Schema<TerrainObjectsManager>& schema);

    TerrainObjectsManager();
    ~TerrainObjectsManager() override;

    // Places the first animals before it returns. The battlefield's barrels and props come with its terrain
    // alone: the scheme's barrel and foliage placements are not made here.
    void Initialize(terrain::MotionInterpreter& motionInterpreter, terrain::WaterArea& waterArea,
                    const std::vector<level::VehicleEntity*>& vehicles,
                    AffectPositionsCallback getAffectPositionsCallback,
                    arena::LevelFlowEvents& levelFlowEvents, arena::FeedbackEvents& feedbackEvents,
                    terrain::TerrainEvents& terrainEvents, BonusBoxEvents& bonusBoxEvents,
                    weapons::AffectEvents& affectEvents, TerrainObjectEvents& terrainObjectEvents,
                    const arena::ColorScheme* colorScheme, engine::SceneObject& levelRoot);
    // Destroys what is left, counting it like any other destruction. Safe to repeat.
    void Deinitialize();

    // The caller initializes what it gets.
    template <class T>
    T& SingleSpawn(const engine::Template<>& objectTemplate) {
        return RequireKind<T>(SpawnObject(objectTemplate));
    }
    // Up to `amount` objects, fewer when places run out.
    template <class T>
    void MultipleSpawn(const arena::TerrainObjectSpawnConfig& config, int amount,
                       const InitializeCallback<T>& initialize,
                       const std::vector<engine::Vec2>* additionalPositionsToExclude) {
        PlaceObjects(config, amount, additionalPositionsToExclude,
                     [&](const engine::Template<>& objectTemplate, engine::Vec2 position) {
                         initialize(SingleSpawn<T>(objectTemplate), position);
                     });
    }

    // Places on dry ground only: a point at or below the sea's resting surface is no candidate.
    std::vector<SpawnCandidate> PrepareRandomPositions(const arena::TerrainObjectSpawnConfig& config,
                                                       const std::vector<engine::Vec2>* exclude) const;
    // Removes the candidate itself too.
    static void RemoveNearbyPositions(int positionIndex, std::vector<SpawnCandidate>& positions,
                                      engine::Vec2 extentsToRemove);
    // Counts an animal or a static prop, then deinitializes the object and pools it. It stays listed.
    void DestroyInteractiveObject(BaseTerrainObject& target, bool killVfx);

    const std::vector<engine::Ref<BaseTerrainObject>>& ActiveObjects() const { return activeObjects; }
    int TotalTerrainObjectsDestroyed() const { return totalTerrainObjectsDestroyed; }
    int ActiveAnimalsCount() const { return activeAnimalsCount; }
    terrain::MotionInterpreter* MotionInterpreter() const { return motionInterpreter.Get(); }

private:
    template <class T>
    static T& RequireKind(BaseTerrainObject& object) {
        if (auto* kind = dynamic_cast<T*>(&object)) {
            return *kind;
        }
        throw TerrainObjectException("Template " + object.Object().TemplateId() +
                                     " has no terrain object of the kind it is placed as");
    }

    BaseTerrainObject& SpawnObject(const engine::Template<>& objectTemplate);
    void PlaceObjects(const arena::TerrainObjectSpawnConfig& config, int amount,
                      const std::vector<engine::Vec2>* exclude,
                      const engine::Action<const engine::Template<>&, engine::Vec2>& place);
    void InteractiveObject_OnReadyToDestroy(BaseTerrainObject& target);
    bool IsUnderWater(engine::Vec2 point) const;

    std::vector<engine::Ref<BaseTerrainObject>> activeObjects;
    engine::Ref<terrain::MotionInterpreter> motionInterpreter;
    engine::Ref<terrain::WaterArea> waterArea;  // The level's sea: no object is placed under its surface.
    AffectPositionsCallback getAffectPositionsCallback;
    engine::Ref<TerrainObjectEvents> terrainObjectEvents;
    std::unique_ptr<ModuleCommonSettings> moduleCommonSettings;
    std::vector<std::unique_ptr<ITerrainObjectManagerModule>> modules;
    int totalTerrainObjectsDestroyed = 0;
    int activeAnimalsCount = 0;
};

// Places animals at random when built, and tops them up after every turn.
class AnimalsModule final : public ITerrainObjectManagerModule, public engine::Owner {
public:
    AnimalsModule(ModuleCommonSettings& commonSettings,
                  const arena::TerrainObjectSpawnConfig* animalsSpawnConfig,
                  weapons::AffectEvents& affectEvents);
    void Deinitialize() override;

    int MaxAnimalsCount() const;

private:
    void InitializeAnimal(AnimalTerrainObject& animal, engine::Vec2 chunkTf);
    void RespawnAnimals();
    void LevelFlowEvents_OnPostTurnStarted(level::VehicleEntity*) { RespawnAnimals(); }

    ModuleCommonSettings& settings;
    const arena::TerrainObjectSpawnConfig* spawnConfig;  // The colour scheme's; none places nothing.
    engine::Ref<weapons::AffectEvents> affectEvents;
    SpawnedObjects<AnimalTerrainObject> animals;
    bool subscribed = false;
};

// Places the colour scheme's random barrels when built. Each shot starts with every barrel ready to be hit
// again, whatever it ignored during the last.
class ExplosiveBarrelModule final : public ITerrainObjectManagerModule, public engine::Owner {
public:
    ExplosiveBarrelModule(ModuleCommonSettings& commonSettings,
                          arena::ExplosiveBarrelEvents& explosiveBarrelEvents,
                          const arena::TerrainObjectSpawnConfig* explosiveBarrelSpawnConfig);
    void Deinitialize() override;

    // Stays empty: whoever wants the barrels finds them among the manager's objects.
    const std::vector<engine::Vec2>& Positions() const { return positions; }

private:
    void InitializeBarrel(ExplosiveBarrel& barrel, engine::Vec2 chunkTf);
    void HandleShotStarted(const std::shared_ptr<weapons::ShotData>&);

    ModuleCommonSettings& settings;
    engine::Ref<arena::ExplosiveBarrelEvents> explosiveBarrelEvents;
    const arena::TerrainObjectSpawnConfig* spawnConfig;  // The colour scheme's; none places nothing.
    std::vector<engine::Vec2> positions;
    SpawnedObjects<ExplosiveBarrel> barrels;
    bool subscribed = false;
};

// Places the colour scheme's foliage when built, clear of the places that the callback names.
class FoliageModule final : public ITerrainObjectManagerModule {
public:
    using ExcludePositionsCallback = engine::Function<std::vector<engine::Vec2>()>;

    FoliageModule(ModuleCommonSettings& commonSettings,
                  const arena::TerrainObjectSpawnConfig* foliageSpawnConfig,
                  const ExcludePositionsCallback& getExcludePositionsCallback);
    void Deinitialize() override {}

private:
    void InitializeFoilage(StaticTerrainObject& terrainObject, engine::Vec2 chunkTf);

    ModuleCommonSettings& settings;
    const arena::TerrainObjectSpawnConfig* spawnConfig;
};

}  // namespace game::objects
