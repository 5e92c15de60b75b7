#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/arena/color_scheme.h"
#include "game/battle/objects/debris_manager.h"
#include "game/battle/terrain/marks/debris.h"
#include "game/media/particle_system_wrapper.h"
#include "terrain_test.h"

namespace game::terrain {
namespace {

// Each kind of piece is set up as its own: a stone of the location, flying or lasting, wears the scheme's
// stone sprite, is turned at random and raises a puff of dust, and a flying one raises another where it
// vanishes; a splinter keeps its own look, upright and without dust.
TEST_F(TerrainTest, EachKindOfDebrisIsThrownAsItsOwn) {
    WriteContent("test/debris.json", R"({
        "extends": "terrain/debris_manager",
        "set": { "DebrisManager": { "stoneParticlesCreationInterval": 0 } }
    })");
    Load("terrain/fields/open_sea");
    arena::ColorScheme scheme;
    scheme.debrisStoneSprite = engine::LoadAsset<engine::Sprite>("icons/coin");
    struct Case {
        const char* debrisTemplate;
        bool isStone;
        bool puffsWhereItVanishes;
    };
    for (const Case& each :
         {Case{"terrain/debris/chip", true, true}, Case{"terrain/debris/leaf", true, true},
          Case{"terrain/debris/stone", true, false}, Case{"terrain/debris/plank", false, false}}) {
        SCOPED_TRACE(each.debrisTemplate);
        auto& debris = engine::Template<objects::DebrisManager>("test/debris").Instantiate();
        debris.Initialize(terrainEvents, terrain->BoundsHolder().levelBounds,
                          std::make_shared<const arena::ColorScheme>(scheme));
        // The puffs below the point of the throw: the piece fell some way before it vanished.
        const auto puffs = [&](float below) {
            return std::ranges::count_if(
                debris.Object().GetComponentsInChildren<media::ParticleSystemWrapper>(),
                [below](const media::ParticleSystemWrapper* puff) {
                    return puff->Object().Position2().y < below;
                });
        };
        // Thrown from above the level, it is gone at its first look at the bounds.
        terrainEvents.RequestDebrisSpawn(
            {.debrisTemplate = engine::Template<IDebris>(each.debrisTemplate), .position = {0, 5000}});
        const std::vector<IDebris*> thrown = debris.Object().GetComponentsInChildren<IDebris>();
        ASSERT_EQ(thrown.size(), 1u);
        const auto* sprite = thrown.front()->Object().GetComponentInChildren<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->GetSprite() == scheme.debrisStoneSprite, each.isStone);
        EXPECT_EQ(thrown.front()->Object().Rotation() != 0, each.isStone);
        EXPECT_EQ(puffs(5001), each.isStone ? 1 : 0);
        RunFor(1.2);
        ASSERT_TRUE(debris.Object().GetComponentsInChildren<IDebris>().empty());
        EXPECT_EQ(puffs(4999), each.puffsWhereItVanishes ? 1 : 0);
        debris.Deinitialize();
        debris.Object().Destroy();
        Step();
    }
}

}  // namespace
}  // namespace game::terrain
