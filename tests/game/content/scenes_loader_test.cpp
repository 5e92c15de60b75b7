/*
 * Runs the scenes loader against two tiny scene documents that the fixture writes as content
 * before it starts the services through the initialization queue. The tests then call Show and
 * Hide and run frames until a callback reports the result. Loads and unloads finish on later
 * frames, so the callbacks write into locals that have to outlive the waits.
 */
#include <memory>
#include <vector>

#include "engine/assets/asset_reference.h"
#include "engine/scene/scene_object.h"
#include "framework/startup/initialization_queue.h"
#include "game/content/assets_loader.h"
#include "game/content/scenes_loader.h"
#include "game/services/cached_services.h"
#include "game/services/fades/cross_fade_service.h"
#include "support/game/game_test.h"

namespace {

using Reference = game::content::IScenesLoader::Reference;

class ScenesLoading : public support::GameTest {
protected:
    ScenesLoading() {
        WriteContent("scenes/probe_cove.json", R"({ "name": "Cove", "children": [{ "name": "Rock" }] })");
        WriteContent("scenes/probe_reef.json", R"({ "name": "Reef", "children": [{ "name": "Rock" }] })");
        bool started = false;
        framework::InitializationQueue::Instance()
            .AddService<game::services::CrossFadeService>(engine::Template<>("services/cross_fade_service"))
            .AddService<game::content::AssetsLoader>(engine::Template<>("services/assets_loader"))
            .AddService<game::content::ScenesLoader>(engine::Template<>("services/scenes_loader"))
            .SetOnComplete([&] { started = true; })
            .Apply();
        // A fatal ASSERT_ macro returns from its function with a value, which a constructor cannot
        // do, so this one is an EXPECT_ and a failed start does not end the test here.
        EXPECT_TRUE(RunUntil([&] { return started; }, 5));
    }

    static game::content::IScenesLoader& Loader() { return *game::services::CachedServices::ScenesLoader(); }
    static Reference Scene(const char* path) { return std::make_shared<engine::AssetReference>(path); }
};

TEST_F(ScenesLoading, ALaterShowSilencesTheLoadBeforeIt) {
    std::vector<std::string> loaded;
    const auto record = [&](engine::SceneHandle scene) { loaded.push_back(scene.Root()->Name()); };
    Loader().Show(Scene("scenes/probe_cove"), record);
    Loader().Show(Scene("scenes/probe_reef"), record);
    ASSERT_TRUE(RunUntil([&] { return !loaded.empty(); }, 2));
    // The wait above ends at the first callback. The extra time lets a late callback from the cove
    // arrive, which would otherwise go unnoticed.
    RunFor(0.2);

    EXPECT_EQ(loaded, std::vector<std::string>{"Reef"});
}

TEST_F(ScenesLoading, HidingBehindAFadeUnloadsOnlyOnceTheScreenIsCovered) {
    const Reference cove = Scene("scenes/probe_cove");
    engine::SceneHandle shown;
    Loader().Show(cove, [&](engine::SceneHandle scene) { shown = scene; });
    ASSERT_TRUE(RunUntil([&] { return shown.IsLoaded(); }, 2));

    bool unloaded = false;
    Loader().Hide(cove, [&] { unloaded = true; }, true);
    Step();
    // A single step is too short for the fade to cover the screen, so the scene must still be
    // loaded here.
    EXPECT_TRUE(shown.IsLoaded());
    ASSERT_TRUE(RunUntil([&] { return unloaded; }, 3));
    EXPECT_FALSE(shown.IsLoaded());
    game::services::CachedServices::CrossFade()->FadeOutForced();
}

}  // namespace
