/*
 * Checks the life of a loaded asset, from the request through the step that completes it to the
 * release that frees it. Content is written first, then loaded through a reference or directly,
 * and steps move the loads along.
 */
#include "engine/assets/asset_reference.h"

#include "support/engine_test.h"

namespace engine {
namespace {

struct Cargo {
    static void Describe(Schema<Cargo>& schema) { schema.Field("tons", &Cargo::tons); }

    int tons = 0;
};

using AssetReferences = support::EngineTest;

TEST_F(AssetReferences, LoadInTheNextStepAndHoldUntilReleased) {
    WriteContent("cargo.json", R"({"tons": 12})");
    AssetReference reference("cargo");
    const LoadHandle<Cargo> handle = reference.LoadAssetAsync<Cargo>();
    EXPECT_EQ(handle.Progress(), 0);
    Step();
    ASSERT_TRUE(reference.IsLoaded());
    EXPECT_EQ(handle.GetTask().Result()->tons, 12);

    // A weak pointer watches the cargo without holding it, so the reference alone must keep it
    // through the release of unused assets.
    const std::weak_ptr<const Cargo> memory = handle.WaitForCompletion().Shared();
    ReleaseUnusedAssets();
    EXPECT_FALSE(memory.expired());
    reference.ReleaseAsset();
    // A second release must do no harm.
    reference.ReleaseAsset();
    EXPECT_TRUE(memory.expired());
    EXPECT_FALSE(reference.IsLoaded());
}

TEST_F(AssetReferences, CanBeHurriedCancelledOrFail) {
    WriteContent("raft.json", R"({"name": "Raft"})");
    EXPECT_EQ(LoadAssetAsync<SceneObject>("raft").WaitForCompletion().Instantiate().Name(), "Raft");

    LoadHandle<SceneObject> unwanted = LoadAssetAsync<SceneObject>("raft");
    // The task is taken before the release so that its status can still be read afterwards.
    const Task<Template<>> cancelled = unwanted.GetTask();
    unwanted.Release();
    const Task<Asset<Cargo>> missing = LoadAssetAsync<Cargo>("nowhere").GetTask();
    Step();
    EXPECT_EQ(cancelled.Status(), TaskStatus::Cancelled);
    EXPECT_THROW(missing.Result(), ContentError);
}

}  // namespace
}  // namespace engine
