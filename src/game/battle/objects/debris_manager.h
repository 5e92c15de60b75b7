#pragma once

#include <memory>
#include <vector>

#include "game/battle/arena/anchors_container.h"
#include "game/battle/terrain/terrain_events.h"
#include "game/media/sound_config.h"
#include "game/services/util/min_max.h"

namespace game::arena {
struct ColorScheme;
}  // namespace game::arena

namespace game::media {
class ParticleSystemWrapper;
}  // namespace game::media

namespace game::terrain {
class TemporaryStone;
}

namespace game::objects {

class PersistentStone;

// Throws stones out of every crater, and the debris that broken objects ask for. Most stones vanish where
// they land; one in so many stays on the field, up to a limit.
class DebrisManager final : public engine::Component {
public:
    static void Describe(engine::Schema<DebrisManager>& schema);

    void Initialize(terrain::TerrainEvents& events, const engine::Bounds& bounds,
                    std::shared_ptr<const arena::ColorScheme> scheme);
    // Leaves the debris where it lies, inert.
    void Deinitialize();

    // Where the stones of the last crater were thrown from.
    const std::vector<engine::Vec2>& DeltaGridPoints() const { return deltaGridPoints; }

private:
    struct LiveDebris {
        engine::Ref<terrain::IDebris> debris;
        bool isCounted = false;  // Towards the limit of persistent stones.
    };

    void GenerateStones(const terrain::TerrainRefreshData& refreshData);
    void SpawnRequested(const terrain::DebrisSpawnData& data);
    bool CanGeneratePersistentStone();
    // Lower bound included, upper excluded.
    void RestartPersistentCountdown();
    void CreateDebris(const engine::Template<terrain::IDebris>& source, engine::Vec2 point,
                      engine::Vec2 velocity, bool isCounted);
    void InitializeStoneDebris(terrain::IDebris& stone, engine::Vec3 position);
    void TryCreateStoneParticles(engine::Vec2 position);
    // Throws media::ParticleSystemException when the particle service makes none.
    void CreateStoneParticles(engine::Vec2 position, engine::Vec2 scale);
    // Deinitializes every live debris and forgets it, leaving it where it lies.
    void CleanUpAllDebris();
    void DestroyDebris(terrain::IDebris& target);

    engine::Template<PersistentStone> persistentStoneTemplate;
    engine::Template<terrain::TemporaryStone> temporaryStoneTemplate;
    engine::Template<media::ParticleSystemWrapper> stonesParticles;
    // The crumble of rock as a crater throws its stones, once a crater.
    engine::Asset<media::SoundConfig> stonesSound;
    arena::AnchorType stonesAnchorType = arena::AnchorType::OverTerrain;
    arena::AnchorType stonesParticlesAnchorType = arena::AnchorType::OverTerrain;
    int stoneParticlesCreationInterval = 1;  // Stones without a puff between two with one.
    float sticksFadeOutDelay = 10;           // Seconds, as is the duration.
    float sticksFadeOutDuration = 1;
    float sticksDestroyChanceAfterHitByExplosion = 0.5f;
    // The grid of a crater's stones, in world units: its cell, how far a stone strays from its point, and
    // what it adds to the size of the crater's box (a negative border shrinks it).
    engine::Vec2 stonesGridSize{3};
    engine::Vec2 stonesGridRandom{0.5f};
    engine::Vec2 stonesGridAdditionalBorder{-1.5f};
    services::MinMaxFloat stonesSpeedRandomX{-10, 10};  // World units a second.
    services::MinMaxFloat stonesSpeedRandomY{0, 15};
    services::MinMaxFloat stonesAngle{-180, 180};  // Degrees.
    int maxPersistentStonesOnScreen = 10;
    services::MinMaxInt persistentStonesGenerationInterval{15, 20};  // Grid stones between two that stay.

    engine::Ref<terrain::TerrainEvents> terrainEvents;
    engine::Bounds levelBounds;
    // The level's colour scheme asset, shared with the asset store.
    std::shared_ptr<const arena::ColorScheme> colorScheme;
    std::vector<LiveDebris> live;
    std::vector<engine::Vec2> deltaGridPoints;
    int persistentCountdown = 0;
    int livePersistentStones = 0;  // Only those the grid made; requested ones do not count.
    int stonesSincePuff = 0;
};

}  // namespace game::objects
