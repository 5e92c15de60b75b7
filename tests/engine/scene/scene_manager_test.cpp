/*
 * Loads, replaces and unloads scenes written as small JSON content, and checks what the handles
 * report and which objects remain. A load is requested first and takes effect in a later Step, so
 * the tests step before they look at roots.
 */
#include "engine/scene/scene_manager.h"

#include "engine/assets/content.h"
#include "engine/scene/scene.h"
#include "support/engine_test.h"

namespace engine {
namespace {

class SceneLoading : public support::EngineTest {
protected:
    SceneLoading() { WriteContent("bay.json", R"({"name": "Bay", "children": [{"name": "Gull"}]})"); }
};

TEST_F(SceneLoading, AddsAndUnloadsEachUseByItself) {
    const SceneHandle first = Scenes().Load("bay");
    // The false leaves the root inactive, although the scene counts as loaded.
    const SceneHandle dormant = Scenes().Load("bay", SceneLoadMode::Additive, false);
    EXPECT_FALSE(first.IsLoaded());
    Step();
    ASSERT_TRUE(first.IsLoaded() && dormant.IsLoaded());
    EXPECT_TRUE(first.Root()->IsActiveInHierarchy());
    EXPECT_FALSE(dormant.Root()->IsActiveInHierarchy());

    const Task<> unloading = Scenes().Unload(first);
    ASSERT_TRUE(RunUntil([&] { return unloading.IsDone(); }, 1));
    EXPECT_FALSE(first.IsLoaded());
    EXPECT_EQ(GetScene().Roots(), std::vector{dormant.Root()});
    EXPECT_TRUE(Scenes().Unload(first).IsDone());
}

TEST_F(SceneLoading, ASingleSceneReplacesAllButTheSurvivors) {
    const SceneHandle old = Scenes().Load("bay");
    Step();
    const Ref<SceneObject> gull = old.Root()->Find("Gull");
    const Ref<SceneObject> loose = SceneObject::Create("Loose");
    // Gull is a child of the scene being replaced, so the mark must save it although its root is
    // not marked.
    Scenes().MarkToSurvive(*gull);

    const SceneHandle next = Scenes().Load("bay", SceneLoadMode::Single);
    Step();
    EXPECT_TRUE(gull && next.IsLoaded());
    EXPECT_FALSE(loose || old.IsLoaded());
}

TEST_F(SceneLoading, NobodyWaitsForEverOnAFaultyOrAbandonedLoad) {
    WriteContent("wreck.json", R"({"components": [{"type": "Ghost"}]})");
    // A missing file fails in the call itself; an unknown component type shows when the handle is
    // asked after the step.
    EXPECT_THROW(Scenes().Load("nowhere"), ContentError);
    const SceneHandle faulty = Scenes().Load("wreck");
    const SceneHandle abandoned = Scenes().Load("bay");
    Scenes().Unload(abandoned);
    Step();
    EXPECT_ANY_THROW(faulty.IsLoaded());
    EXPECT_EQ(abandoned.Loading().Status(), TaskStatus::Cancelled);
    EXPECT_EQ(GetScene().ObjectCount(), 0);
}

}  // namespace
}  // namespace engine
