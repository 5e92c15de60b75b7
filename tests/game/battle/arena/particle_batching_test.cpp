/*
 * Checks that many copies of an effect can share one set of particle systems. The batcher owns the
 * real systems and hands out trees of emitters; each tree is placed in the scene, feeds the shared
 * systems from there and is returned when done. The tests follow the shared capacity, the emission
 * over fixed steps, the reuse of returned trees and a real fire effect.
 */
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/scene/template.h"
#include "game/battle/arena/effects/particle_batching.h"
#include "support/game/game_test.h"

namespace game::arena {
namespace {

class ParticleBatchingTest : public support::GameTest {
protected:
    ParticleBatchingTest() {
        // Flames at 15 a second: 0.25 owed each step of 1/60 s.
        WriteContent("test/batched.json", R"({
            "components": [{ "type": "ParticleSystemBatcher", "poolInitCapacity": 2 }],
            "children": [
                { "name": "Flames", "components": [{ "type": "ParticleSystem", "rate": 15, "maxParticles": 100,
                                                     "lifetime": 10, "loop": true }] },
                { "name": "Smoke", "components": [{ "type": "ParticleSystem", "emissionEnabled": false }] }
            ]
        })");
        // The content has to be written before the template is loaded, so both members are filled
        // in the body and not in an initializer list.
        batcher = &engine::Template<ParticleSystemBatcher>("test/batched").Instantiate();
        flames = batcher->Object().Find("Flames")->GetComponent<engine::ParticleSystem>();
    }

    engine::Ref<ParticleSystemBatcher> batcher;
    engine::Ref<engine::ParticleSystem> flames;
};

TEST_F(ParticleBatchingTest, GrowsTheSharedCapacityWithEachTreeAndShrinksItBack) {
    // The authored 100 particles are multiplied by the initial pool capacity of 2.
    EXPECT_EQ(flames->maxParticles, 200);
    std::vector<BatchedParticleSystemEmitter*> trees;
    for (int i = 0; i < 3; ++i) {
        trees.push_back(&batcher->GetEmitter());
    }
    // Each tree handed out adds another 100: 200 + 3 * 100 = 500. Returning them takes the same
    // amount off again.
    EXPECT_EQ(flames->maxParticles, 500);
    for (BatchedParticleSystemEmitter* tree : trees) {
        batcher->ReturnEmitter(*tree);
    }
    EXPECT_EQ(flames->maxParticles, 200);
}

TEST_F(ParticleBatchingTest, EmitsAtEachTreesPlaceAndStopsWhenItIsReturned) {
    BatchedParticleSystemEmitter& tree = batcher->GetEmitter();
    // The tree is moved before the first step, so no particle can come out at its old place.
    tree.Object().SetPosition(engine::Vec2(5, 2));
    ASSERT_EQ(tree.EmitterIds().size(), 1u) << "the smoke does not emit, so it has no emitter";
    EXPECT_TRUE(tree.Object().Find("Smoke")) << "but its place is still in the tree";

    // Owed 1 after four steps, emitted at the fifth: 12 a second where 15 were asked for.
    Step(50);
    // One particle every fifth step makes 50 / 5 = 10. The lifetime of 10 s is far longer than
    // both runs together, about 1.7 s, so none dies and the count is exact.
    EXPECT_EQ(flames->ParticleCount(), 10);
    for (const engine::Vec2& position : flames->ParticlePositions()) {
        EXPECT_NEAR(position.x, 5, 1e-4f);
        EXPECT_NEAR(position.y, 2, 1e-4f);
    }
    batcher->ReturnEmitter(tree);
    Step(50);
    EXPECT_EQ(flames->ParticleCount(), 10) << "what was out lives on, and nothing more comes";
}

TEST_F(ParticleBatchingTest, ReusesReturnedTreesWithTheirOwnEmitters) {
    BatchedParticleSystemEmitter& first = batcher->GetEmitter();
    BatchedParticleSystemEmitter& second = batcher->GetEmitter();
    ASSERT_NE(&first, &second);
    // Each tree has emitter objects of its own, although both feed the same shared Flames system.
    EXPECT_NE(&first.GetEmitterById(first.EmitterIds()[0]), &second.GetEmitterById(second.EmitterIds()[0]));
    EXPECT_TRUE(first.GetEmitterById(first.EmitterIds()[0]).Object().IsWithin(first.Object()));
    batcher->ReturnEmitter(first);
    // Comparing addresses shows that the returned tree itself is handed out again and not a new
    // one.
    EXPECT_EQ(&batcher->GetEmitter(), &first);
}

// A fire zone laid many times along the ground: one shared system for each of its parts, the silent root
// among them.
TEST_F(ParticleBatchingTest, BatchesTheFireZonesParts) {
    WriteContent("test/fire_batch.json", R"({
        "components": [{ "type": "ParticleSystemBatcher" }],
        "children": [{ "name": "Fire", "extends": "effects/zones/fire" }]
    })");
    auto& fire = engine::Template<ParticleSystemBatcher>("test/fire_batch").Instantiate();
    std::vector<BatchedParticleSystemEmitter*> spots;
    for (int i = 0; i < 8; ++i) {
        spots.push_back(&fire.GetEmitter());
        // The spots stand 4 apart, from 0 to 28, so they are separate places and not one pile.
        spots.back()->Object().SetPosition(engine::Vec2(4.f * static_cast<float>(i), 0));
    }
    ASSERT_EQ(spots[0]->EmitterIds().size(), 4u) << "the root, haze, flames and embers";
    Step(120);
    for (const char* part : {"Haze", "Flames", "Embers"}) {
        // After 120 steps, 2 s, more than 8 particles from 8 spots means that a part emitted more
        // than one per spot on average.
        EXPECT_GT(
            fire.Object().FindDescendant(part)->RequireComponent<engine::ParticleSystem>().ParticleCount(), 8)
            << part;
    }
    // Eight separate fires would need 8 * 4 = 32 systems; batched, the count stays at the four
    // parts.
    EXPECT_EQ(fire.Object().GetComponentsInChildren<engine::ParticleSystem>().size(), 4u)
        << "however many spots burn";
}

}  // namespace
}  // namespace game::arena
