/*
 * Checks the pool controller with real scene objects: a shell goes into Instantiate, the copy that
 * comes out is handed to Destroy, and the next Instantiate shows whether it was kept. The fixture
 * registers the component types and gathers the engine's log lines, since two of the cases look
 * for a message there. References to pooled copies and lists of live components are checked in the
 * same way, by spawning, destroying and looking again.
 */
#include "dormant/framework/pools/object_pool_controller.h"

#include "dormant/dormant_types.h"
#include "engine/engine.h"
#include "engine/scene/schema.h"
#include "support/engine_test.h"

namespace framework::obsolete {
namespace {

using engine::SceneObject;

// Spawned here without a PoolableObject beside it, so it serves both as a component that no pool
// owns and as one that is listed by type.
struct Beacon final : RegisteredComponent {
    static void Describe(engine::Schema<Beacon>&) {}
};

class ObjectPoolControllers : public support::EngineTest {
protected:
    ObjectPoolControllers() {
        dormant::RegisterDormantTypes(engine::Types());
        engine::Types().Add<Beacon>("Beacon");
        GetEngine().SetLogEnabled(true);
        // The line arrives as a view, so it is copied into a string before it is kept.
        GetEngine().OnLog.Add(this,
                              [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }

    std::vector<std::string> lines;
};

TEST_F(ObjectPoolControllers, HandOutAPoolableCopyAgainOnceItIsBack) {
    SceneObject& shell = Spawn(R"({"name": "Shell", "components": [{"type": "PoolableObject"}]})");
    SceneObject& first = ObjectPoolController::Instantiate(shell, {1, 2, 0}, 90);
    // Taken before Destroy and read after it, which works because a pooled copy is switched off
    // and kept alive.
    const auto& poolable = first.RequireComponent<PoolableObject>();
    EXPECT_EQ(first.Name(), "Shell");
    EXPECT_TRUE(poolable.IsCreatedByController());
    EXPECT_EQ(poolable.UsageCount(), 1);
    EXPECT_EQ(first.Position(), engine::Vec3(1, 2, 0));

    ObjectPoolController::Destroy(first);
    EXPECT_TRUE(poolable.IsAvailable());
    EXPECT_FALSE(first.IsActiveSelf());
    EXPECT_FALSE(first.IsDoomed());
    SceneObject& again = ObjectPoolController::Instantiate(shell, {3, 0, 0}, 0);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(poolable.UsageCount(), 2);
    EXPECT_TRUE(again.IsActiveSelf());
    EXPECT_NE(&ObjectPoolController::Instantiate(shell, {}, 0), &first) << "the first is out";
}

TEST_F(ObjectPoolControllers, CopyAndDestroyAnythingElsePlainly) {
    SceneObject& buoy = Spawn(R"({"name": "Buoy", "children": [{"name": "Light"}]})");
    SceneObject& copy = ObjectPoolController::Instantiate(buoy, {5, 0, 0}, 0);
    EXPECT_EQ(copy.GetComponent<PoolableObject>(), nullptr);
    // Fetched while it is still a child, because Destroy cuts this link: Light ends with no parent
    // and outlives the doomed copy.
    SceneObject& light = *copy.Children().front();
    ObjectPoolController::Destroy(copy);
    EXPECT_TRUE(copy.IsDoomed());
    EXPECT_FALSE(light.IsDoomed()) << "set free first";
    EXPECT_EQ(light.Parent(), nullptr);

    // A poolable object that no pool made has nowhere to go back to.
    SceneObject& stray = Spawn(R"({"name": "Stray", "components": [{"type": "PoolableObject"}]})");
    ObjectPoolController::Destroy(stray);
    EXPECT_TRUE(stray.IsDoomed());
    EXPECT_THAT(
        lines,
        testing::Contains(testing::HasSubstr("Poolable object Stray not created with ObjectPoolController")));
}

TEST_F(ObjectPoolControllers, PreloadFillsThePoolWithWaitingCopies) {
    SceneObject& shell =
        Spawn(R"({"name": "Shell", "components": [{"type": "PoolableObject", "preloadCount": 2}]})");
    ObjectPoolController::Preload(shell);
    EXPECT_FALSE(ObjectPoolController::IsDuringPreload());
    SceneObject& first = ObjectPoolController::Instantiate(shell);
    SceneObject& second = ObjectPoolController::Instantiate(shell);
    // Waiting copies are handed out in the order they were made, serials 1 and 2; the third
    // request finds none waiting and gets serial 3.
    EXPECT_EQ(first.RequireComponent<PoolableObject>().SerialNumber(), 1);
    EXPECT_EQ(second.RequireComponent<PoolableObject>().SerialNumber(), 2);
    EXPECT_EQ(ObjectPoolController::Instantiate(shell).RequireComponent<PoolableObject>().SerialNumber(), 3);
}

TEST_F(ObjectPoolControllers, AReferenceForgetsACopyThatWentBackOrIsNotPoolable) {
    SceneObject& shell = Spawn(R"({"name": "Shell", "components": [{"type": "PoolableObject"}]})");
    SceneObject& copy = ObjectPoolController::Instantiate(shell);
    auto* poolable = copy.GetComponent<PoolableObject>();
    PoolableReference<PoolableObject> reference(poolable);
    EXPECT_EQ(reference.Get(), poolable);
    ObjectPoolController::Destroy(copy);
    // The component still exists here. The reference goes empty because its copy went back, so an
    // old holder cannot reach an object that may be handed out again.
    EXPECT_EQ(reference.Get(), nullptr);

    SceneObject& plain = Spawn(R"({"name": "Plain", "components": [{"type": "Beacon"}]})");
    PoolableReference<Beacon> plainReference(plain.GetComponent<Beacon>());
    EXPECT_THAT(lines,
                testing::Contains(testing::HasSubstr("Object for PoolableReference must be poolable")));
    EXPECT_EQ(plainReference.Get(), plain.GetComponent<Beacon>()) << "then held as a plain reference";
    plain.Destroy();
    Step();
    EXPECT_EQ(plainReference.Get(), nullptr);
}

TEST_F(ObjectPoolControllers, RegisteredComponentsAreListedByTypeWhileTheyLive) {
    SceneObject& first = Spawn(R"({"name": "North", "components": [{"type": "Beacon"}]})");
    SceneObject& second = Spawn(R"({"name": "South", "components": [{"type": "Beacon"}]})");
    // Whole vectors are compared, so the order of spawning counts as well.
    EXPECT_EQ(RegisteredComponentController::GetAllOfType<Beacon>(),
              (std::vector{first.GetComponent<Beacon>(), second.GetComponent<Beacon>()}));
    first.Destroy();
    Step();
    EXPECT_EQ(RegisteredComponentController::InstanceCountOfType<Beacon>(), 1);
    // A type with no registered components gives an empty list, not an error.
    EXPECT_TRUE(RegisteredComponentController::GetAllOfType(typeid(int)).empty());
}

TEST_F(ObjectPoolControllers, TheSystemClockCountsFromItsFirstReading) {
    const double since = SystemTime::timeSinceLaunch();
    EXPECT_GE(since, 0);
    // The count starts at the first reading, so a small number is expected; the wide bound leaves
    // room for a reading made earlier in the same process.
    EXPECT_LT(since, 60);
    EXPECT_GT(SystemTime::time(), 0);
}

}  // namespace
}  // namespace framework::obsolete
