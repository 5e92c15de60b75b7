#pragma once

#include <optional>

#include "engine/core/curve.h"
#include "engine/core/event.h"
#include "engine/scene/template.h"
#include "game/battle/terrain/terrain_refresh_data.h"

namespace game::terrain {

class Decal;
class Explosion;
class IDebris;
class LineDecal;

// A mark to lay on the ground.
struct DecalData {
    engine::Template<Decal> decalTemplate;
    engine::Vec3 position{0};  // Z is the depth that the sender chose.
    float rotation = 0;
    std::optional<float> delayToDestroy;  // Seconds.
};

// A track to start drawing behind a moving object.
struct LineDecalStartData {
    engine::Template<LineDecal> decalTemplate;
    engine::Vec3 position{0};
    int id = 0;  // Chosen by the sender, to end the line with.
    engine::Ref<engine::SceneObject> followTarget;
};

// The end of a track that a LineDecalStartData started.
struct LineDecalEndData {
    int id = 0;
};

// A piece of debris to throw.
struct DebrisSpawnData {
    engine::Template<IDebris> debrisTemplate;
    engine::Vec2 position{0};
    engine::Vec2 velocity{0};  // World units a second.
};

// How much a moving or landing object would wear down the surface line under it.
struct TerrainSmoothSettings {
    bool enableSmoothing = true;
    float smoothRange = 2;                                            // World units to each side.
    engine::Curve smoothWeights = engine::Curve::Linear(0, 0, 1, 1);  // 1 at the object, 0 at the range.
    int smoothSteps = 4;                                              // Samples averaged to each side.
    // The share of the way to the average that a sample goes: the factor times the seconds of moving, or
    // times the multiplier for a landing, up to all of it.
    float landingSmoothMultiplier = 1;
    float terrainSmoothFactor = 7;

    static void Describe(engine::Schema<TerrainSmoothSettings>& schema);
};

// The hub for everything that changes or marks the ground in one battle; senders and receivers know only
// it. The level creates it before the terrain and drops it after.
class TerrainEvents final : public engine::Owner {
public:
    engine::Event<Explosion&> OnExplosionCreated;
    engine::Event<Explosion&> OnExplosionExcluded;
    engine::Event<const TerrainRefreshData&> OnTerrainRefreshed;
    engine::Event<engine::Vec3, float, const TerrainSmoothSettings&> OnObjectMoved;
    engine::Event<engine::Vec3, const TerrainSmoothSettings&> OnObjectLanded;
    engine::Event<const DecalData&> OnDecalCreated;
    engine::Event<const LineDecalStartData&> OnLineDecalStarted;
    engine::Event<const LineDecalEndData&> OnLineDecalEnded;
    engine::Event<const DebrisSpawnData&> OnDebrisSpawnRequested;

    // The ground is cut inside this call.
    void CreateExplosion(Explosion& explosion) { OnExplosionCreated.Raise(explosion); }
    void ExcludeExplosion(Explosion& explosion) { OnExplosionExcluded.Raise(explosion); }
    void CompleteTerrainRefresh(const TerrainRefreshData& refreshData) {
        OnTerrainRefreshed.Raise(refreshData);
    }
    void ProcessObjectMovement(engine::Vec3 position, float deltaTime,
                               const TerrainSmoothSettings& settings) {
        OnObjectMoved.Raise(position, deltaTime, settings);
    }
    void ProcessObjectLanding(engine::Vec3 position, const TerrainSmoothSettings& settings) {
        OnObjectLanded.Raise(position, settings);
    }
    void CreateDecal(const DecalData& data) { OnDecalCreated.Raise(data); }
    void StartLineDecal(const LineDecalStartData& data) { OnLineDecalStarted.Raise(data); }
    void EndLineDecal(const LineDecalEndData& data) { OnLineDecalEnded.Raise(data); }
    void RequestDebrisSpawn(const DebrisSpawnData& data) { OnDebrisSpawnRequested.Raise(data); }
};

}  // namespace game::terrain
