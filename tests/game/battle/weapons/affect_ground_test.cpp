/*
 * Checks how fire is laid on the outline of a real battlefield and how burning zones are shown
 * there. The fixture loads a field with an island, stands in for the receiver of spawn requests
 * and keeps each affect it makes in a list that tests can inspect. The first test moves a trace
 * spawner along the ground and examines the zones left behind. The second hands zones straight to
 * the units controller and counts its spots, particle systems and decals through several rebuilds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/codec.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/arena/effects/particle_batching.h"
#include "game/battle/terrain/motion/motion_interpreter.h"
#include "game/battle/terrain/motion/motion_resolver.h"
#include "game/battle/terrain/terrain_test.h"
#include "game/battle/weapons/affects/affect_events.h"
#include "game/battle/weapons/affects/affect_spawn_algorithms.h"
#include "game/battle/weapons/affects/affects.h"
#include "game/battle/weapons/affects/affects_visuals.h"
#include "game/battle/weapons/shot_data.h"
#include "game/battle/weapons/upgrade_data.h"
#include "game/content/settings/weapon_settings.h"

namespace game::weapons {
namespace {

using engine::Vec2;

// Affects on a real battlefield, where zones lie on the ground's outline.
class AffectGroundTest : public terrain::TerrainTest {
protected:
    // The field is loaded first, since the listener needs the terrain's motion interpreter to turn
    // a request into an affect.
    AffectGroundTest() {
        Load("terrain/fields/high_island");
        events.OnSpawnRequested.Add(this, [this](IAffectSpawner& spawner) {
            spawned.push_back(spawner.Spawn(terrain->GetMotionInterpreter()));
        });
    }

    // Goes from x to a position along the ground's spline, and from there to a point, so the
    // result lies on the outline at that x.
    Vec2 Ground(float x) const {
        return terrain->GetMotionInterpreter().GetChunkPosition(
            terrain->GetMotionResolver().GetPositionOnSplineFromPositionX(x));
    }

    // Fills and returns the one member data, so a second call replaces what an earlier caller's
    // reference shows. The affect events in it are those the constructor listens to, which is how
    // zones made by a spawner end up in spawned.
    WeaponComponentData& Use() {
        auto shot = std::make_shared<ShotData>(ShotOrigin{.weaponId = "test"});
        shot->AddIteration({});
        data.shotData = shot;
        data.upgradeData = std::make_shared<UpgradeData>(UpgradeData{.id = "test", .maxLevel = 10});
        data.affectEvents = events;
        data.motionInterpreter = terrain->GetMotionInterpreter();
        return data;
    }

    AffectEvents events;
    WeaponComponentData data;
    std::vector<std::shared_ptr<IAffect>> spawned;
};

TEST_F(AffectGroundTest, ATraceBurnsTheGroundItRollsOverWhicheverWayTheGroundRuns) {
    auto& object = Spawn(R"({ "components": [
        { "type": "FireTracingAffectSpawnAlgorithm", "id": "Burning", "checkpointDistance": 4, "verticalPadding": 1 },
        { "type": "AffectTraceSpawner", "spawnAlgorithm": "Burning" } ] })");
    // The lifetime of 3 and the damage of 10 are read back from each zone at the end, which shows
    // that the settings reach the affects.
    object.GetComponent<FireTracingAffectSpawnAlgorithm>()->SetExternalSettings(
        engine::FromJsonText<content::ExternalWeaponSettings>(
            R"({ "AffectLifetimeRounds": { "1": 3 }, "AffectDamage": { "1": 10 } })"));
    auto& trace = *object.GetComponent<AffectTraceSpawner>();
    auto& algorithm = *object.GetComponent<FireTracingAffectSpawnAlgorithm>();
    const float from = terrain->LeftTankPosition().x;
    const float to = (from + terrain->RightTankPosition().x) / 2;
    object.SetPosition(Ground(from));
    auto& use = Use();
    algorithm.Initialize(use);
    trace.Initialize(use);

    // Over the island to the middle of the field, uphill and downhill, then a step back.
    for (float x = from; x <= to; x += 0.5f) {
        // The object and the trace are moved to the same ground point in steps of 0.5, well below
        // the checkpoint distance of 4, so no checkpoint is jumped over.
        object.SetPosition(Ground(x));
        trace.Move(Ground(x));
    }
    const std::size_t across = spawned.size();

    const float width = to - from;
    // The bounds are loose because slopes make the path longer than its width. For a width of 80,
    // flat ground would give about 20 zones, between the limits of 10 and 80. Losing the downhill
    // half would bring the count down towards the lower limit.
    EXPECT_GT(across, static_cast<std::size_t>(width / 8))
        << "a zone for every checkpoint, downhill ones too";
    EXPECT_LT(across, static_cast<std::size_t>(width));
    object.SetPosition(Ground(to - 1));
    trace.Move(Ground(to - 1));
    EXPECT_EQ(spawned.size(), across + 1) << "turning back closes the stretch at once";
    trace.Complete();
    EXPECT_EQ(spawned.size(), across + 1) << "nothing is left of a stretch that has no length";

    for (const auto& affect : spawned) {
        // Casting to a reference throws if the affect is of another kind, so the casts check the
        // type as well.
        const auto& ranges = dynamic_cast<const IAffectZone&>(*affect).Ranges();
        ASSERT_EQ(ranges.size(), 1u);
        // A padding of 1 above and below the ground makes a zone at least 2 high, and 1.99 leaves
        // room for rounding.
        EXPECT_GT(ranges[0].MaxValue().y - ranges[0].MinValue().y, 1.99f);
        EXPECT_EQ(affect->LifetimeRounds(), 3);
        EXPECT_EQ(dynamic_cast<const DamageAffectZone&>(*affect).Damage(), 10);
    }
}

TEST_F(AffectGroundTest, UnitsCoverAWideZoneAlongItsLengthAndANarrowOneOnce) {
    auto& object = Spawn(R"({ "components": [{ "type": "AffectUnitsController", "affectType": "FireZone",
        "unitRadius": 2, "vfxBatcherTemplate": "effects/zones/fire_batch", "useDecal": true,
        "decalTemplate": "effects/zones/fire_decal" }] })");
    auto& units = *object.GetComponent<AffectUnitsController>();
    units.Initialize();
    const float x = terrain->LeftTankPosition().x;
    // The zone is 20 long. Units of radius 2 keep their centres 2 inside each end, leaving 16 to
    // cover at 4 apart: 16 / 4 + 1 = 5. The height from -40 to 40 is there to take in the ground
    // wherever it runs.
    const AffectList zones{std::make_shared<FireAffectZone>(
        AffectRanges{services::MinMaxVector2{{x, -40}, {x + 20, 40}}}, 1, 3, 10, nullptr)};
    units.RefreshZones(zones, terrain->GetMotionInterpreter());
    EXPECT_EQ(units.UnitCount(), 5) << "one every 4 units along 16";
    ASSERT_NE(units.VfxBatcher(), nullptr);
    EXPECT_EQ(object.GetComponentsInChildren<engine::ParticleSystem>().size(),
              units.VfxBatcher()->Object().GetComponentsInChildren<engine::ParticleSystem>().size())
        << "the five spots share the batcher's systems";
    const auto decals = object.GetComponentsInChildren<AffectDecal>();
    ASSERT_EQ(decals.size(), 5u);

    // Rebuilt, the old spots fade out; once faded, their decals come back as the new spots, opaque.
    units.RefreshZones(zones, terrain->GetMotionInterpreter());
    // Lets the fade of the first five decals finish, as a decal still fading is not ready to be
    // used again.
    Step(180);
    units.RefreshZones(zones, terrain->GetMotionInterpreter());
    for (AffectDecal* decal : object.GetComponentsInChildren<AffectDecal>()) {
        if (decal->Object().IsActiveInHierarchy() && !decal->IsFading()) {
            EXPECT_FLOAT_EQ(decal->SpriteRenderers()[0]->GetColor().a, 1);
        }
    }
    // The first refresh makes five decals, the second makes five more while the old ones fade, and
    // the third reuses the first five. Without pooling there would be 15.
    EXPECT_EQ(object.GetComponentsInChildren<AffectDecal>().size(), 10u)
        << "five in use, five faded and pooled";
    // Only 1 unit long, less than a single spot's width of 4, yet the zone must still get one spot
    // and not none.
    const AffectList narrow{std::make_shared<FireAffectZone>(
        AffectRanges{services::MinMaxVector2{{x, -1}, {x + 1, 1}}}, 1, 3, 10, nullptr)};
    units.RefreshZones(narrow, terrain->GetMotionInterpreter());
    EXPECT_EQ(units.UnitCount(), 1);
    units.RefreshZones({}, terrain->GetMotionInterpreter());
    EXPECT_EQ(units.UnitCount(), 0);
    units.Deinitialize();
}

}  // namespace
}  // namespace game::weapons
