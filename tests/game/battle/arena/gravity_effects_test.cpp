/*
 * Checks how reward abundance sets the size of gravity effects and how their completion callbacks
 * fire. The fixture builds a root with a target and a spawner, and its helpers fill in the spawn
 * data and read the burst cycles from a spawned effect. The same rules are then checked for
 * serialized data and for the spawner that holds such data itself.
 */
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/battle/arena/effects/gravity_effects.h"
#include "support/game/game_test.h"

namespace game::arena {
namespace {

class GravityEffects : public support::GameTest {
protected:
    // Members are initialized in the order they are declared, and both the target and the spawner
    // are built on the root, so root has to stay declared first.
    GravityEffects()
        : root(engine::SceneObject::Create("Root")),
          target(engine::Template<GravityVfxTarget>("effects/gravity_target").Instantiate(&root)),
          spawner(root.AddComponent<GravityVfxSpawner>()) {
        target.Object().SetPosition(engine::Vec2(20, 10));
    }

    GravityVfxSpawnData Data(float abundance, int& completions) {
        GravityVfxSpawnData data;
        data.vfxTemplate = engine::Template<media::ParticleSystemWrapper>("effects/gravity_sparkles");
        data.spawnRoot = &root;
        data.target = &target;
        data.rewardAbundance = abundance;
        // The counter is captured by reference and must outlive the effects spawned with this
        // data. The test that uses it kills its systems before the counter goes out of scope.
        data.onAnimationComplete = [&completions] { ++completions; };
        return data;
    }

    // Reads the first burst only; the template needs a Sparkles child with at least one burst, or
    // this breaks before any check.
    static int CyclesOf(const media::ParticleSystemWrapper& wrapper) {
        return wrapper.Object()
            .Find("Sparkles")
            ->GetComponent<engine::ParticleSystem>()
            ->bursts.front()
            .cycles;
    }

    engine::SceneObject& root;
    GravityVfxTarget& target;
    GravityVfxSpawner& spawner;
};

TEST_F(GravityEffects, BurstsFollowTheAbundanceAndEndOnceEachWhenKilled) {
    int completions = 0;
    const media::ParticleSystemWrapper& few = spawner.Spawn(Data(0, completions));
    const media::ParticleSystemWrapper& many = spawner.Spawn(Data(1, completions));
    spawner.Spawn(Data(0.5f, completions));
    // Abundance runs from 0 to 1 and maps to 1 to 5 cycles, so even an empty reward still shows
    // one.
    EXPECT_EQ(CyclesOf(few), 1);
    EXPECT_EQ(CyclesOf(many), 5);
    EXPECT_EQ(few.Object().LocalPosition(), engine::Vec3(0)) << "no spawn point: at the root";
    ASSERT_EQ(spawner.ActiveSystems().size(), 3u);

    spawner.KillAllSystems();
    // Killing a system calls its completion callback at once, without a frame in between: three
    // spawns give exactly three calls.
    EXPECT_EQ(completions, 3);
    EXPECT_TRUE(spawner.ActiveSystems().empty());
    // The children are counted after a short run, so that objects removed during the frame are
    // gone by then.
    RunFor(0.1);
    EXPECT_EQ(root.Children().size(), 1u) << "only the target is left";
}

TEST_F(GravityEffects, SerializedDataFallsBackToItsDefaultAbundance) {
    SerializableGravityVfxSpawnData data;
    data.defaultAbundance = 1;
    // Until an abundance is set, the default of 1 is returned. A set value of 0 must count as set
    // and not as absent, which is what the clone's 0 shows.
    EXPECT_EQ(data.RewardAbundance(), 1);
    data.SetRewardAbundance(0);
    data.onAnimationComplete = [] {};
    const SerializableGravityVfxSpawnData clone = data.Clone();
    EXPECT_EQ(clone.RewardAbundance(), 0);
    EXPECT_FALSE(clone.onAnimationComplete) << "a clone leaves the callback behind";
    data.ResetAbundance();
    EXPECT_EQ(data.RewardAbundance(), 1);
}

TEST_F(GravityEffects, APredefinedSpawnerSpawnsWithTheAbundanceSetOverItsDefault) {
    auto& predefined = root.AddComponent<PredefinedGravityVfxSpawner>();
    SerializableGravityVfxSpawnData& data = predefined.SpawnData();
    data.vfxTemplate = engine::Template<media::ParticleSystemWrapper>("effects/gravity_sparkles");
    data.spawnRoot = &root;
    data.target = &target;
    data.defaultAbundance = 1;
    data.SetRewardAbundance(0);
    int completions = 0;
    data.onAnimationComplete = [&completions] { ++completions; };

    predefined.Spawn();
    ASSERT_EQ(predefined.ActiveSystems().size(), 1u);
    // The default of 1 would give 5 cycles; a single cycle proves that the 0 set over it was used.
    EXPECT_EQ(CyclesOf(*predefined.ActiveSystems().front()), 1);
    predefined.KillAllSystems();
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace game::arena
