#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "game/battle/weapons/affects/affect_contracts.h"

namespace game::arena {
class LevelFlowEvents;
}  // namespace game::arena

namespace game::terrain {
class TerrainEvents;
}

namespace game::weapons {
class AffectEvents;
class AffectsSoundPlayer;
class AffectsVisualizer;
}  // namespace game::weapons

namespace game::level {

class VehicleEntity;

// Owns every live affect of a battle and every object they can touch. It spawns affects on request, lets a
// new one cut older zones, has them all act once a turn, looks at an object again whenever it asks, and keeps
// the zones drawn and heard. One lives on the level.
class AffectManager final : public engine::Component {
public:
    static void Describe(engine::Schema<AffectManager>& schema);

    // After the terrain is built, before the vehicles are.
    void Initialize(weapons::AffectEvents& events, terrain::MotionInterpreter& motionInterpreter,
                    terrain::TerrainEvents& terrainEvents, arena::LevelFlowEvents& levelFlowEvents);
    void Deinitialize();

    // In spawn order.
    const weapons::AffectList& ActiveAffects() const { return activeAffects; }
    // Of all live zones, rebuilt after every change.
    const weapons::AffectRanges& ActiveAffectsRanges() const { return activeAffectsRanges; }
    const std::vector<engine::Ref<weapons::IAffectable>>& Affectables() const { return affectables; }

    // They leave at the next acting pass.
    void ExpireAffects(AffectType type);
    void ExpireAllAffects();
    void PlayAffectSound(const weapons::IAffect& affect);

private:
    void OnSpawnRequested(weapons::IAffectSpawner& spawner);
    void OnAffectActionRequested();
    void OnAffectableAdded(weapons::IAffectable& affectable);
    void OnAffectableRemoved(weapons::IAffectable& affectable);
    void OnVehiclesSpawned(const std::vector<VehicleEntity*>& vehicles);
    void ProcessAffectable(weapons::IAffectable& affectable);
    void RefreshZones();
    void RefreshVisuals();

    engine::Ref<weapons::AffectsVisualizer> visualizer;
    engine::Ref<weapons::AffectsSoundPlayer> soundPlayer;

    engine::Ref<weapons::AffectEvents> events;
    engine::Ref<terrain::MotionInterpreter> motionInterpreter;
    engine::Ref<arena::LevelFlowEvents> levelFlowEvents;
    weapons::AffectList activeAffects;
    // An object may be registered twice, and is then processed twice.
    std::vector<engine::Ref<weapons::IAffectable>> affectables;
    weapons::AffectList successfullyProcessedAffects;
    weapons::AffectRanges activeAffectsRanges;
};

}  // namespace game::level
