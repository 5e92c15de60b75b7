/*
 * Checks how long spawned effects live and what ends them. Start spawns through the manager with a
 * callback that writes the effect's name into a shared journal, so the journal gives the order of
 * completion. The tests let time pass, or stop, kill, destroy or crowd out effects, and then
 * compare the journal. The last one covers the helper components that scale bursts and spawn by
 * index.
 */
#include <memory>

#include "engine/particles/particle_system.h"
#include "game/battle/arena/effects/effect_helpers.h"
#include "game/media/media_test.h"
#include "game/services/object_creator.h"

namespace game::media {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Effects : public MediaTest {
protected:
    static IParticleSystemsManager& Manager() { return *services::CachedServices::ParticleSystemsManager(); }

    EffectHandle Start(std::string name, std::string path, bool isImportant = false) {
        return Manager().Spawn(
            engine::Template<ParticleSystemWrapper>(std::move(path)), root.Get(),
            services::PoolHolder::GameplayPool(),
            [journal = completed, name](ParticleSystemWrapper&) { journal->push_back(name); }, isImportant);
    }

    // Parent of everything Start spawns, so destroying it ends the effects still running.
    engine::Ref<engine::SceneObject> root = engine::SceneObject::Create("Root");
    // Shared with the callbacks, which may still run while the engine shuts down after this fixture is gone.
    std::shared_ptr<std::vector<std::string>> completed = std::make_shared<std::vector<std::string>>();
};

TEST_F(Effects, CompleteOnceAndAStaleHandleSparesTheObjectsNextUse) {
    const EffectHandle first = Start("first", "effects/blast");
    const ParticleSystemWrapper* object = first.Get();
    first.Get()->SetId("boom");
    RunFor(0.3);
    EXPECT_TRUE(first) << "The root is done, but not its children";
    RunFor(3);
    EXPECT_THAT(*completed, ElementsAre("first"));

    const EffectHandle second = Start("second", "effects/blast");
    // The pool must hand out the same object again, or the stale kills below would prove nothing.
    ASSERT_EQ(second.Get(), object);
    // Neither the old handle nor the id set during the first use may reach the second.
    Manager().Kill(first);
    Manager().Kill("boom");
    EXPECT_TRUE(second);
    Manager().Kill(second);
    // Killing an ended effect is harmless and does not complete it again.
    Manager().Kill(second);
    EXPECT_THAT(*completed, ElementsAre("first", "second"));
}

TEST_F(Effects, LastingOnesEndWhenStoppedKilledByIdOrDestroyed) {
    const EffectHandle stopped = Start("stopped", "effects/hangar_smoke");
    Start("named", "effects/lasting").Get()->SetId("fog");
    Start("named and important", "effects/lasting", true).Get()->SetId("fog");
    Start("orphan", "effects/lasting");
    WriteContent("infinite.json",
                 R"({"extends": "effects/one_shot", "set": {"ParticleSystemWrapper": {"infinite": true}}})");
    Start("infinite", "infinite");
    RunFor(5);
    EXPECT_THAT(*completed, IsEmpty());

    stopped.Stop();
    RunFor(5);
    // Ends both effects with this id; being important protects from the cap, not from a kill.
    Manager().Kill("fog");
    // Takes the two that are left, "orphan" and "infinite".
    root->Destroy();
    Step(2);
    EXPECT_THAT(*completed, ElementsAre("stopped", "named", "named and important", "orphan", "infinite"));
    EXPECT_THROW(Manager().Kill(""), std::invalid_argument);
}

TEST_F(Effects, CapEvictsTheOldestOrdinaryOne) {
    Start("important", "effects/lasting", true);
    for (int i = 0; i < 120; ++i) {
        Start(std::to_string(i), "effects/lasting");
    }
    // With this one 122 effects run and none has been evicted. The next ordinary one, the 121st of
    // its kind, pushes out "0", although "important" is older.
    Start("also important", "effects/lasting", true);
    EXPECT_THAT(*completed, IsEmpty());
    Start("one too many", "effects/lasting");
    EXPECT_THAT(*completed, ElementsAre("0"));

    Manager().SetIsParticlesSpawnEnabled(false);
    // While spawning is off, the handle comes back empty.
    EXPECT_FALSE(Start("refused", "effects/lasting"));
}

TEST_F(Effects, HelpersScaleBurstsAndSpawnByIndex) {
    engine::SceneObject& object = Spawn(R"({"components": [
        {"type": "ParticleSystem", "bursts": [{"count": 3}]},
        {"type": "ParticleSystemBurstsController", "dynamicAbundance": true, "minBurstCycles": 2, "maxBurstCycles": 7},
        {"type": "VfxSpawner", "vfxWrapperTemplates": [null, "effects/blast"], "rootTransform": "."}]})");
    object.RequireComponent<arena::ParticleSystemBurstsController>().SetAbundance(0.5f);
    // Halfway from 2 to 7 is 4.5, which becomes 4 whole cycles.
    EXPECT_EQ(object.RequireComponent<engine::ParticleSystem>().bursts[0].cycles, 4);

    // Only index 1 names an effect: 0 is null, and -1 and 2 lie outside the list. Those three are
    // passed over without an error, hence the single child.
    for (int index = -1; index <= 2; ++index) {
        object.RequireComponent<arena::VfxSpawner>().SpawnFX(index);
    }
    EXPECT_EQ(object.Children().size(), 1u);
    RunFor(3);
    EXPECT_THAT(object.Children(), IsEmpty());
}

}  // namespace
}  // namespace game::media
