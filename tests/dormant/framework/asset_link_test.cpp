/*
 * Follows a link from its guid to content that is loaded, copied and released again. The fixture
 * writes a guid table and part of the content it names, so that some guids lead nowhere on
 * purpose. The tests pass callbacks that count their calls, then advance the engine, because a
 * first load answers in a later step while content already held answers inside the call.
 */
#include "dormant/framework/assets/asset_link.h"

#include "engine/scene/scene_object.h"
#include "framework/util/path_utils.h"
#include "support/engine_test.h"

namespace framework {
namespace {

struct Cargo {
    static void Describe(engine::Schema<Cargo>& schema) { schema.Field("tons", &Cargo::tons); }

    int tons = 0;
};

class AssetLinks : public support::EngineTest {
protected:
    AssetLinks() {
        // The folder in a path decides the kind of link. A path under Resources loses that prefix
        // and its extension, so cargo becomes "freight/cargo"; one under StreamingAssets keeps the
        // extension. The editor_only path lies in neither folder, and no file is written for
        // missing and lost_chart.
        WriteContent("guids.json", R"({
            "cargo": "Assets/Resources/freight/cargo.json",
            "raft": "Assets/Resources/boats/raft.prefab",
            "missing": "Assets/Resources/freight/nowhere.json",
            "chart": "Assets/StreamingAssets/charts/north.txt",
            "lost_chart": "Assets/StreamingAssets/charts/lost.txt",
            "editor_only": "Assets/Art/sketch.png"})");
        WriteContent("freight/cargo.json", R"({"tons": 12})");
        // The table says raft.prefab but the content is raft.json. The two still meet because a
        // resource path carries no extension.
        WriteContent("boats/raft.json", R"({"name": "Raft"})");
        WriteContent("charts/north.txt", "reef at 4,7");
    }

    // How often the callback ran and with what.
    template <class T>
    struct Answers {
        int count = 0;
        // Value-initialised, so it starts empty. An empty answer looks the same as no answer yet,
        // which is why the tests check count too.
        T last{};
    };
};

TEST_F(AssetLinks, ResolveTheirGuidToAResourceOrAStreamingAsset) {
    const AssetLink<Cargo> cargo("cargo");
    EXPECT_EQ(cargo.Name(), "cargo");
    EXPECT_EQ(cargo.ResourcePath(), "freight/cargo");
    EXPECT_TRUE(cargo.IsResource());
    EXPECT_FALSE(cargo.IsStreamingAsset());

    const AssetLink<Cargo> chart("chart");
    EXPECT_EQ(chart.StreamingAssetPath(),
              PathUtils::AppendPathComponent(PathUtils::GetDataRoot(), "charts/north.txt"));
    EXPECT_EQ(chart.CachedWWWStreamingAssetPath(), "jar:file://" + chart.StreamingAssetPath());
    EXPECT_TRUE(chart.IsStreamingAsset());
    EXPECT_FALSE(chart.IsResource());

    // In JSON a link is just its guid string. A null element still yields a link, one with an
    // empty guid.
    const auto read = engine::FromJsonText<std::vector<AssetLink<Cargo>>>(R"(["cargo", null])");
    EXPECT_EQ(read.at(0).ResourcePath(), "freight/cargo");
    EXPECT_EQ(read.at(1).AssetGUID(), "");
    EXPECT_EQ(engine::ToJsonText(read.at(0)), R"("cargo")");

    // A guid outside the table gives empty strings from the getters instead of an exception.
    const AssetLink<Cargo> unknown("0000");
    EXPECT_FALSE(unknown.IsAssetExists());
    EXPECT_EQ(unknown.Name(), "");
    EXPECT_EQ(unknown.ResourcePath(), "");
    EXPECT_EQ(unknown.StreamingAssetPath(), "");
}

TEST_F(AssetLinks, AnswerAtOnceWhenAlreadyLoaded) {
    AssetLink<Cargo> cargo("cargo");
    // GetAsset loads within the call, so the two asynchronous requests below find the cargo there
    // and answer before they return. The later steps prove that they don't answer again.
    ASSERT_EQ(cargo.GetAsset()->tons, 12);
    int loaded = 0;
    cargo.LoadAsync([&] { ++loaded; });
    Answers<engine::Asset<Cargo>> asset;
    cargo.GetAssetAsync([&](engine::Asset<Cargo> answer) { asset = {asset.count + 1, answer}; });
    EXPECT_EQ(loaded, 1);
    ASSERT_EQ(asset.count, 1);
    EXPECT_EQ(asset.last->tons, 12);
    Step(2);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(asset.count, 1);
}

TEST_F(AssetLinks, OfNeitherKindOrMissingAnswerOnceWithNothing) {
    // Four ways to fail: a guid not in the table, a path in neither folder, a resource without a
    // file and a streaming asset without a file. Callers may wait for an answer in all of them, so
    // a callback must come even then.
    for (const char* guid : {"0000", "editor_only", "missing", "lost_chart"}) {
        SCOPED_TRACE(guid);
        AssetLink<Cargo> link(guid);
        int loaded = 0;
        Answers<engine::Asset<Cargo>> asset;
        Answers<std::shared_ptr<const StreamingAssetRequest>> file;
        link.LoadAsync([&] { ++loaded; });
        link.GetAssetAsync([&](engine::Asset<Cargo> answer) { asset = {asset.count + 1, answer}; });
        link.GetWWWAsync(
            [&](std::shared_ptr<const StreamingAssetRequest> answer) { file = {file.count + 1, answer}; });
        // The steps leave room for a failure that only shows once loading is tried, and for a
        // wrong second answer.
        Step(3);
        EXPECT_EQ(loaded, 1);
        EXPECT_EQ(asset.count, 1);
        EXPECT_FALSE(asset.last);
        EXPECT_EQ(file.count, 1);
        EXPECT_EQ(file.last, nullptr);
        EXPECT_FALSE(link.IsLoaded());
        EXPECT_FALSE(link.GetAsset());
    }
}

TEST_F(AssetLinks, LoadAResourceInALaterStepAndReleaseItOnUnload) {
    AssetLink<Cargo> cargo("cargo");
    Answers<engine::Asset<Cargo>> asset;
    cargo.GetAssetAsync([&](engine::Asset<Cargo> answer) { asset = {asset.count + 1, answer}; });
    EXPECT_EQ(asset.count, 0);
    ASSERT_TRUE(RunUntil([&] { return asset.count > 0; }, 5));
    ASSERT_TRUE(asset.last);
    EXPECT_EQ(asset.last->tons, 12);
    EXPECT_TRUE(cargo.IsLoaded());

    Answers<engine::Asset<Cargo>> copy;
    // The cargo is already held, so the copy arrives within the call. It has equal contents but
    // its own address.
    cargo.GetInstanceAsync([&](engine::Asset<Cargo> answer) { copy = {copy.count + 1, answer}; });
    ASSERT_EQ(copy.count, 1);
    EXPECT_EQ(copy.last->tons, 12);
    EXPECT_NE(copy.last.Get(), asset.last.Get());

    // A weak pointer watches the cargo without keeping it alive. The strong reference in asset has
    // to go first, or the memory would outlive Unload; copy is a separate object and doesn't
    // matter here.
    const std::weak_ptr<const Cargo> memory = asset.last.Shared();
    asset = {};
    EXPECT_TRUE(cargo.Unload());
    EXPECT_FALSE(cargo.IsLoaded());
    EXPECT_TRUE(memory.expired());
    // Nothing is held any more, so a second Unload reports false.
    EXPECT_FALSE(cargo.Unload());
}

TEST_F(AssetLinks, InstantiateATemplateAndKeepItOnUnload) {
    AssetLink<engine::SceneObject> raft("raft");
    Answers<engine::SceneObject*> instance;
    raft.GetInstanceAsync([&](engine::SceneObject* answer) { instance = {instance.count + 1, answer}; });
    ASSERT_TRUE(RunUntil([&] { return instance.count > 0; }, 5));
    ASSERT_NE(instance.last, nullptr);
    EXPECT_EQ(instance.last->Name(), "Raft");
    // Unlike for the cargo, Unload returns false for a template, yet the link still counts as not
    // loaded afterwards.
    EXPECT_FALSE(raft.Unload());
    EXPECT_FALSE(raft.IsLoaded());
}

TEST_F(AssetLinks, KeepNothingOfAnEarlierGuidStillLoading) {
    AssetLink<Cargo> link("cargo");
    int loaded = 0;
    link.LoadAsync([&] { ++loaded; });
    // The link changes its guid while the cargo is still on its way. The callback given earlier
    // must still run, but the late cargo must not end up in a link that now names something else.
    link = AssetLink<Cargo>("missing");
    ASSERT_TRUE(RunUntil([&] { return loaded > 0; }, 5));
    EXPECT_FALSE(link.IsLoaded());
}

TEST_F(AssetLinks, ReadAStreamingAssetFromTheContentFolder) {
    AssetLink<Cargo> chart("chart");
    Answers<std::shared_ptr<const StreamingAssetRequest>> file;
    chart.GetWWWAsync(
        [&](std::shared_ptr<const StreamingAssetRequest> answer) { file = {file.count + 1, answer}; });
    ASSERT_TRUE(RunUntil([&] { return file.count > 0; }, 5));
    ASSERT_NE(file.last, nullptr);
    EXPECT_EQ(file.last->Bytes(), "reef at 4,7");
    // The link hands out the very request the callback received, not a second read. A streaming
    // asset has no typed asset, so GetAsset stays empty.
    EXPECT_EQ(chart.GetWWW(), file.last);
    EXPECT_FALSE(chart.GetAsset());
    EXPECT_TRUE(chart.Unload());
    EXPECT_FALSE(chart.IsLoaded());
}

}  // namespace
}  // namespace framework
