#include <gtest/gtest.h>

#include "engine/physics/destructible.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/objects/debris.h"
#include "game/battle/objects/debris_manager.h"
#include "game/battle/terrain/explosion.h"
#include "game/battle/terrain/ground/destructible_chunk.h"
#include "game/battle/terrain/marks/debris.h"
#include "game/battle/terrain/marks/decals.h"
#include "game/battle/terrain/motion/motion_interpreter.h"
#include "game/battle/terrain/water/water_area.h"
#include "terrain_test.h"

namespace game::terrain {
namespace {

class MendedFaultTest : public TerrainTest {
protected:
    void Blast(engine::Vec2 at, const char* explosionTemplate = "terrain/explosions/fixed") {
        Explosion& explosion = engine::Template<Explosion>(explosionTemplate).Instantiate();
        explosion.Object().SetPosition(at);
        explosion.Initialize({});
        terrainEvents.CreateExplosion(explosion);
        terrainEvents.ExcludeExplosion(explosion);
        explosion.Object().Destroy();
    }
};

// The small floe west of the berg is blasted away entirely; asking for the ground next to it must find
// another chunk rather than read the vanished one.
TEST_F(MendedFaultTest, TheClosestChunkSkipsOneThatWasBlastedAway) {
    Load("terrain/fields/ice");
    DestructibleChunk& floe = *terrain->GetChunksController().DestructibleChunks()[1];
    ASSERT_EQ(floe.Object().Name(), "WestFloe");
    for (float x = -50; x <= -25; x += 4) {
        for (float y = -14; y <= 10; y += 4) {
            Blast({x, y});
        }
    }
    Step();
    ASSERT_TRUE(floe.GetTerrainChunk().ChunkPaths().empty());

    const engine::Vec2 found = terrain->GetMotionInterpreter().GetChunkPosition({-38, 0});
    EXPECT_TRUE(std::isfinite(found.x) && std::isfinite(found.y));
    EXPECT_GT(engine::Distance(found, {-38, 0}), 3) << "the nearest ground left is the berg or the seabed";
}

TEST_F(MendedFaultTest, AZoneSpreadFromAPointCoversTheSquareAroundIt) {
    Load("terrain/fields/high_island");
    const std::vector<services::MinMaxVector2> ranges =
        terrain->GetMotionInterpreter().GetAffectedZoneRanges({10, 20}, 4);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0].MinValue(), engine::Vec2(6, 16));
    EXPECT_EQ(ranges[0].MaxValue(), engine::Vec2(14, 24));
}

// A physics step of 1/60 s is a little longer than the water's period of 0.0166 s, so the timer would sink a
// little further below zero at every tick and the water would go on moving while the player aims.
TEST_F(MendedFaultTest, TheWaterStandsStillWhileThePlayerAims) {
    WaterArea& water = engine::Template<WaterArea>("terrain/water").Instantiate();
    water.Initialize(flowEvents);
    Step(600);
    water.AddWeaponImpact(40, 0.2f);
    Step(3);
    flowEvents.StartPlayerAiming();
    Step(2);
    const std::vector<WaterColumn> aimed = water.ColumnData();
    const float waveTime = water.WaveTime();
    Step(240);
    EXPECT_EQ(water.WaveTime(), waveTime);
    for (std::size_t i = 0; i < aimed.size(); ++i) {
        ASSERT_EQ(water.ColumnData()[i].interpolatedHeight, aimed[i].interpolatedHeight) << "column " << i;
    }
    flowEvents.FinishPlayerAiming();
    Step(10);
    EXPECT_GT(water.WaveTime(), waveTime);
}

TEST_F(MendedFaultTest, AReusedDecalStartsWithItsTemplatesColours) {
    Load("terrain/fields/high_island");
    auto& decals = *terrain->Object().FindDescendant("Decals")->GetComponent<DecalController>();
    const engine::Template<Decal> crater("terrain/decals/crater");
    terrainEvents.CreateDecal({.decalTemplate = crater, .position = {0, 40, 9}});
    engine::Ref<BaseDecal> faded = decals.ActiveDecals().back();
    terrainEvents.CreateDecal({.decalTemplate = crater, .position = {1, 40, 9}});
    ASSERT_TRUE(faded->IsFading());
    RunFor(1.5);
    ASSERT_EQ(decals.ActiveDecals().size(), 1u);

    terrainEvents.CreateDecal({.decalTemplate = crater, .position = {-30, 20, 9}});
    auto& reused = static_cast<Decal&>(*decals.ActiveDecals().back());
    ASSERT_EQ(&reused, faded.Get()) << "the pool should hand the faded decal out again";
    for (const engine::Ref<engine::SpriteRenderer>& sprite : reused.SpriteRenderers()) {
        EXPECT_EQ(sprite->Alpha(), 1);
    }
}

// A stone that a broken object asked for never counted towards the limit, so its end must not free a place.
TEST_F(MendedFaultTest, ARequestedStoneFreesNoPlaceUnderTheLimitOfPersistentStones) {
    WriteContent("test/debris.json", R"({
        "extends": "terrain/debris_manager",
        "set": { "DebrisManager": { "maxPersistentStonesOnScreen": 1, "persistentStonesGenerationInterval": [0, 0] } }
    })");
    Load("terrain/fields/open_sea");
    auto& debris = engine::Template<objects::DebrisManager>("test/debris").Instantiate();
    debris.Initialize(terrainEvents, terrain->BoundsHolder().levelBounds, nullptr);
    const auto crater = [&] {
        TerrainRefreshData change(200, TerrainRefreshData::SourceType::Indent);
        for (int i = 0; i < 20; ++i) {
            const float x = static_cast<float>(i) * 0.5f;
            change.AddControlPoint(i, {x, 60}, {x, 50});
        }
        change.Build();
        terrainEvents.CompleteTerrainRefresh(change);
    };
    const auto livePersistent = [&] {
        int count = 0;
        for (const objects::PersistentStone* stone :
             debris.Object().GetComponentsInChildren<objects::PersistentStone>()) {
            count += stone->Object().IsActiveInHierarchy();
        }
        return count;
    };

    crater();
    ASSERT_EQ(livePersistent(), 1);
    // Thrown from outside the level, it is gone at its first look at the bounds.
    terrainEvents.RequestDebrisSpawn(
        {.debrisTemplate = engine::Template<IDebris>("terrain/debris/stone"), .position = {0, 5000}});
    ASSERT_EQ(livePersistent(), 2);
    RunFor(1.2);
    ASSERT_EQ(livePersistent(), 1);
    crater();
    EXPECT_EQ(livePersistent(), 1);
    debris.Deinitialize();
}

}  // namespace
}  // namespace game::terrain
