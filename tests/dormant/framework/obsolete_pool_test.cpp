/*
 * Follows a copy through a pool: PoolManager finds or makes the pool for an object, Pop hands a
 * copy out, and ObjectPoolHelper takes it back or clones from the pool. A diary component on
 * parent and child records the callbacks, so their order can be compared as one list. The second
 * case covers what happens where no pool can supply a copy.
 */
#include "dormant/framework/pools/obsolete_pool.h"

#include "dormant/dormant_types.h"
#include "engine/engine.h"
#include "engine/scene/schema.h"
#include "support/engine_test.h"

namespace framework::obsolete {
namespace {

using engine::SceneObject;

// Writes what it is told into a shared diary, with its object's name.
class Diary final : public engine::Component, public IPoolCallback {
public:
    static void Describe(engine::Schema<Diary>&) {}

    void OnCreateFromPool() override { Lines().push_back(Object().Name() + " created"); }
    void OnReturnToPool() override { Lines().push_back(Object().Name() + " returned"); }
    void OnPop() override { Lines().push_back(Object().Name() + " popped"); }
    void OnPush() override { Lines().push_back(Object().Name() + " pushed"); }

    // One list serves both diaries, which is what makes the order between Crate and Lid visible.
    static std::vector<std::string>& Lines() { return engine::Global<std::vector<std::string>>(); }
};

class ObsoletePools : public support::EngineTest {
protected:
    ObsoletePools() {
        dormant::RegisterDormantTypes(engine::Types());
        engine::Types().Add<Diary>("Diary");
    }
};

TEST_F(ObsoletePools, PushParksTheCopyAndPopBringsItBackWithCallbacks) {
    SceneObject& crate = Spawn(R"({"name": "Crate", "components": [{"type": "Diary"}],
        "children": [{"name": "Lid", "components": [{"type": "Diary"}]}]})");
    ObjectPool& pool = PoolManager::Instance()->PoolForObject(crate);
    EXPECT_EQ(&PoolManager::Instance()->PoolForObject(crate), &pool);
    EXPECT_EQ(pool.Object().Name(), "PoolCrate");
    Step();

    SceneObject* copy =
        pool.Pop([](SceneObject& object) { Diary::Lines().push_back(object.Name() + " prepared"); });
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &crate);
    EXPECT_FALSE(copy->RequireComponent<PoolableObjectInfo>().inPool);
    // Preparation runs before the callbacks, and creation reaches the parent before its child.
    // Only the root hears popped, and later pushed; Lid is told of creation and return alone.
    EXPECT_THAT(Diary::Lines(),
                testing::ElementsAre("Crate prepared", "Crate created", "Lid created", "Crate popped"));

    Diary::Lines().clear();
    ObjectPoolHelper::ReturnToPool(*copy);
    ObjectPoolHelper::ReturnToPool(*copy);  // Already there: nothing.
    EXPECT_THAT(Diary::Lines(), testing::ElementsAre("Crate returned", "Lid returned", "Crate pushed"));
    EXPECT_FALSE(copy->IsActiveSelf());
    EXPECT_EQ(copy->Position(), ObjectPool::GO_POOL_POSITION);
    EXPECT_EQ(copy->Parent(), &pool.Object());
    EXPECT_EQ(pool.GetStackLength(), 1);

    // The original carries no pool of its own, so only a clone that may make one finds the manager's.
    EXPECT_NE(&ObjectPoolHelper::Clone(crate), copy);
    EXPECT_EQ(&ObjectPoolHelper::Clone(crate, true), copy);
    EXPECT_EQ(pool.currentCount, 0);
}

TEST_F(ObsoletePools, WithoutAPoolThatMayGrowCopiesArePlainAndReturningOneDestroysIt) {
    SceneObject& buoy = Spawn(R"({"name": "Buoy"})");
    SceneObject& holder = Spawn(R"({"name": "Pool", "components": [{"type": "ObsoleteObjectPool"}]})");
    auto& pool = holder.RequireComponent<ObjectPool>();
    // This pool was given no object to copy, so both ways of popping give null.
    EXPECT_EQ(pool.Pop(), nullptr);
    EXPECT_EQ(pool.PopObjectForUnload(), nullptr);

    SceneObject& copy = ObjectPoolHelper::Clone(buoy);
    EXPECT_EQ(copy.Name(), "Buoy");
    // No pool info on the copy means there is no pool to go back to, so ReturnToPool destroys it.
    EXPECT_EQ(copy.GetComponent<PoolableObjectInfo>(), nullptr);
    ObjectPoolHelper::ReturnToPool(copy);
    EXPECT_TRUE(copy.IsDoomed());
}

}  // namespace
}  // namespace framework::obsolete
