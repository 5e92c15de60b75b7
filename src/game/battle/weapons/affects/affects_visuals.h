#pragma once

#include <optional>
#include <vector>

#include "engine/scene/template.h"
#include "game/battle/arena/anchors_container.h"
#include "game/battle/terrain/marks/decals.h"
#include "game/battle/weapons/affects/affect_contracts.h"
#include "game/media/sound_handle.h"
#include "game/media/sound_players.h"

namespace framework {
class Pool;
}

namespace game::arena {
class BatchedParticleSystemEmitter;
class ParticleSystemBatcher;
}  // namespace game::arena

namespace game::terrain {
class TerrainEvents;
class TerrainRefreshData;
}  // namespace game::terrain

namespace game::weapons {

// Covers every live zone of one type with units spaced along the ground: an emitter of one batched effect,
// and a decal under it. The units are rebuilt whenever the affects change, and put back on the ground when it
// changes; however many there are, the effect's particle systems are those of the one batcher.
class AffectUnitsController final : public engine::Component {
public:
    static void Describe(engine::Schema<AffectUnitsController>& schema);

    void Initialize();
    void Deinitialize();
    void RefreshZones(const AffectList& activeAffects, const terrain::MotionInterpreter& motionInterpreter);
    void RefreshPositions(const terrain::MotionInterpreter& motionInterpreter);
    int UnitCount() const { return static_cast<int>(spawnedUnits.size()); }
    // Null outside a use.
    arena::ParticleSystemBatcher* VfxBatcher() const { return vfxBatcher.Get(); }

private:
    // One place of the cover: its emitter tree and the decal under it.
    struct AffectUnit {
        engine::Ref<arena::BatchedParticleSystemEmitter> emitter;
        engine::Ref<terrain::Decal> decal;
    };

    void PlaceUnits(const services::MinMaxVector2& range,
                    const terrain::MotionInterpreter& motionInterpreter);
    void SpawnUnit(engine::Vec2 groundPoint, const terrain::MotionInterpreter& motionInterpreter);
    void DisposeUnit(const AffectUnit& unit, bool forced);
    void ClearUnits(bool forced);
    void ReleaseDecal(terrain::Decal& decal);

    AffectType affectType = AffectType::None;
    float unitRadius = 2;  // Half the spacing of units.
    int unitsCapacity = 20;
    engine::Template<arena::ParticleSystemBatcher> vfxBatcherTemplate;
    arena::AnchorType vfxEmitterAnchorType = arena::AnchorType::OverTerrain;
    bool useDecal = false;
    engine::Template<terrain::Decal> decalTemplate;
    arena::AnchorType decalAnchorType = arena::AnchorType::OverTerrain;
    int decalsPoolCapacity = 40;

    framework::Pool* decalsPool = nullptr;
    engine::Ref<arena::ParticleSystemBatcher> vfxBatcher;
    std::vector<AffectUnit> spawnedUnits;
    std::vector<AffectUnit> fadingUnits;
};

// The decal under a zone's unit. Units are rebuilt at every change and their decals fade out, so each use
// first gives every sprite the colour it had at its first use: a decal reused after its fade shows again.
class AffectDecal final : public terrain::Decal {
public:
    static void Describe(engine::Schema<AffectDecal>& schema);

    void Initialize() override;

private:
    void TrySaveDefaultColors();
    void ApplyDefaultColors();

    std::optional<std::vector<engine::Color>> defaultColors;  // One for each sprite of the decal.
};

// Shows the zones of every type, through one units controller for each.
class AffectsVisualizer final : public engine::Component {
public:
    static void Describe(engine::Schema<AffectsVisualizer>& schema);

    void Initialize(terrain::TerrainEvents& terrainEvents, terrain::MotionInterpreter& motionInterpreter);
    void Deinitialize();
    void Refresh(const AffectList& activeAffects);
    void RefreshPositions();

private:
    void OnTerrainRefreshed(const terrain::TerrainRefreshData& data) { RefreshPositions(); }

    std::vector<engine::Ref<AffectUnitsController>> affectUnitControllers;
    engine::Ref<terrain::TerrainEvents> terrainEvents;
    engine::Ref<terrain::MotionInterpreter> motionInterpreter;
};

// The sound of each affect type, played a while after one is spawned, and not again while it still plays.
class AffectsSoundPlayer final : public media::SoundConfigsPlayer {
public:
    // The sound of one affect type, and its delay.
    struct AffectsSounds {
        AffectType affectType = AffectType::None;
        media::SoundConfigs soundConfigs;
        float delay = 0;  // Seconds of game time.

        static void Describe(engine::Schema<AffectsSounds>& schema);
    };

    static void Describe(engine::Schema<AffectsSoundPlayer>& schema);

    void Initialize() override;
    void Deinitialize() override;
    // Throws AffectException when it has no sound for the affect's type.
    void PlaySoundForAffect(const IAffect& affect);

private:
    void PlayLocked(AffectType type);

    std::vector<AffectsSounds> affectsSounds;
    std::vector<std::pair<AffectType, media::SoundHandle>> soundLocks;
};

}  // namespace game::weapons
