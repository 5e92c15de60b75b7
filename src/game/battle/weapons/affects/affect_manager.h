#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "game/battle/weapons/affects/affect_contracts.h"

namespace game::arena {
class LevelFlowEvents;
}  // namespace game::arena

namespace game::level {
class VehicleEntity;
}  // namespace game::level

namespace game::terrain {
class TerrainEvents;
}

namespace game::weapons {

class AffectEvents;
class AffectsSoundPlayer;
class AffectsVisualizer;

// Owns every live affect of a battle and every object they can touch. It spawns affects on request, lets a
// new one cut older zones, has them all act once a turn, looks at an object again whenever it asks, and keeps
// the zones drawn and heard. One lives on the level.
class AffectManager final : public engine::Component {
public:
    static void Describe(engine::Schema<AffectManager>& schema);

    // After the terrain is built, before the vehicles are.
    void Initialize(AffectEvents& events, terrain::MotionInterpreter& motionInterpreter,
                    terrain::TerrainEvents& terrainEvents, arena::LevelFlowEvents& levelFlowEvents);
    void Deinitialize();

    // In spawn order.
    const AffectList& ActiveAffects() const { return activeAffects; }
    // Of all live zones, rebuilt after every change.
    const AffectRanges& ActiveAffectsRanges() const { return activeAffectsRanges; }
    const std::vector<engine::Ref<IAffectable>>& Affectables() const { return affectables; }

    // They leave at the next acting pass.
    void ExpireAffects(AffectType type);
    void ExpireAllAffects();
    void PlayAffectSound(const IAffect& affect);

private:
    void OnSpawnRequested(const std::shared_ptr<IAffectSpawner>& spawner);
    void OnAffectActionRequested();
    void OnAffectableAdded(IAffectable& affectable);
    void OnAffectableRemoved(IAffectable& affectable);
    void OnVehiclesSpawned(const std::vector<level::VehicleEntity*>& vehicles);
    void ProcessAffectable(IAffectable& affectable);
    void RefreshZones();
    void RefreshVisuals();

    engine::Ref<AffectsVisualizer> visualizer;
    engine::Ref<AffectsSoundPlayer> soundPlayer;

    engine::Ref<AffectEvents> events;
    engine::Ref<terrain::MotionInterpreter> motionInterpreter;
    engine::Ref<arena::LevelFlowEvents> levelFlowEvents;
    AffectList activeAffects;
    // An object may be registered twice, and is then processed twice.
    std::vector<engine::Ref<IAffectable>> affectables;
    AffectList successfullyProcessedAffects;
    AffectRanges activeAffectsRanges;
};

}  // namespace game::weapons
