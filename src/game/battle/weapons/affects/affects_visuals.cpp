/*
 * Keeps the visuals and sounds of affects in step with the battle. A refresh hands the active
 * affects to each units controller, which gives up its old units and lays new ones over the ranges
 * of the zones of its type; a terrain refresh only moves the units that stand. Emitters are
 * borrowed from a batcher and decals from a pool, so both must go back before Deinitialize
 * destroys the batcher and clears the pool. The sound player works apart from this, with delayed
 * calls and a lock for each type that is playing.
 */
#include "game/battle/weapons/affects/affects_visuals.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/tween.h"
#include "engine/core/describe.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/schema.h"
#include "framework/pools/pool_manager.h"
#include "game/battle/arena/effects/particle_batching.h"
#include "game/battle/terrain/marks/decals.h"
#include "game/battle/terrain/motion/motion_interpreter.h"
#include "game/battle/terrain/terrain_events.h"
#include "game/battle/terrain/terrain_refresh_data.h"
#include "game/services/object_creator.h"

namespace game::weapons {

void AffectUnitsController::Describe(engine::Schema<AffectUnitsController>& schema) {
    schema.Field("affectType", &AffectUnitsController::affectType)
        .Field("unitRadius", &AffectUnitsController::unitRadius)
        .Field("unitsCapacity", &AffectUnitsController::unitsCapacity)
        .Field("vfxBatcherTemplate", &AffectUnitsController::vfxBatcherTemplate)
        .Field("vfxEmitterAnchorType", &AffectUnitsController::vfxEmitterAnchorType)
        .Field("useDecal", &AffectUnitsController::useDecal)
        .Field("decalTemplate", &AffectUnitsController::decalTemplate)
        .Field("decalAnchorType", &AffectUnitsController::decalAnchorType)
        .Field("decalsPoolCapacity", &AffectUnitsController::decalsPoolCapacity);
}

void AffectUnitsController::Initialize() {
    if (useDecal && decalTemplate) {
        // The slot joins the name in the id so that controllers whose objects share a name ask for
        // different pools.
        const std::string poolId = engine::Format("{0} ({1})", Object().Name(), Object().GetLifetime().slot);
        decalsPool = &services::MakePool(framework::PoolManager::Instance(), poolId, decalTemplate,
                                         decalsPoolCapacity);
    }
    // A batcher that is still alive is kept, so a repeated call does not create a second one.
    if (vfxBatcherTemplate && !vfxBatcher) {
        vfxBatcher = services::ObjectCreator::CreateObject(vfxBatcherTemplate, &Object(), nullptr);
        // The shared systems draw every unit's particles, so they stand at the units' depth.
        arena::AnchorsContainer::SetGlobalPositionZ(vfxBatcher->Object(), vfxEmitterAnchorType);
    }
    spawnedUnits.reserve(unitsCapacity);
}

// The order matters: standing units go first, while the batcher can still take back their emitters
// and the pool their decals. Decals in mid-fade are held by fadingUnits alone, so they are
// released separately before the pool is cleared.
void AffectUnitsController::Deinitialize() {
    ClearUnits(true);
    for (const AffectUnit& unit : fadingUnits) {
        if (terrain::Decal* decal = unit.decal.Get()) {
            ReleaseDecal(*decal);
        }
    }
    fadingUnits.clear();
    if (arena::ParticleSystemBatcher* batcher = vfxBatcher.Get()) {
        services::ObjectCreator::DestroyObject(batcher->Object(), nullptr);
    }
    vfxBatcher = nullptr;
    if (decalsPool) {
        decalsPool->Clear(true);
    }
    decalsPool = nullptr;
}

void AffectUnitsController::RefreshZones(const AffectList& activeAffects,
                                         const terrain::MotionInterpreter& motionInterpreter) {
    // Old units are given up first, so their emitters are back with the batcher when SpawnUnit
    // asks for new ones. Their decals are still fading, so the pool has to serve old and new
    // decals at the same time.
    ClearUnits(false);
    for (const auto& affect : activeAffects) {
        const auto* zone = dynamic_cast<const IAffectZone*>(affect.get());
        if (!zone || affect->GetAffectType() != affectType) {
            continue;
        }
        for (const services::MinMaxVector2& range : zone->Ranges()) {
            PlaceUnits(range, motionInterpreter);
        }
    }
}

// One unit every two radii along the range, at least one, centred on it.
void AffectUnitsController::PlaceUnits(const services::MinMaxVector2& range,
                                       const terrain::MotionInterpreter& motionInterpreter) {
    // With a radius of 2 and a range from x 0 to 11, spacing is 4, left is 2 and right is 9. That
    // gives floor(7 / 4) + 1 = 2 units, and the 3 left over is split between the ends: they stand
    // at 3.5 and 7.5, around the middle 5.5.
    const float spacing = 2 * unitRadius;
    const float left = range.MinValue().x + unitRadius;
    const float right = range.MaxValue().x - unitRadius;
    const float middleY = (range.MinValue().y + range.MaxValue().y) / 2;
    // A range no wider than one unit, or a radius of zero, takes the single-unit branch, which
    // also keeps the division from a zero spacing. A range from 0 to 3 then gets one unit at 1.5,
    // though left (2) lies beyond right (1).
    const int count =
        right > left && spacing > 0 ? static_cast<int>(std::floor((right - left) / spacing)) + 1 : 1;
    const float first = count == 1 ? (left + right) / 2 : left + (right - left - spacing * (count - 1)) / 2;
    for (int index = 0; index < count; ++index) {
        SpawnUnit(motionInterpreter.GetChunkPosition({first + spacing * index, middleY}), motionInterpreter);
    }
}

void AffectUnitsController::SpawnUnit(engine::Vec2 groundPoint,
                                      const terrain::MotionInterpreter& motionInterpreter) {
    AffectUnit unit;
    if (arena::ParticleSystemBatcher* batcher = vfxBatcher.Get()) {
        unit.emitter = &batcher->GetEmitter();
        unit.emitter->Object().SetPosition(motionInterpreter.ResolvePosition(
            groundPoint, arena::AnchorsContainer::GetPositionZ(vfxEmitterAnchorType)));
    }
    // Initialize makes the pool only when decals are switched on and have a template, so this one
    // test stands for both.
    if (decalsPool) {
        unit.decal = services::ObjectCreator::CreateObject(decalTemplate, &Object(), decalsPool);
        unit.decal->Object().SetPosition(motionInterpreter.ResolvePosition(
            groundPoint, arena::AnchorsContainer::GetPositionZ(decalAnchorType)));
        unit.decal->Initialize();
    }
    spawnedUnits.push_back(unit);
}

void AffectUnitsController::ReleaseDecal(terrain::Decal& decal) {
    decal.Deinitialize();
    services::ObjectCreator::DestroyObject(decal.Object(), decalsPool);
}

// The emitter goes back to the batcher at once in either case; only the decal depends on forced. A
// forced disposal releases it now, otherwise it stays until its fade ends.
void AffectUnitsController::DisposeUnit(const AffectUnit& unit, bool forced) {
    arena::BatchedParticleSystemEmitter* emitter = unit.emitter.Get();
    if (arena::ParticleSystemBatcher* batcher = vfxBatcher.Get(); emitter && batcher) {
        batcher->ReturnEmitter(*emitter);
    }
    terrain::Decal* decal = unit.decal.Get();
    if (!decal) {
        return;
    }
    if (forced) {
        ReleaseDecal(*decal);
        return;
    }
    // The entry is stored before the fade starts, so the callback finds it however soon it runs,
    // and Deinitialize can reach the decal until then.
    fadingUnits.push_back({nullptr, decal});
    // The callback holds its own copy of the reference because unit belongs to a list that is
    // local to ClearUnits and is gone by the time a fade ends. The decal may be gone too, hence
    // the test before its release.
    decal->FadeOutWithDelay(0, {this, [this, target = unit.decal] {
                                    std::erase_if(fadingUnits,
                                                  [&](const auto& fading) { return fading.decal == target; });
                                    if (terrain::Decal* faded = target.Get()) {
                                        ReleaseDecal(*faded);
                                    }
                                }});
}

void AffectUnitsController::ClearUnits(bool forced) {
    // The list is taken over whole, so spawnedUnits is already empty while the units are disposed
    // of. The clear is needed because a moved-from vector has no guaranteed content.
    const auto units = std::move(spawnedUnits);
    spawnedUnits.clear();
    for (const AffectUnit& unit : units) {
        DisposeUnit(unit, forced);
    }
}

// Each part is projected again from where it stands now, so the ranges are not needed and the
// number of units stays the same. Decals that are fading out are not moved.
void AffectUnitsController::RefreshPositions(const terrain::MotionInterpreter& motionInterpreter) {
    for (const AffectUnit& unit : spawnedUnits) {
        if (arena::BatchedParticleSystemEmitter* emitter = unit.emitter.Get()) {
            emitter->Object().SetPosition(motionInterpreter.ResolvePosition(
                motionInterpreter.GetChunkPosition(emitter->Object().Position2()),
                arena::AnchorsContainer::GetPositionZ(vfxEmitterAnchorType)));
        }
        if (terrain::Decal* decal = unit.decal.Get()) {
            decal->Object().SetPosition(motionInterpreter.ResolvePosition(
                motionInterpreter.GetChunkPosition(decal->Object().Position2()),
                arena::AnchorsContainer::GetPositionZ(decalAnchorType)));
        }
    }
}

void AffectDecal::Describe(engine::Schema<AffectDecal>& schema) {
    schema.Base<terrain::Decal>();
}

void AffectDecal::Initialize() {
    Decal::Initialize();
    TrySaveDefaultColors();
    ApplyDefaultColors();
}

// Colours are saved once in the life of the object. Saving again on a later use would record the
// colours left by a fade as the defaults.
void AffectDecal::TrySaveDefaultColors() {
    if (defaultColors) {
        return;
    }
    defaultColors.emplace();
    for (const engine::Ref<engine::SpriteRenderer>& sprite : SpriteRenderers()) {
        defaultColors->push_back(sprite->GetColor());
    }
}

void AffectDecal::ApplyDefaultColors() {
    // Colours are matched to sprites by index, so the sprites must keep their order between uses.
    // The double bound leaves sprites beyond the saved list as they are. TrySaveDefaultColors must
    // have run before.
    const auto& sprites = SpriteRenderers();
    for (std::size_t i = 0; i < sprites.size() && i < defaultColors->size(); ++i) {
        sprites[i]->SetColor((*defaultColors)[i]);
    }
}

void AffectsVisualizer::Describe(engine::Schema<AffectsVisualizer>& schema) {
    schema.Field("affectUnitControllers", &AffectsVisualizer::affectUnitControllers);
}

// Must come before Refresh and RefreshPositions, which use the stored interpreter without a test.
void AffectsVisualizer::Initialize(terrain::TerrainEvents& events, terrain::MotionInterpreter& interpreter) {
    terrainEvents = events;
    motionInterpreter = interpreter;
    events.OnTerrainRefreshed.Add(this, &AffectsVisualizer::OnTerrainRefreshed);
    for (const auto& controller : affectUnitControllers) {
        controller->Initialize();
    }
}

void AffectsVisualizer::Deinitialize() {
    if (terrain::TerrainEvents* events = terrainEvents.Get()) {
        events->OnTerrainRefreshed.RemoveAll(this);
    }
    for (const auto& controller : affectUnitControllers) {
        if (controller) {
            controller->Deinitialize();
        }
    }
}

void AffectsVisualizer::Refresh(const AffectList& activeAffects) {
    for (const auto& controller : affectUnitControllers) {
        controller->RefreshZones(activeAffects, *motionInterpreter);
    }
}

void AffectsVisualizer::RefreshPositions() {
    for (const auto& controller : affectUnitControllers) {
        controller->RefreshPositions(*motionInterpreter);
    }
}

void AffectsSoundPlayer::AffectsSounds::Describe(engine::Schema<AffectsSounds>& schema) {
    schema.Field("affectType", &AffectsSounds::affectType)
        .Field("soundConfigs", &AffectsSounds::soundConfigs)
        .Field("delay", &AffectsSounds::delay);
}

void AffectsSoundPlayer::Describe(engine::Schema<AffectsSoundPlayer>& schema) {
    schema.Field("affectsSounds", &AffectsSoundPlayer::affectsSounds);
}

void AffectsSoundPlayer::Initialize() {
    SoundConfigsPlayer::Initialize();
    std::vector<media::SoundEntry> entries;
    for (const AffectsSounds& sounds : affectsSounds) {
        // The first record of a type wins, just as the search in PlaySoundForAffect finds the
        // first, so sound and delay come from the same record.
        if (std::ranges::none_of(entries, [&](const auto& entry) {
                return entry.id == engine::EnumName(sounds.affectType);
            })) {
            entries.push_back({engine::EnumName(sounds.affectType), sounds.soundConfigs});
        }
    }
    SetSoundsDictionary(entries);
    soundLocks.clear();
}

void AffectsSoundPlayer::Deinitialize() {
    // Cancels the delayed calls that PlaySoundForAffect tagged with this id, so none of them
    // starts a sound after the player has shut down.
    engine::KillTweens(this);
    SoundConfigsPlayer::Deinitialize();
    soundLocks.clear();
}

void AffectsSoundPlayer::PlaySoundForAffect(const IAffect& affect) {
    if (affectsSounds.empty()) {
        throw AffectException("Affects sounds is empty");
    }
    const AffectType type = affect.GetAffectType();
    const auto found = std::ranges::find(affectsSounds, type, &AffectsSounds::affectType);
    if (found == affectsSounds.end()) {
        throw AffectException(engine::Format("No sounds for this affectType: {0}", engine::EnumName(type)));
    }
    // The call keeps the type and not the affect, which may be gone when the delay ends. The lock
    // is tested only then: with a delay of 0.5, affects at 0 and 0.1 seconds both schedule a call,
    // and the one at 0.6 is dropped if the first sound still plays.
    engine::DelayedCall(this, found->delay, [this, type] { PlayLocked(type); }).SetId(this);
}

void AffectsSoundPlayer::PlayLocked(AffectType type) {
    if (std::ranges::find(soundLocks, type, &decltype(soundLocks)::value_type::first) != soundLocks.end()) {
        return;
    }
    const media::SoundHandle sound =
        PlaySound(engine::EnumName(type),
                  {this, [this](media::SoundHandle finished) {
                       // The lock is found by handle, so a finished sound frees only the type it
                       // was played for.
                       std::erase_if(soundLocks, [&](const auto& lock) { return lock.second == finished; });
                   }});
    soundLocks.emplace_back(type, sound);
}

}  // namespace game::weapons
