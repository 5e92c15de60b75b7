/*
 * Craters are blown into loaded battlefields, and the results are read back from the surface line,
 * the chunk outlines, the colliders and the decals. Blast sends an explosion through
 * terrainEvents, a Step usually follows, and LineHeightAt and GroundArea then measure what is
 * left. Heights and areas needed for comparison are taken before the blast, since the line and the
 * outlines change in place. The long random run reads the same queries between physics steps as
 * well. The closing test leaves explosions aside and follows a stamp between its spawner and the
 * pool.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/destructible.h"
#include "engine/physics/outline.h"
#include "engine/physics/physics.h"
#include "game/battle/terrain/explosion.h"
#include "game/battle/terrain/ground/destructible_chunk.h"
#include "game/battle/terrain/marks/decals.h"
#include "game/battle/terrain/motion/motion_interpreter.h"
#include "game/battle/terrain/motion/motion_resolver.h"
#include "game/battle/terrain/shapes.h"
#include "game/battle/terrain/spline_controller.h"
#include "terrain_test.h"

namespace game::terrain {
namespace {

class CraterTest : public TerrainTest {
protected:
    // A crater of radius 6, as a mine or a wreck makes.
    void Blast(engine::Vec2 at) {
        // The explosion is placed and initialized before it is announced, so listeners find it at
        // its final position. It is destroyed only after being both created and excluded through
        // the events.
        Explosion& explosion = engine::Template<Explosion>("terrain/explosions/fixed").Instantiate();
        explosion.Object().SetPosition(at);
        // The callback counts releases in the fixture, which lets a test tell one release from
        // none or two.
        explosion.Initialize({}, [this] { ++released; });
        terrainEvents.CreateExplosion(explosion);
        terrainEvents.ExcludeExplosion(explosion);
        explosion.Object().Destroy();
    }

    float LineHeightAt(float x) const {
        return terrain->SplineModule().GetTerrainSpline().GetPositionOnSplineFromPositionX(x).y;
    }

    // Sums the outline areas of every Destructible on every chunk, so a chunk split into several
    // pieces still counts in full and a vanished one adds nothing.
    float GroundArea() const {
        float area = 0;
        for (const engine::Ref<DestructibleChunk>& chunk :
             terrain->GetChunksController().DestructibleChunks()) {
            for (const engine::Destructible* ground : chunk->Object().GetComponents<engine::Destructible>()) {
                area += engine::outlines::Area(ground->Area());
            }
        }
        return area;
    }

    int released = 0;
};

TEST_F(CraterTest, DigsTheLineAndTheChunksAndReleasesTheExplosion) {
    Load("terrain/fields/high_island");
    const float top = LineHeightAt(0);
    // The height limits below assume a tall peak: a crater reaching 5 below the top must still end
    // in the island's own ground.
    ASSERT_GT(top, 20) << "the island's top should carry the line";
    const float areaBefore = GroundArea();
    std::vector<int> refreshed;
    // Subscribed after Load, so only refreshes caused by the blast are counted.
    terrainEvents.OnTerrainRefreshed.Add(this, [&](const TerrainRefreshData& data) {
        EXPECT_FALSE(data.AffectedPointIndices().empty());
        EXPECT_EQ(data.Source(), TerrainRefreshData::SourceType::Indent);
        refreshed.push_back(data.AffectedPointsCount());
    });

    Blast({0, top + 1});
    Step();

    // One blast must give exactly one refresh, not one for each sample or chunk.
    ASSERT_EQ(refreshed.size(), 1u);
    // Centre 1 above the ground: the sample under it lands on the lower half-circle.
    EXPECT_NEAR(LineHeightAt(0), top + 1 - 6, 0.3f);
    // Part of the disc lies in the air over the peak; none of it can be more than the disc.
    EXPECT_LT(GroundArea(), areaBefore - 20);
    // The full disc of radius 6 covers about 113, which is the most that one blast may remove.
    EXPECT_GT(GroundArea(), areaBefore - std::numbers::pi_v<float> * 36);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(terrain->GetChunksController().DestructibleChunks().size(), 1u);
}

TEST_F(CraterTest, LeavesOneDecalAndFadesAnOlderOneCloseBy) {
    Load("terrain/fields/high_island");
    const float top = LineHeightAt(0);
    Blast({0, top});
    Step();
    // The second centre is 4 from the first, less than the crater radius of 6, so the two marks
    // overlap.
    Blast({4, top});
    Step();
    auto* decals = terrain->Object().FindDescendant("Decals")->GetComponent<DecalController>();
    ASSERT_EQ(decals->ActiveDecals().size(), 2u);
    // Decals are listed oldest first: the front is the mark at x 0 and the back the one at x 4.
    // The older stays listed while it fades and is gone 1.5 seconds later.
    EXPECT_TRUE(decals->ActiveDecals().front()->IsFading());
    EXPECT_FALSE(decals->ActiveDecals().back()->IsFading());
    RunFor(1.5);
    EXPECT_EQ(decals->ActiveDecals().size(), 1u);
}

TEST_F(CraterTest, ABurstOnOpenWaterMovesNothing) {
    Load("terrain/fields/open_sea");
    ASSERT_NEAR(LineHeightAt(100), 0, 1e-4f);
    const float areaBefore = GroundArea();
    bool moved = false;
    terrainEvents.OnTerrainRefreshed.Add(this, [&](const TerrainRefreshData& data) {
        for (const ControlPointData& point : data.AffectedPoints()) {
            // A refresh may be raised here without failing the test; only a sample whose old and
            // new positions differ counts as movement.
            moved |= point.oldPosition != point.newPosition;
        }
    });
    Blast({100, 0.5f});
    Step();
    EXPECT_FALSE(moved);
    EXPECT_NEAR(LineHeightAt(100), 0, 1e-4f);
    EXPECT_FLOAT_EQ(GroundArea(), areaBefore);
}

// Random craters wear every battlefield down, islands splitting and vanishing; the line, the chunk outlines
// and the colliders must keep answering throughout.
TEST_F(CraterTest, HundredsOfCratersLeaveEveryQueryAnswerable) {
    // Both flags gather over the two fields, so it is enough that either field loses a chunk and
    // either one splits a chunk.
    bool vanished = false;
    bool split = false;
    for (const char* field : {"terrain/fields/archipelago", "terrain/fields/ice"}) {
        SCOPED_TRACE(field);
        // On the second pass the earlier field is deinitialized before its object is destroyed,
        // and a step runs before the next field loads. The references below are bound anew on each
        // pass.
        if (terrain) {
            terrain->Deinitialize();
            terrain->Object().Destroy();
            Step();
        }
        TerrainController& ground = Load(field);
        const TerrainSpline& line = ground.SplineModule().GetTerrainSpline();
        const engine::Bounds motion = ground.BoundsHolder().motionBounds;
        engine::RandomSource& random = engine::Random();
        const engine::ContactFilter terrainOnly{.layerMask = engine::LayerMask::Named({"Terrain"})};
        for (int i = 0; i < 300; ++i) {
            const float x = random.Range(-60.f, 60.f);
            // The height is relative to the line as already worn down. At the offset of 4 a disc
            // of radius 6 still reaches 2 below the surface; at -8 it spans from 14 to 2 below it,
            // wholly underground.
            Blast({x, LineHeightAt(x) + random.Range(-8.f, 4.f)});
            // Stepping only at every seventh crater makes most probes run while several blasts
            // have had no physics step yet.
            if (i % 7 == 0) {
                Step();
            }
            for (int probe = 0; probe < 3; ++probe) {
                const engine::Vec2 at(random.Range(motion.Min().x, motion.Max().x),
                                      random.Range(-30.f, 60.f));
                const engine::Vec2 onLine = line.GetPositionOnSplineFromPositionX(at.x);
                ASSERT_TRUE(std::isfinite(onLine.y));
                // However many craters overlap, the line may not sink below the crater floor; the
                // margin only absorbs rounding.
                ASSERT_GE(onLine.y, ground.CraterFloor() - 1e-3f);
                ASSERT_TRUE(std::isfinite(line.GetNearestSplinePointDistance(at)));
                ASSERT_TRUE(std::isfinite(
                    ground.GetMotionResolver().ResolvePosition(line.GetDistanceFromPositionX(at.x)).y));
                const engine::Vec2 onChunk = ground.GetMotionInterpreter().GetChunkPosition(at);
                ASSERT_TRUE(std::isfinite(onChunk.x) && std::isfinite(onChunk.y));
                ASSERT_TRUE(std::isfinite(ground.GetMotionInterpreter().GetChunkNormalizedDistance(at)));
                // A shell falling straight down lands on ground that the outlines know of.
                const std::optional<engine::RaycastHit> hit =
                    engine::GetPhysics().Raycast({at.x, 120}, {0, -1}, 400, terrainOnly);
                ASSERT_TRUE(hit) << "the seabed is under everything";
                // Ties the colliders to the outlines: the point hit by the ray must lie within 0.6
                // of the nearest chunk position, or the two have drifted apart.
                ASSERT_LT(
                    engine::Distance(ground.GetMotionInterpreter().GetChunkPosition(hit->point), hit->point),
                    0.6f);
            }
        }
        // The last step inside the loop is at crater 294, so the five after it need this one
        // before the outlines are examined.
        Step();
        for (const engine::Ref<DestructibleChunk>& chunk :
             ground.GetChunksController().DestructibleChunks()) {
            const std::size_t paths = chunk->GetTerrainChunk().ChunkPaths().size();
            // A chunk blasted away stays in the list with no paths, so code walking the chunks
            // must cope with an empty one.
            vanished |= paths == 0;
            split |= paths > 1;
            for (const TerrainChunk::ChunkPath& path : chunk->GetTerrainChunk().ChunkPaths()) {
                // Paths are closed by repeating their first point, so even a triangle has four.
                ASSERT_GE(path.pathPoints.size(), 4u);
                EXPECT_EQ(path.pathPoints.front().position, path.pathPoints.back().position);
            }
        }
    }
    // Without these two checks a mild random run could pass without ever reaching the hard cases.
    EXPECT_TRUE(vanished) << "no chunk was blasted away";
    EXPECT_TRUE(split) << "no chunk was split";
}

// The spawner keeps only its latest stamp: the one before goes back to the gameplay pool, which hands it out
// again at once, and so does the latest when the spawner goes, rather than dying with it.
TEST_F(TerrainTest, AStampSpawnerKeepsOnlyItsLatestStampOfTheGivenRadius) {
    WriteContent("test/stamp.json", R"({ "components": [{ "type": "CircleStampInternalSettings" }] })");
    WriteContent("test/stamp_spawner.json",
                 R"({ "components": [{ "type": "StampSpawner", "stampTemplate": "test/stamp" }] })");
    auto& spawner = engine::Template<StampSpawner>("test/stamp_spawner").Instantiate();
    spawner.SpawnStamp(2.5f);
    const engine::Ref<CircleStamp> first = spawner.Stamp();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Radius(), 2.5f);
    EXPECT_EQ(first->Object().Parent(), &spawner.Object());
    // The first stamp is returned before the next is taken, which is why the same object comes
    // back, now with its radius clamped from -1 to 0.
    spawner.SpawnStamp(-1);
    EXPECT_EQ(spawner.Stamp(), first.Get()) << "the pool hands the first back";
    EXPECT_EQ(first->Radius(), 0) << "a stamp's radius is never negative";
    spawner.Object().Destroy();
    Step();
    ASSERT_TRUE(first) << "the latest outlives the spawner, in the pool";
    // Its parent was the spawner, which is gone, so having a parent at all shows that it was moved
    // elsewhere first.
    EXPECT_NE(first->Object().Parent(), nullptr);
}

}  // namespace
}  // namespace game::terrain
