/*
 * Turns fresh craters and spawn requests into flying debris and follows each piece until it ends.
 * Both terrain events lead to CreateDebris, which takes an object from the gameplay pool, sets it
 * up, launches it and lists it in live. The piece's own OnDestroy then leads to DestroyDebris,
 * which gives it back to the pool. A countdown and a live count decide which crater stones may
 * stay, and destruction lowers the count that generation raised. Initialize hooks up the events,
 * and Deinitialize unhooks them before it lets go of the pieces.
 */
#include "game/battle/objects/debris_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/random.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/objects/debris.h"
#include "game/media/particle_system_wrapper.h"
#include "game/media/particle_systems_manager.h"
#include "game/media/sound_manager.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"

namespace game::objects {

void DebrisManager::Describe(engine::Schema<DebrisManager>& schema) {
    schema.Field("persistentStoneTemplate", &DebrisManager::persistentStoneTemplate)
        .Field("temporaryStoneTemplate", &DebrisManager::temporaryStoneTemplate)
        .Field("stonesParticles", &DebrisManager::stonesParticles)
        .Field("stonesSound", &DebrisManager::stonesSound)
        .Field("stonesAnchorType", &DebrisManager::stonesAnchorType)
        .Field("stonesParticlesAnchorType", &DebrisManager::stonesParticlesAnchorType)
        .Field("stoneParticlesCreationInterval", &DebrisManager::stoneParticlesCreationInterval)
        .Field("sticksFadeOutDelay", &DebrisManager::sticksFadeOutDelay)
        .Field("sticksFadeOutDuration", &DebrisManager::sticksFadeOutDuration)
        .Field("sticksDestroyChanceAfterHitByExplosion",
               &DebrisManager::sticksDestroyChanceAfterHitByExplosion)
        .Field("stonesGridSize", &DebrisManager::stonesGridSize)
        .Field("stonesGridRandom", &DebrisManager::stonesGridRandom)
        .Field("stonesSpeedRandomX", &DebrisManager::stonesSpeedRandomX)
        .Field("stonesSpeedRandomY", &DebrisManager::stonesSpeedRandomY)
        .Field("stonesGridAdditionalBorder", &DebrisManager::stonesGridAdditionalBorder)
        .Field("maxPersistentStonesOnScreen", &DebrisManager::maxPersistentStonesOnScreen)
        .Field("persistentStonesGenerationInterval", &DebrisManager::persistentStonesGenerationInterval)
        .Field("stonesAngle", &DebrisManager::stonesAngle);
}

void DebrisManager::Initialize(terrain::TerrainEvents& events, const engine::Bounds& bounds,
                               std::shared_ptr<const arena::ColorScheme> scheme) {
    terrainEvents = &events;
    levelBounds = bounds;
    colorScheme = std::move(scheme);
    // The list is dropped without deinitializing its pieces, so an earlier run must have gone
    // through Deinitialize first. Count and countdown are set before the events are hooked up,
    // because the first crater already reads them.
    live.clear();
    livePersistentStones = 0;
    RestartPersistentCountdown();
    events.OnTerrainRefreshed.Add(this, &DebrisManager::GenerateStones);
    events.OnDebrisSpawnRequested.Add(this, &DebrisManager::SpawnRequested);
}

void DebrisManager::Deinitialize() {
    // Unhooking comes first, so that no crater or request adds a piece while the list is being
    // emptied. The check covers a manager that was never initialized.
    if (terrainEvents) {
        terrainEvents->OnTerrainRefreshed.RemoveAll(this);
        terrainEvents->OnDebrisSpawnRequested.RemoveAll(this);
    }
    CleanUpAllDebris();
}

void DebrisManager::CleanUpAllDebris() {
    // The exchange empties live before the loop starts, so the loop walks a list that no handler
    // can change. Removing our handler before Deinitialize keeps an OnDestroy raised from there on
    // from reaching DestroyDebris, which would return the object to the pool.
    for (const LiveDebris& entry : std::exchange(live, {})) {
        if (entry.debris) {
            entry.debris->OnDestroy.RemoveAll(this);
            entry.debris->Deinitialize();
        }
    }
}

void DebrisManager::GenerateStones(const terrain::TerrainRefreshData& refreshData) {
    // Any refresh that is not an indent, or that touched no points, returns here and leaves
    // deltaGridPoints and the countdown as they were.
    if (refreshData.Source() != terrain::TerrainRefreshData::SourceType::Indent ||
        refreshData.AffectedPointsCount() == 0) {
        return;
    }
    const std::vector<engine::Vec2> points = terrain::TerrainDeltaGridGenerator::CalculateDeltaGridPoints(
        refreshData, stonesGridAdditionalBorder, stonesGridSize, stonesGridRandom);
    deltaGridPoints = points;
    if (!points.empty() && stonesSound) {
        media::PlayIfPresent(stonesSound);
    }
    for (const engine::Vec2& point : points) {
        // Ask exactly once for each point: the call moves the countdown, and a yes already takes a
        // place under the limit. The answer picks both the template and the isCounted flag, so
        // that DestroyDebris can give the place back.
        const bool persistent = CanGeneratePersistentStone();
        const engine::Vec2 velocity(
            engine::Random().Range(stonesSpeedRandomX.MinValue(), stonesSpeedRandomX.MaxValue()),
            engine::Random().Range(stonesSpeedRandomY.MinValue(), stonesSpeedRandomY.MaxValue()));
        if (persistent) {
            CreateDebris(persistentStoneTemplate, point, velocity, true);
        } else {
            CreateDebris(temporaryStoneTemplate, point, velocity, false);
        }
    }
}

void DebrisManager::SpawnRequested(const terrain::DebrisSpawnData& data) {
    // Passing false keeps requested pieces out of the limit even when the template is a persistent
    // stone, so DestroyDebris does not lower a count that was never raised.
    CreateDebris(data.debrisTemplate, data.position, data.velocity, false);
}

bool DebrisManager::CanGeneratePersistentStone() {
    // At the limit the countdown stands still, so it resumes from the same value once a counted
    // stone is gone.
    if (livePersistentStones >= maxPersistentStonesOnScreen) {
        return false;
    }
    // A countdown of 15 turns down 15 stones and lets the 16th stay.
    if (persistentCountdown >= 1) {
        --persistentCountdown;
        return false;
    }
    RestartPersistentCountdown();
    ++livePersistentStones;
    return true;
}

void DebrisManager::RestartPersistentCountdown() {
    // With the default interval of 15 to 20 this draws 15 to 19.
    persistentCountdown = engine::Random().Range(persistentStonesGenerationInterval.MinValue(),
                                                 persistentStonesGenerationInterval.MaxValue());
}

void DebrisManager::CreateDebris(const engine::Template<terrain::IDebris>& source, engine::Vec2 point,
                                 engine::Vec2 velocity, bool isCounted) {
    const engine::Ref<terrain::IDebris> debris =
        services::ObjectCreator::CreateObject(source, &Object(), services::PoolHolder::GameplayPool());
    const engine::Vec3 position(point, arena::AnchorsContainer::GetPositionZ(stonesAnchorType));
    const bool isStone = debris->Stone() != terrain::IDebris::StoneKind::None;
    // Stones get their colours before Initialize and a random angle. Sticks need the longer
    // Initialize, which also hands over their lifespan, and anything else starts at angle 0.
    if (isStone) {
        if (colorScheme) {
            debris->InitializeColorScheme(*colorScheme);
        }
        InitializeStoneDebris(*debris, position);
    } else if (auto* stick = dynamic_cast<Stick*>(debris.Get())) {
        stick->Initialize(
            levelBounds, position, 0,
            {sticksFadeOutDelay, sticksFadeOutDuration, sticksDestroyChanceAfterHitByExplosion});
    } else {
        debris->Initialize(levelBounds, position, 0);
    }
    debris->Launch(velocity);
    // The handler is added after Launch, so DestroyDebris hears of endings raised from here on.
    // The flag stored beside the piece is what later tells a counted stone from a requested one.
    debris->OnDestroy.Add(this, &DebrisManager::DestroyDebris);
    live.push_back({debris, isCounted});
    // Last, so that a puff that cannot be made leaves the stone in play.
    if (isStone) {
        TryCreateStoneParticles(point);
    }
}

void DebrisManager::InitializeStoneDebris(terrain::IDebris& stone, engine::Vec3 position) {
    stone.Initialize(levelBounds, position,
                     engine::Random().Range(stonesAngle.MinValue(), stonesAngle.MaxValue()));
}

void DebrisManager::TryCreateStoneParticles(engine::Vec2 position) {
    // Thrown stones and landing temporary stones share this counter. With an interval of 1 the
    // first call only raises it from 0 to 1, and the second makes a puff and sets it back to 0, so
    // every second call puffs.
    if (stonesSincePuff < stoneParticlesCreationInterval) {
        ++stonesSincePuff;
        return;
    }
    // Reset before the puff is made, so a throw from CreateStoneParticles starts a new interval
    // instead of being repeated by the next stone.
    stonesSincePuff = 0;
    CreateStoneParticles(position, engine::Vec2(1));
}

void DebrisManager::CreateStoneParticles(engine::Vec2 position, engine::Vec2 scale) {
    const media::EffectHandle effect = services::CachedServices::ParticleSystemsManager()->Spawn(
        stonesParticles, &Object(), services::PoolHolder::GameplayPool());
    media::ParticleSystemWrapper* puff = effect.Get();
    if (!puff) {
        throw media::ParticleSystemException("Created particle wrapper is null");
    }
    if (colorScheme) {
        // The controller is optional: a puff without it is still placed and scaled, just not
        // recoloured.
        if (auto* changers = puff->GetComponent<arena::ColorSchemeChangersController>()) {
            changers->ApplyColorScheme(*colorScheme);
        }
    }
    puff->Object().SetPosition(
        engine::Vec3(position, arena::AnchorsContainer::GetPositionZ(stonesParticlesAnchorType)));
    puff->Object().SetLocalScale(scale);
}

void DebrisManager::DestroyDebris(terrain::IDebris& target) {
    const auto entry =
        std::ranges::find(live, &target, [](const LiveDebris& each) { return each.debris.Get(); });
    const bool isTemporary = target.Stone() == terrain::IDebris::StoneKind::Temporary;
    // Only an entry marked as counted gives its place back to CanGeneratePersistentStone. A target
    // missing from live is still deinitialized and returned to the pool, but changes no count.
    if (!isTemporary && entry != live.end() && entry->isCounted) {
        --livePersistentStones;
    }
    // Read now, because the object goes back to the pool below and its position can no longer be
    // relied on when the puff is made.
    const engine::Vec2 lastPlace = target.Object().Position2();
    target.OnDestroy.RemoveAll(this);
    target.Deinitialize();
    services::ObjectCreator::DestroyObject(target.Object(), services::PoolHolder::GameplayPool());
    if (entry != live.end()) {
        live.erase(entry);
    }
    // Last, so that a puff that cannot be made still lets the stone go.
    if (isTemporary) {
        TryCreateStoneParticles(lastPlace);
    }
}

}  // namespace game::objects
