/*
 * Takes objects from pools, hands them back and clears the pools, checking which object comes out
 * next and what survives. Scene objects are made from a template and move between two anchors of
 * the manager, one for working objects and an inactive one for idle objects. Plain objects are
 * asked for by type alone. CreatedCount shows whether a take made something new or reused an idle
 * object.
 */
#include "framework/pools/pool_manager.h"

#include "engine/core/describe.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"

namespace framework {
namespace {

// A pooled object's part that counts how often it was told of its return.
struct Crate final : engine::Component, IPoolRestorable {
    void Restore() override { ++restores; }
    int restores = 0;
};

class Pools : public support::EngineTest {
protected:
    // The template names the component by this string, so the type must be registered before an
    // object is made from it.
    Pools() { engine::Types().Add<Crate>("PoolTestCrate"); }

    engine::Template<Crate> crate{MakeTemplate(R"({"components": [{"type": "PoolTestCrate"}]})").Id()};
};

TEST_F(Pools, ReuseTheLongestIdleObjectAndParkItUnderTheInactiveAnchor) {
    Pool& pool = PoolManager::Instance().MakePool("Test");
    Crate* a = pool.TakeObject(crate);
    Crate* b = pool.TakeObject(crate);
    ASSERT_TRUE(a && b && a != b);
    EXPECT_EQ(a->Object().Parent(), &PoolManager::Instance().WorkAnchor());

    EXPECT_TRUE(pool.Restore(*a));
    EXPECT_TRUE(pool.Restore(b->Object()));
    EXPECT_TRUE(pool.Restore(*a));  // Already idle: harmless.
    // Restored twice but told once: the second call finds the crate idle, and it does not lose its
    // place ahead of b either.
    EXPECT_EQ(a->restores, 1);
    EXPECT_EQ(a->Object().Parent(), &PoolManager::Instance().IdleAnchor());
    EXPECT_TRUE(a->Object().IsActiveSelf());  // Switched off by its parent only.
    EXPECT_FALSE(a->Object().IsActiveInHierarchy());

    EXPECT_EQ(pool.TakeObject(crate), a);
    EXPECT_EQ(pool.TakeObject(crate), b);
    EXPECT_EQ(pool.CreatedCount(), 2);
    EXPECT_TRUE(a->Object().IsActiveInHierarchy());

    // This crate was spawned beside the pool, which did not make it and so refuses it.
    engine::SceneObject& stranger = Spawn(R"({"components": [{"type": "PoolTestCrate"}]})");
    EXPECT_FALSE(pool.Restore(stranger));
}

TEST_F(Pools, ToldPartsOnlyWhenTheGroupSaysSo) {
    Pool& pool = PoolManager::Instance().MakePool("Quiet");
    pool.SetRestoreComponentsForObject(crate, false);
    Crate* a = pool.TakeObject(crate);
    ASSERT_TRUE(pool.Restore(*a));
    EXPECT_EQ(a->restores, 0);
}

TEST_F(Pools, ClearingKeepsWhatIsAtWorkUnlessAsked) {
    PoolManager& manager = PoolManager::Instance();
    Pool& pool = manager.MakePool("Battle");
    Crate* working = pool.TakeObject(crate);
    Crate* idle = pool.TakeObject(crate);
    pool.Restore(*idle);

    manager.ClearPool("Battle", false);
    // One of the two crates was idle and is destroyed; the working one keeps the pool registered
    // under its name.
    Step();
    EXPECT_EQ(manager.GetPool("Battle"), &pool);
    EXPECT_EQ(pool.CreatedCount(), 1);
    ASSERT_TRUE(working);

    // Clear(true) destroys the working crate as well. Clearing the now empty pool by name then
    // removes it from the manager, so GetPool finds nothing.
    EXPECT_TRUE(pool.Clear(true));
    EXPECT_EQ(pool.CreatedCount(), 0);
    manager.ClearPool("Battle", false);
    EXPECT_EQ(manager.GetPool("Battle"), nullptr);
    EXPECT_NE(&manager.MakePool("Battle"), &pool);
    EXPECT_EQ(manager.MakePool("Battle").CreatedCount(), 0);
}

// A plain pooled object, known by its address.
struct Ledger final : engine::Owner {};

TEST_F(Pools, ReuseAPlainObjectThatCameBackAndDestroyItOnlyWhenCleared) {
    Pool& pool = PoolManager::Instance().MakePool("Plain");
    Ledger& first = pool.TakeObject<Ledger>();
    Ledger& second = pool.TakeObject<Ledger>();
    ASSERT_NE(&first, &second);
    ASSERT_TRUE(pool.Restore(first));
    EXPECT_EQ(&pool.TakeObject<Ledger>(), &first);

    const engine::Ref<Ledger> kept = first;
    pool.Restore(first);
    // The result is false because second is still out. The idle first is destroyed, and kept,
    // which does not own it, turns false.
    EXPECT_FALSE(pool.Clear(false));
    EXPECT_FALSE(kept);
    EXPECT_EQ(pool.CreatedCount(), 1);
}

}  // namespace
}  // namespace framework
